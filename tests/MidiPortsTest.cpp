/*
 * Tests the engine's MIDI port handling against virtual devices: what the channel senders emit,
 * how saved names and set-up panel choices find and open devices, how device-list updates and
 * output releases behave while another thread sends, how timed buffers are scheduled, how program
 * selects coalesce per channel, and an identity request answered end to end by an instrument
 * emulator. Most tests use the Wired fixture, which adds virtual ports and creates an engine, then
 * call open() to open them by name. settle() collects what the output received up to a marker
 * message, so each check sees exactly what one step sent. The SelectWindow fixture installs
 * devices that record every buffer handed to an output.
 */
#include "support/TempHome.h"
#include "support/Bytes.h"
#include "support/VirtualMidi.h"
#include "support/InstrumentEmulator.h"
#include "support/WiredEngine.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/MidiCntrState.h"
#include "core/HostBoundMidi.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{

// An engine wired to virtual ports, opened by their saved names as at start-up.
struct Wired : HomeTest
{
    ScopedVirtualMidi midi;
    std::unique_ptr<MidiCntrState> engine;

    Wired()
    {
        // A device of another name is added ahead of each target, so kIn and kOut are never the
        // first device added and a lookup has to match by name.
        midi.devices.addInput("Other In");
        midi.devices.addInput(kIn);
        midi.devices.addOutput("Other Out");
        midi.devices.addOutput(kOut);
        // The engine is created only after the devices exist, so any listing it does at
        // construction already sees them.
        engine = std::make_unique<MidiCntrState>();
    }
    ~Wired() override { engine.reset(); }

    // Input first, then output, each by its saved name, so the ports open the same way they do at
    // start-up.
    void open()
    {
        engine->openPortByName(true, kIn);
        engine->openPortByName(false, kOut);
    }
    MIDI_PORTS_Control& ports() { return *engine->ports(); }

    // Reads the device's log as it stands, without waiting. It suits checks that nothing was sent;
    // settle() is for checks that wait for what was sent.
    std::vector<Bytes> sentBytes(const juce::String& name = kOut)
    {
        std::vector<Bytes> r;
        for (auto& s : midi.devices.sent(name))
            r.push_back(s.bytes);
        return r;
    }
    // Everything sent so far, an unexpected extra message too.
    std::vector<Bytes> settle() { return sentUpToMarker(*engine, midi.devices, kOut); }
};

// Builds the program select the engine is expected to emit. Channel, bank and program fill the
// three bytes before the closing one, and the other bytes are fixed.
Bytes select(int ch, int bank, int program)
{
    return {0xF0, 0x07, 0x46, 0x07, 0x00, 0x20, (juce::uint8)ch, (juce::uint8)bank, (juce::uint8)program,
            0xF7};
}
} // namespace

using DirectOutput = Wired;

THREADED_SUITE(DirectOutput);

TEST_F(DirectOutput, SendersBuildTheChannelMessageOrNothing)
{
    open();
    struct Case
    {
        std::function<void(MidiCntrState&)> send;
        Bytes expected; // empty: nothing
    };
    // Channels count from 1, and channel 0 produces the same status as channel 1. A channel
    // outside that range, such as 17 or -1, or a note of 128, sends nothing. Pitch bend 8192
    // splits into low seven bits 0 and high seven bits 0x40, and 16383 into 0x7F, 0x7F. The data
    // bytes the other cases expect are pinned exactly as listed.
    const Case cases[] = {
        {[](auto& e) { e.Send_NoteOn_Message(0, 60, 200); }, {0x90, 0x3C, 0x7F}},
        {[](auto& e) { e.Send_NoteOn_Message(2, 61, 0); }, {0x91, 0x3D, 0x00}},
        {[](auto& e) { e.Send_NoteOn_Message(1, 60, 300); }, {0x90, 0x3C, 0x2C}},
        {[](auto& e) { e.Send_NoteOn_Message(1, 60, -1); }, {0x90, 0x3C, 0x7F}},
        {[](auto& e) { e.Send_NoteOff_Message(16, 127); }, {0x8F, 0x7F, 0x00}},
        {[](auto& e) { e.Send_NoteOff_Message(16, 128); }, {}},
        {[](auto& e) { e.Send_NoteOn_Message(17, 60, 100); }, {}},
        {[](auto& e) { e.Send_NoteOn_Message(-1, 60, 100); }, {}},
        {[](auto& e) { e.Send_PchBn_Message(1, 8192, false); }, {0xE0, 0x00, 0x40}},
        {[](auto& e) { e.Send_PchBn_Message(16, 16383, false); }, {0xEF, 0x7F, 0x7F}},
        {[](auto& e) { e.Send_CC_Message(5, 200, false); }, {0xB4, 0x01, 0x48}},
        {[](auto& e) { e.Send_CC_Message(17, 1, false); }, {}},
    };
    const Bytes marker{0x80, 0x00, 0x00};
    for (const auto& c : cases)
    {
        // Each case starts from an empty log, so only its own send and its marker are compared.
        midi.devices.clearSent(kOut);
        c.send(*engine);
        engine->Send_NoteOff_Message(1, 0); // marks the end of what this case sent
        std::vector<Bytes> expected;
        if (!c.expected.empty()) expected.push_back(c.expected);
        expected.push_back(marker);
        EXPECT_EQ(settle(), expected);
    }
}

