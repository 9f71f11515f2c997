#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <optional>

class MidiCntrState;

// What the widgets need of the object model and the SysEx side. The engine's
// start-up fills these in; unset, texts are empty, menus are dismissed and
// nothing is written to the instrument.
struct WidgetServices
{
    // Display text of a value for a parameter-description id.
    using ValueText = std::function<juce::String(MidiCntrState&, int displayId, int value)>;
    // Shows the value menu; the chosen value (negative values included), or nothing when dismissed.
    using ValueMenu = std::function<std::optional<int>(MidiCntrState&, int displayId, int minimum, int maximum)>;
    // Writes one instrument parameter.
    using EditParameter =
        std::function<void(MidiCntrState&, juce::uint8 cacheSelector, juce::uint8 kind, juce::uint8 channel,
                           juce::uint8 element, juce::uint8 a, juce::uint8 b, juce::uint8 c, int value)>;

    static ValueText valueText;
    static ValueMenu valueMenu;
    static EditParameter editParameter;
};
