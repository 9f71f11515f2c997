#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Holds the rename field and its two buttons, which its owner creates and adds.
class RenameCnt : public juce::Component
{
public:
    RenameCnt() { setSize(216, 43); }
    ~RenameCnt() override { deleteAllChildren(); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xFF221414)); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameCnt)
};
