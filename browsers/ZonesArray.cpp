#include "browsers/ZonesArray.h"
#include "core/ParameterAccess.h"
#include "widgets/VelmRes.h"
#include "widgets/VlmCont.h"
#include "widgets/ZoneKeyClass.h"

void courtain::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZonesArray::kVeil));
}

namespace
{
// One value box of a zone row: its place, style, range and the parameter it writes.
struct BoxSpec
{
    const char* caption;
    int x, yInRow, width, height, style;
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
const juce::Rectangle<int> kBarInRow{206, 11, 341, 14};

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

ZonesArray::ZonesArray(ParameterAccess& e) : engine(e)
{
    for (int r = 0; r < kRows; ++r)
        makeRow(r);
}

ZonesArray::~ZonesArray()
{
    for (auto* list : {&lowKeys, &highKeys, &programs})
        for (auto* b : *list)
            b->removeChangeListener(this);
    for (auto* b : bars)
        b->removeChangeListener(this);
    for (auto* v : veils)
        v->removeChangeListener(this);
}

void ZonesArray::makeRow(int r)
{
    auto* program = programs.add(makeBox(engine, kProgramBox, r));
    program->setImage0(loadArtwork("QelResor_boxBlue_obj_180"));
    program->setValueColour(juce::Colours::white);
    program->setValueFontStyle(1); // bold, centred
    auto* low = lowKeys.add(makeBox(engine, kLowBox, r));
    auto* high = highKeys.add(makeBox(engine, kHighBox, r));
    low->setDragStep(kKeyDragStep);
    high->setDragStep(kKeyDragStep);
    auto* status = statuses.add(makeBox(engine, kStatusBox, r));

    auto* bar = bars.add(new ZoneKeyClass());
    bar->setMode(2);
    bar->setMaxKey(kHighestKey);
    bar->setBarWidth(kBarInRow.getWidth());
    bar->setBounds(kBarInRow.translated(0, kRowHeight * r));

    auto* veil = veils.add(new courtain());
    for (juce::Component* c : std::initializer_list<juce::Component*>{program, low, high, status, bar, veil})
        addChildComponent(c);
    for (juce::ChangeBroadcaster* b :
         std::initializer_list<juce::ChangeBroadcaster*>{program, low, high, bar, veil})
        b->addChangeListener(this);
}

void ZonesArray::setRowVisible(int r, bool visible)
{
    programs[r]->setVisible(visible);
    lowKeys[r]->setVisible(visible);
    highKeys[r]->setVisible(visible);
    bars[r]->setVisible(visible);
}

void ZonesArray::showAllRows()
{
    for (int r = 0; r < kRows; ++r)
        setRowVisible(r, true);
    repaint();
}

void ZonesArray::showBar(int r)
{
    bars[r]->setLowKey(lowKeys[r]->value());
    bars[r]->setHighKey(highKeys[r]->value());
    bars[r]->repaint();
}

void ZonesArray::refresh(const ObjMultiClass& multi)
{
    const auto view = multi.zonesView(); // one hold of the guard; rows read the copy
    zoneCount = view.count;
    for (int r = 0; r < kRows; ++r)
    {
        if (r >= zoneCount)
        {
            setRowVisible(r, false);
            continue;
        }
        const auto& z = view.zones[(size_t)r];
        programs[r]->ValueChanged(z.program);
        statuses[r]->ValueChanged(z.status);
        lowKeys[r]->ValueChanged(z.lowKey);
        highKeys[r]->ValueChanged(z.highKey);
        bars[r]->setLowKey(z.lowKey);
        bars[r]->setHighKey(z.highKey);
        bars[r]->repaint();
        setRowVisible(r, true);
    }
    for (int r = 0; r < kRows; ++r)
    {
        auto* veil = veils[r];
        if (r < zoneCount && statuses[r]->value() != kActiveStatus)
        {
            veil->setBounds(veilPlace(r));
            veil->setVisible(true);
            veil->setAlwaysOnTop(false);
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
    for (auto* list : {&lowKeys, &highKeys, &programs})
        for (auto* b : *list)
            if (b == source) b->clearEvents();

    for (int r = 0; r < kRows; ++r)
    {
        auto* low = lowKeys[r];
        auto* high = highKeys[r];
        if (source == low)
        {
            if (high->value() <= low->value()) high->ValueChanged(low->value());
            return showBar(r);
        }
        if (source == high)
        {
            if (high->value() <= low->value()) low->ValueChanged(high->value());
            return showBar(r);
        }
        if (source == bars[r])
        {
            // Each key is written on every move of the bar, changed or not.
            low->setValue(bars[r]->lowKey());
            high->setValue(bars[r]->highKey());
            low->clearEvents();
            high->clearEvents();
            return;
        }
        if (source == veils[r])
        {
            selectedRow = r;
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
    for (int r = 0; r < juce::jmin(zoneCount, kRows); ++r)
        g.drawText(juce::String(r + 1) + ".", 0, kRowHeight * r + 8, 18, kRowHeight,
                   juce::Justification::centredRight, false);
}
