#include "core/EditorState.h"
// The on-screen keyboard: layout, what a press at a pixel sends to the instrument, slides,
// the octave and velocity strips, the panel's drag, and keys let go when the panel goes.
#include "support/Bytes.h"
#include "support/WiredEngine.h"
#include "support/WidgetEvents.h"
#include "panels/KeyBrd.h"
#include "panels/KeyOverlay.h"
#include "panels/PianoKey.h"
#include "panels/PianoPad.h"
#include "panels/VelIndClass.h"
#include "widgets/WheelCnt.h"

using R = juce::Rectangle<int>;

namespace
{
const auto noteOn = noteOnBytes;
const auto noteOff = noteOffBytes;

struct KeyPanel : WiredEngine
{
    EditorState state;
    std::unique_ptr<KeyBrd> panel;

    KeyPanel() { open(false); }
    ~KeyPanel() override { panel.reset(); }

    // A panel laid out as the editor lays it out, `width` wide.
    KeyBrd& build(int width = 996)
    {
        panel = std::make_unique<KeyBrd>(*engine, state.octave, state.fixedVelocity);
        panel->placeAt({16.0f, 558.0f, (float)width, 172.0f});
        panel->rescaleToOne();
        return *panel;
    }
    KeyOverlay& overlay() { return *panel->keyPad->overlay; }
    PianoKey& key(int index) { return *panel->keyPad->keys[index]; }
};
} // namespace

TEST_F(KeyPanel, LaysOutItsPartsAndShowsTheKeysThatFit)
{
    auto& p = build();
    EXPECT_EQ(p.getBounds(), R(16, 558, 996, 172));
    EXPECT_EQ(p.keyPad->getBounds(), R(180, 20, 786, 156));
    EXPECT_EQ(overlay().getBounds(), R(0, 0, 786, 152));
    EXPECT_EQ(p.octaveStrip->getBounds(), R((996 - 188) / 2, 7, 188, 11));
    EXPECT_EQ(p.velocityStrip->getBounds(), R(15, 32, 70, 120));
    EXPECT_EQ(p.pitchWheel->getBounds(), R(86, 45, 31, 112));
    EXPECT_EQ(p.modWheel->getBounds(), R(136, 45, 31, 112));
    EXPECT_EQ(p.pitchWheel->drawWidth(), 31);
    EXPECT_EQ(p.modWheel->drawHeight(), 112);

    // An octave is 175 pixels: seven white keys, black keys at their offsets.
    EXPECT_EQ(key(0).getBounds(), R(0, 0, 25, 152));
    EXPECT_EQ(key(1).getBounds(), R(15, 0, 16, 100));
    EXPECT_EQ(key(12).getBounds(), R(175, 0, 25, 152));
    EXPECT_EQ(key(22).getBounds(), R(175 + 144, 0, 16, 100));
    EXPECT_EQ(key(2).hitLeft, 33.0f); // two pixels past the black key before it
    EXPECT_EQ(overlay().keyCount, 127);

    struct WidthCase
    {
        int width, highestShown;
    };
    // 996: 31 white keys; 500 and 1400: the last key that fits is black and goes too.
    for (auto c : {WidthCase{996, 52}, WidthCase{500, 17}, WidthCase{1400, 79}})
    {
        p.placeAt({16.0f, 558.0f, (float)c.width, 172.0f});
        int highest = -1;
        for (auto* k : p.keyPad->keys)
            if (k->isVisible()) highest = k->index;
        EXPECT_EQ(highest, c.highestShown) << c.width;
        for (int i = 0; i <= c.highestShown; ++i)
            EXPECT_TRUE(key(i).isVisible() || key(i).type == PianoKey::black) << c.width << " key " << i;
    }
    // Too narrow for keys: the key area keeps its last layout.
    p.placeAt({16.0f, 558.0f, 280.0f, 172.0f});
    EXPECT_EQ(p.keyPad->getWidth(), 1400 - 210);
}

