/*
 * Keeps one clamped integer value and turns mouse, wheel and menu input into changes of it, drawn
 * in the style picked by InitBounds. Every change goes through store, which saves the value, moves
 * the knob frame or slider thumb and repaints. User changes then queue a changed word and
 * broadcast, and most also write the value to the instrument through UpdateSTATE. Text, menus and
 * edits come from the engine through callbacks bound at construction. InitBounds reads range() and
 * maximum(), so the owner's setters must run before it.
 */
#include "widgets/VlmCont.h"
#include "widgets/VelmRes.h"
#include "widgets/PopupList.h"
#include <cmath>

// The lambdas capture the engine by reference, so the engine must outlive this control unless the
// setters replace them.
VlmCont::VlmCont(ParameterAccess& e)
    : engine_(e), valueText_([&e](int displayId, int v) { return e.parameterValueText(displayId, v); }),
      valueMenu_([&e](int displayId, int lo, int hi) { return e.parameterValueMenu(displayId, lo, hi); }),
      editParameter_([&e](juce::uint8 selector, juce::uint8 kind, juce::uint8 toChannel,
                          juce::uint8 toElement, juce::uint8 a, juce::uint8 b, juce::uint8 c, int v)
                     { e.editInstrumentParameter(selector, kind, toChannel, toElement, a, b, c, v); })
{
}

EventWord VlmCont::changedWord() const
{
    // The word carries value() at the moment it is built, so callers queue it only after store.
    return makeEventWord(EventCommand::InstrumentParameter, id_, group_, channel_, value());
}

EventWord VlmCont::plainWord(int command) const
{
    return makeEventWord(command, id_, 0, channel_, 0);
}

// sendChangeMessage delivers asynchronously in JUCE, so several words can pile up before the owner
// reads events() and clears them.
void VlmCont::queue(EventWord w)
{
    events_.add(w);
    sendChangeMessage();
}

