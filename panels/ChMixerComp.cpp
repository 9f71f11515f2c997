/*
 * Builds and runs the 16-channel mixer panel. The constructor paints one shared background (a
 * framed panel, 16 strip outlines and a gradient) and gives each strip a copy of its own part of
 * it. It then fills each strip with the controls from kSlotSpecs, taking their ranges from the
 * automation table wherever a slot says kRowRange. A strip edit arrives in Value_Changed, is shown
 * through applyValue and is passed on to the processor; while a knob or slider is held, a timer
 * keeps the host gesture open. FX slot edits and header slot clicks become queued events for
 * whoever listens to this component's change messages.
 */
#include "panels/ChMixerComp.h"
#include "core/PluginProcessor.h"

namespace
{
constexpr int kProgramSlot = AutoParamTable::kSlotProgram;
// The program name is read from the first 20 bytes of the edit buffer, and its category from byte
// 30.
constexpr int kNameBytes = 20, kCategoryByte = 30;
const juce::Colour kOutline{0xFF5B5B5B};

// One control of a strip, in strip coordinates.
struct SlotSpec
{
    const char* caption;
    int style;
    int minimum, maximum;
    int x, y, w, h;
};

using Style = QelContStyle;

// An FX slot takes its row's whole range: a chain above a narrower range must not be
// clamped and then stepped from the clamped number to another chain.
constexpr int kRowRange = INT_MIN;

// The table is indexed by slot: entry k is the control at slot k of every strip, and that
// control's row is mixerRow(channel, k).
constexpr SlotSpec kSlotSpecs[Mixer_Channel::kSlots] = {
    {"Insert", Style::FxSlot, kRowRange, kRowRange, 2, 2, 54, 26},
    {"", Style::ComButton, 0, 1, 12, 40, 34, 11},
    {"", Style::CentredLed, 0, 1, 36, 64, 14, 8},
    {"Aux 1", Style::FxSlot, kRowRange, kRowRange, 2, 82, 54, 26},
    {"", Style::Knob, 0, 100, 2, 110, 54, 60},
    {"", Style::ComButton, 0, 1, 12, 170, 34, 11},
    {"Aux 2", Style::FxSlot, kRowRange, kRowRange, 2, 190, 54, 26},
    {"", Style::Knob, 0, 120, 2, 218, 54, 60},
    {"", Style::ComButton, 0, 1, 12, 278, 34, 11},
    {"Pan", Style::Knob, -64, 64, 2, 294, 54, 76},
    {"", Style::Slider, -96, 24, 18, 384, 34, 180},
    {"", Style::LabelBox, 0, 2560, -100, -100, 10, 10}, // the header shows the program
    {"", Style::Led, 0, 1, -100, 348, 30, 14},
    {"", Style::Led, 0, 1, -100, 368, 30, 14},
};

// These are the three FX chain slots; any event on one of them requests the chain selector.
bool isFxSlot(int slot) noexcept
{
    return slot == AutoParamTable::kSlotInsertChain || slot == AutoParamTable::kSlotAux1Chain ||
           slot == AutoParamTable::kSlotAux2Chain;
}

const juce::StringArray& outputTexts()
{
    static const juce::StringArray texts{"PRG", "PRE", "POST"};
    return texts;
}

juce::Image makeStripImage()
{
    const int w = Mixer_Channel::kWidth, h = Mixer_Channel::kHeight;
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    g.setColour(kOutline);
    g.drawRoundedRectangle(0.5f, 0.5f, (float)w - 1.0f, (float)h - 1.0f, 4.0f, 1.0f);
    // Each of the four boxes outlines one group of the strip; neighbouring boxes share a pixel row
    // (186 and 185, 293 and 292).
    for (auto [top, bottom] : {std::pair{0, 56}, {78, 186}, {185, 293}, {292, 375}})
        g.drawRect(0, top, w, bottom - top, 1);
    g.setColour(juce::Colour(0xFFBBBBBB));
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    g.drawText("Output", 12, 26, 34, 16, juce::Justification::centred, false);
    g.drawText("Alloc.", 2, 61, 34, 16, juce::Justification::centred, false);
    return image;
}

void drawFramedPanel(juce::Graphics& g, FeelAndLook& look, int w, int h)
{
    // The panel images are loaded before any of them is read.
    look.LoadMixerPanel();
    const auto image = [&](int slot) -> const juce::Image& { return look.images()[(size_t)slot]; };
    const auto stretch = [&](int slot, int x, int y, int sw, int sh)
    {
        const auto& im = image(slot);
        if (im.isValid()) g.drawImage(im, x, y, sw, sh, 0, 0, im.getWidth(), im.getHeight());
    };
    // The corners are drawn after the edges so that they sit on top of them.
    constexpr int edge = 7;
    stretch(FeelAndLook::mixerEdgeT, 0, 0, w, edge);
    stretch(FeelAndLook::mixerEdgeB, 0, h - edge, w, edge);
    stretch(FeelAndLook::mixerEdgeL, 0, 0, edge, h);
    stretch(FeelAndLook::mixerEdgeR, w - edge, 0, edge, h);
    stretch(FeelAndLook::mixerCornerTL, 0, 0, edge, edge);
    stretch(FeelAndLook::mixerCornerTR, w - edge, 0, edge, edge);
    stretch(FeelAndLook::mixerCornerBL, 0, h - edge, edge, edge);
    stretch(FeelAndLook::mixerCornerBR, w - edge, h - edge, edge, edge);

    const auto& texture = image(FeelAndLook::mixerTexture);
    if (texture.isValid())
    {
        // The texture is tiled in bands of 114 rows from y 5: five full bands down to 575, then a
        // last band of 98 that ends at 673.
        constexpr int bandW = 974, bandH = 114, lastBandH = 98;
        for (int y : {5, 119, 233, 347, 461})
            g.drawImage(texture, 5, y, bandW, bandH, 0, 0, bandW, bandH);
        g.drawImage(texture, 5, 575, bandW, lastBandH, 0, 0, bandW, lastBandH);
    }
    const auto& gloss = image(FeelAndLook::mixerGloss);
    if (gloss.isValid())
    {
        // An opacity of 0x44 / 0xFF is about 0.27. It is set back to 1 afterwards so that later
        // drawing is not dimmed.
        g.setOpacity((float)0x44 / (float)0xFF);
        g.drawImage(gloss, 0, 0, w, h, 0, 0, gloss.getWidth(), gloss.getHeight());
        g.setOpacity(1.0f);
    }
}

juce::Image makeBackground(FeelAndLook& look)
{
    const int w = ChMixerComp::kBackgroundW, h = ChMixerComp::kBackgroundH;
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    drawFramedPanel(g, look, w, h);
    const auto strip = makeStripImage();
    // Each strip outline is drawn at its pitch, below the header.
    for (int i = 0; i < Mixer_Channel::kChannels; ++i)
        g.drawImageAt(strip, Mixer_Channel::kPitch * i, ChMixerComp::kHeaderH);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0x1AC3C3C3), 40.0f, 232.0f, juce::Colour(0x68030403),
                                           1168.0f, 616.0f, false));
    g.fillRect(0, 0, 976, 626);
    return image;
}
} // namespace

