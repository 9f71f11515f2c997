#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class Lib_Manager_Win;

// The content of the library window. It reports by a change message after setting code;
// 1113 asks the owner to close the window.
class Lib_Manager_Comp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int kClose = 1113;

    explicit Lib_Manager_Comp(MidiCntrState& engine);
    ~Lib_Manager_Comp() override;

    MidiCntrState& engine;
    Lib_Manager_Win* window = nullptr;
    int code = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Lib_Manager_Comp)
};
