#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Painting helpers and the panel textures.
class FeelAndLook : public juce::Component
{
public:
    FeelAndLook() = default;
};