TEST_F(DirectOutput, HostCopyFollowsTheFlagEvenWithTheOutputClosed)
{
    // No port is opened in this test. With the host flag set, each message still goes to the
    // host-bound queue, but nothing reaches the closed output.
    engine->Send_PchBn_Message(1, 8192, true);
    engine->Send_CC_Message(0, 64, true);
    // Channel 17 is rejected before the host copy is made, so only two host-bound events are
    // expected.
    engine->Send_PchBn_Message(17, 8192, true);
    std::vector<Bytes> host;
    for (const auto m : EngineProbe::hostBoundEvents(*engine))
        host.push_back(bytesOf(m));
    // The CC on channel 0 appears with the first channel's status, matching the senders test.
    EXPECT_EQ(host, (std::vector<Bytes>{{0xE0, 0x00, 0x40}, {0xB0, 0x01, 0x40}}));
    EXPECT_TRUE(sentBytes().empty());
}

using Ports = Wired;

THREADED_SUITE(Ports);

TEST_F(Ports, NothingIsSentWhileNoOutputIsOpen)
{
    juce::MidiBuffer b;
    b.addEvent(juce::MidiMessage(0x90, 60, 1), 0);
    ports().SEND_MIDI(b);
    ports().Send_BUFFER_AFTER(b, 0, 48000);
    // Only the first six bytes of the identity request are taken.
    ports().Send_SYSEX(juce::MemoryBlock(InstrumentEmulator::identityRequest.data(), 6));
    ports().send_Program_Change(3, 1, 2);
    ports().sendTimed(b, 0, 1000);
    engine->Send_NoteOn_Message(1, 60, 1);
    // Each call hands its message over before it returns: none was.
    EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
    EXPECT_TRUE(midi.devices.sent(kOut).empty());
    EXPECT_FALSE(ports().isOutputOpen());
}

TEST_F(Ports, SavedNamesOpenOnlyTheExactDevice)
{
    // A device whose name merely starts with the saved name must not match it.
    midi.devices.addInput("R5730 MIDI Out 2");
    midi.devices.addInput(juce::CharPointer_UTF8("Velmärck R5730 \xe3\x83\x9d\xe3\x83\xbc\xe3\x83\x88 1"));
    midi.devices.addOutput(juce::CharPointer_UTF8("Velmärck R5730 \xe3\x83\x9d\xe3\x83\xbc\xe3\x83\x88 1"));
    struct Case
    {
        juce::String saved;
        bool opens;
    };
    // Only the exact, case-sensitive full name opens anything: a prefix, a lower-cased copy, a
    // fragment or "NONE" do not. The last entry checks that a non-ASCII name given as UTF-8 opens
    // too.
    const Case cases[] = {
        {"R5730 MIDI Out", true},
        {"r5730 midi out", false},
        {"R5730 MIDI", false},
        {"NONE", false},
        {"Ot", false},
        {juce::CharPointer_UTF8("Velmärck R5730 \xe3\x83\x9d\xe3\x83\xbc\xe3\x83\x88 1"), true}};
    for (const auto& c : cases)
    {
        // The cases run on one engine without a reset, so a failed open after a successful one
        // must leave no input open; the next line checks exactly that.
        engine->openPortByName(true, c.saved);
        EXPECT_EQ(ports().isInputOpen(), c.opens) << c.saved;
        EXPECT_EQ(midi.devices.isInputOpen(c.saved), c.opens) << c.saved;
        if (c.opens)
        {
            // The open entry's position in the scanned names must hold the saved name itself.
            EXPECT_EQ(ports().scannedNames(true)[EngineProbe::openPortEntry(ports(), true)], c.saved);
        }
    }
    engine->openPortByName(false,
                           juce::CharPointer_UTF8("Velmärck R5730 \xe3\x83\x9d\xe3\x83\xbc\xe3\x83\x88 1"));
    EXPECT_TRUE(ports().isOutputOpen());
}

