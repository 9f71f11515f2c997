#include "widgets/VlmCont.h"
#include "widgets/VelmRes.h"
#include "widgets/PopupList.h"
#include <cmath>

VlmCont::VlmCont(ParameterAccess& e)
    : engine(e), valueText([&e](int displayId, int v) { return e.parameterValueText(displayId, v); }),
      valueMenu([&e](int displayId, int lo, int hi) { return e.parameterValueMenu(displayId, lo, hi); }),
      editParameter([&e](juce::uint8 selector, juce::uint8 kind, juce::uint8 toChannel, juce::uint8 toElement,
                         juce::uint8 a, juce::uint8 b, juce::uint8 c, int v)
                    { e.editInstrumentParameter(selector, kind, toChannel, toElement, a, b, c, v); })
{
}

EventWord VlmCont::changedWord() const
{
    return makeEventWord(EventCommand::InstrumentParameter, id, group, channel, value);
}

EventWord VlmCont::plainWord(int command) const
{
    return makeEventWord(command, id, 0, channel, 0);
}

void VlmCont::queue(EventWord w)
{
    events.add(w);
    sendChangeMessage();
}

void VlmCont::InitBounds(int x, int y, int w, int h, int style_)
{
    boundsX = (float)x;
    boundsY = (float)y;
    boundsW = (float)w;
    boundsH = (float)h;
    style = style_;
    captionColour = juce::Colour(0xDDFFFFFF);
    valueColour = juce::Colour(0xFFFFFFFF);
    const float r = (float)range();
    switch (style)
    {
    case VlmContStyle::LabelBox:
    case VlmContStyle::GreyLabelBox:
    case VlmContStyle::ObjectBox:
        image0 = loadArtwork("QelResor_labelBoxL");
        image1 = loadArtwork("QelResor_labelBoxR");
        image2 = loadArtwork("LabelGlass_lableGlass");
        valueColour = juce::Colour(style == VlmContStyle::GreyLabelBox ? 0xFFDADADA : 0xFFFCFCFC);
        break;
    case VlmContStyle::Led:
    case VlmContStyle::CentredLed:
        image0 = loadArtwork("QelBut_iLed_round_off");
        if (ledColour >= 0 && ledColour <= 4) image1 = loadArtwork("QelBut_iLed_round_white");
        if (style == VlmContStyle::Led) captionJustification = 1;
        break;
    case VlmContStyle::Knob:
        image0 = loadArtwork("QelResor_r57_knob_108");
        image1 = loadArtwork("knob_quibo_x4xshadow");
        knobFrame = 0;
        pixelRatio = r;
        break;
    case VlmContStyle::Slider:
        image0 = loadArtwork("QelResor_r57_slid_v_thumbs");
        thumbSize = 14;
        pixelRatio = r / 132.0f;
        thumbPos = pixelRatio != 0.0f ? (int)(r / pixelRatio + 1.0f) : 133;
        break;
    case VlmContStyle::WheelOnly:
        knobFrame = 2;
        break;
    case VlmContStyle::HSlider:
        image0 = loadArtwork("QelResor_suv_thumb_h");
        thumbSize = 41;
        pixelRatio = r / 109.0f;
        thumbPos = 10;
        trackStart = (int)((float)w - 150.0f);
        break;
    case VlmContStyle::ValueBox:
        image0 = loadArtwork("QelResor_box_l");
        image1 = loadArtwork("QelResor_box_r");
        image2 = loadArtwork("LabelGlass_lableGlass");
        valueColour = juce::Colour(range() < 4 ? 0xFFEEEEEE : 0xFFDADADA);
        break;
    case VlmContStyle::ABButton:
    case VlmContStyle::PrePostButton:
        image0 = loadArtwork("Com_But_com_butUp");
        image1 = loadArtwork("Com_But_com_butDn");
        break;
    case VlmContStyle::Invisible:
        valueColour = juce::Colour(0xFFDDDDDD);
        valueJustification = 33;
        valueFontSize = 12.0f;
        break;
    case VlmContStyle::NewFaceBox:
        image0 = loadArtwork("VlmCont_newFace_m");
        image1 = loadArtwork("VlmCont_newFace_l");
        image2 = loadArtwork("VlmCont_newFace_r");
        valueColour = juce::Colour(0xFFFCFCFC);
        break;
    case VlmContStyle::ComButton:
        image0 = loadArtwork("VlmCont_comButUp");
        image1 = loadArtwork("VlmCont_comButDn");
        captionColour = juce::Colour(0xFF555555);
        valueColour = juce::Colour(0xFF6E6E6E);
        break;
    default:
        break;
    }
    if (maximum <= 14) dragStep = 15.0f;
    setBounds(x, y, w, h);
}

