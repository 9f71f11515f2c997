/*
 * Funnels three sources of action into one channel: the seven tabs, the three-bar button and drags
 * on the bar's own background. Each writes its code into `code` and then broadcasts a change
 * message, so a listener reads `code` inside its callback. The tabs take their captions, ids and
 * places from tabLayouts.
 */
#include "editor/AppBar.h"
#include "editor/AppSetBarBut.h"
#include "editor/WinMovCan.h"
#include "widgets/QelBut.h"

// The order here fixes each tab's index in `tabs`: PROGRAM at 0 and MULTI at 1, as programTab and
// multiTab expect. Screen order comes from x, so MIXER (252) sits left of MIDI (477).
const AppBar::TabLayout AppBar::tabLayouts[7] = {
    {"PROGRAM", kProgram, 42, 12, 96, 33}, {"MULTI", kMulti, 143, 12, 96, 33},
    {"MIDI", kMidi, 477, 12, 60, 33},      {"KEYS", kKeys, 542, 12, 60, 33},
    {"MIXER", kMixer, 252, 12, 90, 33},    {"CONTROLS", kControls, 347, 12, 90, 33},
    {"ABOUT", kAbout, 607, 12, 60, 33},
};

AppBar::AppBar(MidiCntrState&)
{
    setBarBut = std::make_unique<AppSetBarBut>();
    setBarBut->setTopLeftPosition(0, 14);
    addAndMakeVisible(*setBarBut);
    setBarBut->addChangeListener(this);

    for (const auto& t : tabLayouts)
    {
        auto* tab = tabs.add(new QelBut(t.caption, t.id, QelButStyle::Tab, true, 12.0f, 20));
        tab->setFontSize(12.0f);
        tab->setTextColour(juce::Colour(0xFFEEEEEE));
        tab->setVisible(true);
        addChildComponent(tab);
        tab->addListener(this);
        tab->SetButtonBounds(t.x, t.y, t.w, t.h);
    }

    // Three buttons whose close is swallowed: the row stays hidden in a plug-in anyway.
    winButtons = std::make_unique<WinMovCan>(true, true, true);
    addChildComponent(*winButtons);
    winButtons->setVisible(false);
    setSize(1028, 64);
}

AppBar::~AppBar()
{
    setBarBut->removeChangeListener(this);
}

void AppBar::mouseDrag(const juce::MouseEvent& e)
{
    if (e.eventComponent != this) return; // drags on the tabs are theirs
    code = kDrag;
    sendChangeMessage();
}

void AppBar::paint(juce::Graphics& g)
{
    for (auto* tab : tabs)
        tab->DropShadow(g, 0, 0);
}

void AppBar::resized()
{
    winButtons->setBounds(2, 1, 54, 22);
}

void AppBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Only the three-bar button is forwarded; its code is always AppBar::kLibrary.
    if (source != setBarBut.get()) return;
    code = setBarBut->code;
    sendChangeMessage();
}

void AppBar::Action_Button(QelBut* button, int id)
{
    // A listener that is not one of the tabs reports nothing.
    if (!tabs.contains(button)) return;
    code = id;
    sendChangeMessage();
}
