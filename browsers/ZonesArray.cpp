/*
 * Shows a setup's zones as rows of controls. Each row has a program box, low and high key boxes, a
 * status box, a key bar and a courtain veil. makeRow builds a row once, and refresh copies a zone
 * view into the rows, hides rows past the zone count and veils rows whose status is not active.
 * changeListenerCallback keeps each row's low key at or below its high key, mirrors bar drags into
 * the key boxes and reports a clicked veil through selectedRow_ and a change message.
 */
#include "browsers/ZonesArray.h"
#include "core/ParameterAccess.h"
#include "widgets/VelmRes.h"
#include "widgets/VlmCont.h"
#include "widgets/ZoneKeyClass.h"

void courtain::paint(juce::Graphics& g)
{
    // A veil is only a fill in kVeil over its row.
    g.fillAll(juce::Colour(ZonesArray::kVeil));
}

namespace
{
// One value box of a zone row: its place, style, range and the parameter it writes.
struct BoxSpec
{
    const char* caption;
    int x, yInRow, width, height, style;
    // minimum and maximum bound the value, parameterId and row address the parameter, and lastByte
    // becomes the box's third address byte.
    int maximum, minimum, textId, parameterId, lastByte;
};
constexpr BoxSpec kProgramBox{"Program Assign",
                              25,
                              9,
                              140,
                              22,
                              VlmContStyle::ObjectBox,
                              ZonesArray::kHighestProgram,
                              0,
                              ZonesArray::kProgramText,
                              ObjMultiClass::kZoneProgramId,
                              ZonesArray::kProgramByte};
constexpr BoxSpec kLowBox{"Key Zone Low",
                          168,
                          10,
                          36,
                          18,
                          VlmContStyle::ValueBox,
                          ZonesArray::kHighestKey,
                          0,
                          ZonesArray::kNoteText,
                          ObjMultiClass::kZoneLowKeyId,
                          ZonesArray::kLowKeyByte};
constexpr BoxSpec kHighBox{"Key Zone High",
                           552,
                           10,
                           36,
                           18,
                           VlmContStyle::ValueBox,
                           ZonesArray::kHighestKey,
                           0,
                           ZonesArray::kNoteText,
                           ObjMultiClass::kZoneHighKeyId,
                           ZonesArray::kHighKeyByte};
// An x of -100 puts the status box left of the component's edge; its range runs from 1 to
// kActiveStatus.
constexpr BoxSpec kStatusBox{"Status",
                             -100,
                             9,
                             80,
                             18,
                             VlmContStyle::LabelBox,
                             ZonesArray::kActiveStatus,
                             1,
                             ZonesArray::kStatusText,
                             ObjMultiClass::kZoneStatusId,
                             ZonesArray::kStatusByte};
constexpr float kKeyDragStep = 3.0f;
// Row-relative place of the key bar, shifted down kRowHeight per row.
const juce::Rectangle<int> kBarInRow{206, 11, 341, 14};

// Returns a raw new VlmCont whose OwnedArray in makeRow takes ownership; it starts at its minimum
// and sits kRowHeight * row + yInRow from the top.
VlmCont* makeBox(ParameterAccess& engine, const BoxSpec& s, int row)
{
    auto* b = new VlmCont(engine);
    b->setCaption(s.caption);
    b->setMinimum(s.minimum);
    b->setMaximum(s.maximum);
    b->ValueChanged(s.minimum);
    b->setTextId(s.textId);
    b->setGroup(ObjMultiClass::kZoneGroup);
    b->setId((juce::uint8)s.parameterId);
    b->setChannel(0);
    b->setElement((juce::uint8)row);
    b->setCacheSelector(0);
    b->setSendKind((juce::uint8)ZonesArray::kZoneClass);
    b->setAddrA(0);
    b->setAddrB(0);
    b->setAddrC(s.lastByte);
    b->InitBounds(s.x, ZonesArray::kRowHeight * row + s.yInRow, s.width, s.height, s.style);
    return b;
}
} // namespace

ZonesArray::ZonesArray(ParameterAccess& e) : engine_(e)
{
    for (int r = 0; r < kRows; ++r)
        makeRow(r);
}

// The status boxes are left out because makeRow never adds this panel as their listener.
ZonesArray::~ZonesArray()
{
    for (auto* list : {&lowKeys_, &highKeys_, &programs_})
        for (auto* b : *list)
            b->removeChangeListener(this);
    for (auto* b : bars_)
        b->removeChangeListener(this);
    for (auto* v : veils_)
        v->removeChangeListener(this);
}

