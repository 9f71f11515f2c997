#include "library/LibBut.h"
#include "widgets/VelmRes.h"

LibBut::LibBut(juce::String c, int id, float size) : caption(std::move(c)), buttonId(id), fontSize(size)
{
    body = loadArtwork("LibBut_briso_button_up_l_noShadow_i");
    rightEnd = loadArtwork("LibBut_briso_button_up_r_noShadow_i");
    setSize(60, 40);
}

void LibBut::addListener(LibButListener* l)
{
    listeners.add(l);
}

void LibBut::removeListener(LibButListener* l)
{
    listeners.remove(l);
}

void LibBut::press()
{
    // A listener may delete the button (the window's DONE closes it).
    listeners.tell(*this, [this](LibButListener& l) { l.LibBut_Clicked(this, buttonId); });
}

void LibBut::mouseDown(const juce::MouseEvent&)
{
    press();
}

void LibBut::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int y = (h - kFaceHeight) / 2;
    drawArtwork(g, body, 0, y, 100, kFaceHeight, 0, 0, body.getWidth(), body.getHeight(), false);
    drawArtwork(g, rightEnd, w - 5, y, 5, kFaceHeight, 0, 0, rightEnd.getWidth(), rightEnd.getHeight(),
                false);
    if (caption.isEmpty()) return;
    g.setColour(juce::Colour(0xfff7f7f7));
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.drawText(caption, 0, 0, w, h, juce::Justification::centred, true);
}