struct PressCase
{
    const char* what;
    int octave, fixedVelocity, channel;
    int x, y;           // in the key area
    int note, velocity; // -1: nothing is sent and the key stays up
};
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.what;
}

class KeyPresses : public KeyPanel, public ::testing::WithParamInterface<PressCase>
{
};

TEST_P(KeyPresses, APressAtAPixelSendsItsNoteAndTheReleaseItsNoteOff)
{
    const auto c = GetParam();
    build(1400);
    state.octave = c.octave;
    state.fixedVelocity = c.fixedVelocity;
    engine->setKeyboardChannel(c.channel);

    const auto pressed = sentBy([&] { press(overlay(), c.x, c.y); });
    const int hit = overlay().keyAt(c.x, c.y);
    if (c.note < 0)
    {
        EXPECT_TRUE(pressed.empty()) << c.what;
        EXPECT_FALSE(hit >= 0 && key(hit).pressed) << c.what;
    }
    else
    {
        EXPECT_EQ(pressed, std::vector<Bytes>{noteOn(c.channel, c.note, c.velocity)}) << c.what;
        ASSERT_GE(hit, 0) << c.what;
        EXPECT_TRUE(key(hit).pressed) << c.what;
    }
    const auto released = sentBy([&] { release(overlay(), c.x, c.y); });
    EXPECT_EQ(released, c.note < 0 ? std::vector<Bytes>{} : std::vector<Bytes>{noteOff(c.channel, c.note)})
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, KeyPresses,
    ::testing::Values(PressCase{"white key under the black keys", 3, 100, 1, 5, 140, 36, 100},
                      PressCase{"black key", 3, 100, 1, 20, 50, 37, 100},
                      PressCase{"two pixels right of a black key is still the black key", 3, 100, 1, 32, 50,
                                37, 100},
                      PressCase{"three pixels right of it the white key", 3, 100, 1, 33, 50, 38, 100},
                      PressCase{"at the black keys' height a white key plays", 3, 100, 1, 20, 100, 36, 100},
                      PressCase{"second octave on channel 16", 3, 100, 16, 180, 140, 48, 100},
                      PressCase{"fixed velocity wherever the press is", 3, 127, 2, 5, 10, 36, 127},
                      PressCase{"octave 0, lowest note", 0, 100, 1, 1, 140, 0, 100},
                      PressCase{"octave 6, note 127", 6, 100, 1, 805, 140, 127, 100},
                      PressCase{"octave 6, note 128 is not played", 6, 100, 1, 820, 50, -1, 0},
                      PressCase{"press height, white key bottom", 3, 5, 1, 5, 152, 36, 127},
                      PressCase{"press height, white key", 3, 5, 1, 5, 60, 36, 10},
                      PressCase{"press height, white key top", 3, 5, 1, 5, 40, 36, 5},
                      PressCase{"press height, below the keys", 3, 5, 1, 5, 160, -1, 0},
                      PressCase{"press height, black key", 3, 5, 1, 20, 50, 37, 63},
                      PressCase{"press height, black key bottom", 3, 4, 1, 20, 99, 37, 125},
                      PressCase{"velocity 0 also hands over to the press height", 3, 0, 1, 5, 60, 36, 10}));

TEST(PianoKeyVelocity, PressHeightTable)
{
    struct Case
    {
        int type, y, velocity;
    };
    const Case cases[] = {{PianoKey::white, 152, 127}, {PianoKey::white, 60, 10},   {PianoKey::white, 40, 5},
                          {PianoKey::white, 153, -1},  {PianoKey::white, -20, 5},   {PianoKey::black, 50, 63},
                          {PianoKey::black, 100, 127}, {PianoKey::black, 101, 127}, {PianoKey::black, 2, 5}};
    for (auto c : cases)
        EXPECT_EQ(PianoKey::velocityForHeight(c.type, c.y), c.velocity) << c.type << " " << c.y;
}

