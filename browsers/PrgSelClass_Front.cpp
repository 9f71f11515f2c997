// The two front panels of the program panel and the backdrop painted behind them.
#include "browsers/PrgSelClass.h"
#include "core/PluginProcessor.h"
#include "automation/VpControllerLists.h"
#include "widgets/QelCont.h"
#include "widgets/VelmRes.h"

namespace
{
// A fixed mixer control: its caption, the mixer row slot it binds to, its rectangle and its style.
struct MixerControl
{
    const char* caption;
    int slot; // the channel's mixer row slot
    int x, y, w, h;
    int style;
};

constexpr int kSlider = QelContStyle::Slider, kKnob = QelContStyle::Knob, kLabelBox = QelContStyle::LabelBox,
              kDrawbar = QelContStyle::Drawbar, kToggle = QelContStyle::ImageToggle;

// Both mixer tables have seven entries and fill control indices 0 to 6 in table order; only the
// placing and order differ.
constexpr MixerControl kOrganMixer[PrgSelClass::kNumMixerControls] = {
    {"Level", AutoParamTable::kSlotLevel, 10, 200, 50, 180, kSlider},
    {"Pan", AutoParamTable::kSlotPan, 5, 400, 60, 80, kKnob},
    {"Insert", AutoParamTable::kSlotInsertChain, 90, 200, 140, 36, kLabelBox},
    {"Aux 1 FX", AutoParamTable::kSlotAux1Chain, 90, 260, 140, 36, kLabelBox},
    {"Aux 2 FX", AutoParamTable::kSlotAux2Chain, 90, 320, 140, 36, kLabelBox},
    {"Aux 1 Send", AutoParamTable::kSlotAux1Level, 90, 400, 60, 80, kKnob},
    {"Aux 2 Send", AutoParamTable::kSlotAux2Level, 170, 400, 60, 80, kKnob}};

constexpr MixerControl kSynthMixer[PrgSelClass::kNumMixerControls] = {
    {"Level", AutoParamTable::kSlotLevel, 320, 10, 50, 186, kSlider},
    {"Pan", AutoParamTable::kSlotPan, 390, 115, 60, 80, kKnob},
    {"Insert", AutoParamTable::kSlotInsertChain, 480, 10, 140, 36, kLabelBox},
    {"Aux 1 FX", AutoParamTable::kSlotAux1Chain, 480, 65, 140, 36, kLabelBox},
    {"Aux 1 Send", AutoParamTable::kSlotAux1Level, 520, 115, 60, 80, kKnob},
    {"Aux 2 FX", AutoParamTable::kSlotAux2Chain, 650, 65, 140, 36, kLabelBox},
    {"Aux 2 Send", AutoParamTable::kSlotAux2Level, 690, 115, 60, 80, kKnob}};

// Indexed by drawbar. Each name is loaded as image 0 of drawbar control 7 + i.
constexpr const char* kDrawbarImages[PrgSelClass::kNumDrawbars] = {
    "QelResor_drawbar_brown", "QelResor_drawbar_brown", "QelResor_drawbar_white",
    "QelResor_drawbar_white", "QelResor_drawbar_black", "QelResor_drawbar_white",
    "QelResor_drawbar_black", "QelResor_drawbar_black", "QelResor_drawbar_white"};
// Printed under the drawbars by paintOrganBackdrop, one footage per drawbar in the same order.
constexpr const char* kDrawbarFootages[PrgSelClass::kNumDrawbars] = {
    "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'"};

struct OrganSwitch
{
    const char* caption;
    int controller;
};
// One switch for each drawbar position. Switch i is placed above drawbar i, and its controller is
// skipped when virtual parameters are added in organ mode.
constexpr OrganSwitch kOrganSwitches[PrgSelClass::kNumDrawbars] = {
    {"Brake", 80},     {"On/Off", 81},    {"Chor/Vib", 82},  {"Depth", 83},    {"On/Off", 85},
    {"Loud/Soft", 86}, {"Decay F/S", 87}, {"Pitch H/L", 89}, {"Key Click", 90}};

constexpr const char* kOrganPicture = "PrgSelClass_hm5_panel_w_shadow";
constexpr const char* kSynthPicture = "PrgSelClass_piano_panel_w_shadow";
// Slot 25 follows the 7 mixer controls, 9 drawbars and 9 switches of the organ layout.
constexpr int kFirstOrganVpSlot = 25, kOrganRightOfLcdSlots = 6;
constexpr juce::uint32 kCaptionColour = 0xFF2CADD3;
} // namespace

// True for controllers 12, 13 and 22 to 28 and for every organ switch controller. For example, 24
// and 85 give true, while 84 gives false.
bool PrgSelClass::HM5ControlExist(int controller)
{
    if (controller == 12 || controller == 13 || (controller >= 22 && controller <= 28)) return true;
    for (const auto& s : kOrganSwitches)
        if (s.controller == controller) return true;
    return false;
}

