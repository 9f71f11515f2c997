#include "widgets/QelBut.h"
#include "widgets/VelmRes.h"

QelBut::QelBut(juce::String caption_, int id_, int style_, bool noPressedLook_, float fontSize_,
               int faceHeight_)
    : id(id_), faceHeight(faceHeight_), caption(std::move(caption_)),
      style(style_ == QelButStyle::FlatAlias ? QelButStyle::Flat : style_), fontSize(fontSize_),
      noPressedLook(noPressedLook_)
{
    switch (style)
    {
    case QelButStyle::ImageWithLed:
        images[0] = loadArtwork("QelBut_button_up_l");
        images[1] = loadArtwork("QelBut_button_up_r");
        images[2] = loadArtwork("QelBut_button_dn_l");
        images[3] = loadArtwork("QelBut_button_dn_r");
        images[4] = loadArtwork("QelBut_iLed_round_off");
        images[5] = loadArtwork("QelBut_iLed_round_white");
        hasLed = true;
        break;
    case QelButStyle::WideImage:
        images[0] = loadArtwork("QelResor_r5_button_200x50");
        images[1] = loadArtwork("QelResor_r5_button_200x50_on");
        break;
    case QelButStyle::Text:
        innerButton = std::make_unique<juce::TextButton>(juce::String());
        innerButton->setVisible(true);
        addAndMakeVisible(*innerButton);
        innerButton->setConnectedEdges(3);
        innerButton->addListener(this);
        innerButton->setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF5A6163));
        innerButton->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF000000));
        break;
    default:
        break;
    }
}

QelBut::~QelBut()
{
    if (innerButton != nullptr) innerButton->removeListener(this);
}

void QelBut::notifyListeners()
{
    const int pressedId = id;
    listeners.tell(*this, [this, pressedId](qelbutListener& l) { l.Action_Button(this, pressedId); });
}

void QelBut::SetButtonBounds(int x_, int y_, int w_, int h_)
{
    x = x_;
    y = y_;
    width = w_;
    height = h_;
    if (innerButton != nullptr) innerButton->setBounds(0, -5, width, height + 3);
    setBounds(x, y, width, height);
}

void QelBut::DropShadow(juce::Graphics& g, int dx, int dy)
{
    juce::ignoreUnused(dy); // the shadow sits on the button's row whatever the owner's offset
    if (!isVisible()) return;
    if (style == QelButStyle::Flat || style == QelButStyle::WideImage)
    {
        g.setColour(juce::Colour(0x55000000));
        g.fillRoundedRectangle((float)(x + dx + 1), (float)(y + (height - faceHeight) / 2),
                               (float)(width - 1), (float)(faceHeight + 3), 3.0f);
    }
    else
    {
        g.setColour(juce::Colour(0x6C000000));
        g.fillRoundedRectangle((float)(x + dx + 1), (float)(y + height - 19), (float)(width + 1), 21.0f,
                               3.0f);
    }
}

void QelBut::drawCaption(juce::Graphics& g, juce::Colour colour, int rx, int ry, int rw, int rh) const
{
    if (caption.isEmpty()) return;
    g.setColour(colour);
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.drawText(caption, rx, ry, rw, rh, juce::Justification::centred, false);
}

void QelBut::paint(juce::Graphics& g)
{
    const int w = width, h = height;
    const juce::Colour outlineOn = pressed ? juce::Colour(0xFF0096D7) : juce::Colour(0xFF0063E8);
    switch (style)
    {
    case QelButStyle::ImageWithLed:
    {
        g.setColour(juce::Colours::black);
        drawArtwork(g, images[pressed ? 2 : 0], 0, h - 20, 100, 20, 0, 0, 200, 40);
        drawArtwork(g, images[pressed ? 3 : 1], w - 5, h - 20, 5, 20, 0, 0, 10, 40);
        if (h < 34)
            drawCaption(g, textColour, 0, h - 20, w, 20);
        else
            drawCaption(g, textColour, 0, 0, w, 14);
        if (hasLed)
        {
            if (on)
            {
                g.setColour(juce::Colours::black);
                drawArtwork(g, images[5], w - 16, h - 14, 12, 8, 0, 0, 19, 12);
            }
            else
            {
                g.setColour(juce::Colour(0x66000000));
                drawArtwork(g, images[4], w - 13, h - 13, 9, 6, 0, 0, 19, 12);
                g.setColour(juce::Colours::black);
            }
        }
        break;
    }
    case QelButStyle::Tab:
    {
        const juce::Rectangle<float> face(2.0f, (float)(h - 20), (float)(w - 4), 19.0f);
        g.setColour(juce::Colour(0xFF292929));
        g.fillRoundedRectangle(face, 2.0f);
        g.setColour(on ? outlineOn : juce::Colour(0xFF7E7E7E));
        g.drawRoundedRectangle(face, 2.0f, 2.0f);
        if (h < 34)
            drawCaption(g, textColour, 0, h - 22, w, 20);
        else
            drawCaption(g, textColour, 0, 0, w, 14);
        break;
    }
    case QelButStyle::Flat:
    {
        const juce::Rectangle<float> face(2.0f, (float)((h - faceHeight) / 2), (float)(w - 4),
                                          (float)faceHeight);
        g.setColour(juce::Colour(0xFF292929));
        g.fillRoundedRectangle(face, 2.0f);
        g.setColour(on ? outlineOn : juce::Colour(0xFF7E7E7E));
        g.drawRoundedRectangle(face, 2.0f, 2.0f);
        if (pressed)
        {
            g.setColour(juce::Colour(0xFF363636));
            g.drawRoundedRectangle(face, 1.0f, 1.0f);
        }
        drawCaption(g, on ? juce::Colour(0xFF71ADFF) : juce::Colour(0xFFC8C8C8), 0, (h - faceHeight) / 2, w,
                    faceHeight);
        break;
    }
    case QelButStyle::WideImage:
    {
        const int top = (h - 25) / 2 + (pressed ? 1 : 0);
        const auto& face = on ? images[1] : images[0];
        g.setColour(juce::Colours::black);
        drawArtwork(g, face, 0, top, w - 4, 25, 0, 0, 2 * w - 8, 50);
        drawArtwork(g, face, w - 8, top, 8, 25, 184, 0, 16, 50);
        drawCaption(g, textColour, 0, top, w, 30);
        break;
    }
    default:
        break; // Text: the inner text button paints itself
    }
}

void QelBut::paintOverChildren(juce::Graphics& g)
{
    if (style == QelButStyle::Text) drawCaption(g, textColour, 0, 0, getWidth(), getHeight());
}

void QelBut::mouseDown(const juce::MouseEvent&)
{
    if (!noPressedLook) pressed = true;
    repaint();
    notifyListeners(); // may delete this button
}

void QelBut::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void QelBut::buttonClicked(juce::Button* b)
{
    if (b == innerButton.get()) notifyListeners();
}