void VlmCont::InitBounds(int x, int y, int w, int h, int newStyle)
{
    storeBounds(x, y, w, h);
    setStyle(newStyle);
    // These defaults replace any caption or value colour set earlier, including through
    // setValueColour.
    setCaptionColour(juce::Colour(0xDDFFFFFF));
    valueColour_ = juce::Colour(0xFFFFFFFF);
    // For Slider, pixelRatio_ is value units per pixel over a 132 pixel track. r / (r / 132) is
    // 132, so either branch starts the thumb near 133.
    const float r = (float)range();
    switch (style())
    {
    case VlmContStyle::LabelBox:
    case VlmContStyle::GreyLabelBox:
    case VlmContStyle::ObjectBox:
        image0_ = loadArtwork("QelResor_labelBoxL");
        image1_ = loadArtwork("QelResor_labelBoxR");
        image2_ = loadArtwork("LabelGlass_lableGlass");
        valueColour_ = juce::Colour(style() == VlmContStyle::GreyLabelBox ? 0xFFDADADA : 0xFFFCFCFC);
        break;
    case VlmContStyle::Led:
    case VlmContStyle::CentredLed:
        image0_ = loadArtwork("QelBut_iLed_round_off");
        // Outside 0..4 the lit image stays null, and drawArtwork draws nothing for it.
        if (ledColour_ >= 0 && ledColour_ <= 4) image1_ = loadArtwork("QelBut_iLed_round_white");
        // Justification flag 1 is left. The default of 36 is centred.
        if (style() == VlmContStyle::Led) captionJustification_ = 1;
        break;
    case VlmContStyle::Knob:
        image0_ = loadArtwork("QelResor_r57_knob_108");
        image1_ = loadArtwork("knob_quibo_x4xshadow");
        setKnobFrame(0);
        pixelRatio_ = r;
        break;
    case VlmContStyle::Slider:
        image0_ = loadArtwork("QelResor_r57_slid_v_thumbs");
        thumbSize_ = 14;
        pixelRatio_ = r / 132.0f;
        // With a zero range, no ratio can be computed, so the thumb is placed at 133 directly.
        thumbPos_ = pixelRatio_ != 0.0f ? (int)(r / pixelRatio_ + 1.0f) : 133;
        break;
    case VlmContStyle::WheelOnly:
        setKnobFrame(2);
        break;
    case VlmContStyle::HSlider:
        image0_ = loadArtwork("QelResor_suv_thumb_h");
        thumbSize_ = 41;
        // A 109 pixel track. Example: range 218 gives 2 units per pixel.
        pixelRatio_ = r / 109.0f;
        // 10 is the offset updateGeometry gives a value at minimum.
        thumbPos_ = 10;
        // The value text sits in the first w - 150 pixels. Example: w 250 starts the track at 100.
        // Below 150 this goes negative, and paint clamps the text width to 0.
        trackStart_ = (int)((float)w - 150.0f);
        break;
    case VlmContStyle::ValueBox:
        image0_ = loadArtwork("QelResor_box_l");
        image1_ = loadArtwork("QelResor_box_r");
        image2_ = loadArtwork("LabelGlass_lableGlass");
        // Ranges under 4 toggle on click, so they get the lighter text.
        valueColour_ = juce::Colour(range() < 4 ? 0xFFEEEEEE : 0xFFDADADA);
        break;
    case VlmContStyle::ABButton:
    case VlmContStyle::PrePostButton:
        image0_ = loadArtwork("Com_But_com_butUp");
        image1_ = loadArtwork("Com_But_com_butDn");
        break;
    case VlmContStyle::Invisible:
        valueColour_ = juce::Colour(0xFFDDDDDD);
        // 33 is left plus vertically centred.
        valueJustification_ = 33;
        valueFontSize_ = 12.0f;
        break;
    case VlmContStyle::NewFaceBox:
        image0_ = loadArtwork("VlmCont_newFace_m");
        image1_ = loadArtwork("VlmCont_newFace_l");
        image2_ = loadArtwork("VlmCont_newFace_r");
        valueColour_ = juce::Colour(0xFFFCFCFC);
        break;
    case VlmContStyle::ComButton:
        image0_ = loadArtwork("VlmCont_comButUp");
        image1_ = loadArtwork("VlmCont_comButDn");
        setCaptionColour(juce::Colour(0xFF555555));
        valueColour_ = juce::Colour(0xFF6E6E6E);
        break;
    default:
        break;
    }
    // Small ranges need 15 pixels of drag per step. This overrides any setDragStep for them only.
    if (maximum() <= 14) dragStep_ = 15.0f;
    setBounds(x, y, w, h);
}

void VlmCont::updateGeometry()
{
    switch (style())
    {
    case VlmContStyle::Knob:
        updateKnobFrame([](double f) { return std::nearbyint(f); });
        break;
    case VlmContStyle::Slider:
        // Higher values sit higher. Example: ratio 1, maximum 132, value 100 puts the thumb at 33.
        if (pixelRatio_ != 0.0f) thumbPos_ = (int)((float)(maximum() - value()) / pixelRatio_ + 1.0f);
        break;
    case VlmContStyle::HSlider:
        // Example: ratio 2, minimum 0, value 40 puts the thumb at 30, measured from trackStart_.
        if (pixelRatio_ != 0.0f) thumbPos_ = (int)((float)(value() - minimum()) / pixelRatio_ + 10.0f);
        break;
    default:
        break;
    }
}

// The single path for a new value, so the geometry and the picture always follow it.
void VlmCont::store(int v)
{
    storeValue(v);
    updateGeometry();
    repaint();
}

// Unlike Send_Change, this queues a word and writes to the instrument even when the value is
// unchanged. The two flags are ignored.
void VlmCont::setValue(int v, bool, bool)
{
    v = clampToRange(v);
    if (v != value()) store(v);
    queue(changedWord());
    UpdateSTATE();
}

// Updates only the display. No word is queued and nothing is written.
void VlmCont::ValueChanged(int v)
{
    v = clampToRange(v);
    if (v != value()) store(v);
}

void VlmCont::Send_Change(int v)
{
    v = clampToRange(v);
    // A drag held past either end, or a repeated value, sends nothing.
    if (v == value()) return;
    store(v);
    queue(changedWord());
    UpdateSTATE();
}

// Example with minimum 0 and maximum 2: 0 goes to 1, 1 to 2, and 2 back to 0.
int VlmCont::steppedValue() const
{
    if (value() == minimum()) return minimum() + 1;
    if (value() < maximum()) return value() + 1;
    return minimum();
}

