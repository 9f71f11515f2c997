#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;
class QelBut;
class AppSetBarBut;
class WinMovCan;

// The title bar: seven tabs, the three-bar button and a hidden row of window buttons.
// Every action leaves its code in `code`, then a change message follows.
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster,
               public qelbutListener,
               public juce::ChangeListener
{
public:
    // The codes the bar reports: a tab's id, the three-bar button's, a drag on the bar.
    enum AppBarCode : int
    {
        kProgram = 301,
        kMulti = 302,
        kMidi = 77,
        kKeys = 967,
        kMixer = 816,
        kControls = 817,
        kAbout = 888,
        kLibrary = 128,
        kDrag = 123
    };

    explicit AppBar(MidiCntrState& engine);
    ~AppBar() override;

    void mouseMove(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut* button, int id) override;

    std::unique_ptr<AppSetBarBut> setBarBut;
    int code = 0;
    std::unique_ptr<WinMovCan> winButtons;
    juce::OwnedArray<QelBut> tabs;
    int programTab = 0, multiTab = 1; // positions in tabs

    struct TabLayout
    {
        const char* caption;
        int id;
        int x, y, w, h;
    };
    static const TabLayout tabLayouts[7];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppBar)
};
