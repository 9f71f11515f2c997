/*
 * Builds the latency part of the MIDI set-up panel: a sample-rate label, a preset label that only
 * Logic shows, and a delay slider with its caption. Load takes a copy of the engine's values and
 * picks which controls show. The slider and the preset menu edit that copy (the delay table and
 * the preset), and each edit ends with sendChangeMessage. The owner reads the public fields back
 * when it receives that message. Under Logic, rateIndex is replaced by kLogicEntry, so every delay
 * edit lands in that one table entry.
 */
#include "editor/MIDI_Sync.h"
#include "widgets/PopupList.h"
#include "widgets/QelLabel.h"
#include "widgets/RateSlider.h"

namespace
{
// The colour for the caption's text and for the headings paint() draws.
constexpr juce::uint32 kTextColour = 0xFFF3F3F3;
constexpr float kFontSize = 12.0f;

struct Named
{
    int code;
    const char* text;
};
// This order is the order of the preset menu. presetText searches it, and the empty result it
// gives for an unknown code is how choosePreset rejects a choice.
constexpr Named kPresets[] = {{LatencyPreset::kUser, "USER"},
                              {LatencyPreset::kSmall, "SMALL"},
                              {LatencyPreset::kMedium, "MEDIUM"},
                              {LatencyPreset::kLarge, "LARGE"}};
constexpr const char* kRates[] = {"44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz"};

// Both QelLabels get the same look here, so the rate and preset boxes match.
void styleLabel(QelLabel& label)
{
    label.setFontName("Arial");
    label.setFontSize(kFontSize);
    label.setTextColour(juce::Colour(0xFFFFFFFF));
    label.setJustification(juce::Justification::centred);
    label.setBackgroundMode(2);
    label.setFillColour(juce::Colour(0xFF282828));
    label.setOutlineColour(juce::Colour(0xFF575757));
}
} // namespace

// The preset label is added hidden. Only Load, when the host is Logic, makes it visible. The three
// change listeners are attached last, once every child exists.
MIDI_Sync::MIDI_Sync()
    : presetLabel(std::make_unique<QelLabel>()), rateLabel(std::make_unique<QelLabel>()),
      slider(std::make_unique<RateSlider>()), delayCaption(std::make_unique<juce::Label>())
{
    styleLabel(*presetLabel);
    styleLabel(*rateLabel);
    addAndMakeVisible(*rateLabel);
    addChildComponent(*presetLabel);
    rateLabel->setBounds(76, 30, 60, 14);
    presetLabel->setBounds(216, 30, 60, 14);

    delayCaption->setText("Delay:", juce::dontSendNotification);
    delayCaption->setFont(juce::Font("Arial", kFontSize, juce::Font::plain));
    delayCaption->setJustificationType(juce::Justification::centredLeft);
    delayCaption->setEditable(false);
    delayCaption->setColour(juce::Label::textColourId, juce::Colour(kTextColour));
    delayCaption->setColour(juce::TextEditor::textColourId, juce::Colour(0xFF000000));
    delayCaption->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    delayCaption->setBounds(26, 48, 150, 24);
    addAndMakeVisible(*delayCaption);

    slider->setValue(0.0f);
    slider->setBounds(76, 50, 200, 18);
    addAndMakeVisible(*slider);

    presetLabel->addChangeListener(this);
    rateLabel->addChangeListener(this);
    slider->addChangeListener(this);
}

// The slider's timer is stopped before the listeners are detached from the three broadcasters the
// constructor attached them to.
MIDI_Sync::~MIDI_Sync()
{
    slider->stopTimer();
    presetLabel->removeChangeListener(this);
    rateLabel->removeChangeListener(this);
    slider->removeChangeListener(this);
}

juce::String MIDI_Sync::presetText(int preset)
{
    for (const auto& p : kPresets)
        if (p.code == preset) return p.text;
    return {};
}

juce::String MIDI_Sync::rateText(int index)
{
    return juce::isPositiveAndBelow(index, (int)std::size(kRates)) ? juce::String(kRates[index])
                                                                   : juce::String();
}

