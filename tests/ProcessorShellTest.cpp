/*
 * Checks the processor's shell as a host and a user see it: the fixed answers it gives a host, the
 * 64-program bank it builds on first start, and how renames survive into the files its destructor
 * writes. It also covers the editor size it keeps within its constrainer, how cable changes become
 * gestures and host notifications, and how a host is recognised from its path and name. Each
 * TEST_F uses the HomeTest fixture, whose home holds the data folder the processor reads on
 * construction and writes on destruction. A test that checks persistence therefore has to end one
 * processor before constructing the next.
 */
#include "support/EditorProbe.h"
#include "support/OpenEditor.h"
#include "support/EngineProbe.h"
#include "support/ParamRig.h"
#include "core/PluginProcessor.h"
#include "core/PluginEditor.h"
#include "core/FileMan.h"
#include "editor/MainComp.h"

using ProcessorShell = HomeTest;

// The answers a host queries before any audio runs. Channel names count from 1, so output index 1
// is named "2", and input index 7, beyond the two stereo channels, still reports a stereo pair.
TEST_F(ProcessorShell, IdentityAnswers)
{
    TrelonAudioProcessor p;
    EXPECT_EQ(p.getName(), "Velmarck VST");
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_TRUE(p.producesMidi());
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ(p.getLatencySamples(), 0);
    EXPECT_EQ(p.getNumPrograms(), 64);
    EXPECT_EQ(p.getInputChannelName(0), "1");
    EXPECT_EQ(p.getOutputChannelName(1), "2");
    EXPECT_TRUE(p.isInputChannelStereoPair(7));
    EXPECT_FALSE(p.silenceInProducesSilenceOut());
    ASSERT_EQ(p.getBusCount(true), 1);
    ASSERT_EQ(p.getBusCount(false), 1);
    EXPECT_EQ(p.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(p.getBus(true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ(p.getBus(false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

// Occupied slots hold names padded with spaces to 24 characters and empty ones hold 24 dashes. An
// index outside 0 to 63 yields an empty name rather than failing.
TEST_F(ProcessorShell, FirstStartGivesTheDefaultBank)
{
    TrelonAudioProcessor p;
    EXPECT_EQ(p.getProgramName(0), juce::String("EDM").paddedRight(' ', 24));
    EXPECT_EQ(p.getProgramName(1), juce::String("Hip Hop").paddedRight(' ', 24));
    EXPECT_EQ(p.getProgramName(2), juce::String("Rock").paddedRight(' ', 24));
    for (int i = 3; i < 64; ++i)
        EXPECT_EQ(p.getProgramName(i), "------------------------") << i;
    EXPECT_EQ(p.getProgramName(64), "");
    EXPECT_EQ(p.getProgramName(-1), "");
    EXPECT_EQ(p.getCurrentProgram(), 0);
}

TEST_F(ProcessorShell, RenameStoresPaddedNameWithoutApplying)
{
    TrelonAudioProcessor p;
    // Renaming also makes slot 5 current; "Bassline" is 8 characters, so 16 spaces bring it to 24.
    p.changeProgramName(5, "Bassline");
    EXPECT_EQ(p.getProgramName(5), "Bassline                ");
    EXPECT_EQ(p.getCurrentProgram(), 5);
    // Index 64 is past the last slot, so the rename is dropped and slot 5 stays current.
    p.changeProgramName(64, "Nowhere");
    EXPECT_EQ(p.getCurrentProgram(), 5);
}

TEST_F(ProcessorShell, DestructionWritesArrangementAndBankFiles)
{
    {
        // The inner block ends this processor's life, so its destructor writes both files before
        // their sizes are read.
        TrelonAudioProcessor p;
        p.changeProgramName(7, "Kept");
    }
    const auto folder = home.dataFolder();
    EXPECT_EQ(folder.getChildFile("preset.r5730arr").getSize(), 329);
    EXPECT_EQ(folder.getChildFile("preset bank.r5730arrbank").getSize(), 19227);

    // A second processor reads the bank written above, so the name given to slot 7 comes back
    // padded.
    TrelonAudioProcessor again;
    EXPECT_EQ(again.getProgramName(7), juce::String("Kept").paddedRight(' ', 24));
}

TEST_F(ProcessorShell, ForeignBankFileGivesTheDefaultBank)
{
    // A file of the bank's exact size whose leading bytes differ: setSize's second argument fills
    // the rest with zeros, so only the header sets it apart, and the processor falls back to the
    // default bank.
    juce::MemoryBlock foreign;
    // The byte counts equal the literals' lengths, so no terminating zero is appended.
    foreign.append("R6910_Plugin_Bank", 17);
    foreign.append("Version100", 10);
    foreign.setSize(19227, true);
    ASSERT_TRUE(MidiCntrState::SaveFiles(FileMan::Arrangement_FXP_BANK(), foreign));
    TrelonAudioProcessor p;
    EXPECT_EQ(p.getProgramName(0), juce::String("EDM").paddedRight(' ', 24));
    EXPECT_EQ(p.getProgramName(3), "------------------------");
}

// The first opening uses 1028 by 730. After a resize to 900 by 600 the main component follows the
// editor's bounds, and the next editor opens at the new size, so the size outlives the editor.
TEST_F(ProcessorShell, EditorOpensAtSavedSizeWithinLimits)
{
    TrelonAudioProcessor p;
    OpenEditor view;
    {
        auto* e = &view.openEditor(p);
        EXPECT_EQ(e->getWidth(), 1028);
        EXPECT_EQ(e->getHeight(), 730);
        e->setSize(900, 600);
        auto* wrapper = dynamic_cast<TrelonAudioProcessorEditor*>(e);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(EditorProbe::mainComp(*wrapper), nullptr);
        EXPECT_EQ(EditorProbe::mainComp(*wrapper)->getBounds(), juce::Rectangle<int>(0, 0, 900, 600));
        auto* c = e->getConstrainer();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getMinimumWidth(), 452);
        EXPECT_EQ(c->getMaximumWidth(), 1233);
        EXPECT_EQ(c->getMinimumHeight(), 150);
        EXPECT_EQ(c->getMaximumHeight(), 1092);
        // Closing destroys the editor, so e and wrapper are not used after this block.
        view.closeEditor();
    }
    auto* again = &view.openEditor(p);
    EXPECT_EQ(again->getWidth(), 900);
    EXPECT_EQ(again->getHeight(), 600);
}

TEST_F(ProcessorShell, CableChangeActsOnType96Only)
{
    TrelonAudioProcessor p;
    HostRecorder host;
    p.addListener(&host);
    // Type 95 leaves gestures and the host alike untouched.
    p.CABLE_CHANGE(95, 3, 10, false);
    EXPECT_TRUE(EngineProbe::openGestures(p).isEmpty());
    EXPECT_TRUE(host.takeChanges().empty());
    // Type 96 opens a gesture on the row passed second; the host's notification from this call is
    // discarded below.
    p.CABLE_CHANGE(96, 3, 10, false);
    EXPECT_EQ(EngineProbe::openGestures(p), juce::Array<int>({3}));
    // The host hears the row's value in its range: controller 7 of channel 2 at 100.
    host.takeChanges();
    p.CABLE_CHANGE(96, 391, 100, false);
    // 100 over the full scale of 127 gives about 0.787.
    EXPECT_EQ(host.takeChanges(), (std::vector<HostRecorder::Change>{{391, 100.0f / 127}}));
    // Gestures stay open in arrival order, so row 3 is still listed before 391.
    EXPECT_EQ(EngineProbe::openGestures(p), juce::Array<int>({3, 391}));
    // host is declared after p and is destroyed first, so it is removed here while p still exists;
    // p then holds no pointer to a destroyed listener.
    p.removeListener(&host);
}

// The engine keeps the processor as its cable from construction, once however often it is
// added, and lets go of a cable taken out.
TEST_F(ProcessorShell, TheEngineKeepsTheProcessorAsItsCableOnce)
{
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    // A do-nothing cable whose only role in the test is a second, distinct address.
    struct Cable : stateCable
    {
        void CABLE_CHANGE(int, int, int, bool) override {}
    } other;
    using Cables = juce::Array<stateCable*>;
    EXPECT_EQ(EngineProbe::stateCables(engine), Cables({&p}));
    // Adding the processor again, and other twice, leaves a single entry for each.
    engine.addStateCable(&p);
    engine.addStateCable(&other);
    engine.addStateCable(&other);
    EXPECT_EQ(EngineProbe::stateCables(engine), Cables({&p, &other}));
    engine.removeStateCable(&other);
    EXPECT_EQ(EngineProbe::stateCables(engine), Cables({&p}));
    // Removing the processor itself empties the list.
    engine.removeStateCable(&p);
    EXPECT_TRUE(EngineProbe::stateCables(engine).isEmpty());
}

TEST(HostType, FirstMatchingTestWins)
{
    struct Case
    {
        const char* path;
        const char* name;
        int code;
    };
    // Each row pairs an executable path with a product name and the code expected back. A pair
    // that two tests could match shows which test runs first, the seventh row's bare name shows
    // that the path is consulted, and 0 means no test matched.
    const Case cases[] = {
        {"/Applications/Live 8.2/Logic", "Logic Pro", 3},
        {"/Applications/Logic Pro X.app", "Logic Pro X", 6},
        {"/Applications/logic.app", "logic", 0},
        {"/opt/REAPER/reaper", "reaper", 11},
        {"/x/Cubase 5.app", "Cubase 5", 15},
        {"/x/Cubase 12.app", "Cubase 12", 17},
        {"/x/Studio One 5/app", "app", 29},
        {"/usr/bin/ardour", "ardour", 0},
    };
    // Streaming the path names the failing row in the test output.
    for (auto& c : cases)
        EXPECT_EQ(MidiCntrState::hostTypeFor(c.path, c.name), c.code) << c.path;
}
