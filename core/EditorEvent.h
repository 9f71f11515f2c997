#pragma once
#include <juce_core/juce_core.h>

// The one codec of the words that reach the editor: the EventWord of widgets, panels and
// the engine, and the engine's MidiEventWord. Every producer packs with these functions and
// every reader unpacks with them.

// One report to the editor (64 bits):
// command 48-63, id 32-47, group 20-31, channel 16-19, value 0-15 (two's complement).
using EventWord = juce::uint64;

// Words a component keeps for its owner; the owner drains it with clearQuick().
using EventQueue = juce::Array<EventWord>;

// The commands of an EventWord.
struct EventCommand
{
    enum : int
    {
        ValueChange = 1,      // a value was requested or a row changed outside the editor
        PointerEntered = 2,   // hover report of a value control
        PointerLeft = 3,      //
        ValueMenu = 4,        // a label box asks for its value menu
        Toggle = 6,           // a switch's new state
        Choose = 7,           // an item was chosen, or a step button stepped
        SelectorRequest = 12, // a strip asks for a selector (group = SelectorType)
        Close = 13,           // a panel's close button
        IndexSet = 14,        // a grid's selection moved without a choice (preview)
        ShowParameterTable = 16,
        InstrumentParameter = 17, // an instrument-parameter control wrote a value
        ObjectPopup = 18,
        ControllerRequest = 19,
        OpenWriteProgram = 20, // open the write dialog (from the parameter table)
        OpenWriteSetup = 21,
        WriteDone = 26,    // the write dialog wrote an object
        ContextClick = 88, // a grid row's pop-up click
        ContextClickAlt = 91,
    };
};

// Bits 16-31 carry group x 16 + channel, cut to 16 bits, so no field can spill into the id
// or the command; for every group below 2048 and channel 0-15 this is the plain sum.
constexpr EventWord makeEventWord(int command, int id, int group, int channel, int value) noexcept
{
    return ((EventWord)(juce::uint16)command << 48) | ((EventWord)(juce::uint16)id << 32) |
           ((EventWord)(juce::uint16)(group * 16 + channel) << 16) | (EventWord)(juce::uint16)value;
}

constexpr int eventCommand(EventWord w) noexcept
{
    return (int)((w >> 48) & 0xFFFF);
}
constexpr int eventId(EventWord w) noexcept
{
    return (int)((w >> 32) & 0xFFFF);
}
constexpr int eventGroup(EventWord w) noexcept
{
    return (int)((w >> 20) & 0xFFF);
}
constexpr int eventChannel(EventWord w) noexcept
{
    return (int)((w >> 16) & 0xF);
}
constexpr int eventValue(EventWord w) noexcept
{
    return (int)(juce::int16)(juce::uint16)(w & 0xFFFF);
}

// The engine's MIDI-side word (32 bits): kind 24-31, channel 16-23, first data byte 8-15,
// second 0-7; a pitch bend carries its 14-bit value in 0-13.
using MidiEventWord = juce::uint32;

struct MidiEventKind
{
    enum : int
    {
        Online = 0x03,             // the instrument answered the identity request
        Offline = 0x04,            // the identity request was sent
        ArrangementApplied = 0x0B, // the mode tabs and program rows need a refresh
        NoteOff = 0x80,
        NoteOn = 0x90,
        Controller = 0xB0,
        ProgramChange = 0xC0,
        PitchBend = 0xE0,
    };
};

// The fields are added, so a bend's 14-bit value may take the first byte's place.
constexpr MidiEventWord makeMidiEventWord(int kind, int channel, int first, int second) noexcept
{
    return (MidiEventWord)kind * 0x1000000u + (MidiEventWord)channel * 0x10000u +
           (MidiEventWord)first * 0x100u + (MidiEventWord)second;
}

constexpr int midiEventKind(MidiEventWord w) noexcept
{
    return (int)(w >> 24);
}
// The channel index 0-15 (the editor reads only the low four bits).
constexpr int midiEventChannel(MidiEventWord w) noexcept
{
    return (int)((w >> 16) & 0x0F);
}
constexpr int midiEventFirst(MidiEventWord w) noexcept
{
    return (int)((w >> 8) & 0x7F);
}
constexpr int midiEventSecond(MidiEventWord w) noexcept
{
    return (int)(w & 0x7F);
}
// A bend's upper seven bits, the position a wheel of 0-127 shows.
constexpr int midiEventBendPosition(MidiEventWord w) noexcept
{
    return (int)((w >> 7) & 0x7F);
}
