#include "widgets/QelCont.h"
#include "widgets/VelmRes.h"
#include <cmath>

namespace
{
juce::Font arial(float size, int style = juce::Font::plain)
{
    return juce::Font("Arial", size, style);
}

void text(juce::Graphics& g, const juce::String& s, juce::Colour c, float size, int x, int y, int w, int h,
          juce::Justification j = juce::Justification::centred)
{
    if (s.isEmpty()) return;
    g.setColour(c);
    g.setFont(arial(size));
    g.drawText(s, x, y, w, h, j, false);
}
} // namespace

QelCont::QelCont(TrelonAudioProcessor* p) : processor(p)
{
    if (processor != nullptr)
    {
        artwork.emplace();
        resor = &(*artwork)->resor;
    }
}

void QelCont::InitializeMe(int id_, juce::String caption_, int x, int y, int w, int h, int minimum_,
                           int maximum_, int style_)
{
    id = id_;
    caption = std::move(caption_);
    width = w;
    height = h;
    boundsX = (float)x;
    boundsY = (float)y;
    boundsW = (float)w;
    boundsH = (float)h;
    minimum = minimum_;
    maximum = maximum_;
    value = minimum - 1; // the first ValueHasChanged always differs
    trackX = 0;
    hasCaption = caption.isNotEmpty();

    captionColour = juce::Colour(0xDDFFFFFF);
    valueTextColour = juce::Colour(0xFFFFFFFF);
    if (style_ == QelContStyle::LabelBox)
        valueTextColour = juce::Colour(0xFFFCFCFC);
    else if (style_ == QelContStyle::ComButton)
    {
        captionColour = juce::Colour(0xFF555555);
        valueTextColour = juce::Colour(0xFF6E6E6E);
    }

    setBounds(x, y, w, h);
    style = style_;

    const float range = (float)(maximum - minimum);
    switch (style)
    {
    case QelContStyle::LabelBox:
        images[0] = loadArtwork("QelResor_labelBoxL");
        images[1] = loadArtwork("QelResor_labelBoxR");
        images[2] = loadArtwork("LabelGlass_lableGlass");
        break;
    case QelContStyle::Led:
    case QelContStyle::CentredLed:
        images[0] = loadArtwork("QelBut_iLed_round_off");
        images[1] = loadArtwork("QelBut_iLed_round_white");
        break;
    case QelContStyle::Knob:
        knobFrame = 0;
        valuePerPixel = range;
        break;
    case QelContStyle::Slider:
        thumbHeight = 13;
        valuePerPixel = range / 133.0f;
        thumbPosition = valuePerPixel != 0.0f ? (int)(range / valuePerPixel + 1.0f) : 134;
        break;
    case QelContStyle::ImageToggle:
        images[0] = loadArtwork("QelResor_r5_button_200x50");
        images[1] = loadArtwork("QelResor_r5_button_200x50_on");
        thumbHeight = 41;
        valuePerPixel = range / 109.0f;
        thumbPosition = 110;
        break;
    case QelContStyle::Drawbar:
        thumbHeight = 41;
        valuePerPixel = range / 109.0f;
        thumbPosition = 110;
        break;
    case QelContStyle::FxSlot:
        images[0] = loadArtwork("QelCont_fxslotSm");
        break;
    case QelContStyle::ComButton:
        images[0] = loadArtwork("QelCont_comButUp");
        images[1] = loadArtwork("QelCont_comButDn");
        break;
    default:
        break;
    }
}

void QelCont::ValueHasChanged(int newValue, juce::String newText)
{
    value = juce::jlimit(minimum, juce::jmax(minimum, maximum), newValue);
    const int range = maximum - minimum;
    if (style == QelContStyle::Slider)
        thumbPosition = valuePerPixel != 0.0f ? (int)((float)(maximum - value) / valuePerPixel + 1.0f) : 1;
    else if (style == QelContStyle::Knob)
    {
        // An empty range shows the first frame.
        if (range > 0)
        {
            const double f = (290.0 - (double)(range - (value - minimum)) * 290.0 / (double)range) / 4.6;
            knobFrame = (int)std::lround(juce::jlimit(0.0, 63.0, f));
        }
        else
            knobFrame = 0;
    }
    valueText = std::move(newText);
    repaint();
}

void QelCont::SetBackground(juce::Image& parentBackground)
{
    if (width <= 0 || height <= 0) return;
    juce::Image copy(juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g(copy);
        if (parentBackground.isValid()) g.drawImageAt(parentBackground, -getX(), -getY());
    }
    background = copy;
    opaqueBackground = true;
    setOpaque(true);
}

bool QelCont::notify(int command, int v)
{
    const auto word = wordFor(command, v);
    const juce::Component::SafePointer<QelCont> alive(this);
    listeners.call(this, [this, word](QelContListener& l) { l.Value_Changed(this, word); });
    return alive != nullptr;
}

void QelCont::requestIfDifferent(int command, int requested)
{
    requestedValue = juce::jlimit(minimum, juce::jmax(minimum, maximum), requested);
    if (requestedValue != value) notify(command, requestedValue);
}