// Two devices of one name: a saved name opens the first; a choice in the set-up panel opens
// the one the user picked.
TEST_F(Ports, DuplicateNamesOpenTheFirstOrTheOneChosen)
{
    // A second output with the same name as kOut but its own identifier. The first one has the
    // identifier "out:" + kOut, as the cases show.
    midi.devices.addOutput(kOut, "second-id");
    struct Case
    {
        int position; // in the panel's list; 0: the saved name at start-up
        juce::String identifier;
    };
    // Position 0 of the panel list means no port. Positions 2 and 3 are the two same-named
    // devices, in the order they were added.
    const juce::StringArray shown{MidiCntrState::kNoPortName, "Other Out", kOut, kOut};
    for (const auto& c : {Case{0, "out:" + kOut}, Case{2, "out:" + kOut}, Case{3, "second-id"}})
    {
        // The cases reuse one engine, so each open replaces the output the previous case opened.
        if (c.position == 0)
            engine->openPortByName(false, kOut);
        else
            ports().choosePort(false, shown, c.position, *engine);
        ASSERT_TRUE(ports().isOutputOpen()) << c.position;
        EXPECT_EQ(EngineProbe::portEntry(ports(), false, EngineProbe::openPortEntry(ports(), false))
                      ->deviceInfo.identifier,
                  c.identifier)
            << c.position;
    }
}