// The slot is stored as well as handed to the control, because later slot reads in the layouts and
// the organ backdrop use these arrays.
void PrgSelClass::bindControl(int i, const juce::String& caption, juce::Rectangle<int> slot, int minimum,
                              int maximum, int style, int row)
{
    slotX_.set(i, slot.getX());
    slotY_.set(i, slot.getY());
    slotW_.set(i, slot.getWidth());
    slotH_.set(i, slot.getHeight());
    auto* c = controls_[i];
    c->InitializeMe(i, caption, slot.getX(), slot.getY(), slot.getWidth(), slot.getHeight(), minimum, maximum,
                    style);
    c->setId(row);
    c->setGroup(engine().autoParams().getGroup(row));
    c->setChannel(channel_);
    c->setVisible(true);
}

void PrgSelClass::Arrange_HM5()
{
    const auto& t = engine().autoParams();
    const int ch = channel_;
    // The picture is loaded before SetBackdrop runs further down, because the backdrop paints from
    // it.
    panelPicture_ = loadArtwork(kOrganPicture);
    for (auto* c : controls_)
        c->setVisible(false);
    controlCount_ = 0;

    for (const auto& m : kOrganMixer)
    {
        const int row = AutoParamTable::mixerRow(ch, m.slot);
        bindControl(controlCount_, m.caption, {m.x, m.y, m.w, m.h}, t.getMin(row), t.getMax(row), m.style,
                    row);
        ++controlCount_;
    }

    const auto& kontrolRows = engine().KontrolCcRows();
    for (int i = 0; i < kNumDrawbars; ++i)
    {
        const int index = kNumMixerControls + i;
        // Drawbar i sits at x = 360 + 66 * i, so drawbar 0 is at 360 and drawbar 8 at 888. Its row
        // adds 128 per channel to the controller row listed for the drawbar.
        bindControl(index, {}, {360 + 66 * i, 212, 35, 178}, 0, 127, kDrawbar,
                    kontrolRows[(size_t)i] + 128 * ch);
        ++controlCount_;
    }
    for (int i = 0; i < kNumDrawbars; ++i)
        controls_[kNumMixerControls + i]->setImage(0, loadArtwork(kDrawbarImages[i]));
    // Here drawbarEnd_ is 16: the switches take indices 16 to 24.
    drawbarEnd_ = kNumMixerControls + kNumDrawbars;

    for (int i = 0; i < kNumDrawbars; ++i)
    {
        const int index = drawbarEnd_ + i;
        // The switch x comes from the drawbar slot just written, so this loop must follow the
        // drawbar loop. For drawbar 0 it gives 360 - 10 = 350.
        bindControl(index, kOrganSwitches[i].caption, {slotX_[kNumMixerControls + i] - 10, 130, 52, 34}, 0,
                    127, kToggle, AutoParamTable::controllerRow(ch, kOrganSwitches[i].controller));
        ++controlCount_;
    }

    // The free slots: six to the right of the LCD, then rows of seven below the drawbars.
    for (int j = 0; j < kOrganRightOfLcdSlots; ++j)
    {
        const int s = kFirstOrganVpSlot + j;
        slotX_.set(s, 372 + 92 * j);
        slotY_.set(s, 36);
        slotW_.set(s, 74);
        slotH_.set(s, 80);
    }
    // x runs 312, 404 and so on up to 864, and the row ends once x reaches 833. That gives seven
    // slots per row, so slots 31 to 49 fill rows of 7, 7 and 5, stepping down 86 each time.
    int x = 312, y = 416;
    for (int s = kFirstOrganVpSlot + kOrganRightOfLcdSlots; s < kNumControls; ++s)
    {
        slotX_.set(s, x);
        slotY_.set(s, y);
        slotW_.set(s, 74);
        slotH_.set(s, 80);
        const bool rowEnds = x >= 833;
        x += 92;
        if (rowEnds)
        {
            x = 312;
            y += 86;
        }
    }

    // The backdrop is built only after binding, because paintOrganBackdrop reads the drawbar and
    // switch slots. It must also come before SetBackground hands the image to the controls.
    SetBackdrop();
    for (int i = 0; i < controlCount_; ++i)
        controls_[i]->SetBackground(backdrop_);

    // Virtual parameter controls start at index 25, the first free slot.
    addVirtualParameterControls(true);
}

void PrgSelClass::Arrange_PRAX()
{
    const auto& t = engine().autoParams();
    const int ch = channel_;
    panelPicture_ = loadArtwork(kSynthPicture);
    // The synthesis backdrop reads no slots, so it can be built before any binding.
    SetBackdrop();
    for (auto* c : controls_)
        c->setVisible(false);
    controlCount_ = 0;

    for (const auto& m : kSynthMixer)
    {
        const int row = AutoParamTable::mixerRow(ch, m.slot);
        bindControl(controlCount_, m.caption, {m.x, m.y, m.w, m.h}, t.getMin(row), t.getMax(row), m.style,
                    row);
        controls_[controlCount_]->SetBackground(backdrop_);
        ++controlCount_;
    }

    // The grid of free slots wraps at the panel's width at the time of the layout.
    const int limit = ((getWidth() - 20) / 90) * 88 + 9;
    int x = 10, y = 230;
    for (int s = kNumMixerControls; s < kNumControls; ++s)
    {
        slotX_.set(s, x);
        slotY_.set(s, y);
        slotW_.set(s, 88);
        slotH_.set(s, 80);
        x += 88;
        if (x > limit)
        {
            x = 10;
            y += 90;
        }
    }

    addVirtualParameterControls(false);
}

