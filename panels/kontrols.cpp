/*
 * Shows one channel's controls at a time. There are kColumns columns of slider, knob and switch,
 * each bound to a parameter-table row built from the engine's KontrolCcRows and the current
 * channel, plus one selector button and one miniature per channel. A control's edit arrives as an
 * event word in Action, is echoed on the panel through Kontrol_Change, then goes to the processor.
 * Table changes also enter through Kontrol_Change and update the bound control and that channel's
 * miniature. Picking a button or a miniature runs ChangeChannel, which rebinds every control and
 * reloads its value.
 */
#include "panels/kontrols.h"
#include "core/PluginProcessor.h"
#include "panels/ChannelCntrClass.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"
#include "widgets/QelLabel.h"
#include "widgets/VelmRes.h"

namespace
{
constexpr int kControllerRange = 127;
// Rows per channel in the parameter table: a channel's copy of a control sits this many rows after
// the previous channel's.
constexpr int kRowsPerChannel = 128;

// Where a family's controls stand in the content, column k at x + step * k.
struct FamilyLayout
{
    int style, x, step, y, w, h;
};
constexpr int kSliderStyle = QelContStyle::Slider, kKnobStyle = QelContStyle::Knob,
              kSwitchStyle = QelContStyle::ImageToggle;
constexpr int kColumnStep = 66;
// Indexed by the same family number as the families array in the constructor, so entry f here
// places families[f].
constexpr FamilyLayout kFamilies[3] = {
    {kSliderStyle, 70, kColumnStep, 104, 40, 162},
    {kKnobStyle, 56, kColumnStep, 30, 62, 56},
    {kSwitchStyle, 68, kColumnStep, 282, 40, 30},
};

// Slider thumbs by column: 0 black, 1 white, 2 brown.
constexpr int kThumbColours[kontrols::kColumns] = {2, 2, 1, 1, 0, 1, 0, 0, 1};

// The channel buttons: a 4 x 4 grid from (694, 60) in the content.
constexpr int kButtonStyle = QelButStyle::WideImage, kButtonFaceHeight = 20, kButtonsPerRow = 4;
constexpr int kButtonGridX = 694, kButtonGridY = 60, kButtonStepX = 60, kButtonStepY = 50,
              kChannelButtonW = 50, kChannelButtonH = 36;
constexpr float kButtonFontSize = 12.0f;

// The miniatures: four columns and four rows under the controls.
constexpr int kMiniaturesPerRow = 4, kMiniatureX = -8, kMiniatureY = 368, kMiniatureStepX = 244,
              kMiniatureStepY = 82;

// The caption line, in the channel-grid column below the buttons.
constexpr int kCaptionX = 728, kCaptionY = 250, kCaptionW = 160, kCaptionH = 24;

// The frame of the controls section and the channel grid's ground.
constexpr int kFrameX = 53, kFrameY = 14, kFrameBottom = 280, kSeparatorH = 86;
constexpr int kGridX = 680, kGridY = 14, kGridW = 256, kGridH = 266;

const juce::Colour kPanelFill{0xFF191919}, kKnobLabel{0xFFDDDDDD}, kSliderLabel{0xFFFFFFFF},
    kSwitchLabel{0xFFDDDDDD}, kFunctionLabel{0xFFC3835B}, kCaptionColour{0xFFBBBBBB};

struct ColumnLabels
{
    // One column's label texts, drawn in rows under the knob, slider, switch and function areas.
    const char *knob, *slider, *switchName, *function;
};
constexpr ColumnLabels kLabels[kontrols::kColumns] = {
    {"BASS", "16'", "EQ", "BRAKE"},           {"MID GAIN", "5 1/3'", "PRESENCE", "ON/OFF"},
    {"MID FREQ", "8'", "IMPACT", "CHOR/VIB"}, {"TREBLE", "4'", "FREEZE", "DEPTH"},
    {"MOTION", "2 2/3'", "MOTION", "ON/OFF"}, {"FX 1", "2'", "FX 1", "LOUD/SOFT"},
    {"FX 2", "1 3/5'", "FX 2", "DECAY F/S"},  {"DELAY", "1 1/3'", "DELAY", "PITCH H/L"},
    {"REVERB", "1'", "REVERB", "KEY CLICK"},
};

juce::Font arial(float size, int style = juce::Font::plain)
{
    return juce::Font("Arial", size, style);
}

void centredText(juce::Graphics& g, const juce::String& s, juce::Colour c, const juce::Font& f, int x, int y,
                 int w, int h, bool ellipsis = false)
{
    g.setColour(c);
    g.setFont(f);
    g.drawText(s, x, y, w, h, juce::Justification::centred, ellipsis);
}
} // namespace