TEST_F(KeyPanel, HitTestOutsideTheKeysKeepsSliding)
{
    build();
    struct Case
    {
        int x, y, key;
    };
    const Case cases[] = {
        {-30, 50, 0},     // left of the keys in the black band: key 0
        {-30, 120, -1},   // left of the keys below it: none
        {160, 400, 11},   // below the keys: the white key under the pointer
        {1500, 130, 103}, // right of the shown keys: hidden keys play too
        {5000, 50, 126},
    };
    for (auto c : cases)
        EXPECT_EQ(overlay().keyAt(c.x, c.y), c.key) << c.x << ", " << c.y;
}

TEST_F(KeyPanel, SlidesLetGoOfTheOldKeyThenTakeTheNext)
{
    struct Step
    {
        char event; // p press, d drag, r release
        int x, y;
        std::vector<Bytes> sent;
    };
    struct Slide
    {
        const char* what;
        std::vector<Step> steps;
    };
    // Key 10 (A sharp, note 46) spans 144 to 162 in the black band; key 11 (B, 47) follows.
    const Slide slides[] = {
        {"a drag inside the key first",
         {{'p', 150, 50, {noteOn(1, 46, 100)}},
          {'d', 152, 50, {}},
          {'d', 165, 50, {noteOff(1, 46)}},
          {'d', 166, 50, {noteOn(1, 47, 100)}},
          {'d', 167, 50, {}},
          {'r', 167, 50, {noteOff(1, 47)}}}},
        {"the first drag already in the next key",
         {{'p', 150, 50, {noteOn(1, 46, 100)}},
          {'d', 165, 50, {noteOn(1, 47, 100)}},
          {'r', 165, 50, {noteOff(1, 46), noteOff(1, 47)}}}},
        {"no key under the pointer changes nothing",
         {{'p', 5, 140, {noteOn(1, 36, 100)}}, {'d', -40, 140, {}}, {'r', -40, 140, {noteOff(1, 36)}}}},
    };
    for (const auto& slide : slides)
    {
        build();
        int n = 0;
        for (const auto& s : slide.steps)
        {
            const auto sent = sentBy(
                [&]
                {
                    if (s.event == 'p') press(overlay(), s.x, s.y);
                    if (s.event == 'd') drag(overlay(), s.x, s.y);
                    if (s.event == 'r') release(overlay(), s.x, s.y);
                });
            EXPECT_EQ(sent, s.sent) << slide.what << ", step " << n++;
        }
    }
}

TEST_F(KeyPanel, NoteOffGoesWhereItsNoteOnWentAfterOctaveOrChannelChanged)
{
    build();
    EXPECT_EQ(sentBy([&] { press(overlay(), 5, 140); }), std::vector<Bytes>{noteOn(1, 36, 100)});
    state.octave = 5;
    engine->setKeyboardChannel(4);
    EXPECT_EQ(sentBy([&] { release(overlay(), 5, 140); }), std::vector<Bytes>{noteOff(1, 36)});
    // The next press plays the new octave on the new channel.
    EXPECT_EQ(sentBy([&] { press(overlay(), 5, 140); }), std::vector<Bytes>{noteOn(4, 60, 100)});
    EXPECT_EQ(sentBy([&] { release(overlay(), 5, 140); }), std::vector<Bytes>{noteOff(4, 60)});
}

TEST_F(KeyPanel, KeysHeldWhenThePanelIsHiddenOrGoesAreLetGo)
{
    build();
    sentBy(
        [&]
        {
            press(overlay(), 5, 140);
            press(overlay(), 20, 50);
        });
    EXPECT_EQ(sentBy(
                  [&]
                  {
                      panel->setVisible(true);
                      panel->setVisible(false);
                  }),
              (std::vector<Bytes>{noteOff(1, 36), noteOff(1, 37)}));

    sentBy([&] { press(overlay(), 180, 140); });
    engine->setKeyboardChannel(9);
    EXPECT_EQ(sentBy([&] { panel.reset(); }), std::vector<Bytes>{noteOff(1, 48)});
}

