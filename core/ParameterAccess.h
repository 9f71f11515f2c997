#pragma once
#include <juce_core/juce_core.h>
#include "objects/ValueMenu.h"

// What a parameter-bound control needs of the engine: the value texts and menu items of
// the object model and one write to the instrument. The engine implements it; the controls
// hold it by reference and know nothing else of the engine.
class ParameterAccess
{
public:
    virtual ~ParameterAccess() = default;

    // Display text of a value for a parameter-description id.
    virtual juce::String parameterValueText(int displayId, int value) = 0;
    // The items of the value menu (negative values included); the caller shows them.
    virtual ValueMenu parameterValueMenu(int displayId, int minimum, int maximum) = 0;
    // Writes one instrument parameter.
    virtual void editInstrumentParameter(juce::uint8 cacheSelector, juce::uint8 kind, juce::uint8 channel,
                                         juce::uint8 element, juce::uint8 a, juce::uint8 b, juce::uint8 c,
                                         int value) = 0;
};