void VlmCont::Toggle()
{
    Send_Change(steppedValue());
    repaint();
}

juce::PopupMenu VlmCont::popupOf(const ValueMenu& menu)
{
    juce::PopupMenu popup;
    for (size_t i = 0; i < menu.items.size(); ++i)
        popup.addItem(ValueMenu::idOf(i), menu.items[i].text, true, false);
    return popup;
}

void VlmCont::setPopUpMenu()
{
    if (!valueMenu_) return;
    auto menu = valueMenu_(textId_, minimum(), maximum());
    auto popup = popupOf(menu);
    // The choice can arrive after the editor has deleted this control. The SafePointer turns that
    // case into a no-op.
    const juce::Component::SafePointer<VlmCont> alive(this);
    PopupList::show(std::move(popup), this,
                    [alive, menu = std::move(menu)](int chosenId)
                    {
                        // Maps the id back to its item's value. It holds no value for a dismissed
                        // menu.
                        const auto chosen = menu.valueOf(chosenId);
                        if (alive == nullptr || !chosen.has_value()) // closed with the editor, or dismissed
                            return;
                        alive->applyMenuChoice(*chosen);
                    });
}

void VlmCont::applyMenuChoice(int chosen)
{
    // Queues a word even when the value is unchanged, but never calls UpdateSTATE.
    const int v = clampToRange(chosen);
    if (v != value()) store(v);
    queue(changedWord());
}

void VlmCont::setPopObject()
{
    // plainWord carries only the command, id and channel. Group and value are 0.
    queue(plainWord(EventCommand::ObjectPopup));
}

void VlmCont::setiPadCntr()
{
    queue(plainWord(EventCommand::ControllerRequest));
}

void VlmCont::Format_Message()
{
    queue(changedWord());
}

void VlmCont::UpdateSTATE()
{
    // A sendKind_ of 0 turns off every instrument write.
    if (sendKind_ == 0 || !editParameter_) return;
    // Keeps the low 8 bits. Example: 300 becomes 44.
    const auto b = [](int v) { return (juce::uint8)v; };
    if (allElements_)
    {
        // Writes the same value to elements 0 to 15. The paired second write is skipped here.
        for (int e = 0; e < 16; ++e)
            editParameter_(cacheSelector_, sendKind_, channel_, b(e), b(addrA_), b(addrB_), b(addrC_),
                           value());
        return;
    }
    editParameter_(cacheSelector_, sendKind_, channel_, element_, b(addrA_), b(addrB_), b(addrC_), value());
    if (paired_)
    {
        // Example: A 3, B 5, C 0 writes once to c 0 and once to c 1. With B 10, both writes go to
        // c 0.
        const bool pairedAddress =
            addrA_ == 3 && ((addrB_ >= 3 && addrB_ <= 8) || (addrB_ >= 12 && addrB_ <= 16)) && addrC_ == 0;
        editParameter_(cacheSelector_, sendKind_, channel_, element_, b(addrA_), b(addrB_),
                       b(pairedAddress ? 1 : addrC_), value());
    }
}