ChMixerComp::ChMixerComp(TrelonAudioProcessor* processor_) : processor(processor_)
{
    auto& engine = processor->engine();
    const auto& table = engine.autoParams();
    // The background must exist before the loop below, because that loop cuts each strip's copy
    // out of it.
    background = makeBackground(artwork->feelAndLook);

    header = std::make_unique<MixButt>();
    addAndMakeVisible(*header);
    for (auto* slot : header->slots)
        slot->addChangeListener(this);

    for (int c = 0; c < Mixer_Channel::kChannels; ++c)
    {
        auto* strip = strips.add(new Mixer_Channel(processor));
        // createCopy gives the strip its own image rather than a view into the shared background.
        strip->background = background
                                .getClippedImage({Mixer_Channel::kPitch * c, kHeaderH, Mixer_Channel::kWidth,
                                                  Mixer_Channel::kHeight})
                                .createCopy();
        strip->setSize(Mixer_Channel::kWidth, Mixer_Channel::kHeight);

        strip->meter = std::make_unique<Vu_Meter>();
        strip->meter->setBounds(8, 406, 5, 109);
        strip->addAndMakeVisible(*strip->meter);

        for (int k = 0; k < Mixer_Channel::kSlots; ++k)
        {
            const auto& s = kSlotSpecs[k];
            const int row = AutoParamTable::mixerRow(c, k);
            // A kRowRange slot takes its row's range from the table, so an FX slot spans every
            // chain that the row allows.
            const int lo = s.minimum == kRowRange ? table.getMin(row) : s.minimum;
            const int hi = s.maximum == kRowRange ? table.getMax(row) : s.maximum;
            auto* control = strip->controls.add(new QelCont(processor));
            control->InitializeMe(k, s.caption, s.x, s.y, s.w, s.h, lo, hi, s.style);
            if (s.style == Style::ComButton) control->setItemTexts(outputTexts());
            control->setCaptionColour(juce::Colour(0xFFDDDDDD));
            strip->addChildComponent(control);
        }

        strip->categorySlot = std::make_unique<NameSlot>(NameSlot::categoryKind, c);
        strip->categorySlot->setBounds(0, 565, NameSlot::kCategoryW, NameSlot::kCategoryH);
        strip->addAndMakeVisible(*strip->categorySlot);
        strip->channel = (juce::uint8)c;
        addAndMakeVisible(strip);
    }

    for (auto* strip : strips)
        for (int k = 0; k < slotCount; ++k)
        {
            auto* control = strip->controls[k];
            control->addListener(this);
            // The id is the slot index, which Value_Changed and Action turn into row channel * 16
            // + slot.
            control->setId(k);
            control->setGroup(AutoParamGroup::Mixer);
            control->setChannel(strip->channel);
            control->setVisible(true);
        }

    setSize(kWidth, kHeight);
}

