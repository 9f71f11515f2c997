#pragma once
// The editor's own view of a work panel; included by MainComp's files only.
#include "editor/MainComp.h"
#include "editor/PanelParking.h"

// What a show request hands a panel: the SelectorType it was named by, the MIDI channel index
// and the object to select (a program, a chain, a library object).
struct MainComp::PanelRequest
{
    int type = 0, channel = 0, id = 0;
};

// One work panel as the editor holds it: built by the factory on first need, shown in an area
// of the editor, hidden (its bounds saved, parked off screen), brought back at its saved bounds,
// and handed the words it announced and the engine's news while it is shown.
class MainComp::WorkPanel
{
public:
    WorkPanel(MainComp& owner, PanelId id) : editor(owner), kind(kindOf(id)) {}
    virtual ~WorkPanel() = default;

    // The panel; null while it does not exist (the FX chain selector from a hide to a show).
    virtual juce::Component* component() const = 0;
    // Shows the panel for a request in the area its kind names.
    virtual void show(const PanelRequest& request, juce::Rectangle<int> area) = 0;
    // Hides the panel: its bounds saved, parked off screen.
    virtual void hide() = 0;
    // Places a shown panel again for the editor's new size.
    virtual void layout(juce::Rectangle<int> area) = 0;
    // Shows an existing panel again at the bounds it had when hidden, and sets the editor's flag.
    virtual void restore() {}
    // The panel's own shown flag; a panel without one counts as shown on the editor's flag.
    virtual bool ownShown() const { return true; }
    // Takes the words its change message announced and acts on them.
    virtual void takeWords() {}
    // The drain's news while the panel is shown: an automation row changed, a MIDI word came.
    virtual void rowChanged(int /*row*/, int /*value*/, int /*group*/) {}
    virtual void midiWordHeard(juce::uint32) {}

    // The editor's flag: true from a show until the next hide.
    bool shown = false;

protected:
    // Saves the bounds and moves the panel, invisible, to its parking place.
    template <typename Panel> void saveAndPark(Panel& panel) const
    {
        panel.savedBounds = panel.getBounds();
        park(panel);
    }
    void park(juce::Component& panel) const
    {
        panel.setVisible(false);
        panel.setBounds(kind.parkedX, kind.parkedY, kParkedSize, kParkedSize);
    }

    MainComp& editor;
    const PanelKind& kind;
};