TEST_F(Ports, AChoiceFromAShownListOpensByNameInAFreshScan)
{
    // This list stands for what the panel showed earlier. choosePort resolves the name at the
    // chosen position against the devices as they are now, not against the positions shown.
    const juce::StringArray shown{"NONE", "Other Out", kOut};
    struct Case
    {
        const char* what;
        std::function<void(VirtualMidiDevices&)> change, undo; // between showing and choosing
        int position;
        juce::String opens; // empty: nothing open afterwards
    };
    const auto none = [](VirtualMidiDevices&) {};
    // A device added after the list was shown does not move the choice onto it. A device removed
    // since then opens nothing. Position 0 is "NONE", and positions 3 and -1 lie outside the list;
    // none of these opens a port.
    const Case cases[] = {
        {"the list as shown", none, none, 2, kOut},
        {"a device added in front", [](auto& d) { d.addOutput("Aaa Synth"); },
         [](auto& d) { d.removeOutput("Aaa Synth"); }, 2, kOut},
        {"the device gone", [](auto& d) { d.removeOutput(kOut); }, [](auto& d) { d.addOutput(kOut); }, 2, {}},
        {"no port", none, none, 0, {}},
        {"past the list", none, none, 3, {}},
        {"before the list", none, none, -1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new engine, so no output survives from the previous case.
        engine = std::make_unique<MidiCntrState>();
        engine->openPortByName(false, "Other Out");
        ASSERT_TRUE(ports().isOutputOpen());
        c.change(midi.devices);
        EXPECT_EQ(ports().choosePort(false, shown, c.position, *engine), c.opens.isNotEmpty());
        EXPECT_EQ(ports().isOutputOpen(), c.opens.isNotEmpty());
        // Whatever was open before is closed, whatever the choice.
        EXPECT_EQ(midi.devices.openOutputCount("Other Out"), 0);
        if (c.opens.isNotEmpty())
        {
            EXPECT_EQ(midi.devices.openOutputCount(c.opens), 1);
            EXPECT_EQ(ports().scannedNames(false)[ports().openPositionInScan(false)], c.opens);
        }
        else
        {
            EXPECT_EQ(EngineProbe::openPortEntry(ports(), false), -1);
            EXPECT_EQ(ports().openPositionInScan(false), -1);
        }
        // The engine is destroyed before the device change is undone, so its ports are gone before
        // devices are removed or re-added.
        engine.reset();
        c.undo(midi.devices);
    }
}

// A device plugged in ahead of the chosen one while its port opens (once the open has
// listed the devices): the device opened is the one of the chosen name, never the one that
// took its place in the list. For the saved ports start-up reopens and for a choice made in
// the set-up panel.
TEST_F(Ports, ADevicePluggedInWhileAPortOpensNeverTakesItsPlace)
{
    struct Case
    {
        const char* what;
        bool isInput, atStartUp;
    };
    const Case cases[] = {
        {"the saved input at start-up", true, true},
        {"the saved output at start-up", false, true},
        {"an input chosen in the set-up panel", true, false},
        {"an output chosen in the set-up panel", false, false},
    };
    const juce::String plugged = "Aaa Synth";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::String chosen = c.isInput ? kIn : kOut;
        // Slot 0 is the input name and slot 1 the output name. Saving real names makes the next
        // engine reopen them at construction; saving kNoPortName makes it open nothing, which
        // leaves the panel cases to open through choosePort.
        engine->setPortName(0, c.atStartUp ? kIn : MidiCntrState::kNoPortName);
        engine->setPortName(1, c.atStartUp ? kOut : MidiCntrState::kNoPortName);
        ASSERT_TRUE(engine->SavePortStrings());
        engine.reset();

        // The system lists the new device where the chosen one was: it comes after it.
        // Armed for the start-up's own listing, or, in the panel, once the list was shown.
        bool plugs = c.atStartUp;
        midi.devices.onListing(
            [&](bool inputs)
            {
                // std::exchange clears the flag, so the plug-in happens on only the first matching
                // listing. Listings of the other direction are ignored.
                if (inputs != c.isInput || !std::exchange(plugs, false)) return;
                // Removing the chosen device and adding the new one before re-adding it puts the
                // new device where the chosen one stood. An open that went by the old position
                // would land on the new device.
                if (inputs)
                {
                    midi.devices.removeInput(chosen);
                    midi.devices.addInput(plugged);
                    midi.devices.addInput(chosen);
                }
                else
                {
                    midi.devices.removeOutput(chosen);
                    midi.devices.addOutput(plugged);
                    midi.devices.addOutput(chosen);
                }
            });
        engine = std::make_unique<MidiCntrState>();
        if (!c.atStartUp)
        {
            // The flag is armed only after construction, so in the panel case the plug-in happens
            // during choosePort's own listing.
            plugs = true;
            const juce::StringArray shown{MidiCntrState::kNoPortName, c.isInput ? "Other In" : "Other Out",
                                          chosen};
            // Position 2 is the chosen name in the list shown before the device was plugged in.
            EXPECT_TRUE(ports().choosePort(c.isInput, shown, 2, *engine));
        }
        // Checks the callback actually fired, so the checks below really covered a plug-in during
        // the open.
        EXPECT_FALSE(plugs) << "the device was plugged in";

        if (c.isInput)
        {
            EXPECT_TRUE(midi.devices.isInputOpen(chosen));
            EXPECT_FALSE(midi.devices.isInputOpen(plugged));
        }
        else
        {
            EXPECT_EQ(midi.devices.openOutputCount(chosen), 1);
            EXPECT_EQ(midi.devices.openOutputCount(plugged), 0);
        }

        // Clean-up for the next case: the engine and callback go before the plugged devices are
        // removed, and a fresh engine replaces the one the fixture made.
        engine.reset();
        midi.devices.onListing(nullptr);
        midi.devices.removeInput(plugged);
        midi.devices.removeOutput(plugged);
        engine = std::make_unique<MidiCntrState>();
    }
}