void VlmCont::updateGeometry()
{
    const int r = range();
    switch (style)
    {
    case VlmContStyle::Knob:
        if (r > 0)
        {
            const double f = (290.0 - (double)(r - (value - minimum)) * 290.0 / (double)r) / 4.6;
            knobFrame = (int)std::nearbyint(juce::jlimit(0.0, 63.0, f));
        }
        else
            knobFrame = 0;
        break;
    case VlmContStyle::Slider:
        if (pixelRatio != 0.0f) thumbPos = (int)((float)(maximum - value) / pixelRatio + 1.0f);
        break;
    case VlmContStyle::HSlider:
        if (pixelRatio != 0.0f) thumbPos = (int)((float)(value - minimum) / pixelRatio + 10.0f);
        break;
    default:
        break;
    }
}

void VlmCont::store(int v)
{
    value = v;
    updateGeometry();
    repaint();
}

void VlmCont::setValue(int v, bool, bool)
{
    v = clamp(v);
    if (v != value) store(v);
    queue(changedWord());
    UpdateSTATE();
}

void VlmCont::ValueChanged(int v)
{
    v = clamp(v);
    if (v != value) store(v);
}

void VlmCont::Send_Change(int v)
{
    v = clamp(v);
    if (v == value) return;
    store(v);
    queue(changedWord());
    UpdateSTATE();
}

int VlmCont::steppedValue() const
{
    if (value == minimum) return minimum + 1;
    if (value < maximum) return value + 1;
    return minimum;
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
    if (!valueMenu) return;
    auto menu = valueMenu(textId, minimum, maximum);
    auto popup = popupOf(menu);
    const juce::Component::SafePointer<VlmCont> alive(this);
    PopupList::show(std::move(popup), this,
                    [alive, menu = std::move(menu)](int chosenId)
                    {
                        const auto chosen = menu.valueOf(chosenId);
                        if (alive == nullptr || !chosen.has_value()) // closed with the editor, or dismissed
                            return;
                        alive->applyMenuChoice(*chosen);
                    });
}

void VlmCont::applyMenuChoice(int chosen)
{
    const int v = clamp(chosen);
    if (v != value) store(v);
    queue(changedWord());
}

void VlmCont::setPopObject()
{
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
    if (sendKind == 0 || !editParameter) return;
    const auto b = [](int v) { return (juce::uint8)v; };
    if (allElements)
    {
        for (int e = 0; e < 16; ++e)
            editParameter(cacheSelector, sendKind, channel, b(e), b(addrA), b(addrB), b(addrC), value);
        return;
    }
    editParameter(cacheSelector, sendKind, channel, element, b(addrA), b(addrB), b(addrC), value);
    if (paired)
    {
        const bool pairedAddress =
            addrA == 3 && ((addrB >= 3 && addrB <= 8) || (addrB >= 12 && addrB <= 16)) && addrC == 0;
        editParameter(cacheSelector, sendKind, channel, element, b(addrA), b(addrB),
                      b(pairedAddress ? 1 : addrC), value);
    }
}