TEST_F(KeyPanel, KeyDrawsItsDownPictureWhilePressed)
{
    build();
    auto& k = key(0);
    press(overlay(), 5, 140);
    EXPECT_TRUE(k.pressed);
    EXPECT_FALSE(k.drawn);
    auto down = paintToImage(k);
    EXPECT_TRUE(k.drawn);
    release(overlay(), 5, 140);
    auto up = paintToImage(k);
    EXPECT_FALSE(k.drawn);
    bool differs = false;
    for (int y = 0; y < 152 && !differs; ++y)
        for (int x = 0; x < 25 && !differs; ++x)
            differs = down.getPixelAt(x, y) != up.getPixelAt(x, y);
    EXPECT_TRUE(differs);
}

TEST_F(KeyPanel, OctaveStripPicksTheWindowUnderThePointer)
{
    {
        auto& strip = *build().octaveStrip;
        EXPECT_EQ(strip.startNote, 36); // the engine's octave 3
        ChangeCounter changes(strip);
        struct Case
        {
            float x;
            int start;
        };
        const Case cases[] = {{0, 0}, {50, 24}, {100, 60}, {188, 72}, {-1, 72}, {189, 72}, {100, 60}};
        int expected = 0;
        for (auto c : cases)
        {
            press(strip, (int)c.x, 5);
            const bool onStrip = c.x >= 0 && c.x <= (float)strip.getWidth();
            if (onStrip) ++expected;
            EXPECT_EQ(strip.startNote, c.start) << c.x;
            EXPECT_EQ(strip.octave, c.start / 12) << c.x;
            EXPECT_EQ(changes.deliver(), expected) << c.x; // also when the start did not change
        }
        drag(strip, 0, 5);
        EXPECT_EQ(strip.octave, 0);
    } // the counter lets go of this strip before the panel is built again

    // A new strip opens on the octave the keys play.
    state.octave = 5;
    EXPECT_EQ(build().octaveStrip->startNote, 60);
}

TEST_F(KeyPanel, VelocityStripSetsTheFixedVelocity)
{
    state.fixedVelocity = 300;
    auto& strip = *build().velocityStrip;
    EXPECT_EQ(strip.value, 127); // limited, and written back
    EXPECT_EQ(state.fixedVelocity, 127);

    struct Case
    {
        int y, value;
        const char* text;
    };
    const Case cases[] = {{27, 100, "100"}, {-5, 127, "127"}, {0, 127, "127"}, {122, 5, "5"},
                          {123, 4, "KBD"},  {127, 0, "KBD"},  {200, 0, "KBD"}};
    press(strip, 10, 60);
    for (auto c : cases)
    {
        drag(strip, 10, c.y);
        EXPECT_EQ(strip.value, c.value) << c.y;
        EXPECT_EQ(state.fixedVelocity, c.value) << c.y;
        EXPECT_EQ(strip.valueText(), c.text) << c.y;
    }
    // A press right of the bar does not arm the drag.
    press(strip, 45, 60);
    drag(strip, 45, 27);
    EXPECT_EQ(strip.value, 0);
}

TEST_F(KeyPanel, TopStripDragsThePanelWithinLimits)
{
    auto& p = build();
    struct Case
    {
        int pressY, dragY, panelY;
    };
    const Case cases[] = {
        {10, 10 - 100, 458}, // y relative to the panel
        {10, 10 - 600, 64},  // not above the title bar
        {10, 10 + 150, 730}, // below 680 it drops to 730
        {25, 25 - 100, 558}, // a press below the top strip drags nothing
    };
    for (auto c : cases)
    {
        p.setBounds(16, 558, 996, 172);
        press(p, 300, c.pressY);
        drag(p, 300, c.dragY);
        EXPECT_EQ(p.getBounds(), R(16, c.panelY, 996, 172)) << c.dragY;
        if (c.pressY <= 19)
        {
            EXPECT_EQ(p.areaY, (float)c.panelY);
        }
    }
}
