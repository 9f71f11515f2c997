#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/MessageThreadListeners.h"

// Told which window button was pressed and released: 120 minimise, 121 full screen, 122 close.
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void WIN_Action(int code) = 0;
};

// A row of window buttons: close, minimise and full screen, or close alone.
class WinMovCan : public juce::Component
{
public:
    static constexpr int kMinimise = 120, kFullScreen = 121, kClose = 122;

    // Both mode flags true: the three-button row; both false: close alone.
    // closeSwallowed: a close in this row reports nothing. Inside a plug-in the message
    // loop belongs to the host, so a close here must never stop it.
    WinMovCan(bool threeButtons, bool threeButtonsAgain, bool closeSwallowed);
    ~WinMovCan() override;

    // Adds a listener once; listeners are told newest first. Message thread only.
    void addListener(winToolListener* l);
    void removeListener(winToolListener* l);

    // Which button the row position x lies on, as a press counts it (x <= 34 is minimise).
    static int pressCodeAt(int x) noexcept { return x < 18 ? kClose : (x <= 34 ? kMinimise : kFullScreen); }
    // As a release counts it (x > 34 is full screen).
    static int releaseCodeAt(int x) noexcept { return x < 18 ? kClose : (x > 34 ? kFullScreen : kMinimise); }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void moved() override {}

    // The row's handling of the pointer, at a position in the row.
    void pointerMovedTo(int x);
    void pressAt(int x);
    void releaseAt(int x, int y);

    MessageThreadListeners<winToolListener> listeners;
    int releaseCode = 0, pressCode = 0;
    juce::Image offImage, onImage;
    const int buttonX[3] = {0, 18, 34}; // close, minimise, full screen
    bool hoverMinimise = false, hoverFullScreen = false, hoverClose = false;
    bool modeA, modeB;
    bool closeSwallowed;

private:
    void report(int code);
    bool isThreeButtons() const noexcept { return modeA && modeB; }
    bool isCloseOnly() const noexcept { return !modeA && !modeB; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WinMovCan)
};
