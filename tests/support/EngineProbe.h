#pragma once
// What the checks reach inside the engine and no product code does: its small owners
// (each with its thread rule in its own header), its flags, the cables registered with it,
// the saved port names, the port manager's device entries, the last program the instrument
// sent, the programs the host chose not yet loaded, whether the ports' sender sleeps, the
// owners' check-only reads (events bound for the host, reports waiting, drops, listeners),
// a monitor of the SysEx it dispatches, the processor's clock and gestures and its answer to
// whose thread runs its message loop, what the stores, the edited setup, the FX chain parser,
// the master, the spool, the arrangement bank and the host rows hold, and the seams the checks
// install (devices, dialog answers, object names).
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "automation/AutoParamTable.h"
#include "automation/ParamSendSchedule.h"
#include "automation/VpControllerLists.h"
#include "core/AutoParChangeQueue.h"
#include "core/EditorWordQueues.h"
#include "core/FileMan.h"
#include "core/HostBoundMidi.h"
#include "core/IniSettings.h"
#include "core/MIDI_PORTS_Control.h"
#include "core/MIDI_scan.h"
#include "core/MidiCntrState.h"
#include "core/PlugBank.h"
#include "core/PluginProcessor.h"
#include "objects/DataMBHolderClass.h"
#include "objects/FIFO_Class.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/RL6Class.h"
#include "objects/SpoolClass.h"
#include "objects/subObjZone.h"

struct EngineProbe
{
    static EditorWordQueues& editorQueues(MidiCntrState& e) noexcept { return *e.queues; }
    static HostBoundMidi& hostBound(MidiCntrState& e) noexcept { return *e.hostBoundMidi; }
    static ParamSendSchedule& paramSends(MidiCntrState& e) noexcept { return *e.sends; }
    static AutoParChangeQueue& autoParChanges(MidiCntrState& e) noexcept { return e.changeQueue; }
    static IniSettings& settings(MidiCntrState& e) noexcept { return *e.iniSettings; }

    // The owners' reads that only the checks make (each owner's thread rule holds).
    static juce::MidiBuffer hostBoundEvents(MidiCntrState& e) { return e.hostBoundMidi->copy(); }
    // The millisecond counter the host-bound MIDI stamps and ages by, held at `ms` (the
    // counter again from -1): events stamped by hand are aged against the same clock.
    static void holdHostBoundClock(MidiCntrState& e, juce::int64 ms) noexcept
    {
        e.hostBoundMidi->heldClock.store(ms);
    }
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
    // The processor's clock (the sender thread's while the output is open; checks set and read
    // it between blocks): its state, what its last run gave, the transport the next run starts
    // from, and a run from that transport at the engine's rate.
    static WZ_MidiClock& clockState(TrelonAudioProcessor& p) noexcept { return p.clockState(); }
    static juce::MidiBuffer& clockMessages(TrelonAudioProcessor& p) noexcept { return p.clockMessages(); }
    static juce::AudioPlayHead::CurrentPositionInfo& transportSnapshot(TrelonAudioProcessor& p) noexcept
    {
        return p.transportSnapshot();
    }
    static void runMidiClock(TrelonAudioProcessor& p, int numSamples) { p.runMidiClock(numSamples); }
    // The playing mode the editor reads, set alone (nothing told to the instrument or the host).
    static void setPlayingMode(TrelonAudioProcessor& p, int mode) noexcept { p.setPlayingMode(mode); }
    // The rows whose gesture is open, in the order they began (message thread).
    static juce::Array<int> openGestures(const TrelonAudioProcessor& p) { return p.openGestures(); }

    // A store's bank (each read holds the store's lock): its type, slots, index and image.
    static int bankType(const DataMBHolderClass& b) { return b.getType(); }
    static int slotCount(const DataMBHolderClass& b) { return b.getSlotCount(); }
    static int indexCount(const DataMBHolderClass& b) { return b.getIndexCount(); }
    static int indexEntry(const DataMBHolderClass& b, int id) { return b.getIndexEntry(id); }
    static size_t imageSize(const DataMBHolderClass& b) { return b.getImageSize(); }
    static juce::MemoryBlock image(const DataMBHolderClass& b) { return b.getImage(); }

    // A zone of the edited setup: loaded, and the places and counts its walk found.
    static bool isLoaded(const subObjZone& z) { return z.isLoaded(); }
    static int anchor(const subObjZone& z) { return z.getAnchor(); }
    static int controlBase(const subObjZone& z) { return z.getControlBase(); }
    static int controlCount(const subObjZone& z) { return z.getControlCount(); }
    static int switchCount(const subObjZone& z) { return z.getSwitchCount(); }
    // The edited setup's zone offsets and lengths.
    static juce::Array<int> zoneOffsets(const ObjMultiClass& m) { return m.getZoneOffsets(); }
    static juce::Array<int> zoneLengths(const ObjMultiClass& m) { return m.getZoneLengths(); }

    // The FX chain parser's results of the last parse, in one hold of its lock.
    static ObjFXChainClass::Results chainResults(const ObjFXChainClass& c) { return c.results(); }
    // Part 0 to 3 of the master object.
    static juce::MemoryBlock masterPart(const ObjMasterClass& m, int part) { return m.getPart(part); }
    // The message the spool's last step took (empty when none).
    static const juce::MemoryBlock& spoolTaken(const SpoolClass& s) noexcept { return s.lastTaken(); }
    // Every column of a host row at once.
    static AutoParamRow row(const AutoParamTable& t, int r) { return t.getRow(r); }
    // Replaces one of a channel's controller lists.
    static void setControllerList(VpControllerLists& l, int channel, int list,
                                  const juce::Array<int>& controllers)
    {
        l.set(channel, list, controllers);
    }

    // The arrangement bank's records back to back, replaced whole, and the record
    // Pack_Patch built or UnPack_Patch read last.
    static juce::MemoryBlock records(const PlugBank& b) { return b.bank(); }
    static void setRecords(PlugBank& b, juce::MemoryBlock records) { b.setBank(std::move(records)); }
    static juce::MemoryBlock scratch(const PlugBank& b) { return b.scratch(); }

    // The seams the checks install: the MIDI devices (not owned; nullptr gives the system's
    // back), the answer of every following file dialog (empty: the native chooser; message
    // thread) and the names of stored objects in value texts.
    static void installPortDevices(MidiPortDevices* devices) { MidiPortDevices::install(devices); }
    static void setDialogAnswer(FileMan::DialogAnswer answer) { FileMan::setDialogAnswer(std::move(answer)); }
    static void setObjectNameLookup(RL6Class& model, RL6Class::NameLookup lookup)
    {
        model.setObjectNameLookup(std::move(lookup));
    }
};
