/*
 * Implements a value control drawn in one of the QelContStyle looks that never sets its own value
 * from the mouse. Mouse handlers turn presses, drags and wheel steps into requested values and
 * send them to listeners as event words through notify. The owner answers with ValueHasChanged,
 * which clamps, stores and repaints, so the control shows only what it is told. InitializeMe must
 * run first: it fixes the range, style, colours, artwork and the pixel scales that slider and
 * drawbar drags use. notify reports whether a listener deleted the control, and callers stop
 * touching members when one did.
 */
#include "widgets/QelCont.h"
#include "widgets/VelmRes.h"
#include <cmath>

void QelCont::text(juce::Graphics& g, const juce::String& s, juce::Colour c, float size, int x, int y, int w,
                   int h, juce::Justification j) const
{
    drawControlText(g, s, c, size, juce::Font::plain, {x, y, w, h}, j);
}

// Only a control built with a processor holds the shared artwork and points resor into it. A bare
// one keeps resor null until setResor, and until then paint skips the knob art and the slider
// thumb.
QelCont::QelCont(TrelonAudioProcessor* p) : processor_(p)
{
    storeValue(-9);
    if (processor_ != nullptr)
    {
        artwork.emplace();
        resor = &(*artwork)->resor;
    }
}

void QelCont::InitializeMe(int newId, juce::String newCaption, int x, int y, int w, int h, int newMinimum,
                           int newMaximum, int newStyle)
{
    id_ = newId;
    setCaption(std::move(newCaption));
    width_ = w;
    height_ = h;
    storeBounds(x, y, w, h);
    setMinimum(newMinimum);
    setMaximum(newMaximum);
    storeValue(minimum() - 1); // the first ValueHasChanged always differs
    trackX_ = 0;
    // hasCaption_ is fixed here from the caption; the knob and slider layouts shift down by 16 or
    // 14 px when it is set.
    hasCaption_ = caption().isNotEmpty();

    setCaptionColour(juce::Colour(0xDDFFFFFF));
    valueTextColour_ = juce::Colour(0xFFFFFFFF);
    // Colours are reset on every call, so a caption colour set before InitializeMe is overwritten.
    if (newStyle == QelContStyle::LabelBox)
        valueTextColour_ = juce::Colour(0xFFFCFCFC);
    else if (newStyle == QelContStyle::ComButton)
    {
        setCaptionColour(juce::Colour(0xFF555555));
        valueTextColour_ = juce::Colour(0xFF6E6E6E);
    }

    setBounds(x, y, w, h);
    setStyle(newStyle);

    const float span = (float)range();
    switch (style())
    {
    case QelContStyle::LabelBox:
        images_[0] = loadArtwork("QelResor_labelBoxL");
        images_[1] = loadArtwork("QelResor_labelBoxR");
        images_[2] = loadArtwork("LabelGlass_lableGlass");
        break;
    case QelContStyle::Led:
    case QelContStyle::CentredLed:
        images_[0] = loadArtwork("QelBut_iLed_round_off");
        images_[1] = loadArtwork("QelBut_iLed_round_white");
        break;
    case QelContStyle::Knob:
        setKnobFrame(0);
        valuePerPixel_ = span;
        break;
    // The slider travels 133 px: a span of 127 gives about 0.955 value per pixel. The thumb starts
    // at 134, the bottom, which matches a value at the minimum; a zero span also gives 134 without
    // dividing.
    case QelContStyle::Slider:
        thumbHeight_ = 13;
        valuePerPixel_ = span / 133.0f;
        thumbPosition_ = valuePerPixel_ != 0.0f ? (int)(span / valuePerPixel_ + 1.0f) : 134;
        break;
    // Image toggles and drawbars share a 109 px travel and a 41 px thumb, but only the drawbar
    // drags.
    case QelContStyle::ImageToggle:
        images_[0] = loadArtwork("QelResor_r5_button_200x50");
        images_[1] = loadArtwork("QelResor_r5_button_200x50_on");
        thumbHeight_ = 41;
        valuePerPixel_ = span / 109.0f;
        thumbPosition_ = 110;
        break;
    case QelContStyle::Drawbar:
        thumbHeight_ = 41;
        valuePerPixel_ = span / 109.0f;
        thumbPosition_ = 110;
        break;
    case QelContStyle::FxSlot:
        images_[0] = loadArtwork("QelCont_fxslotSm");
        break;
    case QelContStyle::ComButton:
        images_[0] = loadArtwork("QelCont_comButUp");
        images_[1] = loadArtwork("QelCont_comButDn");
        break;
    default:
        break;
    }
}