kontrols::kontrols(TrelonAudioProcessor* p) : processor(p)
{
    setOpaque(false);
    // The order must match kFamilies, since both are read with the same f.
    juce::OwnedArray<QelCont>* families[3] = {&sliders, &knobs, &switches};
    for (int k = 0; k < kColumns; ++k)
        for (int f : {sliderFamily, switchFamily, knobFamily})
        {
            const auto& l = kFamilies[f];
            auto* c = families[f]->add(new QelCont(processor));
            // Controls start hidden and are shown only after bindControls has given them rows and
            // the panel listens to them.
            addChildComponent(*c);
            c->InitializeMe(k, {}, l.x + l.step * k, l.y, l.w, l.h, 0, kControllerRange, l.style);
            // Switch faces show the column number counted from 1.
            if (f == switchFamily) c->setFaceText(juce::String(k + 1));
        }

    // Each slider keeps the back drop under it, so moving one repaints only the slider.
    backDrop = BackDrop();
    // Every slider gets the same pre-rendered image.
    for (auto* s : sliders)
        s->SetBackground(backDrop);

    caption = std::make_unique<QelLabel>();
    caption->setFontName("Arial");
    caption->setFontSize(12.0f);
    caption->setTextColour(kCaptionColour);
    caption->setJustification(juce::Justification::centred);
    addAndMakeVisible(*caption);

    // Binding comes before setVisible, so no control is shown without a row.
    bindControls();
    for (int e = 0; e < kEntries; ++e)
    {
        auto& c = control(e);
        if (e < kColumns) c.setThumbFrame(kThumbColours[e]);
        c.setHoverReport(true);
        c.addListener(this);
        c.setVisible(true);
    }

    for (int k = 0; k < kChannels; ++k)
    {
        auto* b = channelButtons.add(
            new QelBut(juce::String(k + 1), 0, kButtonStyle, false, kButtonFontSize, kButtonFaceHeight));
        b->setTextColour(juce::Colours::white);
        b->setHome((k % kButtonsPerRow) * kButtonStepX, (k / kButtonsPerRow) * kButtonStepY);
        // Only the current channel's button starts lit.
        b->setOn(k == currentChannel);
        addAndMakeVisible(*b);
        b->addListener(this);
    }

    for (int k = 0; k < kChannels; ++k)
    {
        auto* m = miniatures.add(new ChannelCntrClass(k));
        addAndMakeVisible(*m);
        m->addChangeListener(this);
    }
}

kontrols::~kontrols()
{
    // Listener registrations are removed before the miniatures are deleted.
    for (auto* m : miniatures)
        m->removeChangeListener(this);
    miniatures.clear();
    channelButtons.clear();
    sliders.clear();
    knobs.clear();
    switches.clear();
    caption.reset();
}

QelCont& kontrols::control(int entry) const
{
    // Entries run by family: 0 to kColumns - 1 are sliders, then knobs, then switches; the column
    // is entry modulo kColumns.
    const auto& family = entry < kColumns ? sliders : entry < 2 * kColumns ? knobs : switches;
    return *family.getUnchecked(entry % kColumns);
}

int kontrols::boundRow(int entry) const
{
    // Example: an entry whose CC row is 7 binds row 7 + 128 * 2 = 263 on channel 2.
    return processor->engine().KontrolCcRows()[(size_t)entry] + kRowsPerChannel * currentChannel;
}

// Maps an entry to its cell in a ChannelCntrClass miniature; entry / kColumns picks the block of
// cells.
int kontrols::cellOfEntry(int entry) noexcept
{
    const int column = entry % kColumns;
    switch (entry / kColumns)
    {
    case sliderFamily:
        return ChannelCntrClass::kFirstSliderCell + column;
    case knobFamily:
        return ChannelCntrClass::kFirstKnobCell + column;
    default:
        return ChannelCntrClass::kFirstSwitchCell + column;
    }
}