TEST_F(Ports, DeviceListUpdatesKeepEntriesAndOpenDevices)
{
    open();
    // The raw pointers are kept so that after each update the test can check the very same entry
    // and device objects are still in use, not rebuilt copies.
    auto* entry = EngineProbe::portEntry(ports(), false, EngineProbe::openPortEntry(ports(), false)).get();
    auto* device = entry->outDevice.get();
    ports().updateDeviceList(false);
    EXPECT_EQ(EngineProbe::portEntry(ports(), false, EngineProbe::openPortEntry(ports(), false)).get(),
              entry);

    midi.devices.addOutput("New Synth");
    midi.devices.addInput("New Synth");
    ports().updateDeviceList(false);
    ports().updateDeviceList(true);
    // The output entries are Other Out, kOut and New Synth. kOut's entry keeps both its place at 1
    // and its open device.
    ASSERT_EQ(EngineProbe::portEntries(ports(), false), 3);
    EXPECT_EQ(EngineProbe::portEntry(ports(), false, 1).get(), entry);
    EXPECT_EQ(entry->outDevice.get(), device);
    EXPECT_TRUE(midi.devices.isInputOpen(kIn));
    // Proves the kept device still delivers after both updates.
    engine->Send_NoteOn_Message(1, 60, 1);
    EXPECT_EQ(settle(), (std::vector<Bytes>{{0x90, 60, 1}}));
}

