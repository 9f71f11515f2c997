#pragma once
// A processor wired to the instrument emulator through virtual ports, with a host
// stand-in that records parameter notifications and gestures.
#include "support/TempHome.h"
#include "support/Bytes.h"
#include "support/HostRecorder.h"
#include "support/InstrumentEmulator.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include <algorithm>
#include <array>
#include "core/MIDI_PORTS_Control.h"
#include <atomic>
#include <mutex>
#include "automation/ParamSendSchedule.h"
#include "core/HandlerComp.h"

constexpr juce::uint64 valueWord(int row, int value)
{
    return (juce::uint64)1 << 48 | (juce::uint64)row << 32 | (juce::uint64)(value & 0xFFFF);
}

// The instrument's program select of one channel.
inline Bytes programSelect(int channel, int bank, int program)
{
    return {0xF0, 0x07, 0x46, 0x07, 0x00, 0x20, (juce::uint8)channel, (juce::uint8)bank, (juce::uint8)program,
            0xF7};
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

// What a host holds of each row: what it read when it loaded the plug-in, then its own sets and
// what the plug-in told it.
struct HostView
{
    // How the plug-in's wrapper passes a host's set on: every one, or (as a VST3 wrapper does)
    // only a value that differs from the parameter's own.
    enum class Passing
    {
        everySet,
        onlyChanges
    };

    explicit HostView(Passing how) : passing(how) {}

    // The host reads every row, as when it loads the plug-in.
    void load(TrelonAudioProcessor& p)
    {
        values.clear();
        for (int row = 0; row < AutoParamTable::kNumRows; ++row)
            values.push_back(p.getParameter(row));
    }
    // A host's own set: the host holds the value it set, whatever the plug-in does with it.
    void sets(TrelonAudioProcessor& p, int row, float value)
    {
        values[(size_t)row] = value;
        if (passing == Passing::everySet || p.getParameter(row) != value) p.setParameter(row, value);
    }
    // What the plug-in told the host, in the order it told it.
    void hear(const std::vector<HostRecorder::Change>& changes)
    {
        for (const auto& c : changes)
            values[(size_t)c.row] = c.value;
    }
    float& operator[](size_t row) { return values[row]; }

    const Passing passing;
    std::vector<float> values;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

struct ParamRig : HomeTest
{

    ScopedVirtualMidi midi;
    std::unique_ptr<InstrumentEmulator> instrument;
    std::unique_ptr<TrelonAudioProcessor> p;
    HostRecorder host;

    ParamRig()
    {
        midi.devices.addOutput(kOut);
        midi.devices.addInput(kIn);
        instrument = std::make_unique<InstrumentEmulator>(midi.devices, kOut, kIn);
        p = std::make_unique<TrelonAudioProcessor>();
        engine().openPortByName(false, kOut);
        engine().openPortByName(true, kIn);
        p->addListener(&host);
        drain();
        host.takeChanges();
        host.takeGestures();
        takeWords();
        midi.devices.clearSent(kOut);
    }
    ~ParamRig() override
    {
        p->removeListener(&host);
        p.reset();
        instrument.reset();
    }

    MidiCntrState& engine() { return p->engine(); }
    AutoParamTable& table() { return engine().autoParams(); }

    // Reports every queued pair to the host, as the change message does.
    void drain() { p->changeListenerCallback(&engine().handler()); }

    std::vector<int> queuedRows()
    {
        std::vector<int> r;
        for (const auto& [row, value] : EngineProbe::pendingHostReports(engine()))
            r.push_back(row);
        return r;
    }
    std::vector<std::pair<int, int>> queuedPairs() { return EngineProbe::pendingHostReports(engine()); }
    // What the host hears, on the message thread's turns, until it has heard each channel's
    // bank and number rows that hold another value than in `before` (an applied
    // arrangement: the rows it left as they were the host holds already).
    std::vector<HostRecorder::Change> changesUntilProgramsHeard(const juce::Array<int>& before)
    {
        std::vector<HostRecorder::Change> changes;
        const auto heardEveryProgram = [&]
        {
            for (int c = 0; c < 16; ++c)
                for (int row : {AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgramBank),
                                AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgramNumber)})
                {
                    const int value = table().getValue(row);
                    const HostRecorder::Change expected{row, p->normalisedValue(row, value)};
                    if (value != before[row] &&
                        std::find(changes.begin(), changes.end(), expected) == changes.end())
                        return false;
                }
            return true;
        };
        EXPECT_TRUE(waitFor(
            [&]
            {
                for (const auto& c : host.takeChanges())
                    changes.push_back(c);
                return heardEveryProgram();
            }))
            << "the host did not hear every program";
        return changes;
    }
    // The editor's words, once every send the host queued has been made (the sender
    // thread queues each send's word).
    std::vector<juce::uint64> takeWords()
    {
        EXPECT_TRUE(EngineProbe::paramSends(engine()).waitForQueued(kWaitDeadlineMs));
        juce::Array<juce::uint64> a;
        engine().takeEvents(a);
        return {a.begin(), a.end()};
    }

    // After an arrangement whose channel c plays programs[c] was applied over the rows
    // `before`, with programs sent on automation: the table holds each program, the host
    // hears each channel's bank and program rows that changed (from the plug-in's timer), and
    // the instrument gets every channel's program select, in channel order.
    void expectProgramsApplied(const std::array<int, 16>& programs, const juce::Array<int>& before)
    {
        const auto changes = changesUntilProgramsHeard(before);
        for (int c = 0; c < 16; ++c)
        {
            const int program = programs[(size_t)c];
            EXPECT_EQ(table().getValue(AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram)), program)
                << c;
            for (auto [row, value] :
                 {std::pair{AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgramBank), program / 128},
                  {AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgramNumber), program % 128}})
            {
                const HostRecorder::Change expected{row, p->normalisedValue(row, value)};
                if (value != before[row])
                {
                    EXPECT_NE(std::find(changes.begin(), changes.end(), expected), changes.end()) << row;
                }
            }
        }
        std::vector<Bytes> selects;
        for (const auto& m : sent(16))
            if (m.size() == 10 && m[5] == 0x20) selects.push_back(m);
        std::vector<Bytes> expected;
        for (int c = 0; c < 16; ++c)
            expected.push_back(programSelect(c, programs[(size_t)c] / 128, programs[(size_t)c] % 128));
        EXPECT_EQ(selects, expected);
    }

    // Nothing the test set going is on its way any more: no program the host chose waits for
    // the message thread, the program-select window is closed, every queued send is made and
    // has left, and the instrument's answers are back. Only looks, upstream first.
    bool quiet()
    {
        return !EngineProbe::isHostProgramChoicePending(engine()) && !engine().ports()->isCoalescing() &&
               EngineProbe::paramSends(engine()).waitForQueued(0) &&
               midi.devices.waitUntilDelivered(kOut, 0) &&
               (instrument == nullptr || instrument->waitUntilIdle(0));
    }

    // Until all the test set going has run its course: a round of the processor's own timer
    // (the host told what the plug-in changed), then quiet on both sides of a turn of the
    // message loop, since a message posted by then may set more going.
    void settle()
    {
        EXPECT_TRUE(waitForTimerRound(TrelonAudioProcessor::kHostValuesMs));
        EXPECT_TRUE(waitFor([&] { return quiet() && waitForPostedMessages() && quiet(); }));
    }

    // Rounds of settling, each with its round of the processor's host-values timer: what one
    // round set going runs in the next.
    void hostValueRounds(int rounds)
    {
        for (int round = 0; round < rounds; ++round)
            settle();
    }

    // What reached the instrument: waits for `n` messages; with `settle`, also until every
    // send queued before the call has been made and has left, so nothing further is missed.
    std::vector<Bytes> sent(size_t n, bool settle = true)
    {
        EXPECT_TRUE(midi.devices.waitForSent(kOut, n, kWaitDeadlineMs)) << n << " messages";
        if (settle)
        {
            EXPECT_TRUE(EngineProbe::paramSends(engine()).waitForQueued(kWaitDeadlineMs));
            EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
        }
        std::vector<Bytes> r;
        for (auto& s : midi.devices.sent(kOut))
            r.push_back(s.bytes);
        return r;
    }
};

// The seven controllers of one parameter edit.
inline std::vector<Bytes> xpn(int channel, std::array<int, 5> address, int value)
{
    const auto status = (juce::uint8)(0xB0 | channel);
    std::vector<Bytes> r;
    const int controllers[5] = {110, 111, 112, 113, 114};
    for (int i = 0; i < 5; ++i)
        r.push_back({status, (juce::uint8)controllers[i], (juce::uint8)address[(size_t)i]});
    r.push_back({status, 118, (juce::uint8)((value + 8192) >> 7)});
    r.push_back({status, 119, (juce::uint8)((value + 8192) & 127)});
    return r;
}

inline std::vector<Bytes> join(std::vector<std::vector<Bytes>> parts)
{
    std::vector<Bytes> r;
    for (auto& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

inline Bytes multiSelect(int high, int low)
{
    return {0xF0, 0x07, 0x46, 0x07, 0x00, 0x11, (juce::uint8)high, (juce::uint8)low, 0xF7};
}