void kontrols::bindControls()
{
    const auto& table = processor->engine().autoParams();
    for (int e = 0; e < kEntries; ++e)
    {
        auto& c = control(e);
        c.setId(boundRow(e));
        // The group is read from the table for the newly bound row.
        c.setGroup(table.getGroup(c.id()));
        c.setChannel(currentChannel);
    }
}

void kontrols::SetPosition(int x, int y, int w, int h)
{
    // Centres the fixed-width content; a panel 100 pixels wider than kContentWidth gives offX 50.
    offX = (w - kContentWidth) / 2;
    offY = kContentTop;
    for (int e = 0; e < kEntries; ++e)
    {
        const auto& l = kFamilies[e / kColumns];
        // Example: slider column 3 lands at offX + 70 + 198 = offX + 268, offY + 104.
        control(e).setBounds(offX + l.x + l.step * (e % kColumns), offY + l.y, l.w, l.h);
    }
    // Button 5 has home (60, 50), so its bounds start at offX + 754, offY + 110.
    for (auto* b : channelButtons)
        b->SetButtonBounds(offX + kButtonGridX + b->homeX(), offY + kButtonGridY + b->homeY(),
                           kChannelButtonW, kChannelButtonH);
    setBounds(x, y, w, h);
    for (int k = 0; k < miniatures.size(); ++k)
    {
        auto* m = miniatures.getUnchecked(k);
        // Miniatures draw at half the panel's scale; miniature 5 sits at offX + 236, offY + 450.
        m->scale = 0.5f * scale;
        m->setBounds(offX + kMiniatureX + kMiniatureStepX * (k % kMiniaturesPerRow),
                     offY + kMiniatureY + kMiniatureStepY * (k / kMiniaturesPerRow), ChannelCntrClass::kWidth,
                     ChannelCntrClass::kHeight);
    }
    caption->setBounds(offX + kCaptionX, offY + kCaptionY, kCaptionW, kCaptionH);
}

void kontrols::ChangeChannel(int channel)
{
    // Out-of-range channels are ignored before any button changes.
    if (!juce::isPositiveAndBelow(channel, kChannels)) return;
    if (auto* old = channelButtons[currentChannel]; old != nullptr && old->on())
    {
        old->setOn(false);
        old->repaint();
    }
    currentChannel = channel;
    if (auto* now = channelButtons[currentChannel]; now != nullptr && !now->on())
    {
        now->setOn(true);
        now->repaint();
    }
    // Rebinding must come first, because the reload below reads values by the controls' new rows.
    bindControls();

    const auto& table = processor->engine().autoParams();
    const auto show = [&](int entry)
    {
        auto& c = control(entry);
        // Table values are clamped to 0..127 and shown with their plain number as text.
        const int value = juce::jlimit(0, kControllerRange, table.getValue(c.id()));
        c.ValueHasChanged(value, juce::String(value));
    };
    for (int k = 0; k < kColumns; ++k)
        show(sliderFamily * kColumns + k);
    for (int k = 0; k < kColumns; ++k)
    {
        show(knobFamily * kColumns + k);
        show(switchFamily * kColumns + k);
    }
}

void kontrols::Kontrol_Change(int row, int value)
{
    auto& engine = processor->engine();
    const auto& table = engine.autoParams();
    // The row's own channel picks the path; rows with an out-of-range channel are dropped.
    const int c = table.getChannel(row);
    if (!juce::isPositiveAndBelow(c, kChannels)) return;
    auto& miniature = *miniatures.getUnchecked(c);

    // A row from another channel updates only that channel's miniature, through the first entry
    // whose row matches.
    if (c != currentChannel)
    {
        for (int e = 0; e < kEntries; ++e)
            if (engine.KontrolCcRows()[(size_t)e] + kRowsPerChannel * c == row)
                return miniature.ChanCnt_Change(cellOfEntry(e), value);
        return;
    }

    // The value text is formatted by the engine for the row's display id.
    const auto text = engine.parameterValueText(table.getDisplayId(row), value);
    const auto showOn = [&](Family family)
    {
        for (int k = 0; k < kColumns; ++k)
        {
            const int e = family * kColumns + k;
            auto& bound = control(e);
            // Every bound control with this row is updated, not just the first.
            if (bound.id() != row) continue;
            bound.ValueHasChanged(value, text);
            miniature.ChanCnt_Change(cellOfEntry(e), value);
        }
    };
    showOn(sliderFamily);
    showOn(switchFamily);
    showOn(knobFamily);
}