// Another thread sends while the output goes: unplugged, or switched to another device and
// back. The sender goes on, and no released output is used or left open.
TEST_F(Ports, OutputsReleasedWhileOthersSendAreNeverUsedAgain)
{
    struct Case
    {
        const char* what;
        std::function<void(MIDI_PORTS_Control&, const juce::MidiBuffer&)> send;
        std::function<void(const std::atomic<int>& sends)> meanwhile;
        std::vector<juce::String> released; // open on none of them at the end
    };
    const Case cases[] = {
        {"outputs switched while sending now and timed",
         [](auto& ports, const auto& b)
         {
             ports.SEND_MIDI(b);
             ports.Send_BUFFER_AFTER(b, 0, 48000);
         },
         [&](const auto&)
         {
             // Alternates between the two output entries, opening one and closing it, fifty times
             // while the sender keeps sending.
             for (int i = 0; i < 50; ++i)
             {
                 engine->open_Device(false, i % 2);
                 EXPECT_TRUE(ports().isOutputOpen()) << i;
                 ports().closeDevice(false, i % 2);
                 EXPECT_FALSE(ports().isOutputOpen()) << i;
             }
         },
         {"Other Out", kOut}},
        // Last: the output it unplugs stays gone.
        {"the output unplugged while sending timed",
         [](auto& ports, const auto& b) { ports.Send_BUFFER_AFTER(b, 0, 48000); },
         [&](const auto& sends)
         {
             // After the device is removed, the list update must release the output that is open
             // on it.
             midi.devices.removeOutput(kOut);
             ports().updateDeviceList(false);
             EXPECT_FALSE(ports().isOutputOpen());
             // Sends are counted from the moment of release; more than 100 further sends show the
             // sender does not block or fail on the released output.
             const int atRelease = sends;
             EXPECT_TRUE(waitFor([&] { return sends > atRelease + 100; }))
                 << "the sender goes on after the release";
         },
         {kOut}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reset first: with plain assignment the new engine would be built while the old one still
        // held the same devices open.
        engine.reset(); // each case starts from an engine of its own
        engine = std::make_unique<MidiCntrState>();
        open();
        std::atomic<bool> stop{false};
        std::atomic<int> sends{0};
        std::thread sender(
            [&]
            {
                juce::MidiBuffer b;
                // A one-byte message keeps each send minimal, so the loop mostly exercises the
                // port handling.
                b.addEvent(juce::MidiMessage(0xF8), 0);
                while (!stop)
                {
                    c.send(ports(), b);
                    ++sends;
                }
            });
        // The switching or unplugging starts only once the sender is running, so the two overlap.
        EXPECT_TRUE(waitFor([&] { return sends > 100; })) << "the sender is under way";
        c.meanwhile(sends);
        // The sender is stopped and joined before checking, so no send is still in flight during
        // the checks.
        stop = true;
        sender.join();
        // Each output opened was released again.
        EXPECT_FALSE(ports().isOutputOpen());
        for (const auto& name : c.released)
            EXPECT_EQ(midi.devices.openOutputCount(name), 0) << name;
    }
}

TEST_F(Ports, BufferAfterSchedulesByDelayAndSampleRate)
{
    open();
    juce::MidiBuffer b;
    // At 48000 samples per second, sample 480 is 10 ms into the buffer. With the 10 ms delay
    // below, the event is due 20 ms after the call.
    b.addEvent(juce::MidiMessage(0x90, 60, 1), 480);
    const double before = juce::Time::getMillisecondCounterHiRes();
    ports().Send_BUFFER_AFTER(b, 10, 48000);
    const double after = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(midi.devices.waitForSent(kOut, 1, kWaitDeadlineMs));
    const auto s = midi.devices.sent(kOut).front();
    // The scheduled time must fall 20 ms after some moment between the start and the end of the
    // call.
    EXPECT_GE(s.scheduledMs, before + 20.0);
    EXPECT_LE(s.scheduledMs, after + 20.0);
}

// Program selects: a script of selects and window ends, and what the instrument gets.
TEST_F(Ports, ProgramSelectsCoalescePerChannelWithoutStaleRepeats)
{
    open();
    struct Step
    {
        int channel; // -1: the coalescing window ends
        int bank, program;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Bytes> expected;
    };
    // The first select on a channel goes out at once. A second select on that channel also goes
    // out at once and opens the window. Later selects on that channel in the window only replace
    // the pending one, which is sent when the window ends; if nothing replaced it, the last select
    // is repeated. A select on another channel during the window goes out at once and is repeated
    // at the end. A channel last selected before the window is not repeated. Selects on two
    // channels with no second select open no window.
    const Case cases[] = {
        {"SecondSelectOpensWindowAndIsRepeatedAtItsEnd",
         {{3, 0, 1}, {3, 0, 2}, {-1, 0, 0}},
         {select(3, 0, 1), select(3, 0, 2), select(3, 0, 2)}},
        {"SelectsInsideTheWindowCollapseToTheLast",
         {{3, 0, 1}, {3, 0, 2}, {3, 0, 3}, {3, 1, 4}, {-1, 0, 0}},
         {select(3, 0, 1), select(3, 0, 2), select(3, 1, 4)}},
        {"FirstSelectsOnTwoChannelsGoAtOnce", {{0, 0, 1}, {1, 0, 1}}, {select(0, 0, 1), select(1, 0, 1)}},
        {"OldSelectOnAnotherChannelIsNotRepeated",
         {{5, 2, 9}, {3, 0, 1}, {3, 0, 2}, {3, 0, 3}, {-1, 0, 0}},
         {select(5, 2, 9), select(3, 0, 1), select(3, 0, 2), select(3, 0, 3)}},
        {"ChannelSelectedDuringTheWindowIsRepeated",
         {{3, 0, 1}, {3, 0, 2}, {6, 0, 7}, {-1, 0, 0}},
         {select(3, 0, 1), select(3, 0, 2), select(6, 0, 7), select(3, 0, 2), select(6, 0, 7)}},
        {"AfterTheWindowSelectsGoAtOnceAgain",
         {{3, 0, 1}, {3, 0, 2}, {-1, 0, 0}, {3, 0, 5}, {-1, 0, 0}},
         {select(3, 0, 1), select(3, 0, 2), select(3, 0, 2), select(3, 0, 5)}},
    };
    for (const auto& c : cases)
    {
        // Flushing first clears any window or pending select left by the previous case.
        ports().flushProgramSelects();
        midi.devices.clearSent(kOut);
        for (const auto& s : c.steps)
        {
            if (s.channel < 0)
                ports().flushProgramSelects();
            else
                ports().send_Program_Change((unsigned char)s.channel, (unsigned char)s.bank,
                                            (unsigned char)s.program);
        }
        EXPECT_EQ(settle(), c.expected) << c.name;
        // Every case must leave the window closed: either its script ends it, or its selects never
        // opened one.
        EXPECT_FALSE(ports().isCoalescing()) << c.name;
    }
}

TEST_F(Ports, CoalescingTimerDeliversTheLastSelectLast)
{
    open();
    // Selects 1 and 2 go out at once, and the second opens the window. Selects 3 to 5 only replace
    // the pending one, so the timer's close sends 5.
    for (int p = 1; p <= 5; ++p)
        ports().send_Program_Change(2, 0, (unsigned char)p);
    EXPECT_TRUE(ports().isCoalescing());
    ASSERT_TRUE(waitFor([&] { return !ports().isCoalescing(); }));
    const auto got = settle();
    EXPECT_EQ(got, (std::vector<Bytes>{select(2, 0, 1), select(2, 0, 2), select(2, 0, 5)}));
}

namespace
{
// Virtual devices whose outputs tell the test of each buffer handed to them, on the thread
// that hands it over, before they take it.
struct HandOverWatch : VirtualMidiDevices
{
    struct Output : MidiOutPort
    {
        std::unique_ptr<MidiOutPort> device;
        HandOverWatch* watch = nullptr;
        void startBackgroundThread() override { device->startBackgroundThread(); }
        // Records each buffer before forwarding it, on the calling thread, so the test can read
        // the select window's state at the moment of the hand-over. sendMessageNow is forwarded
        // without any record.
        void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double rate) override
        {
            watch->handedOver(buffer);
            device->sendBlockOfMessages(buffer, startMs, rate);
        }
        void sendMessageNow(const juce::MidiMessage& message) override { device->sendMessageNow(message); }
    };
    // Wraps every output this device set opens, so each output the engine uses reports its
    // hand-overs. A null device is passed on as null.
    std::unique_ptr<MidiOutPort> openOutput(const juce::String& identifier) override
    {
        auto device = VirtualMidiDevices::openOutput(identifier);
        if (device == nullptr) return nullptr;
        auto out = std::make_unique<Output>();
        out->device = std::move(device);
        out->watch = this;
        return out;
    }

    // Each program select handed over, and whether the select window read open meanwhile.
    struct Select
    {
        Bytes bytes;
        bool windowOpen;
    };
    // Set only once the engine exists. Until then a recorded select reads the window as closed.
    std::atomic<MIDI_PORTS_Control*> ports{nullptr};
    // Guards selects, which handedOver fills on the sending thread while the test thread reads it.
    std::mutex mutex;
    std::vector<Select> selects;

    void handedOver(const juce::MidiBuffer& buffer)
    {
        for (const auto m : buffer)
            if (m.numBytes > 5 && m.data[0] == 0xF0 && m.data[5] == 0x20)
            {
                const auto* p = ports.load();
                const std::lock_guard<std::mutex> g(mutex);
                selects.push_back({bytesOf(m), p != nullptr && p->isCoalescing()});
            }
    }
    // Returns a copy taken under the lock, so the caller can inspect it without holding the mutex.
    std::vector<Select> taken()
    {
        const std::lock_guard<std::mutex> g(mutex);
        return selects;
    }
};

struct SelectWindow : HomeTest
{
    HandOverWatch devices;
    std::unique_ptr<MidiCntrState> engine;

    SelectWindow()
    {
        // The watch is installed before any engine exists, so the engine opens its output through
        // it. The destructor removes it only after the engine is gone.
        EngineProbe::installPortDevices(&devices);
        devices.addOutput(kOut);
        engine = std::make_unique<MidiCntrState>();
        engine->openPortByName(false, kOut);
        devices.ports = engine->ports();
    }
    ~SelectWindow() override
    {
        engine.reset();
        EngineProbe::installPortDevices(nullptr);
    }
};
} // namespace

