/*
 * Draws a skinned push button in one of the QelButStyle looks and tells its listeners when it is
 * pressed. The constructor loads the artwork for the style, or builds the inner text button for
 * the Text look. SetButtonBounds records the geometry that paint and DropShadow read from x_, y_,
 * width_ and height_. The owner calls DropShadow with its own Graphics, so the shadow lands in the
 * owner's coordinates. Presses reach listeners through notifyListeners: from mouseDown for the
 * image and flat looks, and from the inner button's click for the Text look.
 */
#include "widgets/QelBut.h"
#include "widgets/VelmRes.h"

// FlatAlias is folded into Flat here, so later style checks need only test for Flat.
QelBut::QelBut(juce::String caption, int id, int style, bool noPressedLook, float fontSize, int faceHeight)
    : id_(id), faceHeight_(faceHeight), caption_(std::move(caption)),
      style_(style == QelButStyle::FlatAlias ? QelButStyle::Flat : style), fontSize_(fontSize),
      noPressedLook_(noPressedLook)
{
    switch (style_)
    {
    // Slots 0-3 hold the up and down faces, each split into a left part and a right cap, and slots
    // 4-5 hold the LED; this is the only style for which the constructor sets hasLed_.
    case QelButStyle::ImageWithLed:
        images_[0] = loadArtwork("QelBut_button_up_l");
        images_[1] = loadArtwork("QelBut_button_up_r");
        images_[2] = loadArtwork("QelBut_button_dn_l");
        images_[3] = loadArtwork("QelBut_button_dn_r");
        images_[4] = loadArtwork("QelBut_iLed_round_off");
        images_[5] = loadArtwork("QelBut_iLed_round_white");
        hasLed_ = true;
        break;
    case QelButStyle::WideImage:
        images_[0] = loadArtwork("QelResor_r5_button_200x50");
        images_[1] = loadArtwork("QelResor_r5_button_200x50_on");
        break;
    case QelButStyle::Text:
        // The inner button gets empty text because paintOverChildren draws the caption over it;
        // connected-edge flags 3 join its left and right sides, giving square side corners.
        innerButton_ = std::make_unique<juce::TextButton>(juce::String());
        innerButton_->setVisible(true);
        addAndMakeVisible(*innerButton_);
        innerButton_->setConnectedEdges(3);
        innerButton_->addListener(this);
        innerButton_->setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF5A6163));
        innerButton_->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF000000));
        break;
    default:
        break;
    }
}

QelBut::~QelBut()
{
    if (innerButton_ != nullptr) innerButton_->removeListener(this);
}

void QelBut::notifyListeners()
{
    // The id is read once before any listener runs, so every listener gets the same value whatever
    // an earlier one does.
    const int pressedId = id_;
    listeners_.tell(*this, [this, pressedId](qelbutListener& l) { l.Action_Button(this, pressedId); });
}

void QelBut::SetButtonBounds(int x, int y, int width, int height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    // The inner button starts 5 px above the top and ends 2 px short of the bottom: a 24 px tall
    // button gives it y -5 to 22, so its top edge is clipped.
    if (innerButton_ != nullptr) innerButton_->setBounds(0, -5, width, height + 3);
    setBounds(x, y, width, height);
}

void QelBut::DropShadow(juce::Graphics& g, int dx, int dy)
{
    juce::ignoreUnused(dy); // the shadow sits on the button's row whatever the owner's offset
    if (!isVisible()) return;
    // Flat and WideImage shadows follow the vertically centred face, 1 px to the right and 3 px
    // taller: height 30 with a face height of 20 gives a 23 px band from y_+5.
    if (style_ == QelButStyle::Flat || style_ == QelButStyle::WideImage)
    {
        g.setColour(juce::Colour(0x55000000));
        g.fillRoundedRectangle((float)(x_ + dx + 1), (float)(y_ + (height_ - faceHeight_) / 2),
                               (float)(width_ - 1), (float)(faceHeight_ + 3), 3.0f);
    }
    else
    {
        // The other looks keep their face along the bottom edge, so their shadow is a 21 px band
        // starting 19 px above the bottom.
        g.setColour(juce::Colour(0x6C000000));
        g.fillRoundedRectangle((float)(x_ + dx + 1), (float)(y_ + height_ - 19), (float)(width_ + 1), 21.0f,
                               3.0f);
    }
}

void QelBut::drawCaption(juce::Graphics& g, juce::Colour colour, int rx, int ry, int rw, int rh) const
{
    if (caption_.isEmpty()) return;
    g.setColour(colour);
    g.setFont(juce::Font("Arial", fontSize_, juce::Font::plain));
    g.drawText(caption_, rx, ry, rw, rh, juce::Justification::centred, false);
}