// Walks every list in order and stops when all 50 controls are used. Each controller is bound to
// its row with a caption from the table, over the slot at the current count.
void PrgSelClass::addVirtualParameterControls(bool organ)
{
    auto& e = engine();
    const auto& t = e.autoParams();
    for (int list = 0; list < VpControllerLists::kLists; ++list)
        for (int c : e.vpControllers().get(channel_, list))
        {
            if (controlCount_ >= kNumControls) return;
            if (organ && HM5ControlExist(c)) continue;
            // The mask keeps any controller value inside the 128-entry style table.
            const int style = controllerStyle_[(size_t)(c & 127)];
            const int i = controlCount_;
            // A toggle's slot is cut to 50 high before binding, so the slot arrays keep that
            // height.
            if (style == kToggle) slotH_.set(i, 50);
            const int row = AutoParamTable::controllerRow(channel_, c);
            bindControl(i, t.getCaption(row), {slotX_[i], slotY_[i], slotW_[i], slotH_[i]}, 0, 127, style,
                        row);
            controls_[i]->SetBackground(backdrop_);
            ++controlCount_;
        }
}

// Does nothing when the current mode has already been drawn. A zero size leaves an empty image,
// and paint then falls back to a plain fill.
void PrgSelClass::SetBackdrop()
{
    if (panelMode_ == drawnMode_) return;
    drawnMode_ = panelMode_;
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
    {
        backdrop_ = {};
        return;
    }
    backdrop_ = juce::Image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(backdrop_);
    if (panelMode_ == kOrganMode)
        paintOrganBackdrop(g);
    else
    {
        g.fillAll(juce::Colour(0xFF413E3D));
        // Paints part of the synthesis picture using storedWidth_, the width last given to
        // ShowMePrgSel.
        drawArtwork(g, panelPicture_, 0, 198, storedWidth_, 20, 0, 142, 100, 24);
    }
}

// Must run after Arrange_HM5 has bound the drawbars and switches, because every position here
// comes from their slots.
void PrgSelClass::paintOrganBackdrop(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF131313));
    drawArtwork(g, panelPicture_, 0, 12, 100, 221, 0, 0, 100, 221);
    drawArtwork(g, panelPicture_, 100, 12, 976, 221, 0, 0, 976, 221);

    const juce::Colour colour(kCaptionColour);
    g.setColour(colour);
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    const int first = drawbarEnd_ - kNumDrawbars;
    for (int i = 0; i < kNumDrawbars; ++i)
    {
        const int j = first + i;
        // The footages sit 178 below the drawbar top. With drawbars at y 212, that puts them at y
        // 390.
        g.drawText(kDrawbarFootages[i], slotX_[j] - 2, slotY_[first] + 178, slotW_[j], 12,
                   juce::Justification::centred, false);
    }

    const int y = slotY_[first];
    const auto centre = [this](int j) { return slotX_[j] + slotW_[j] / 2; };
    const auto line = [&g](int x1, int y1, int x2, int y2)
    { g.drawLine((float)x1, (float)y1, (float)x2, (float)y2, 1.0f); };

    // These lines bracket switches 1 to 3. With y = 212, the lines run from y 182 to 196, and the
    // label sits between the two centres.
    const int a = centre(drawbarEnd_ + 1), b = centre(drawbarEnd_ + 3);
    line(a, y - 30, a, y - 16);
    line(b, y - 30, b, y - 16);
    line(a, y - 16, a + 16, y - 16);
    line(b - 16, y - 16, b, y - 16);
    g.drawText("Chorus / Vibrato", a, y - 24, b - a, 12, juce::Justification::centred, false);

    // These lines bracket switches 4 to 7 under the label Percussion.
    const int c = centre(drawbarEnd_ + 4), d = centre(drawbarEnd_ + 7);
    line(c, y - 26, c, y - 16);
    line(d, y - 26, d, y - 16);
    line(c, y - 16, c + 54, y - 16);
    line(d - 54, y - 16, d, y - 16);
    g.drawText("Percussion", c, y - 24, d - c, 12, juce::Justification::centred, false);

    // The extra strip is drawn only for widths of 977 and more. It is storedWidth_ - 976 wide and
    // starts at x 1076.
    if (storedWidth_ >= 977)
        drawArtwork(g, panelPicture_, 1076, 12, storedWidth_ - 976, 221, 956, 0, 10, 221);
}
