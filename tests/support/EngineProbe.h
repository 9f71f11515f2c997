#pragma once
// What the checks reach inside the engine and no product code does: its small owners
// (each with its thread rule in its own header), its flags, the saved port names, the
// last program the instrument sent, the programs the host chose not yet loaded, whether the
// ports' sender sleeps and a monitor of the SysEx it dispatches.
#include <algorithm>
#include <functional>

#include "automation/ParamSendSchedule.h"
#include "core/AutoParChangeQueue.h"
#include "core/EditorWordQueues.h"
#include "core/HostBoundMidi.h"
#include "core/IniSettings.h"
#include "core/MIDI_PORTS_Control.h"
#include "core/MidiCntrState.h"

struct EngineProbe
{
    static EditorWordQueues& editorQueues(MidiCntrState& e) noexcept { return *e.queues; }
    static HostBoundMidi& hostBound(MidiCntrState& e) noexcept { return *e.hostBoundMidi; }
    static ParamSendSchedule& paramSends(MidiCntrState& e) noexcept { return *e.sends; }
    static AutoParChangeQueue& autoParChanges(MidiCntrState& e) noexcept { return e.changeQueue; }
    static IniSettings& settings(MidiCntrState& e) noexcept { return *e.iniSettings; }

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
};