void QelCont::ValueHasChanged(int newValue, juce::String newText)
{
    // The value is clamped but not compared with the old one, so every call updates and repaints;
    // no listener is told.
    storeValue(clampToRange(newValue));
    if (style() == QelContStyle::Slider)
        thumbPosition_ =
            valuePerPixel_ != 0.0f ? (int)((float)(maximum() - value()) / valuePerPixel_ + 1.0f) : 1;
    else if (style() == QelContStyle::Knob)
        updateKnobFrame([](double f) { return std::lround(f); });
    valueText_ = std::move(newText);
    repaint();
}

void QelCont::addListener(QelContListener* l)
{
    listeners_.add(l);
}

void QelCont::SetBackground(juce::Image& parentBackground)
{
    // The copy uses the size set in InitializeMe, so this must come after it; an unsized control
    // keeps its old background.
    if (width_ <= 0 || height_ <= 0) return;
    juce::Image copy(juce::Image::ARGB, width_, height_, true);
    {
        juce::Graphics g(copy);
        // Drawing the parent at minus this control's position puts the part under the control at
        // 0,0. setOpaque tells JUCE that nothing behind needs painting, because paint starts with
        // this copy.
        if (parentBackground.isValid()) g.drawImageAt(parentBackground, -getX(), -getY());
    }
    background_ = copy;
    opaqueBackground_ = true;
    setOpaque(true);
}

bool QelCont::notify(int command, int v)
{
    // The word is built before any listener runs and captured by value; the SafePointer turns a
    // deletion during the calls into a false result.
    const auto word = wordFor(command, v);
    const juce::Component::SafePointer<QelCont> alive(this);
    listeners_.tell(*this, [this, word](QelContListener& l) { l.Value_Changed(this, word); });
    return alive != nullptr;
}

void QelCont::requestIfDifferent(int command, int requested)
{
    // Nothing is shown until the owner calls ValueHasChanged, so a drag the owner ignores sends
    // the same request again on each move.
    requestedValue_ = clampToRange(requested);
    if (requestedValue_ != value()) notify(command, requestedValue_);
}

void QelCont::pressToggle(int requested)
{
    requestedValue_ = requested;
    if (!notify(EventCommand::Toggle, requestedValue_)) return;
    setPressed(true);
    repaint();
}

void QelCont::mouseEnter(const juce::MouseEvent&)
{
    // Hover events carry 0 and are sent only after setHoverReport(true).
    if (hoverReport_) notify(EventCommand::PointerEntered, 0);
}

void QelCont::mouseExit(const juce::MouseEvent&)
{
    if (hoverReport_) notify(EventCommand::PointerLeft, 0);
}

void QelCont::mouseDown(const juce::MouseEvent& e)
{
    recordPress(e);
    switch (style())
    {
    case QelContStyle::LabelBox:
        // The label box takes presses only below y 10; mouseUp asks for the menu only when the
        // release is below y 13.
        if (e.y > 10) setPressed(true);
        break;
    case QelContStyle::Led:
        if (e.x < 25) pressToggle(value() == 0 ? 1 : 0);
        break;
    case QelContStyle::Knob:
        setDragging(true);
        dragStartValue_ = value();
        break;
    case QelContStyle::Slider:
        // Presses above y 13 or below y 169 miss the track and start no drag.
        if (e.y < 13 || e.y > 169) break;
        setDragging(true);
        dragStartValue_ = value();
        repaint();
        break;
    case QelContStyle::ImageToggle:
        // Any value other than the minimum asks for the minimum; the minimum asks for the maximum.
        pressToggle(value() == minimum() ? maximum() : minimum());
        break;
    case QelContStyle::Drawbar:
        setDragging(true);
        dragStartValue_ = value();
        repaint();
        break;
    case QelContStyle::CentredLed:
    {
        // The hit area is the 20 px band centred across the width, edges excluded: a width of 60
        // gives a = 20 and x 21 to 39.
        const int a = (width_ - 20) / 2;
        if (e.x > a && e.x < a + 20) pressToggle(value() == 0 ? 1 : 0);
        break;
    }
    case QelContStyle::ComButton:
        // A combo button only shows the press here; the next step is asked for on release.
        setPressed(true);
        repaint();
        break;
    default:
        break;
    }
}

void QelCont::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging()) return;
    switch (style())
    {
    case QelContStyle::Knob:
        // Ranges above 14 move one step per pixel, smaller ones one step per 15 px. Up and right
        // both raise the value: 30 px up on a 0-8 range asks for 2 more. Each axis is divided on
        // its own with truncation, so 14 px gives nothing.
        if (maximum() > 14)
            requestIfDifferent(EventCommand::ValueChange,
                               dragStartValue_ - (e.y - pressY()) + (e.x - pressX()));
        else
            requestIfDifferent(EventCommand::ValueChange,
                               dragStartValue_ - (e.y - pressY()) / 15 + (e.x - pressX()) / 15);
        break;
    case QelContStyle::Slider:
    {
        // y is measured to the thumb centre and scaled down from the maximum at the top: with a 13
        // px thumb, a span of 127 and y 70, 127 - int(64*0.955) gives 66.
        int requested = maximum() - (int)((float)(e.y - thumbHeight_ / 2) * valuePerPixel_);
        if (hasCaption_) requested = (int)((float)requested + 14.0f);
        requestIfDifferent(EventCommand::ValueChange, requested);
        break;
    }
    case QelContStyle::Drawbar:
        requestIfDifferent(EventCommand::ValueChange,
                           maximum() - (int)((float)(e.y - thumbHeight_ / 2) * valuePerPixel_));
        break;
    default:
        break;
    }
}

