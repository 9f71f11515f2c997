/*
 * A picture push button that draws a body image, a 5-pixel right end and a centred caption. It
 * tells its listeners on mouse down, not on release.
 */
#include "library/LibBut.h"
#include "widgets/VelmRes.h"

LibBut::LibBut(juce::String c, int id, float size) : caption_(std::move(c)), buttonId_(id), fontSize_(size)
{
    body_ = loadArtwork("LibBut_briso_button_up_l_noShadow_i");
    rightEnd_ = loadArtwork("LibBut_briso_button_up_r_noShadow_i");
    setSize(60, 40);
}

void LibBut::addListener(LibButListener* l)
{
    listeners_.add(l);
}

void LibBut::removeListener(LibButListener* l)
{
    listeners_.remove(l);
}

void LibBut::press()
{
    // A listener may delete the button (the window's DONE closes it).
    listeners_.tell(*this, [this](LibButListener& l) { l.LibBut_Clicked(this, buttonId_); });
}

void LibBut::mouseDown(const juce::MouseEvent&)
{
    press();
}

void LibBut::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Centres the face vertically; a height of 40 gives y = 8.
    const int y = (h - kFaceHeight) / 2;
    // The body is always drawn 100 wide, and the right end is drawn over it at w - 5.
    drawArtwork(g, body_, 0, y, 100, kFaceHeight, 0, 0, body_.getWidth(), body_.getHeight(), false);
    drawArtwork(g, rightEnd_, w - 5, y, 5, kFaceHeight, 0, 0, rightEnd_.getWidth(), rightEnd_.getHeight(),
                false);
    // An empty caption draws no text.
    if (caption_.isEmpty()) return;
    g.setColour(juce::Colour(0xfff7f7f7));
    g.setFont(juce::Font("Arial", fontSize_, juce::Font::plain));
    g.drawText(caption_, 0, 0, w, h, juce::Justification::centred, true);
}