THREADED_SUITE(SelectWindow);

// Whoever first reads the window closed finds its repeated select at the output already:
// while the repeat is handed over, the window still reads open. Closed by its time (on the
// sender thread) and by an explicit flush.
TEST_F(SelectWindow, ReadsClosedOnlyOnceItsRepeatIsAtTheOutput)
{
    auto& ports = *engine->ports();
    ASSERT_TRUE(ports.isOutputOpen());
    struct Case
    {
        const char* name;
        bool flush;
    };
    // Two selects on channel 3 open the window, so the third recorded select is the repeat sent
    // when it closes. That close happens either on its timer or through an explicit flush.
    for (const auto c : {Case{"its time ends", false}, Case{"a flush", true}})
    {
        ports.send_Program_Change(3, 0, 1);
        ports.send_Program_Change(3, 0, 2); // opens the window: the third select is its repeat
        if (c.flush) ports.flushProgramSelects();
        ASSERT_TRUE(waitFor([&] { return !ports.isCoalescing(); })) << c.name;
        const auto selects = devices.taken();
        std::vector<Bytes> sent;
        for (const auto& s : selects)
            sent.push_back(s.bytes);
        ASSERT_EQ(sent, (std::vector<Bytes>{select(3, 0, 1), select(3, 0, 2), select(3, 0, 2)})) << c.name;
        EXPECT_TRUE(selects.back().windowOpen)
            << c.name << ": the window read closed before its repeat was at the output";
        // The record is cleared under the watch's own mutex, so the next case starts with an empty
        // list.
        const std::lock_guard<std::mutex> g(devices.mutex);
        devices.selects.clear();
    }
}

