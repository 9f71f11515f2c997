#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/WinMovCan.h"
#include "library/LibBut.h"

class TrelonAudioProcessor;
class Lib_Manager_Win;
class KeyPlayClass;
class Plugin_Bank;
class LibClass;

// The library window's content: title strip, the two page tabs, DONE, the close button,
// the computer-keyboard player and the page shown.
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public juce::ChangeBroadcaster,
                         public winToolListener
{
public:
    static constexpr int kDone = 1201, kPresetBankTab = 1218, kLibraryTab = 1217;
    // The result code that asks the opener to delete the window.
    static constexpr int kCloseCode = 1113;
    static constexpr int kWidth = 900, kHeight = 620;
    // The strip by which the window is moved.
    static constexpr int kTitleStripBottom = 20;

    explicit Lib_Manager_Comp(TrelonAudioProcessor* processor);
    ~Lib_Manager_Comp() override;

    // Show the PRESET BANK or the LIBRARY page; the flag belongs to the call's form only.
    void Show_FXB(bool spareFlag = true);
    void Show_LIB(bool spareFlag = true);
    void WIN_Action(int code) override;
    void LibBut_Clicked(LibBut* button, int id) override;

    // The title strip's caption.
    juce::String caption() const { return "R5730 CHANNELS ARRANGEMENTS: " + title; }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    LibBut& doneButton() { return *buttons[0]; }
    LibBut& presetBankTab() { return *buttons[1]; }
    LibBut& libraryTab() { return *buttons[2]; }

    TrelonAudioProcessor* processor;
    Lib_Manager_Win* window = nullptr;
    int resultCode = 0;
    juce::String title;
    juce::OwnedArray<LibBut> buttons;
    std::unique_ptr<WinMovCan> winButtons;
    std::unique_ptr<KeyPlayClass> keyPlayer;
    std::unique_ptr<Plugin_Bank> bankPage;
    std::unique_ptr<LibClass> libraryPage;
    bool draggingWindow = false;
    juce::Point<int> pressPoint;

private:
    void requestClose();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Lib_Manager_Comp)
};
