#pragma once
// What the checks reach inside the engine and no product code does: its small owners
// (each with its thread rule in its own header), its flags, the cables registered with it,
// the saved port names, the port manager's device entries, the last program the instrument
// sent, the programs the host chose not yet loaded, whether the ports' sender sleeps, the
// owners' check-only reads (events bound for the host, reports waiting, drops, listeners),
// a monitor of the SysEx it dispatches, and the processor's answer to whose thread runs its
// message loop.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "automation/ParamSendSchedule.h"
#include "core/AutoParChangeQueue.h"
#include "core/EditorWordQueues.h"
#include "core/HostBoundMidi.h"
#include "core/IniSettings.h"
#include "core/MIDI_PORTS_Control.h"
#include "core/MidiCntrState.h"
#include "core/PluginProcessor.h"
#include "objects/FIFO_Class.h"

struct EngineProbe
{
    static EditorWordQueues& editorQueues(MidiCntrState& e) noexcept { return *e.queues; }
    static HostBoundMidi& hostBound(MidiCntrState& e) noexcept { return *e.hostBoundMidi; }
    static ParamSendSchedule& paramSends(MidiCntrState& e) noexcept { return *e.sends; }
    static AutoParChangeQueue& autoParChanges(MidiCntrState& e) noexcept { return e.changeQueue; }
    static IniSettings& settings(MidiCntrState& e) noexcept { return *e.iniSettings; }

    // The owners' reads that only the checks make (each owner's thread rule holds).
    static juce::MidiBuffer hostBoundEvents(MidiCntrState& e) { return e.hostBoundMidi->copy(); }
    static std::vector<std::pair<int, int>> pendingHostReports(MidiCntrState& e)
    {
        return e.changeQueue.pending();
    }
    static bool isHostReportQueueWhole(MidiCntrState& e) { return e.changeQueue.isWhole(); }
    static juce::int64 droppedParamSends(MidiCntrState& e) noexcept { return e.sends->dropped(); }
    static bool hasEditorListeners(MidiCntrState& e) { return e.queues->hasListeners(); }
    static bool isPolling(const EditorWordQueues& q) { return q.isPolling(); }
    static bool waitForAudioBlocks(MIDI_PORTS_Control& p, int timeoutMs)
    {
        return p.waitForAudioBlocks(timeoutMs);
    }
    static juce::int64 droppedTimedEvents(const MIDI_PORTS_Control& p) noexcept
    {
        return p.droppedTimedEvents();
    }

    // The cables registered with the engine, in the order they came (any thread).
    static juce::Array<stateCable*> stateCables(MidiCntrState& e)
    {
        auto& q = *e.queues;
        const juce::ScopedLock sl(q.listenerLock);
        return q.cables;
    }

    // The saved device names of the ports file: input, output, third (message thread).
    static const juce::StringArray& portNames(const MidiCntrState& e) noexcept { return e.portNames; }
    // While set, every incoming message is dropped (any thread).
    static bool isInputGateSet(const MidiCntrState& e) noexcept { return e.inputGate.load(); }
    // An object transfer runs (any thread).
    static bool isTransferRunning(const MidiCntrState& e) noexcept { return e.transferRunning.load(); }
    // A program the host chose through a channel's bank or number row still waits for the
    // message thread to load it (any thread).
    static bool isHostProgramChoicePending(const MidiCntrState& e) noexcept
    {
        return std::any_of(e.hostChosenPrograms.begin(), e.hostChosenPrograms.end(),
                           [](const auto& chosen) { return chosen.choices.load() != 0; });
    }

    // The ports' sender thread sleeps until something wakes it: no MIDI came for a while and
    // no select window is open (any thread).
    static bool isSenderAsleep(const MIDI_PORTS_Control& ports) noexcept
    {
        return ports.senderSleepsUntilWoken();
    }
    // Times the ports' sender was woken by a post rather than by its own time (any thread).
    static juce::int64 senderWakesByPost(const MIDI_PORTS_Control& ports) noexcept
    {
        return ports.senderWakesByPost();
    }

    // The port manager's device entries (any thread): how many, the one at an index (null
    // outside the list) and the index of the open one (-1 when none is).
    static int portEntries(const MIDI_PORTS_Control& p, bool isInput)
    {
        const juce::ScopedLock sl(p.deviceLock);
        return (isInput ? p.inputEntries : p.outputEntries).size();
    }
    static MidiDeviceListEntry::Ptr portEntry(const MIDI_PORTS_Control& p, bool isInput, int index)
    {
        const juce::ScopedLock sl(p.deviceLock);
        return (isInput ? p.inputEntries : p.outputEntries)[index];
    }
    static int openPortEntry(const MIDI_PORTS_Control& p, bool isInput)
    {
        const juce::ScopedLock sl(p.deviceLock);
        return isInput ? p.openInputIndex : p.openOutputIndex;
    }

    // The last bank LSB * 128 + program the instrument sent on a channel (0 to 15).
    static int lastProgramFromInstrument(const MidiCntrState& e, int channel)
    {
        if (!juce::isPositiveAndBelow(channel, 16)) return 0;
        const juce::ScopedLock sl(e.paramLock);
        return e.combinedProgram[(size_t)channel];
    }

    // `monitor` sees every complete SysEx message just before the dispatcher does (input
    // thread). Set it only while no input is open.
    static void setSysexMonitor(MidiCntrState& e,
                                std::function<void(const juce::uint8* data, int size)> monitor)
    {
        e.sysexMonitor = std::move(monitor);
    }

    // The transfer hand-over, taken in one hold of its lock (any thread): the message in its
    // slot with the state word that came with it, and the bookkeeping its transfer-side
    // receivers keep.
    struct HandOver
    {
        juce::MemoryBlock slot;
        int stateWord = 0;
        bool resendToggle = false;
        juce::MemoryBlock lastMasterMessage;
        int fxChainBox = 0;
    };
    static HandOver handOver(const FIFO_Class& f)
    {
        const juce::ScopedLock sl(f.lock);
        return {f.slot, f.stateWord, f.resend, f.lastMaster, f.fxBox};
    }

    // `seam` runs on the producer's thread (the input thread for the instrument's changes)
    // each time a row whose report is announced has been written, before its pair is
    // queued. Set it only while nothing arrives.
    static void setAnnouncedRowWritten(MidiCntrState& e, std::function<void(int row)> seam)
    {
        e.changeQueue.announcedRowWritten = std::move(seam);
    }

    // The processor's message loop taken as the host's own thread (an editor open) or as the
    // plug-in's own (a Linux VST3 host with no editor open), whatever thread runs it.
    static void setMessageLoopIsHosts(TrelonAudioProcessor& p, bool hosts) noexcept
    {
        p.loopIsHostsForChecks = hosts ? 1 : 0;
    }
    // Reports wait for the host's next block.
    static bool reportsWaitForBlocks(const TrelonAudioProcessor& p) noexcept { return p.hostReports.any(); }
};