void ZonesArray::makeRow(int r)
{
    auto* program = programs_.add(makeBox(engine_, kProgramBox, r));
    program->setImage0(loadArtwork("QelResor_boxBlue_obj_180"));
    program->setValueColour(juce::Colours::white);
    program->setValueFontStyle(1); // bold, centred
    auto* low = lowKeys_.add(makeBox(engine_, kLowBox, r));
    auto* high = highKeys_.add(makeBox(engine_, kHighBox, r));
    low->setDragStep(kKeyDragStep);
    high->setDragStep(kKeyDragStep);
    auto* status = statuses_.add(makeBox(engine_, kStatusBox, r));

    auto* bar = bars_.add(new ZoneKeyClass());
    bar->setMode(2);
    bar->setMaxKey(kHighestKey);
    bar->setBarWidth(kBarInRow.getWidth());
    bar->setBounds(kBarInRow.translated(0, kRowHeight * r));

    auto* veil = veils_.add(new courtain());
    for (juce::Component* c : std::initializer_list<juce::Component*>{program, low, high, status, bar, veil})
        addChildComponent(c);
    // Status boxes are not listened to; every other control of the row reports here.
    for (juce::ChangeBroadcaster* b :
         std::initializer_list<juce::ChangeBroadcaster*>{program, low, high, bar, veil})
        b->addChangeListener(this);
}

void ZonesArray::setRowVisible(int r, bool visible)
{
    // Status boxes and veils are left as they are; veils are placed by refresh.
    programs_[r]->setVisible(visible);
    lowKeys_[r]->setVisible(visible);
    highKeys_[r]->setVisible(visible);
    bars_[r]->setVisible(visible);
}

void ZonesArray::showAllRows()
{
    for (int r = 0; r < kRows; ++r)
        setRowVisible(r, true);
    repaint();
}

void ZonesArray::showBar(int r)
{
    // The bar is redrawn from the two key boxes, which the callback below has already ordered.
    bars_[r]->setLowKey(lowKeys_[r]->value());
    bars_[r]->setHighKey(highKeys_[r]->value());
    bars_[r]->repaint();
}

void ZonesArray::refresh(const ObjMultiClass& multi)
{
    const auto view = multi.zonesView(); // one hold of the guard; rows read the copy
    zoneCount_ = view.count;
    for (int r = 0; r < kRows; ++r)
    {
        // With zoneCount_ 3, rows 3 and up are hidden and keep their old values.
        if (r >= zoneCount_)
        {
            setRowVisible(r, false);
            continue;
        }
        const auto& z = view.zones[(size_t)r];
        programs_[r]->ValueChanged(z.program);
        statuses_[r]->ValueChanged(z.status);
        lowKeys_[r]->ValueChanged(z.lowKey);
        highKeys_[r]->ValueChanged(z.highKey);
        bars_[r]->setLowKey(z.lowKey);
        bars_[r]->setHighKey(z.highKey);
        bars_[r]->repaint();
        setRowVisible(r, true);
    }
    for (int r = 0; r < kRows; ++r)
    {
        auto* veil = veils_[r];
        // Only a filled row whose status is not active is veiled; every other veil is moved to
        // kVeilAway rather than hidden.
        if (r < zoneCount_ && statuses_[r]->value() != kActiveStatus)
        {
            veil->setBounds(veilPlace(r));
            veil->setVisible(true);
            veil->setAlwaysOnTop(false);
            // Off then on raises the veil above the row's boxes and bar.
            veil->setAlwaysOnTop(true);
        }
        else
            veil->setBounds(kVeilAway);
    }
    repaint();
}

void ZonesArray::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The boxes' words are not used here: they go, so they never pile up.
    for (auto* list : {&lowKeys_, &highKeys_, &programs_})
        for (auto* b : *list)
            if (b == source) b->clearEvents();

    for (int r = 0; r < kRows; ++r)
    {
        auto* low = lowKeys_[r];
        auto* high = highKeys_[r];
        if (source == low)
        {
            // Raising low to or past high pulls high up with it: low 60 with high 50 makes high
            // 60.
            if (high->value() <= low->value()) high->ValueChanged(low->value());
            // The first matching control ends the search, since each control belongs to exactly
            // one row.
            return showBar(r);
        }
        if (source == high)
        {
            if (high->value() <= low->value()) low->ValueChanged(high->value());
            return showBar(r);
        }
        if (source == bars_[r])
        {
            // Each key is written on every move of the bar, changed or not.
            low->setValue(bars_[r]->lowKey());
            high->setValue(bars_[r]->highKey());
            low->clearEvents();
            high->clearEvents();
            return;
        }
        if (source == veils_[r])
        {
            // A clicked veil tells this component's listeners which row was picked.
            selectedRow_ = r;
            sendChangeMessage();
            return;
        }
    }
}

void ZonesArray::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    g.setColour(juce::Colour(kNumberColour));
    // Numbers are drawn only for filled rows, "1." for row 0, right-aligned in 18 px.
    for (int r = 0; r < juce::jmin(zoneCount_, kRows); ++r)
        g.drawText(juce::String(r + 1) + ".", 0, kRowHeight * r + 8, 18, kRowHeight,
                   juce::Justification::centredRight, false);
}