ChMixerComp::~ChMixerComp()
{
    // The timer is stopped first so that no callback runs during teardown; every gesture still
    // open is then ended for the host.
    gestureWatch.stopTimer();
    for (auto [control, row] : heldRows)
        processor->End_Gesture(row);
    for (auto* slot : header->slots)
        slot->removeChangeListener(this);
}

QelCont* ChMixerComp::controlFor(int channel, int slot) const
{
    auto* strip = strips[channel];
    // OwnedArray indexing gives nullptr for a channel outside the array.
    return strip != nullptr ? strip->controls[slot] : nullptr;
}

juce::String ChMixerComp::programNumberText(int program)
{
    // Programs show as four zero-padded digits: program 7 shows as 0007.
    return juce::String(program).paddedLeft('0', 4);
}

void ChMixerComp::Value_Changed(QelCont* control, unsigned long long word)
{
    int channel = -1, slot = -1;
    // This is a linear search over every strip. The slot test in the outer condition ends the
    // search once the inner loop has found the control.
    for (int c = 0; c < strips.size() && slot < 0; ++c)
        for (int k = 0; k < slotCount; ++k)
            if (strips[c]->controls[k] == control)
            {
                channel = c;
                slot = k;
                break;
            }
    if (slot < 0) return;

    const int command = eventCommand(word);
    // Channel 2 with id 5 gives row 37.
    const int row = eventChannel(word) * 16 + eventId(word);
    // An LED press reports its toggled value: the user meant it as a change.
    if (command == EventCommand::ValueChange || command == EventCommand::Choose ||
        command == EventCommand::Toggle)
    {
        applyValue(row, slot, eventValue(word));
        // A held knob or slider keeps the host's gesture open until it is let go.
        if (control->dragging())
        {
            // A row is held only once, however many drag events its control reports. The 30 ms
            // timer ends the row's gesture after the control is released.
            bool known = false;
            for (auto& held : heldRows)
                known = known || held.second == row;
            if (!known) heldRows.add({control, row});
            gestureWatch.startTimer(30);
        }
        else
            processor->End_Gesture(row);
    }
    // This runs for any command from an FX slot, not only value changes, and asks the main
    // component for the chain selector through the queue.
    if (isFxSlot(slot))
    {
        eventQueue.add(makeEventWord(EventCommand::SelectorRequest, 0, slot, channel, 0));
        sendChangeMessage();
    }
}

void ChMixerComp::endReleasedGestures()
{
    // The loop walks backwards so that remove(i) does not skip the following entry.
    for (int i = heldRows.size(); --i >= 0;)
    {
        const auto [control, row] = heldRows.getReference(i);
        if (control->dragging()) continue;
        processor->End_Gesture(row);
        heldRows.remove(i);
    }
    // The timer stops once no gesture is open.
    if (heldRows.isEmpty()) gestureWatch.stopTimer();
}

