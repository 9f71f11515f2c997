// The on-screen keyboard as a user meets it in the editor: the KEYS tab shows it, the
// octave strip, the velocity strip and the keys play the instrument, the wheels reach the
// instrument and the host, and closing the editor lets go of every held note.
#include "support/EditorProbe.h"
#include "support/Bytes.h"
#include "support/EditorRig.h"
#include "support/VirtualMidi.h"
#include "support/InstrumentEmulator.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/MainComp.h"
#include "panels/KeyBrd.h"
#include "panels/KeyOverlay.h"
#include "panels/KeyPlayClass.h"
#include "panels/PianoPad.h"
#include "panels/VelIndClass.h"
#include "widgets/QelBut.h"
#include "widgets/WheelCnt.h"

namespace
{
const Bytes kMarker{0xEF, 0x01, 0x00};

struct KeyboardJourney : BareEditorRig
{
    ScopedVirtualMidi midi;
    std::unique_ptr<InstrumentEmulator> instrument;

    // The processor comes after the devices it opens.
    KeyboardJourney() : BareEditorRig(Making::Later)
    {
        midi.devices.addInput(kIn);
        midi.devices.addOutput(kOut);
        instrument = std::make_unique<InstrumentEmulator>(midi.devices, kOut, kIn);
        processor = std::make_unique<TrelonAudioProcessor>();
        engine().openPortByName(true, kIn);
        engine().openPortByName(false, kOut);
        processor->setRateAndBufferSizeDetails(48000.0, 256);
        processor->prepareToPlay(48000.0, 256);
    }
    ~KeyboardJourney() override
    {
        closeEditor();
        processor.reset();
        instrument.reset();
    }

    // The channel messages the instrument received because of `action`, in order; a
    // marker sent after it shows that everything before it has arrived.
    std::vector<Bytes> playedBy(const std::function<void()>& action)
    {
        const auto before = instrument->received().size();
        action();
        engine().Send_PchBn_Message(16, 1, false);
        std::vector<Bytes> got;
        EXPECT_TRUE(waitFor(
            [&]
            {
                got = instrument->received();
                return got.size() > before && got.back() == kMarker;
            }))
            << "the end marker reached the instrument";
        std::vector<Bytes> r;
        for (size_t i = before; i + 1 < got.size(); ++i)
            if (!got[i].empty() && got[i][0] >= 0x80 && got[i][0] < 0xF0) r.push_back(got[i]);
        return r;
    }
    // What the host receives from the next audio block.
    std::vector<Bytes> hostReceives()
    {
        juce::AudioBuffer<float> audio(2, 256);
        audio.clear();
        juce::MidiBuffer m;
        processor->processBlock(audio, m);
        std::vector<Bytes> r;
        for (const auto meta : m)
            r.push_back(bytesOf(meta));
        return r;
    }
};
} // namespace

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(KeyboardJourney);
TEST_F(KeyboardJourney, FromTheKeysTabToTheInstrumentAndTheHost)
{
    openEditor(*processor);
    dismissSplash();
    auto& m = main();

    pressTab(AppBar::kKeys);
    auto& kb = EditorProbe::keyboard(m);
    ASSERT_TRUE(kb.isVisible());
    EXPECT_EQ(kb.getBounds(), juce::Rectangle<int>(16, 558, 996, 172));
    auto& overlay = *kb.keyPad->overlay;

    // The strip's middle picks octave 5: the leftmost key plays note 60.
    press(*kb.octaveStrip, 100, 5);
    kb.octaveStrip->dispatchPendingMessages();
    EXPECT_EQ(processor->editorState().octave, 5);
    EXPECT_EQ(playedBy([&] { press(overlay, 5, 140); }), (std::vector<Bytes>{{0x90, 60, 100}}));
    EXPECT_EQ(playedBy([&] { release(overlay, 5, 140); }), (std::vector<Bytes>{{0x80, 60, 0}}));

    // A softer fixed velocity from the strip.
    press(*kb.velocityStrip, 10, 60);
    drag(*kb.velocityStrip, 10, 57);
    EXPECT_EQ(processor->editorState().fixedVelocity, 70);
    EXPECT_EQ(playedBy(
                  [&]
                  {
                      press(overlay, 180, 140);
                      release(overlay, 180, 140);
                  }),
              (std::vector<Bytes>{{0x90, 72, 70}, {0x80, 72, 0}}));

    // The wheels: to the instrument at once, and to the host with the next block.
    hostReceives();
    // Drags a wheel from y 60 to y, then lets go of it.
    auto turn = [&](WheelCnt& wheel, int y)
    {
        return playedBy(
            [&]
            {
                press(wheel, 15, 60);
                drag(wheel, 15, y);
                wheel.dispatchPendingMessages();
                release(wheel, 15, y);
                wheel.dispatchPendingMessages();
            });
    };
    EXPECT_EQ(turn(*kb.modWheel, 20), (std::vector<Bytes>{{0xB0, 1, 40}}));
    EXPECT_EQ(hostReceives(), (std::vector<Bytes>{{0xB0, 1, 40}}));
    // The pitch wheel springs back to the centre when let go: a bend of exactly 8192.
    EXPECT_EQ(turn(*kb.pitchWheel, 40), (std::vector<Bytes>{{0xE0, 40, 84}, {0xE0, 0, 0x40}}));
    EXPECT_EQ(hostReceives(), (std::vector<Bytes>{{0xE0, 40, 84}, {0xE0, 0, 0x40}}));
    EXPECT_EQ((int)kb.pitchWheel->position(), WheelCnt::kCentre);
    // Full up is the top of the bend range, full down its bottom.
    EXPECT_EQ(turn(*kb.pitchWheel, -200), (std::vector<Bytes>{{0xE0, 0x7F, 0x7F}, {0xE0, 0, 0x40}}));
    EXPECT_EQ(turn(*kb.pitchWheel, 300), (std::vector<Bytes>{{0xE0, 0, 0}, {0xE0, 0, 0x40}}));
    hostReceives();

    // Two keys held, and a computer key: the picture shows them down.
    playedBy(
        [&]
        {
            press(overlay, 5, 140);
            press(overlay, 20, 50);
            EditorProbe::footer(m).keyPlayer->keyPressed(juce::KeyPress('Z', {}, 0));
        });
    ASSERT_TRUE(waitForPostedMessages());
    const auto image = Screenshot::of(*editor);
    EXPECT_TRUE(Screenshot::save(image, "keyboard.png"));
    // Below the black keys, the held C against the F (up) and the D (up) against the F.
    const int padX = 16 + PianoPad::kLeft, padY = 558 + KeyBrd::kHeaderHeight;
    auto differ = [&](int keyA, int keyB)
    {
        for (int y = 110; y < 150; ++y)
            for (int x = 0; x < 12; ++x)
                if (image.getPixelAt(padX + 25 * keyA + x, padY + y) !=
                    image.getPixelAt(padX + 25 * keyB + x, padY + y))
                    return true;
        return false;
    };
    EXPECT_TRUE(differ(0, 3));  // white keys 0 and 3: C (down) and F
    EXPECT_FALSE(differ(1, 3)); // D and F, both up

    // Closing the editor lets go of everything still held.
    EXPECT_EQ(playedBy([&] { editor.reset(); }),
              (std::vector<Bytes>{{0x80, 60, 0}, {0x80, 61, 0}, {0x80, 36, 0}}));
}
