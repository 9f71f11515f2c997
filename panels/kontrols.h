#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"

class TrelonAudioProcessor;
class QelCont;
class QelBut;
class QelLabel;
class ChannelCntrClass;

// The performance-controls panel: nine sliders, nine knobs and nine switches bound to the
// controller rows of one channel, the channel buttons that choose it, and a miniature of
// every channel's controls and wheels. A move goes to PARAM_CHANGE (table, host,
// instrument); what changes elsewhere comes back through the main component's drain.
// Message thread only.
class kontrols : public juce::Component,
                 public QelContListener,
                 public qelbutListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int kColumns = 9, kEntries = 27, kChannels = 16;
    // The families in the order of their entries of KontrolCcRows: entry = family * 9 + column.
    enum Family
    {
        sliderFamily = 0,
        knobFamily = 1,
        switchFamily = 2
    };
    // The drawn content, laid out centred in the panel's width from this top.
    static constexpr int kContentWidth = 950, kContentHeight = 358, kContentTop = 4;

    explicit kontrols(TrelonAudioProcessor* processor);
    ~kontrols() override;

    // Places the panel and centres its content in the width (the offset may be negative).
    void SetPosition(int x, int y, int w, int h);
    // Binds the 27 controls to a channel 0-15 and shows its values from the table; the
    // miniatures keep what they show. Other channels are ignored.
    void ChangeChannel(int channel);
    // A controller row has a new value: the bound control and the row's miniature cell show it.
    void Kontrol_Change(int row, int value);
    // Every channel's 27 rows from the table, onto the controls and the miniatures.
    void Get_GUI();
    // A channel's wheel positions 0-127, onto its miniature; other channels are ignored.
    void Wheel_Pb_Change(int channel, int position);
    void Wheel_Md_Change(int channel, int position);

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Value_Changed(QelCont* control, unsigned long long word) override;
    void Action_Button(QelBut* button, int id) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // The content's back drop without the strips over the channel buttons, 950 x 358.
    juce::Image BackDrop();

    // The control of an entry of KontrolCcRows (0-26), and the row it is bound to now.
    QelCont& control(int entry) const;
    int boundRow(int entry) const;
    // The miniature cell that shows an entry.
    static int cellOfEntry(int entry) noexcept;

    TrelonAudioProcessor* processor;
    int currentChannel = 0;
    int offX = 0, offY = kContentTop;
    float scale = 1.0f;
    juce::OwnedArray<QelCont> sliders, knobs, switches;
    juce::OwnedArray<QelBut> channelButtons;
    juce::OwnedArray<ChannelCntrClass> miniatures;
    std::unique_ptr<QelLabel> caption;
    juce::Rectangle<int> savedBounds;

private:
    void Action(EventWord word);
    void bindControls();
    // The back drop with the content origin at (ox, oy); the strips over the channel
    // buttons follow the buttons and are painted apart.
    void Back_Drop(juce::Graphics& g, int ox, int oy);
    void paintButtonStrips(juce::Graphics& g);

    Artwork artwork;
    juce::Image backDrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(kontrols)
};