void ChMixerComp::applyValue(int row, int slot, int value)
{
    // A program slot change shows the whole channel again; the display is updated before the
    // processor gets the value.
    if (slot == kProgramSlot)
        Program_Changing(row, value);
    else
        Parameter_Changing(row, value);
    processor->PARAM_CHANGE(row, value);
}

void ChMixerComp::Action(EventWord word, bool apply)
{
    const int command = eventCommand(word);
    // Only events marked to apply are taken, and among those only value changes and choices.
    if (!apply || (command != EventCommand::ValueChange && command != EventCommand::Choose)) return;
    const int slot = eventId(word);
    // The slot comes from the event id; any slot outside 0 to slotCount - 1 is dropped.
    if (!juce::isPositiveAndBelow(slot, slotCount)) return;
    applyValue(eventChannel(word) * 16 + slot, slot, eventValue(word));
}

void ChMixerComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* slot : header->slots)
        if (source == slot)
        {
            // The slot's pending requests move to this component's queue and are cleared from the
            // slot, so each one is forwarded only once.
            eventQueue.addArray(slot->requests);
            slot->requests.clearQuick();
            sendChangeMessage();
            return;
        }
}

void ChMixerComp::Program_Changing(int row, int value)
{
    auto& engine = processor->engine();
    const auto& table = engine.autoParams();
    // Rows of other groups are ignored, and so are rows whose channel or slot has no strip
    // control.
    if (table.getGroup(row) != AutoParamGroup::Mixer) return;
    const int c = table.getChannel(row), k = table.getSubIndex(row);
    if (!juce::isPositiveAndBelow(k, slotCount) || !juce::isPositiveAndBelow(c, strips.size())) return;

    juce::String name;
    int category = 0;
    // When the channel has no program edit, the name stays empty and the category stays 0.
    if (auto* edit = engine.stores().programEdit(c))
        edit->editBuffer.withData(
            [&](const juce::MemoryBlock& data)
            {
                const auto* bytes = static_cast<const juce::uint8*>(data.getData());
                const int n = (int)juce::jmin((size_t)kNameBytes, data.getSize());
                // Only bytes 1 to 127 enter the name; zeros and bytes from 128 up are dropped, so
                // a name padded with zeros comes out shorter.
                for (int i = 0; i < n; ++i)
                    if (bytes[i] >= 1 && bytes[i] <= 127)
                        name << juce::String::charToString((juce::juce_wchar)bytes[i]);
                // The category byte is read as signed, so a stored 200 gives -56.
                if (data.getSize() > (size_t)kCategoryByte) category = (int)(juce::int8)bytes[kCategoryByte];
            });

    auto* slot = header->slots[c];
    slot->numberText = programNumberText(value);
    slot->FilterText(name);
    slot->repaint();

    auto* strip = strips[c];
    strip->categorySlot->categoryText = DataMBHolderClass::CategoryPrg_M(category);
    strip->categorySlot->repaint();

    // The other slots are shown again from the table's current values, because a new program
    // changes them.
    for (int s = 0; s < slotCount; ++s)
        if (s != kProgramSlot)
        {
            const int r = AutoParamTable::mixerRow(c, s);
            Parameter_Changing(r, table.getValue(r));
        }
}

void ChMixerComp::Parameter_Changing(int row, int value)
{
    auto& engine = processor->engine();
    const auto& table = engine.autoParams();
    if (table.getGroup(row) != AutoParamGroup::Mixer) return;
    auto* control = controlFor(table.getChannel(row), table.getSubIndex(row));
    if (control == nullptr) return;
    // The value text comes from the engine's formatting for the row's display id.
    control->ValueHasChanged(value, engine.parameterValueText(table.getDisplayId(row), value));
}

void ChMixerComp::SetPosition(int x, int y, int width, int height)
{
    // This centres the strips. A width of 1000 gives a margin of (1000 - 974) / 2 = 13; a width of
    // 973 rounds to 0, and any narrower width also gives 0.
    lastMargin = width >= kStripsSpan - 1 ? (width - kStripsSpan) / 2 : 0;
    setBounds(x, y, width, height);
    header->setBounds(lastMargin, 0, width, kHeaderH);
    for (int i = 0; i < strips.size(); ++i)
        strips[i]->setBounds(lastMargin + Mixer_Channel::kPitch * i, kHeaderH, Mixer_Channel::kWidth,
                             Mixer_Channel::kHeight);
}