void QelCont::mouseEnter(const juce::MouseEvent&)
{
    if (hoverReport) notify(2, 0);
}

void QelCont::mouseExit(const juce::MouseEvent&)
{
    if (hoverReport) notify(3, 0);
}

void QelCont::mouseDown(const juce::MouseEvent& e)
{
    pressX = e.x;
    pressY = e.y;
    switch (style)
    {
    case QelContStyle::LabelBox:
        if (e.y > 10) pressed = true;
        break;
    case QelContStyle::Led:
        if (e.x < 25)
        {
            requestedValue = value == 0 ? 1 : 0;
            if (!notify(6, requestedValue)) return;
            pressed = true;
            repaint();
        }
        break;
    case QelContStyle::Knob:
        dragging = true;
        dragStartValue = value;
        break;
    case QelContStyle::Slider:
        if (e.y < 13 || e.y > 169) break;
        dragging = true;
        dragStartValue = value;
        repaint();
        break;
    case QelContStyle::ImageToggle:
        requestedValue = value == minimum ? maximum : minimum;
        if (!notify(6, requestedValue)) return;
        pressed = true;
        repaint();
        break;
    case QelContStyle::Drawbar:
        dragging = true;
        dragStartValue = value;
        repaint();
        break;
    case QelContStyle::CentredLed:
    {
        const int a = (width - 20) / 2;
        if (e.x > a && e.x < a + 20)
        {
            requestedValue = value == 0 ? 1 : 0;
            if (!notify(6, requestedValue)) return;
            pressed = true;
            repaint();
        }
        break;
    }
    case QelContStyle::ComButton:
        pressed = true;
        repaint();
        break;
    default:
        break;
    }
}

void QelCont::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    switch (style)
    {
    case QelContStyle::Knob:
        if (maximum > 14)
            requestIfDifferent(1, dragStartValue - (e.y - pressY) + (e.x - pressX));
        else
            requestIfDifferent(1, dragStartValue - (e.y - pressY) / 15 + (e.x - pressX) / 15);
        break;
    case QelContStyle::Slider:
    {
        int requested = maximum - (int)((float)(e.y - thumbHeight / 2) * valuePerPixel);
        if (hasCaption) requested = (int)((float)requested + 14.0f);
        requestIfDifferent(1, requested);
        break;
    }
    case QelContStyle::Drawbar:
        requestIfDifferent(1, maximum - (int)((float)(e.y - thumbHeight / 2) * valuePerPixel));
        break;
    default:
        break;
    }
}

void QelCont::mouseUp(const juce::MouseEvent& e)
{
    const juce::Component::SafePointer<QelCont> alive(this);
    switch (style)
    {
    case QelContStyle::LabelBox:
        if (pressed && e.y > 13) notify(4, value);
        break;
    case QelContStyle::ComButton:
        if (pressed)
        {
            pressed = false;
            requestedValue = value >= maximum ? minimum : value + 1;
            if (!notify(7, requestedValue)) return;
            repaint();
        }
        break;
    case QelContStyle::Led:
    case QelContStyle::ImageToggle:
    case QelContStyle::CentredLed:
        if (pressed)
        {
            pressed = false;
            repaint();
        }
        break;
    default:
        break;
    }
    if (alive == nullptr) return;
    dragging = false;
    pressed = false;
}

void QelCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0)
        requestIfDifferent(1, value + 1);
    else if (wheel.deltaY < 0)
        requestIfDifferent(1, value - 1);
}