// Replays every row of every channel through Kontrol_Change, refreshing all miniatures and the
// current channel's controls.
void kontrols::Get_GUI()
{
    auto& engine = processor->engine();
    for (int c = 0; c < kChannels; ++c)
        for (int e = 0; e < kEntries; ++e)
        {
            const int row = engine.KontrolCcRows()[(size_t)e] + kRowsPerChannel * c;
            Kontrol_Change(row, engine.autoParams().getValue(row));
        }
}

void kontrols::Wheel_Pb_Change(int channel, int position)
{
    // OwnedArray's operator[] gives nullptr for an out-of-range index, so wheel moves for such a
    // channel are dropped.
    if (auto* m = miniatures[channel]) m->ChanCnt_Change(ChannelCntrClass::kPitchCell, position);
}

void kontrols::Wheel_Md_Change(int channel, int position)
{
    if (auto* m = miniatures[channel]) m->ChanCnt_Change(ChannelCntrClass::kModCell, position);
}

void kontrols::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A click on a miniature selects its channel.
    for (int k = 0; k < miniatures.size(); ++k)
        if (source == miniatures.getUnchecked(k)) return ChangeChannel(k);
}

void kontrols::Value_Changed(QelCont*, unsigned long long word)
{
    // The 64-bit word is passed on as an EventWord.
    Action(word);
}

void kontrols::Action_Button(QelBut* button, int)
{
    const int k = channelButtons.indexOf(button);
    if (k >= 0) ChangeChannel(k);
}

void kontrols::Action(EventWord word)
{
    // The word packs the row, value, channel and command, read back with the event helpers.
    const int row = eventId(word), value = eventValue(word);
    switch (eventCommand(word))
    {
    case EventCommand::ValueChange:
    case EventCommand::Toggle:
        // Shown before it goes out, so the panel never lags its own control.
        if (eventChannel(word) == currentChannel) Kontrol_Change(row, value);
        processor->PARAM_CHANGE(row, value);
        break;
    // Hovering a control shows its row's description in the caption; leaving clears it.
    case EventCommand::PointerEntered:
        caption->Caption(processor->engine().GetCapDescription(row));
        break;
    case EventCommand::PointerLeft:
        caption->Caption({});
        break;
    default:
        break;
    }
}

void kontrols::paint(juce::Graphics& g)
{
    g.fillAll(kPanelFill);
    // The back drop is drawn at the content origin, then the button strips over it.
    g.drawImageAt(backDrop, offX, offY);
    paintButtonStrips(g);
}

// Renders Back_Drop once into a transparent, content-sized image at origin 0, 0.
juce::Image kontrols::BackDrop()
{
    juce::Image image(juce::Image::ARGB, kContentWidth, kContentHeight, true);
    juce::Graphics g(image);
    Back_Drop(g, 0, 0);
    return image;
}