void VlmCont::mouseDown(const juce::MouseEvent& e)
{
    if (pressBroadcastsOnly)
    {
        sendChangeMessage();
        return;
    }
    pressX = e.x;
    pressY = e.y;
    const float s = scale;
    const bool inCaptionLine = !noCaption && (float)e.y < 12.0f * s;
    switch (style)
    {
    case VlmContStyle::LabelBox:
        if (!inCaptionLine) pressed = true;
        break;
    case VlmContStyle::Led:
        if ((float)e.x < 25.0f * s)
        {
            pressed = true;
            repaint();
        }
        break;
    case VlmContStyle::Knob:
    case VlmContStyle::WheelOnly:
        dragging = true;
        pressValue = value;
        break;
    case VlmContStyle::Slider:
        if ((float)e.y < 13.0f * s || (float)e.y > 169.0f * s) break;
        dragging = true;
        pressValue = value;
        repaint();
        break;
    case VlmContStyle::GreyLabelBox:
        if ((float)e.y > 10.0f * s)
        {
            pressed = true;
            repaint();
        }
        break;
    case VlmContStyle::ClickStep:
    case VlmContStyle::ABButton:
    case VlmContStyle::PrePostButton:
    case VlmContStyle::ComButton:
        pressed = true;
        repaint();
        break;
    case VlmContStyle::HSlider:
        if ((!noCaption && (float)e.y < 10.0f * s) || (float)e.x < (float)trackStart * s) break;
        pressX = e.x - trackStart;
        dragging = true;
        pressValue = value;
        repaint();
        break;
    case VlmContStyle::ValueBox:
        if (inCaptionLine) break;
        if (range() > 3)
        {
            dragging = true;
            pressValue = value;
            repaint();
        }
        else
            Toggle();
        break;
    case VlmContStyle::ObjectBox:
        if (inCaptionLine) break;
        pressed = true;
        if ((float)e.y > 10.0f * s) repaint();
        break;
    case VlmContStyle::NewFaceBox:
        pressed = true;
        break;
    case VlmContStyle::CentredLed:
    {
        const float a = (boundsW - 20.0f) / 2.0f;
        if ((float)e.x > a * s && (float)e.x < (a + 20.0f) * s)
        {
            pressed = true;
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
    if (!dragging || pressBroadcastsOnly) return;
    const float s = scale;
    switch (style)
    {
    case VlmContStyle::Knob:
    case VlmContStyle::ValueBox:
    {
        const int dy = (int)((float)(e.y - pressY) / dragStep);
        const int dx = (int)((float)-(e.x - pressX) / dragStep);
        Send_Change(pressValue - dy - dx);
        break;
    }
    case VlmContStyle::Slider:
        Send_Change(maximum - (int)((float)((int)((float)e.y - 20.0f * s) - thumbSize / 2) * pixelRatio));
        break;
    case VlmContStyle::HSlider:
        Send_Change((int)((float)(e.x - trackStart - thumbSize / 2) * pixelRatio + (float)minimum));
        break;
    default:
        break;
    }
}

void VlmCont::mouseUp(const juce::MouseEvent& e)
{
    if (pressBroadcastsOnly) return;
    const juce::Component::SafePointer<VlmCont> alive(this);
    const bool inCaptionLine = !noCaption && (float)e.y < 14.0f * scale;
    if (pressed)
    {
        switch (style)
        {
        case VlmContStyle::LabelBox:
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
    dragging = false;
    pressed = false;
}

void VlmCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0)
        Send_Change(value + 1);
    else if (wheel.deltaY < 0)
        Send_Change(value - 1);
}

void VlmCont::drawValueText(juce::Graphics& g, int y)
{
    const auto text = valueText ? valueText(textId, value) : juce::String();
    if (text.isEmpty()) return;
    g.setColour(valueColour);
    g.setFont(juce::Font("Arial", valueFontSize * scale,
                         valueFontStyle == 1 ? juce::Font::bold : juce::Font::plain));
    g.drawText(text, 0, y, (int)(boundsW * scale), (int)(14.0f * scale),
               juce::Justification(valueJustification), false);
}

void VlmCont::drawCaption(juce::Graphics& g, int x, int y)
{
    if (noCaption || caption.isEmpty()) return;
    g.setColour(captionColour);
    g.setFont(juce::Font("Arial", captionFontSize * scale, juce::Font::plain));
    g.drawText(caption, x, y, (int)(boundsW * scale), (int)(14.0f * scale),
               juce::Justification(captionJustification), false);
}

void VlmCont::paint(juce::Graphics& g)
{
    const float s = scale;
    const auto S = [s](float v) { return (int)(v * s); };
    const int w = (int)boundsW, h = (int)boundsH;
    const int top = noCaption ? 0 : S(16.0f);
    g.setColour(juce::Colours::black);
    switch (style)
    {
    case VlmContStyle::LabelBox:
    case VlmContStyle::GreyLabelBox:
        drawArtwork(g, image0, 0, top, S(200), S(22), 0, 0, 200, 22);
        drawArtwork(g, image1, S((float)(w - 14)), top, S(14), S(22), 0, 0, image1.getWidth(),
                    image1.getHeight());
        drawArtwork(g, image2, 0, top, S((float)w), S(18), 0, 0, 100, 22);
        drawValueText(g, top + S(4));
        drawCaption(g, 0, 0);
        break;
    case VlmContStyle::Led:
    case VlmContStyle::CentredLed:
    {
        const bool lit = value != 0;
        g.setColour(juce::Colour(lit ? 0xE6000000 : 0x66000000));
        const auto& led = lit ? image1 : image0;
        if (style == VlmContStyle::Led)
        {
            drawArtwork(g, led, 0, S((float)(h - 16) / 2.0f), S(24), S(16), 0, 0, led.getWidth(),
                        led.getHeight());
            g.setOpacity(1.0f);
            drawCaption(g, S(30), S((float)(h - 14) / 2.0f));
        }
        else
        {
            drawArtwork(g, led, S((float)(w - 24) / 2.0f), noCaption ? S((float)(h - 4)) : S(16), S(24),
                        S(16), 0, 0, led.getWidth(), led.getHeight());
            g.setOpacity(1.0f);
            drawCaption(g, 0, 0);
        }
        break;
    }
    case VlmContStyle::Knob:
    {
        const int left = (w - 54) / 2;
        drawArtwork(g, image1, S((float)(left + 6)), S(20), S(47), S(47), 0, 0, 47, 47);
        drawArtwork(g, image0, S((float)left), (int)(30.0f - 20.0f * s), S(54), S(54), knobFrame * 108, 0,
                    108, 108);
        drawValueText(g, S(65));
        drawCaption(g, 0, 0);
        break;
    }
    case VlmContStyle::Slider:
    {
        const int x0 = (w - 36) / 2;
        const juce::Rectangle<float> track((float)(x0 + 16), 20.0f, 4.0f, 140.0f);
        g.setColour(juce::Colours::black);
        g.fillRoundedRectangle(track, 3.0f);
        g.setColour(juce::Colour(0xFF434242));
        g.drawRoundedRectangle(track, 3.0f, s);
        g.setColour(juce::Colour(0xFF999999));
        for (int t : {24, 90, 156})
            g.fillRect((float)(x0 + 36), (float)t, 10.0f, 2.0f);
        for (int t : {40, 56, 72, 106, 122, 138})
            g.fillRect((float)(x0 + 36), (float)t, 6.5f, 1.0f);
        g.setColour(juce::Colour(0x33000000));
        g.fillRoundedRectangle((float)(x0 + 1 + (dragging ? 1 : 0)), (float)(2 + thumbPos + 18), 34.0f, 15.0f,
                               5.0f);
        g.setColour(juce::Colours::black);
        drawArtwork(g, image0, x0, thumbPos + 18, (int)(86.0f / 2.6f), (int)(44.0f / 2.6f), 200, 0, 86, 44);
        drawValueText(g, S(170));
        drawCaption(g, 0, 0);
        break;
    }
    case VlmContStyle::HSlider:
    {
        drawArtwork(g, image0, trackStart + thumbPos, 16 + (dragging ? 1 : 0), 28, 13, 0, 0, 41, 19);
        const auto text = valueText ? valueText(textId, value) : juce::String();
        g.setColour(valueColour);
        g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
        g.drawText(text, 0, 18, trackStart, 14, juce::Justification(valueJustification), false);
        drawCaption(g, 0, 0);
        break;
    }
    case VlmContStyle::ValueBox:
        drawLabelBox(g, image0, image1, image2, top, w, s);
        drawValueText(g, top + S(1));
        drawCaption(g, 0, 0);
        break;
    case VlmContStyle::ABButton:
    case VlmContStyle::PrePostButton:
    {
        drawArtwork(g, pressed ? image1 : image0, 0, 0, S(34), S(11), 0, 0, 34, 11);
        const auto label =
            style == VlmContStyle::ABButton ? (value != 0 ? "B" : "A") : (value != 0 ? "POST" : "PRE");
        g.setColour(juce::Colour(pressed ? 0xFFC5C5C5 : 0xFFEBEBEB));
        g.setFont(juce::Font("Arial", 10.0f * s, juce::Font::plain));
        const int off = pressed ? 1 : 0;
        g.drawText(label, off, off, S(34), S(11),
                   style == VlmContStyle::PrePostButton ? juce::Justification(valueJustification)
                                                        : juce::Justification::centred,
                   false);
        break;
    }
    case VlmContStyle::ObjectBox:
        drawArtwork(g, image0, 0, top, S(180), S(24), 0, 0, 180, 24);
        drawValueText(g, top + S(5));
        drawCaption(g, 0, 0);
        break;
    case VlmContStyle::NewFaceBox:
        drawArtwork(g, image0, 0, top, S((float)w), S(24), 0, 0, image0.getWidth(), image0.getHeight());
        drawArtwork(g, image1, 0, top, S(10), S(24), 0, 0, 10, 24);
        drawArtwork(g, image2, S((float)(w - 10)), top, S(10), S(24), 0, 0, 10, 24);
        drawValueText(g, top + S(4));
        drawCaption(g, 0, 0);
        break;
    default:
        break; // WheelOnly, ClickStep, Invisible, ComButton and unknown styles draw nothing
    }
}