void QelCont::paint(juce::Graphics& g)
{
    if (opaqueBackground) g.drawImageAt(background, 0, 0);

    const int w = width, h = height;
    g.setColour(juce::Colours::black);
    switch (style)
    {
    case QelContStyle::LabelBox:
        drawLabelBox(g, images[0], images[1], images[2], 16, w);
        text(g, caption, captionColour, 12.0f, 0, 0, w, 12);
        text(g, valueText, valueTextColour, 12.0f, 0, 16, w, 16);
        break;
    case QelContStyle::Led:
    case QelContStyle::CentredLed:
    {
        const bool lit = value != 0;
        g.setColour(lit ? juce::Colour(0xE6000000) : juce::Colour(0x66000000));
        const auto& led = images[lit ? 1 : 0];
        if (style == QelContStyle::Led)
        {
            drawArtwork(g, led, (w - 19) / 2, (h - 12) / 2, 19, 12, 0, 0, 19, 12, false);
            text(g, caption, captionColour, 12.0f, 36, 0, w, h, juce::Justification::centredLeft);
        }
        else
        {
            const int lw = juce::jmin(19, w);
            drawArtwork(g, led, (w - lw) / 2, 0, lw, 12, 0, 0, 19, 12, false);
            text(g, caption, captionColour, 12.0f, 0, 10, w, 16);
        }
        g.setOpacity(1.0f);
        break;
    }
    case QelContStyle::Knob:
    {
        const int down = hasCaption ? 16 : 0;
        if (resor != nullptr)
        {
            const auto& shadow = resor->image(QelResor::knobShadow);
            drawArtwork(g, shadow, w / 2 - 21, 4 + down, 47, 47, 0, 0, shadow.getWidth(), shadow.getHeight());
            drawArtwork(g, resor->image(QelResor::knobStrip), w / 2 - 27, -6 + down, 54, 54, knobFrame * 108,
                        0, 108, 108);
        }
        if (hasCaption)
        {
            text(g, caption, captionColour, 12.0f, 0, 0, w, 14);
            text(g, valueText, valueTextColour, 11.0f, 0, 60, w, 14);
        }
        else
            text(g, valueText, valueTextColour, 11.0f, 0, 42, w, 14);
        break;
    }
    case QelContStyle::Slider:
    {
        const int top = hasCaption ? 14 : 0;
        g.setColour(juce::Colour(0xFFBBBBBB));
        for (int t : {8, 74, 140})
            g.fillRect(36.0f, (float)(top + t), 10.0f, 2.0f);
        for (int t : {24, 40, 56, 90, 106, 122})
            g.fillRect(36.0f, (float)(top + t), 6.5f, 1.0f);
        const juce::Rectangle<float> track((float)(trackX + 15), hasCaption ? 18.0f : 4.0f, 4.0f, 140.0f);
        g.setColour(juce::Colours::black);
        g.fillRoundedRectangle(track, 3.0f);
        g.setColour(juce::Colour(0xFF434242));
        g.drawRoundedRectangle(track, 3.0f, 1.0f);
        if (resor != nullptr)
            resor->Draw_Sliders(g, trackX, thumbPosition + (hasCaption ? 14 : 0), dragging, 1.0f, thumbFrame);
        text(g, caption, captionColour, 12.0f, 0, 0, w, 12);
        text(g, valueText, valueTextColour, 11.0f, 0, h - 14, w - 6, 12);
        break;
    }
    case QelContStyle::ImageToggle:
    {
        const int bw = (int)boundsW;
        text(g, caption, captionColour, 12.0f, 0, 0, bw, 14);
        const int f = juce::jmin(w, 50), left = (w - f) / 2, top = (int)boundsH - 28;
        const auto& face = images[value > 0 ? 1 : 0];
        g.setColour(juce::Colours::black);
        drawArtwork(g, face, left, top, f - 4, 25, 0, 0, 2 * f - 8, 50);
        drawArtwork(g, face, left + f - 8, top, 8, 25, 184, 0, 16, 50);
        text(g, faceText, juce::Colour(0xFFFFFFFF), 12.0f, 0, top, bw, 30);
        break;
    }
    case QelContStyle::Drawbar:
    {
        static constexpr int eightSteps[] = {-3, -14, -25, -36, -46, -55, -67, -78, -91};
        int offset;
        if (maximum == 8)
            offset = eightSteps[juce::jlimit(0, 8, value)];
        else
        {
            // Other ranges are shown as their share of 0-127.
            const double v127 =
                maximum == 127 || maximum <= 0 ? (double)value : (double)value * 127.0 / maximum;
            offset = (int)-(v127 * 0.72 + 3.0);
        }
        const int x = (w - 32) / 2;
        g.setColour(juce::Colour(0x44000000));
        g.fillRect(x + 5, offset + 101, 32, 54);
        g.fillRect(x + 26, offset, 8, 100);
        g.setColour(juce::Colours::black);
        drawArtwork(g, images[0], x, offset, 32, 151, 0, 0, images[0].getWidth(), images[0].getHeight());
        text(g, valueText, valueTextColour, 11.0f, 0, 150, w, 12);
        g.setColour(juce::Colour(0x44000000));
        g.fillRect(x, 0, 32, 7);
        g.setColour(juce::Colour(0x33000000));
        g.fillRect(x, 7, 32, 2);
        g.setColour(juce::Colour(0x22000000));
        g.fillRect(x, 9, 32, 1);
        break;
    }
    case QelContStyle::FxSlot:
        drawArtwork(g, images[0], (w - 54) / 2, h - 13, 54, 13, 0, 0, images[0].getWidth(),
                    images[0].getHeight());
        text(g, caption, captionColour, 12.0f, 0, 0, w, 12);
        text(g, valueText, valueTextColour, 9.0f, 0, h - 13, 54, 13);
        break;
    case QelContStyle::ComButton:
    {
        const auto item =
            juce::isPositiveAndBelow(value, itemTexts.size()) ? itemTexts[value] : juce::String();
        if (pressed)
        {
            drawArtwork(g, images[1], 0, 0, 34, 11, 0, 0, images[1].getWidth(), images[1].getHeight());
            text(g, item, captionColour, 10.0f, 0, 0, 34, 11);
        }
        else
        {
            drawArtwork(g, images[0], 0, 0, 34, 11, 0, 0, images[0].getWidth(), images[0].getHeight());
            text(g, item, valueTextColour, 9.0f, 0, 1, 34, 11);
        }
        break;
    }
    default:
        break;
    }
}
