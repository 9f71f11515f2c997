#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include "browsers/InfoDescClass.h"
#include "editor/StpSelListener.h"
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
class QelBut;
class QelGrid_Mlt;
class LCD_Comp;
class ZonesArray;
class ObjMultiClass;

// The setup (multi) selector: the setup grid with its bank buttons, a keypad with two step
// buttons, the LCD of the chosen setup, its info text and the 16-zone preview. It changes
// nothing in the engine: the grid's words go to its listeners, which make the choices.
class StpSelClass : public juce::Component,
                    public infoListener,
                    public qelbutListener,
                    public juce::ChangeListener
{
public:
    // Bank button ids and what each lists.
    static constexpr int kFactory = 0, kUser = 1, kAll = 200;
    static constexpr int kGridRowHeight = 58;
    // Where the LCD, the info strip and the zone preview stand.
    static inline const juce::Rectangle<int> kLcdPlace{350, 16, 280, 150}, kInfoPlace{350, 172, 600, 20};
    static constexpr int kZonesTop = 228, kZonesWidth = 670, kZonesStartHeight = 460;
    static constexpr juce::uint32 kBackground = 0xFF131313, kInfoStrip = 0xFF222222;

    explicit StpSelClass(MidiCntrState& engine);
    ~StpSelClass() override;

    // Added once (message thread).
    void addStpSelListener(StpSelListener* listener) { listeners_.add(listener); }
    // The grid's words carry the channel and kind; it lists every present setup.
    void Populate(int channel, int kind);
    // Lays the panel out in the rectangle and shows it in front; writes no panel code.
    void StpShowMe(int x, int y, int w, int h);
    void InitBankButtons();
    // Shows a setup on the LCD with its name and category, its info text not yet known.
    void showSetup(int setup);
    // The zone preview follows the edited setup.
    void showZones(const ObjMultiClass& multi);
    // Chooses a setup as the user bank button, a choice in the grid and the button again do;
    // the choice goes out as the grid's word.
    void chooseInUserBank(int setup);

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void Action_Info(InfoDescClass* sender, juce::String text) override;
    void Action_Button(QelBut* button, int id) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    InfoDescClass* info() const noexcept { return info_.get(); }
    QelGrid_Mlt* grid() const noexcept { return grid_.get(); }
    LCD_Comp* lcd() const noexcept { return lcd_.get(); }
    ZonesArray* zones() const noexcept { return zones_.get(); }
    const juce::OwnedArray<QelBut>& bankButtons() const noexcept { return bankButtons_; }
    const juce::OwnedArray<QelBut>& keypadButtons() const noexcept { return keypadButtons_; }

    // The main component's bookkeeping, kept on every panel it shows and hides.
    bool shown = false;
    juce::Rectangle<int> savedBounds;

private:
    MidiCntrState& engine_;
    MessageThreadListeners<StpSelListener> listeners_;
    std::unique_ptr<InfoDescClass> info_;
    std::unique_ptr<QelGrid_Mlt> grid_;
    std::unique_ptr<LCD_Comp> lcd_;
    std::unique_ptr<ZonesArray> zones_;
    int chosenBank_ = 0;
    juce::Rectangle<int> lcdFrame_{0, 0, 280, 150};
    juce::Rectangle<int> gridPlace_{16, 16, 320, 0};
    juce::OwnedArray<QelBut> bankButtons_, keypadButtons_;
    // What the grid lists, as the keypad's ENTER last filled it.
    int bankMode_ = 4, bankParam_ = 0;
    Artwork artwork_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StpSelClass)
};