void VlmCont::mouseDown(const juce::MouseEvent& e)
{
    // Such a control only broadcasts. It queues no word, and mouseDrag and mouseUp ignore it.
    if (pressBroadcastsOnly_)
    {
        sendChangeMessage();
        return;
    }
    recordPress(e);
    const float s = scale_;
    // A press in the top 12 scaled pixels lands on the caption. mouseUp uses 14.
    const bool inCaptionLine = !noCaption_ && (float)e.y < 12.0f * s;
    switch (style())
    {
    case VlmContStyle::LabelBox:
        if (!inCaptionLine) setPressed(true);
        break;
    case VlmContStyle::Led:
        if ((float)e.x < 25.0f * s)
        {
            setPressed(true);
            repaint();
        }
        break;
    case VlmContStyle::Knob:
    case VlmContStyle::WheelOnly:
        setDragging(true);
        pressValue_ = value();
        break;
    case VlmContStyle::Slider:
        // Presses above 13 or below 169 scaled pixels miss the track and do nothing.
        if ((float)e.y < 13.0f * s || (float)e.y > 169.0f * s) break;
        setDragging(true);
        pressValue_ = value();
        repaint();
        break;
    case VlmContStyle::GreyLabelBox:
        if ((float)e.y > 10.0f * s)
        {
            setPressed(true);
            repaint();
        }
        break;
    case VlmContStyle::ClickStep:
    case VlmContStyle::ABButton:
    case VlmContStyle::PrePostButton:
    case VlmContStyle::ComButton:
        setPressed(true);
        repaint();
        break;
    case VlmContStyle::HSlider:
        // Presses on the caption or on the value text left of the track are ignored. The press x
        // is kept relative to the track.
        if ((!noCaption_ && (float)e.y < 10.0f * s) || (float)e.x < (float)trackStart_ * s) break;
        setPressX(e.x - trackStart_);
        setDragging(true);
        pressValue_ = value();
        repaint();
        break;
    case VlmContStyle::ValueBox:
        if (inCaptionLine) break;
        // Ranges of 4 or more drag. Smaller ones step straight away on press, not on release.
        if (range() > 3)
        {
            setDragging(true);
            pressValue_ = value();
            repaint();
        }
        else
            Toggle();
        break;
    case VlmContStyle::ObjectBox:
        if (inCaptionLine) break;
        setPressed(true);
        if ((float)e.y > 10.0f * s) repaint();
        break;
    case VlmContStyle::NewFaceBox:
        setPressed(true);
        break;
    case VlmContStyle::CentredLed:
    {
        // A 20 pixel hit zone centred in the control. Example: width 100 gives 40 to 60, times the
        // scale.
        const float a = (boundsW() - 20.0f) / 2.0f;
        if ((float)e.x > a * s && (float)e.x < (a + 20.0f) * s)
        {
            setPressed(true);
            repaint();
        }
        break;
    }
    default:
        break;
    }
}

void VlmCont::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging() || pressBroadcastsOnly_) return;
    const float s = scale_;
    switch (style())
    {
    case VlmContStyle::Knob:
    case VlmContStyle::ValueBox:
    {
        // Moving up or right raises the value, counted from the press. Example: dragStep_ 15, 30
        // pixels up and 15 right gives dy -2 and dx -1, so pressValue_ + 3. The cast truncates, so
        // 14 pixels give no step.
        const int dy = (int)((float)(e.y - pressY()) / dragStep_);
        const int dx = (int)((float)-(e.x - pressX()) / dragStep_);
        Send_Change(pressValue_ - dy - dx);
        break;
    }
    case VlmContStyle::Slider:
        // The track starts 20 pixels down, and the thumb is grabbed by its middle. Example: scale
        // 1, thumbSize_ 14, ratio 1, maximum 132, y 60 gives 60 - 20 - 7 = 33, so 99.
        Send_Change(maximum() - (int)((float)((int)((float)e.y - 20.0f * s) - thumbSize_ / 2) * pixelRatio_));
        break;
    case VlmContStyle::HSlider:
        // Example: trackStart_ 100, thumbSize_ 41 (half is 20), x 150 gives 30 times the ratio
        // plus minimum.
        Send_Change((int)((float)(e.x - trackStart_ - thumbSize_ / 2) * pixelRatio_ + (float)minimum()));
        break;
    default:
        break;
    }
}

void VlmCont::mouseUp(const juce::MouseEvent& e)
{
    if (pressBroadcastsOnly_) return;
    // endGesture runs only if this control still exists after the handlers below.
    const juce::Component::SafePointer<VlmCont> alive(this);
    const bool inCaptionLine = !noCaption_ && (float)e.y < 14.0f * scale_;
    if (pressed())
    {
        switch (style())
        {
        case VlmContStyle::LabelBox:
            // A small range toggles even from the caption line. A larger one opens the menu only
            // below it.
            if (range() <= 3)
                Toggle();
            else if (!inCaptionLine)
                setPopUpMenu();
            break;
        case VlmContStyle::Led:
        case VlmContStyle::ClickStep:
        case VlmContStyle::CentredLed:
        case VlmContStyle::GreyLabelBox:
        case VlmContStyle::ABButton:
        case VlmContStyle::PrePostButton:
        case VlmContStyle::ComButton:
            Send_Change(steppedValue());
            repaint();
            break;
        case VlmContStyle::ObjectBox:
            if (!inCaptionLine) setPopObject();
            break;
        case VlmContStyle::NewFaceBox:
            if (range() <= 3)
                Toggle();
            else
                setiPadCntr();
            break;
        default:
            break;
        }
    }
    if (alive == nullptr) return;
    endGesture();
}

void VlmCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Send_Change clamps, so the wheel stops at either end.
    if (const int step = wheelStep(wheel); step != 0) Send_Change(value() + step);
}

void VlmCont::drawValueText(juce::Graphics& g, int y)
{
    // Without a text service the value shows as empty.
    const auto text = valueText_ ? valueText_(textId_, value()) : juce::String();
    drawControlText(g, text, valueColour_, valueFontSize_ * scale_,
                    valueFontStyle_ == 1 ? juce::Font::bold : juce::Font::plain,
                    {0, y, (int)(boundsW() * scale_), (int)(14.0f * scale_)},
                    juce::Justification(valueJustification_));
}

void VlmCont::drawCaption(juce::Graphics& g, int x, int y)
{
    if (noCaption_) return;
    drawControlText(g, caption(), captionColour(), captionFontSize_ * scale_, juce::Font::plain,
                    {x, y, (int)(boundsW() * scale_), (int)(14.0f * scale_)},
                    juce::Justification(captionJustification_));
}

void VlmCont::paint(juce::Graphics& g)
{
    const float s = scale_;
    const auto S = [s](float v) { return (int)(v * s); };
    const int w = (int)boundsW(), h = (int)boundsH();
    // Boxed styles start their face 16 scaled pixels down when a caption is shown.
    const int top = noCaption_ ? 0 : S(16.0f);
    g.setColour(juce::Colours::black);
    switch (style())
    {
    case VlmContStyle::LabelBox:
    case VlmContStyle::GreyLabelBox:
        drawArtwork(g, image0_, 0, top, S(200), S(22), 0, 0, 200, 22);
        // The right end uses its whole image as the source, squeezed into 14 by 22.
        drawArtwork(g, image1_, S((float)(w - 14)), top, S(14), S(22), 0, 0, image1_.getWidth(),
                    image1_.getHeight());
        drawArtwork(g, image2_, 0, top, S((float)w), S(18), 0, 0, 100, 22);
        drawValueText(g, top + S(4));
        drawCaption(g, 0, 0);
        break;
    case VlmContStyle::Led:
    case VlmContStyle::CentredLed:
    {
        const bool lit = value() != 0;
        setLedOpacity(g, lit);
        const auto& led = lit ? image1_ : image0_;
        if (style() == VlmContStyle::Led)
        {
            drawArtwork(g, led, 0, S((float)(h - 16) / 2.0f), S(24), S(16), 0, 0, led.getWidth(),
                        led.getHeight());
            // Restores full opacity so the caption is drawn unaffected by setLedOpacity.
            g.setOpacity(1.0f);
            drawCaption(g, S(30), S((float)(h - 14) / 2.0f));
        }
        else
        {
            // Without a caption the LED sits near the bottom. With one, it sits just under the
            // caption line.
            drawArtwork(g, led, S((float)(w - 24) / 2.0f), noCaption_ ? S((float)(h - 4)) : S(16), S(24),
                        S(16), 0, 0, led.getWidth(), led.getHeight());
            g.setOpacity(1.0f);
            drawCaption(g, 0, 0);
        }
        break;
    }
    case VlmContStyle::Knob:
    {
        // Centres the 54 pixel knob. Its shadow is offset 6 to the right.
        const int left = (w - 54) / 2;
        drawArtwork(g, image1_, S((float)(left + 6)), S(20), S(47), S(47), 0, 0, 47, 47);
        // Frames are 108 pixel squares side by side, so frame 3 starts at source x 324.
        drawArtwork(g, image0_, S((float)left), (int)(30.0f - 20.0f * s), S(54), S(54), knobFrame() * 108, 0,
                    108, 108);
        drawValueText(g, S(65));
        drawCaption(g, 0, 0);
        break;
    }
    case VlmContStyle::Slider:
    {
        // The track, ticks and thumb use unscaled pixels, unlike the text.
        const int x0 = (w - 36) / 2;
        const juce::Rectangle<float> track((float)(x0 + 16), 20.0f, 4.0f, 140.0f);
        drawSliderTrack(g, track, s);
        g.setColour(juce::Colour(0xFF999999));
        for (int t : {24, 90, 156})
            g.fillRect((float)(x0 + 36), (float)t, 10.0f, 2.0f);
        for (int t : {40, 56, 72, 106, 122, 138})
            g.fillRect((float)(x0 + 36), (float)t, 6.5f, 1.0f);
        g.setColour(juce::Colour(0x33000000));
        // The shadow shifts 1 pixel right while dragging.
        g.fillRoundedRectangle((float)(x0 + 1 + (dragging() ? 1 : 0)), (float)(2 + thumbPos_ + 18), 34.0f,
                               15.0f, 5.0f);
        g.setColour(juce::Colours::black);
        // Takes the 86 by 44 cell at source x 200 and draws it at 33 by 16 (divided by 2.6,
        // truncated).
        drawArtwork(g, image0_, x0, thumbPos_ + 18, (int)(86.0f / 2.6f), (int)(44.0f / 2.6f), 200, 0, 86, 44);
        drawValueText(g, S(170));
        drawCaption(g, 0, 0);
        break;
    }
    case VlmContStyle::HSlider:
    {
        // The 41 by 19 thumb is drawn at 28 by 13 and drops 1 pixel while dragging.
        drawArtwork(g, image0_, trackStart_ + thumbPos_, 16 + (dragging() ? 1 : 0), 28, 13, 0, 0, 41, 19);
        const auto text = valueText_ ? valueText_(textId_, value()) : juce::String();
        g.setColour(valueColour_);
        g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
        // The text sits left of the track; a control too narrow for its track has no room.
        g.drawText(text, 0, 18, juce::jmax(0, trackStart_), 14, juce::Justification(valueJustification_),
                   false);
        drawCaption(g, 0, 0);
        break;
    }
    case VlmContStyle::ValueBox:
        drawLabelBox(g, image0_, image1_, image2_, top, w, s);
        drawValueText(g, top + S(1));
        drawCaption(g, 0, 0);
        break;
    case VlmContStyle::ABButton:
    case VlmContStyle::PrePostButton:
    {
        drawArtwork(g, pressed() ? image1_ : image0_, 0, 0, S(34), S(11), 0, 0, 34, 11);
        const auto label =
            style() == VlmContStyle::ABButton ? (value() != 0 ? "B" : "A") : (value() != 0 ? "POST" : "PRE");
        g.setColour(juce::Colour(pressed() ? 0xFFC5C5C5 : 0xFFEBEBEB));
        g.setFont(juce::Font("Arial", 10.0f * s, juce::Font::plain));
        // Pressing shifts the label 1 pixel down and right.
        const int off = pressed() ? 1 : 0;
        g.drawText(label, off, off, S(34), S(11),
                   style() == VlmContStyle::PrePostButton ? juce::Justification(valueJustification_)
                                                          : juce::Justification::centred,
                   false);
        break;
    }
    case VlmContStyle::ObjectBox:
        drawArtwork(g, image0_, 0, top, S(180), S(24), 0, 0, 180, 24);
        drawValueText(g, top + S(5));
        drawCaption(g, 0, 0);
        break;
    case VlmContStyle::NewFaceBox:
        // The middle is stretched across the full width first, so the 10 pixel ends drawn next
        // cover its edges.
        drawArtwork(g, image0_, 0, top, S((float)w), S(24), 0, 0, image0_.getWidth(), image0_.getHeight());
        drawArtwork(g, image1_, 0, top, S(10), S(24), 0, 0, 10, 24);
        drawArtwork(g, image2_, S((float)(w - 10)), top, S(10), S(24), 0, 0, 10, 24);
        drawValueText(g, top + S(4));
        drawCaption(g, 0, 0);
        break;
    default:
        break; // WheelOnly, ClickStep, Invisible, ComButton and unknown styles draw nothing
    }
}
