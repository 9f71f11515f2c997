#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class Lib_Manager_Comp;

// The library window: a desktop window of its own, without title-bar buttons, holding the
// library content; it owns the content.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    static constexpr int kWidth = 900, kHeight = 620;

    explicit Lib_Manager_Win(MidiCntrState& engine);
    ~Lib_Manager_Win() override;

    Lib_Manager_Comp* content = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Lib_Manager_Win)
};
