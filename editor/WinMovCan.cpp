/*
 * A row of window buttons drawn from an off sheet and an on sheet. Moving the pointer sets at most
 * one hover flag and repaints, a press records the button under the pointer, and a release reports
 * that button's code to listeners. The release reports only when it matches the press and, for
 * close, only when closeSwallowed is false. Mixed mode flags, one true and one false, leave the
 * row inert: no hover, press, report or painting.
 */
#include "editor/WinMovCan.h"
#include "widgets/VelmRes.h"

WinMovCan::WinMovCan(bool threeButtons, bool threeButtonsAgain, bool closeSwallowed_)
    : offImage(loadArtwork("buttonsOff_mac")), onImage(loadArtwork("buttonsOn_mac")), modeA(threeButtons),
      modeB(threeButtonsAgain), closeSwallowed(closeSwallowed_)
{
    // Fixed at 70 x 22; resized() does nothing.
    setSize(70, 22);
}

WinMovCan::~WinMovCan() = default;

void WinMovCan::addListener(winToolListener* l)
{
    listeners.add(l);
}

void WinMovCan::removeListener(winToolListener* l)
{
    listeners.remove(l);
}

void WinMovCan::report(int code)
{
    // A listener may close the window that owns this row: stop once it is gone.
    listeners.tell(*this, [code](winToolListener& l) { l.WIN_Action(code); });
}

void WinMovCan::pointerMovedTo(int x)
{
    if (isThreeButtons())
    {
        const int code = pressCodeAt(x);
        // Picks the flag of the button under x; the early return skips a repaint for moves within
        // the same button.
        bool& flag = code == kClose ? hoverClose : (code == kMinimise ? hoverMinimise : hoverFullScreen);
        if (flag) return;
        // All flags are cleared before one is set, so only one button is ever lit.
        hoverClose = hoverMinimise = hoverFullScreen = false;
        flag = true;
        repaint();
    }
    else if (isCloseOnly())
    {
        if (hoverClose) return;
        hoverClose = true;
        repaint();
    }
}

void WinMovCan::pressAt(int x)
{
    if (isThreeButtons())
        pressCode = pressCodeAt(x);
    else if (isCloseOnly())
        pressCode = kClose;
}

void WinMovCan::releaseAt(int x, int y)
{
    if (isThreeButtons())
    {
        // A release outside the row reports nothing; the edges x = width and y = height still
        // count as inside.
        if (x < 0 || x > getWidth() || y < 0 || y > getHeight()) return;
        releaseCode = releaseCodeAt(x);
        // Dragging from one button and releasing on another cancels the action.
        if (releaseCode != pressCode) return;
        if (releaseCode == kClose && closeSwallowed) return;
        report(releaseCode);
    }
    else if (isCloseOnly())
    {
        // A close-only row checks no position, so a release anywhere reports close.
        releaseCode = kClose;
        if (closeSwallowed) return;
        report(kClose);
    }
}

void WinMovCan::mouseMove(const juce::MouseEvent& e)
{
    pointerMovedTo(e.x);
}

void WinMovCan::mouseExit(const juce::MouseEvent&)
{
    // Inert mixed-mode rows keep no hover state to clear.
    if (!isThreeButtons() && !isCloseOnly()) return;
    hoverClose = hoverMinimise = hoverFullScreen = false;
    repaint();
}

void WinMovCan::mouseDown(const juce::MouseEvent& e)
{
    pressAt(e.x);
}

void WinMovCan::mouseUp(const juce::MouseEvent& e)
{
    releaseAt(e.x, e.y);
}

void WinMovCan::paint(juce::Graphics& g)
{
    g.setOpacity(1.0f);
    if (isThreeButtons())
    {
        // Draws the off strip at most 54 wide, then overlays each lit button from the on sheet, 16
        // wide at its buttonX offset.
        const int stripWidth = juce::jmin(54, offImage.getWidth()); // the strip is 53 wide
        drawArtwork(g, offImage, 0, 2, stripWidth, 17, 0, 0, stripWidth, 17);
        const bool hover[3] = {hoverClose, hoverMinimise, hoverFullScreen};
        for (int i = 0; i < 3; ++i)
            if (hover[i]) drawArtwork(g, onImage, buttonX[i], 2, 16, 17, buttonX[i], 0, 16, 17);
    }
    else if (isCloseOnly())
    {
        drawArtwork(g, offImage, 0, 2, 16, 17, 0, 0, 16, 17);
        if (hoverClose) drawArtwork(g, onImage, 0, 2, 16, 17, 0, 0, 16, 17);
    }
}