// The rate label is captioned before rateIndex is replaced, so it still shows the host's real rate
// under Logic. Outside Logic, the visibility of the preset label, slider and caption is left as it
// was.
void MIDI_Sync::Load(bool logic, int preset, int index, const juce::Array<int>& delays)
{
    hostIsLogic = logic ? 1 : 0;
    latencyPreset = preset;
    rateIndex = index;
    userDelays = delays;
    rateLabel->Caption(rateText(rateIndex));
    if (hostIsLogic == 1)
    {
        // One USER delay serves every sample rate.
        rateIndex = kLogicEntry;
        presetLabel->setVisible(true);
        const bool user = latencyPreset == LatencyPreset::kUser;
        slider->setVisible(user);
        delayCaption->setVisible(user);
        presetLabel->Caption(presetText(latencyPreset));
    }
    // An index past the table's end reads as 0, and the value is then clamped to 0..slider
    // maximum. For example, a six-entry table under Logic gives index 6, so the slider starts at
    // 0.
    const int stored = juce::isPositiveAndBelow(rateIndex, userDelays.size()) ? userDelays[rateIndex] : 0;
    slider->setValue((float)juce::jlimit(0, (int)slider->maximum(), stored));
    slider->repaint();
    repaint();
}

// Negative entries change nothing. For example, with a six-entry table, setDelay(6, 40) first
// appends one 0, then sets entry 6 to 40.
void MIDI_Sync::setDelay(int entry, int ms)
{
    if (entry < 0) return;
    // A short table grows up to the entry, so the value lands where the engine reads it.
    while (userDelays.size() <= entry)
        userDelays.add(0);
    userDelays.set(entry, ms);
}

// A change from the preset label opens a menu whose item ids are the preset codes. A change from
// the slider stores its value at the current entry. Under Logic, moving the slider also turns the
// preset into USER.
void MIDI_Sync::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == presetLabel.get())
    {
        juce::PopupMenu menu;
        for (const auto& p : kPresets)
            menu.addItem(p.code, p.text);
        // The choice arrives on a later turn, so a choice made after this panel is deleted is
        // dropped.
        const juce::Component::SafePointer<MIDI_Sync> self(this);
        PopupList::show(std::move(menu), presetLabel.get(),
                        [self](int chosen)
                        {
                            if (self != nullptr) self->choosePreset(chosen);
                        });
    }
    else if (source == slider.get())
    {
        setDelay(rateIndex, (int)slider->value());
        if (hostIsLogic == 1) latencyPreset = LatencyPreset::kUser;
        sendChangeMessage();
    }
    // The sample-rate label only shows.
}

void MIDI_Sync::choosePreset(int chosen)
{
    // Ids below 1, such as the 0 of a dismissed menu, change nothing.
    if (chosen < 1) return;
    if (chosen == LatencyPreset::kUser)
    {
        slider->setVisible(true);
        delayCaption->setVisible(true);
        // The USER delay starts from nothing; the slider keeps what it shows until moved.
        setDelay(rateIndex, 0);
    }
    else if (presetText(chosen).isNotEmpty())
    {
        slider->setVisible(false);
        delayCaption->setVisible(false);
    }
    else
        return; // no such preset
    // The caption, the stored preset and the change message follow only a choice that passed the
    // checks above.
    presetLabel->Caption(presetText(chosen));
    latencyPreset = chosen;
    presetLabel->repaint();
    sendChangeMessage();
}

void MIDI_Sync::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kTextColour));
    g.setFont(juce::Font("Arial", kFontSize, juce::Font::plain));
    // Drawn headings, not components. "Buffer Range:" appears only under Logic, to the left of the
    // preset label.
    g.drawSingleLineText("Latency settings:", 20, 14);
    g.drawSingleLineText("S.Rate: ", 30, 41);
    if (hostIsLogic == 1) g.drawSingleLineText("Buffer Range: ", 145, 41);
}