void QelBut::paint(juce::Graphics& g)
{
    // Painting uses the size last given to SetButtonBounds, not getWidth/getHeight, so bounds set
    // any other way do not resize the artwork.
    const int w = width_, h = height_;
    const juce::Colour outlineOn = pressed_ ? juce::Colour(0xFF0096D7) : juce::Colour(0xFF0063E8);
    switch (style_)
    {
    case QelButStyle::ImageWithLed:
    {
        g.setColour(juce::Colours::black);
        // The left face is drawn 100 px wide from a 200x40 source, at half scale, and the 5 px
        // right cap sits at the right edge; a press picks the down pair.
        drawArtwork(g, images_[pressed_ ? 2 : 0], 0, h - 20, 100, 20, 0, 0, 200, 40);
        drawArtwork(g, images_[pressed_ ? 3 : 1], w - 5, h - 20, 5, 20, 0, 0, 10, 40);
        // Buttons under 34 px tall put the caption on the 20 px face; taller ones put it in a 14
        // px strip above the face.
        if (h < 34)
            drawCaption(g, textColour_, 0, h - 20, w, 20);
        else
            drawCaption(g, textColour_, 0, 0, w, 14);
        if (hasLed_)
        {
            // The lit LED is 12x8 px; the off LED is drawn at 9x6 px after the alpha-0x66 colour
            // is set, and black is restored afterwards.
            if (on_)
            {
                g.setColour(juce::Colours::black);
                drawArtwork(g, images_[5], w - 16, h - 14, 12, 8, 0, 0, 19, 12);
            }
            else
            {
                g.setColour(juce::Colour(0x66000000));
                drawArtwork(g, images_[4], w - 13, h - 13, 9, 6, 0, 0, 19, 12);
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
        g.setColour(on_ ? outlineOn : juce::Colour(0xFF7E7E7E));
        g.drawRoundedRectangle(face, 2.0f, 2.0f);
        if (h < 34)
            drawCaption(g, textColour_, 0, h - 22, w, 20);
        else
            drawCaption(g, textColour_, 0, 0, w, 14);
        break;
    }
    case QelButStyle::Flat:
    {
        const juce::Rectangle<float> face(2.0f, (float)((h - faceHeight_) / 2), (float)(w - 4),
                                          (float)faceHeight_);
        g.setColour(juce::Colour(0xFF292929));
        g.fillRoundedRectangle(face, 2.0f);
        g.setColour(on_ ? outlineOn : juce::Colour(0xFF7E7E7E));
        g.drawRoundedRectangle(face, 2.0f, 2.0f);
        if (pressed_)
        {
            g.setColour(juce::Colour(0xFF363636));
            g.drawRoundedRectangle(face, 1.0f, 1.0f);
        }
        drawCaption(g, on_ ? juce::Colour(0xFF71ADFF) : juce::Colour(0xFFC8C8C8), 0, (h - faceHeight_) / 2, w,
                    faceHeight_);
        break;
    }
    case QelButStyle::WideImage:
    {
        // The first call squeezes a source strip twice the drawn width, so w 100 draws 96 px from
        // source x 0-192. The second call takes 16 source px from x 184 as an 8 px cap at w-8.
        const int top = (h - 25) / 2 + (pressed_ ? 1 : 0);
        const auto& face = on_ ? images_[1] : images_[0];
        g.setColour(juce::Colours::black);
        drawArtwork(g, face, 0, top, w - 4, 25, 0, 0, 2 * w - 8, 50);
        drawArtwork(g, face, w - 8, top, 8, 25, 184, 0, 16, 50);
        drawCaption(g, textColour_, 0, top, w, 30);
        break;
    }
    default:
        break; // Text: the inner text button paints itself
    }
}

void QelBut::paintOverChildren(juce::Graphics& g)
{
    // Children paint after paint(), so drawing the caption here puts it on top of the inner text
    // button.
    if (style_ == QelButStyle::Text) drawCaption(g, textColour_, 0, 0, getWidth(), getHeight());
}

void QelBut::mouseDown(const juce::MouseEvent&)
{
    // noPressedLook_ only hides the look; the press is still reported, on mouse down rather than
    // on release. The repaint is queued before listeners run, because nothing may touch the button
    // after notifyListeners.
    if (!noPressedLook_) pressed_ = true;
    repaint();
    notifyListeners(); // may delete this button
}

void QelBut::mouseUp(const juce::MouseEvent&)
{
    pressed_ = false;
    repaint();
}

void QelBut::buttonClicked(juce::Button* b)
{
    // Only the inner button's clicks are forwarded, so the Text look reports on JUCE's click, on
    // release.
    if (b == innerButton_.get()) notifyListeners();
}
