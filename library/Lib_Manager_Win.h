#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class Lib_Manager_Comp;
class TrelonAudioProcessor;

// The library window: a desktop window without title bar or frame buttons, sized to its
// content, which draws its own title strip and close button.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    // Builds the window and its content on the PRESET BANK page, centred, 900 x 620.
    explicit Lib_Manager_Win(TrelonAudioProcessor* processor);
    ~Lib_Manager_Win() override;

    void paint(juce::Graphics&) override {}
    void resized() override {}
    void closeButtonPressed() override {}

    Lib_Manager_Comp* content() const noexcept { return content_; }

private:
    Lib_Manager_Comp* content_ = nullptr; // owned through the window's content slot

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Lib_Manager_Win)
};