void QelCont::mouseUp(const juce::MouseEvent& e)
{
    // The pointer is taken before the switch because a combo button's notify may delete the
    // control; endGesture runs only if the control survives.
    const juce::Component::SafePointer<QelCont> alive(this);
    switch (style())
    {
    case QelContStyle::LabelBox:
        if (pressed() && e.y > 13) notify(EventCommand::ValueMenu, value());
        break;
    case QelContStyle::ComButton:
        if (pressed())
        {
            setPressed(false);
            // After the maximum the value wraps: a 0-3 range at 3 asks for 0. The press look is
            // cleared before reporting.
            requestedValue_ = value() >= maximum() ? minimum() : value() + 1;
            if (!notify(EventCommand::Choose, requestedValue_)) return;
            repaint();
        }
        break;
    case QelContStyle::Led:
    case QelContStyle::ImageToggle:
    case QelContStyle::CentredLed:
        if (pressed())
        {
            setPressed(false);
            repaint();
        }
        break;
    default:
        break;
    }
    if (alive == nullptr) return;
    endGesture();
}

void QelCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A zero step asks for nothing; any other step is clamped like a drag.
    if (const int step = wheelStep(wheel); step != 0)
        requestIfDifferent(EventCommand::ValueChange, value() + step);
}

void QelCont::paint(juce::Graphics& g)
{
    if (opaqueBackground_) g.drawImageAt(background_, 0, 0);

    const int w = width_, h = height_;
    g.setColour(juce::Colours::black);
    switch (style())
    {
    case QelContStyle::LabelBox:
        drawLabelBox(g, images_[0], images_[1], images_[2], 16, w);
        text(g, caption(), captionColour(), 12.0f, 0, 0, w, 12);
        text(g, valueText_, valueTextColour_, 12.0f, 0, 16, w, 16);
        break;
    case QelContStyle::Led:
    case QelContStyle::CentredLed:
    {
        const bool lit = value() != 0;
        // The opacity chosen for the LED state is reset to 1 after the caption, so later drawing
        // is not affected.
        setLedOpacity(g, lit);
        const auto& led = images_[lit ? 1 : 0];
        if (style() == QelContStyle::Led)
        {
            drawArtwork(g, led, (w - 19) / 2, (h - 12) / 2, 19, 12, 0, 0, 19, 12, false);
            text(g, caption(), captionColour(), 12.0f, 36, 0, w, h, juce::Justification::centredLeft);
        }
        else
        {
            const int lw = juce::jmin(19, w);
            drawArtwork(g, led, (w - lw) / 2, 0, lw, 12, 0, 0, 19, 12, false);
            text(g, caption(), captionColour(), 12.0f, 0, 10, w, 16);
        }
        g.setOpacity(1.0f);
        break;
    }
    case QelContStyle::Knob:
    {
        // Without resor only the text is drawn. Frames sit side by side in the strip at 108 px
        // each and are drawn at half size: frame 5 starts at source x 540.
        const int down = hasCaption_ ? 16 : 0;
        if (resor != nullptr)
        {
            const auto& shadow = resor->image(QelResor::knobShadow);
            drawArtwork(g, shadow, w / 2 - 21, 4 + down, 47, 47, 0, 0, shadow.getWidth(), shadow.getHeight());
            drawArtwork(g, resor->image(QelResor::knobStrip), w / 2 - 27, -6 + down, 54, 54,
                        knobFrame() * 108, 0, 108, 108);
        }
        if (hasCaption_)
        {
            text(g, caption(), captionColour(), 12.0f, 0, 0, w, 14);
            text(g, valueText_, valueTextColour_, 11.0f, 0, 60, w, 14);
        }
        else
            text(g, valueText_, valueTextColour_, 11.0f, 0, 42, w, 14);
        break;
    }
    case QelContStyle::Slider:
    {
        const int top = hasCaption_ ? 14 : 0;
        g.setColour(juce::Colour(0xFFBBBBBB));
        // Long ticks lie 66 px apart at 8, 74 and 140, with short ticks 16 px apart between them,
        // all shifted down by the caption strip.
        for (int t : {8, 74, 140})
            g.fillRect(36.0f, (float)(top + t), 10.0f, 2.0f);
        for (int t : {24, 40, 56, 90, 106, 122})
            g.fillRect(36.0f, (float)(top + t), 6.5f, 1.0f);
        const juce::Rectangle<float> track((float)(trackX_ + 15), hasCaption_ ? 18.0f : 4.0f, 4.0f, 140.0f);
        drawSliderTrack(g, track, 1.0f);
        if (resor != nullptr)
            resor->Draw_Sliders(g, trackX_, thumbPosition_ + (hasCaption_ ? 14 : 0), dragging(), 1.0f,
                                thumbFrame_);
        text(g, caption(), captionColour(), 12.0f, 0, 0, w, 12);
        text(g, valueText_, valueTextColour_, 11.0f, 0, h - 14, w - 6, 12);
        break;
    }
    case QelContStyle::ImageToggle:
    {
        // The face is at most 50 px wide, centred, and 28 px above the stored bottom; it is drawn
        // as a stretched left part plus an 8 px right cap.
        const int bw = (int)boundsW();
        text(g, caption(), captionColour(), 12.0f, 0, 0, bw, 14);
        const int f = juce::jmin(w, 50), left = (w - f) / 2, top = (int)boundsH() - 28;
        const auto& face = images_[value() > 0 ? 1 : 0];
        g.setColour(juce::Colours::black);
        drawArtwork(g, face, left, top, f - 4, 25, 0, 0, 2 * f - 8, 50);
        drawArtwork(g, face, left + f - 8, top, 8, 25, 184, 0, 16, 50);
        text(g, faceText_, juce::Colour(0xFFFFFFFF), 12.0f, 0, top, bw, 30);
        break;
    }
    case QelContStyle::Drawbar:
    {
        static constexpr int eightSteps[] = {-3, -14, -25, -36, -46, -55, -67, -78, -91};
        int offset;
        // A 0-8 range uses the fixed table, with the value clamped to 0-8; value 8 raises the bar
        // to -91.
        if (maximum() == 8)
            offset = eightSteps[juce::jlimit(0, 8, value())];
        else
        {
            // Other ranges are shown as their share of 0-127.
            const double v127 =
                maximum() == 127 || maximum() <= 0 ? (double)value() : (double)value() * 127.0 / maximum();
            // Offsets run from -3 at 0 to about -94 at full. A 0-64 range at 32 gives 63.5, so
            // -(45.72+3) truncates to -48; a maximum of 0 or less uses the value as it is.
            offset = (int)-(v127 * 0.72 + 3.0);
        }
        const int x = (w - 32) / 2;
        g.setColour(juce::Colour(0x44000000));
        // The shading rects move with the bar; the bar image comes from setImage, since
        // InitializeMe loads none for drawbars.
        g.fillRect(x + 5, offset + 101, 32, 54);
        g.fillRect(x + 26, offset, 8, 100);
        g.setColour(juce::Colours::black);
        drawArtwork(g, images_[0], x, offset, 32, 151, 0, 0, images_[0].getWidth(), images_[0].getHeight());
        text(g, valueText_, valueTextColour_, 11.0f, 0, 150, w, 12);
        // Three bands of falling alpha over the top 10 px are drawn after the bar, so its upper
        // end fades beneath them.
        g.setColour(juce::Colour(0x44000000));
        g.fillRect(x, 0, 32, 7);
        g.setColour(juce::Colour(0x33000000));
        g.fillRect(x, 7, 32, 2);
        g.setColour(juce::Colour(0x22000000));
        g.fillRect(x, 9, 32, 1);
        break;
    }
    case QelContStyle::FxSlot:
        drawArtwork(g, images_[0], (w - 54) / 2, h - 13, 54, 13, 0, 0, images_[0].getWidth(),
                    images_[0].getHeight());
        text(g, caption(), captionColour(), 12.0f, 0, 0, w, 12);
        text(g, valueText_, valueTextColour_, 9.0f, 0, h - 13, 54, 13);
        break;
    case QelContStyle::ComButton:
    {
        // A value outside the item list shows no text. A pressed button uses the down image and
        // the caption colour at 10 pt; otherwise the up image in the value colour at 9 pt, 1 px
        // lower.
        const auto item =
            juce::isPositiveAndBelow(value(), itemTexts_.size()) ? itemTexts_[value()] : juce::String();
        if (pressed())
        {
            drawArtwork(g, images_[1], 0, 0, 34, 11, 0, 0, images_[1].getWidth(), images_[1].getHeight());
            text(g, item, captionColour(), 10.0f, 0, 0, 34, 11);
        }
        else
        {
            drawArtwork(g, images_[0], 0, 0, 34, 11, 0, 0, images_[0].getWidth(), images_[0].getHeight());
            text(g, item, valueTextColour_, 9.0f, 0, 1, 34, 11);
        }
        break;
    }
    default:
        break;
    }
}