// The user's setup: the engine talks to the instrument over the device seam, and the
// answer comes back on the input thread.
TEST_F(Ports, InstrumentAnswersTheIdentityRequestEndToEnd)
{
    // The emulator listens on the output the engine sends to and answers on the input the engine
    // reads.
    InstrumentEmulator instrument(midi.devices, kOut, kIn);
    std::mutex m;
    std::condition_variable cv;
    std::vector<Bytes> got;
    std::thread::id receivedOn;
    // The monitor is set before the ports open, so no reply can arrive before it is in place. It
    // records each reply and the thread it arrived on, and wakes the waiting test.
    EngineProbe::setSysexMonitor(*engine,
                                 [&](const juce::uint8* d, int n)
                                 {
                                     std::lock_guard<std::mutex> g(m);
                                     got.emplace_back(d, d + n);
                                     receivedOn = std::this_thread::get_id();
                                     cv.notify_all();
                                 });
    open();
    ASSERT_TRUE(ports().isOutputOpen());
    ASSERT_TRUE(ports().isInputOpen());

    const auto& request = InstrumentEmulator::identityRequest;
    ports().Send_SYSEX(juce::MemoryBlock(request.data(), request.size()));
    ASSERT_TRUE(instrument.waitForReceived(1, kWaitDeadlineMs));
    EXPECT_EQ(instrument.received().front(), request);

    std::unique_lock<std::mutex> lk(m);
    ASSERT_TRUE(cv.wait_for(lk, std::chrono::milliseconds(kWaitDeadlineMs), [&] { return !got.empty(); }));
    EXPECT_EQ(got.front(), InstrumentEmulator::identityReply(0x46, 0x00, 0x07, 0x00));
    // The reply is delivered on a thread other than the test's own.
    EXPECT_NE(receivedOn, std::this_thread::get_id());
    lk.unlock();

    // The same answer split into small packets, with a delay, arrives whole.
    instrument.respondWith({0xF0, 0x7E, 0x7F, 0x06, 0x01},
                           {InstrumentEmulator::identityReply(0x46, 0x00, 0x03, 0x00), 5, 4});
    ports().Send_SYSEX(juce::MemoryBlock(request.data(), request.size()));
    lk.lock();
    // Waits for a second reply, since the first is already in the list.
    ASSERT_TRUE(cv.wait_for(lk, std::chrono::milliseconds(kWaitDeadlineMs), [&] { return got.size() >= 2; }));
    EXPECT_EQ(got[1], InstrumentEmulator::identityReply(0x46, 0x00, 0x03, 0x00));
    lk.unlock();
    // The emulator finishes its delayed packets before input stops.
    EXPECT_TRUE(instrument.waitUntilIdle(kWaitDeadlineMs));
    // The monitor refers to this test's locals, while the fixture's engine outlives them, so input
    // is stopped before they go out of scope.
    engine->stopInput();
}

TEST_F(Ports, TheEmulatorGoesOnlyAfterTheCallbackInFlightReturns)
{
    // A responder still running on the output's sending thread when the emulator is destroyed:
    // the destructor waits for it, so the responder never runs on a destroyed emulator.
    std::atomic<bool> entered{false}, returned{false};
    auto instrument = std::make_unique<InstrumentEmulator>(midi.devices, kOut, kIn);
    // The responder fires for messages starting with the given byte. It blocks for 200 ms between
    // setting the two flags, which leaves time to destroy the emulator while it runs.
    instrument->respond({0x90},
                        [&](const Bytes&)
                        {
                            entered = true;
                            std::this_thread::sleep_for(std::chrono::milliseconds(200));
                            returned = true;
                            return std::vector<InstrumentEmulator::Reply>{};
                        });
    // The output is opened straight from the virtual devices, without the engine, so only the
    // emulator's responder is involved.
    auto output = midi.devices.openOutput("out:" + kOut);
    ASSERT_NE(output, nullptr);
    std::thread sender([&] { output->sendMessageNow(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100)); });
    // The emulator is destroyed only once the responder is known to be running on the sender
    // thread.
    while (!entered)
        std::this_thread::yield();
    instrument.reset();
    // The destructor returned only after the responder finished.
    EXPECT_TRUE(returned.load());
    sender.join();
}
