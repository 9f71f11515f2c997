#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "panels/MixButt.h"
#include "panels/Mixer_Channel_BSN.h"
#include "widgets/SharedArtwork.h"

class TrelonAudioProcessor;

// The 16-channel mixer: one strip per MIDI channel under a header with each channel's
// program. The control in slot k of channel c edits mixer row c * 16 + k through the
// processor; changes from elsewhere come back through Program_Changing and
// Parameter_Changing. A click on a program slot queues a request for the main component.
class ChMixerComp : public juce::Component,
                    public QelContListener,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int kWidth = 944, kHeight = 678;
    static constexpr int kBackgroundW = 984, kBackgroundH = 678;
    static constexpr int kHeaderH = MixButt::kHeight;
    static constexpr int kStripsSpan = 974; // 16 strips of 58 with gaps of 3, and one pixel

    explicit ChMixerComp(TrelonAudioProcessor* processor);
    ~ChMixerComp() override;

    void paint(juce::Graphics&) override {}
    void resized() override {}

    void Value_Changed(QelCont* control, unsigned long long word) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows a channel's program on its header slot and category slot and re-shows the
    // channel's other controls from the table.
    void Program_Changing(int row, int value);
    // Shows a new value of one mixer row on its control.
    void Parameter_Changing(int row, int value);
    void SetPosition(int x, int y, int width, int height);
    // A choice made outside the mixer (the FX chain selector's), applied as if made on the strip.
    void Action(EventWord word, bool apply);

    // The strip control bound to a row; nullptr for a row without one.
    QelCont* controlFor(int channel, int slot) const;
    // The number text of a program slot.
    static juce::String programNumberText(int program);

    TrelonAudioProcessor* processor;
    Artwork artwork; // the framed panel's images, shared with every other mixer
    juce::Image background;
    bool shown = false;
    juce::Rectangle<int> savedBounds; // parked bounds, written by the main component
    EventQueue eventQueue;
    std::unique_ptr<MixButt> header;
    juce::OwnedArray<Mixer_Channel> strips;
    int slotCount = Mixer_Channel::kSlots;
    int lastMargin = 0;

private:
    // A value chosen on a strip or by a selector: shown, then handed to the processor.
    void applyValue(int row, int slot, int value);

    // Rows whose host gesture stays open while a knob or the slider is held.
    struct GestureWatch : juce::Timer
    {
        explicit GestureWatch(ChMixerComp& o) : owner(o) {}
        void timerCallback() override { owner.endReleasedGestures(); }
        ChMixerComp& owner;
    };
    void endReleasedGestures();
    juce::Array<std::pair<QelCont*, int>> heldRows;
    GestureWatch gestureWatch{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChMixerComp)
};