void kontrols::Back_Drop(juce::Graphics& g, int ox, int oy)
{
    auto& look = artwork->feelAndLook;
    const auto& slider = look.images()[FeelAndLook::colorSlider];
    const auto& orange = look.images()[FeelAndLook::colorOrange];
    // Pieces come from the texture's top-left corner, from an area twice their size.
    const auto piece = [&](const juce::Image& texture, int x, int y, int w, int h, int sourceH = -1)
    {
        g.setColour(juce::Colours::black);
        // Each source area starts at the texture's origin and is 2w by 2h, or 2w by sourceH; a 100
        // by 16 bar piece reads 200 by 36.
        drawArtwork(g, texture, ox + x, oy + y, w, h, 0, 0, 2 * w, sourceH > 0 ? sourceH : 2 * h);
    };

    look.drawColorPanel_R57(g, ox, oy, kContentWidth, kContentHeight, 0);

    constexpr int topBarH = 16, topBarSourceH = 36, edgeW = 3, rightEdge = 594;
    // Five 100-wide pieces and one 96-wide piece cover x 53 to 649.
    for (int i = 0; i < 5; ++i)
        piece(slider, kFrameX + 100 * i, kFrameY, 100, topBarH, topBarSourceH);
    piece(slider, kFrameX + 500, kFrameY, 96, topBarH, topBarSourceH);
    // Edge pieces at dy 0, 100 and 166 cover y 14 to 280 on both sides, at x 53 and 647.
    for (int edgeX : {kFrameX, kFrameX + rightEdge})
        for (int dy : {0, 100, kFrameBottom - kFrameY - 100})
            piece(slider, edgeX, kFrameY + dy, edgeW, 100);
    // Separators at x 53 + 66 i for i from 1 to 8, each 86 tall, between the nine columns.
    for (int i = 1; i <= 8; ++i)
        piece(slider, kFrameX + kColumnStep * i, kFrameY, edgeW, kSeparatorH);

    const auto& knobsAt = kFamilies[knobFamily];
    const auto& slidersAt = kFamilies[sliderFamily];
    const int pieceW = knobsAt.w + 1;
    // Each knob column gets slider texture at y 100 and 180, 63 wide, and a 14-tall orange band at
    // y 266 below the sliders.
    for (int k = 0; k < kColumns; ++k)
    {
        const int x = knobsAt.x + kColumnStep * k;
        piece(slider, x, slidersAt.y - 4, pieceW, 100);
        piece(slider, x, slidersAt.y + 76, pieceW, 100);
        piece(orange, x, slidersAt.y + slidersAt.h, pieceW, 14);
    }

    const auto bold = arial(12.0f, juce::Font::bold);
    centredText(g, "CONTROL", juce::Colours::white, bold, ox + 42, oy + 12, 620, 22, true);

    const auto label = arial(11.0f * scale), small = arial(10.0f * scale);
    // Label rows: knob at y 86, slider at 268, switch at 314, function at 327.
    for (int k = 0; k < kColumns; ++k)
    {
        const int x = ox + knobsAt.x + kColumnStep * k;
        centredText(g, kLabels[k].knob, kKnobLabel, label, x, oy + 86, kColumnStep, 12);
        centredText(g, kLabels[k].slider, kSliderLabel, label, x, oy + 268, kColumnStep, 12);
        centredText(g, kLabels[k].switchName, kSwitchLabel, label, x, oy + 314, kColumnStep, 12);
        centredText(g, kLabels[k].function, kFunctionLabel, small, x, oy + 327, kColumnStep, 12);
    }

    g.setColour(kFunctionLabel);
    g.drawRect(ox + 123, oy + 347, 186, 1, 1);
    g.drawRect(ox + 339, oy + 347, 230, 1, 1);
    piece(orange, 103, 339, 50, 11);
    centredText(g, "CHOR/VIB", juce::Colours::white, small, ox + 103, oy + 339, 50, 12);
    piece(orange, 319, 339, 36, 11);
    centredText(g, "PERC", juce::Colours::white, small, ox + 319, oy + 339, 36, 12);

    // The channel grid's ground, at (680, 14) and 256 by 266.
    look.drawColorSlider_R57(g, ox + kGridX, oy + kGridY, kGridW, kGridH, 0);
    centredText(g, "CHANNEL", juce::Colours::white, bold, ox + kGridX, oy + 12, kGridW, 22, true);
}

void kontrols::paintButtonStrips(juce::Graphics& g)
{
    // The buttons' bounds already hold the content origin.
    const auto& panel = artwork->feelAndLook.images()[FeelAndLook::colorPanel];
    g.setColour(juce::Colours::black);
    // Each strip runs from 10 pixels above a button to 4 pixels into it, read from a 2w by 28
    // source.
    for (auto* b : channelButtons)
        drawArtwork(g, panel, b->x(), b->y() - 10, b->width(), 14, 0, 0, 2 * b->width(), 28);
}
