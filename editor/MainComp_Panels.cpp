// The work panels: one adaptor a panel class, the factory from id to panel, and the map that
// owns them.
#include "editor/WorkPanel.h"
#include "core/PluginProcessor.h"
#include "panels/ChMixerComp.h"
#include "panels/Mixer_Channel_BSN.h"
#include "panels/kontrols.h"
#include "browsers/StpSelClass.h"
#include "browsers/FxcSelClass.h"
#include "browsers/SngSelClass.h"
#include "browsers/AlgSelClass.h"
#include "browsers/KmpSelClass.h"
#include "browsers/PatInSelClass.h"
#include "browsers/PatShSelClass.h"
#include "browsers/PatVlSelClass.h"
#include "browsers/PrgSelClass.h"
#include "widgets/Vu_Meter.h"
#include "editor/MainComp_Defer.h"

namespace
{
// A level meter falls under its own timer at this pace once a note raised it.
constexpr int kMeterFallMs = 60;
} // namespace

// The library selectors (algorithm, keymap, the three patterns, song): made at once, hidden by
// their own Hide, after which the panel shown before comes back.
template <typename Panel> class MainComp::PanelOf final : public WorkPanel
{
public:
    // The panel is made from the engine and the editor state, added hidden, and given the editor
    // as its change listener, so its messages reach changeListenerCallback.
    PanelOf(MainComp& owner, PanelId id)
        : WorkPanel(owner, id), panel(std::make_unique<Panel>(owner.engine(), owner.editorState()))
    {
        owner.addChildComponent(*panel);
        panel->addChangeListener(&owner);
    }
    juce::Component* component() const override { return panel.get(); }
    // Shown comes from the panel's own flag, which its Hide clears, not from the adaptor's.
    bool ownShown() const override { return panel->shown; }
    void show(const PanelRequest& r, juce::Rectangle<int> a) override
    {
        // The request's id and channel pass through; its type is not used.
        panel->Open(r.channel, r.id, a.getX(), a.getY(), a.getWidth(), a.getHeight());
    }
    void hide() override
    {
        panel->Hide();
        // After hiding, the panel recorded before this one comes back.
        editor.RESTORE_PANEL(editor.editorState().previousPanelCode);
    }
    void layout(juce::Rectangle<int> a) override
    {
        panel->ShowMe(a.getX(), a.getY(), a.getWidth(), a.getHeight());
    }
    void restore() override
    {
        // Both flags are set and the bounds saved when the panel was parked are reused.
        shown = panel->shown = true;
        const auto r = panel->savedBounds;
        panel->setBounds(r);
        panel->ShowMe(r.getX(), r.getY(), r.getWidth(), r.getHeight());
        panel->setVisible(panel->shown);
    }
    // The words are dropped unread.
    void takeWords() override { panel->clearEvents(); }

private:
    std::unique_ptr<Panel> panel;
};

// The mixer: made with the editor, the panel under every other.
template <> class MainComp::PanelOf<ChMixerComp> final : public WorkPanel
{
public:
    PanelOf(MainComp& owner, PanelId id)
        : WorkPanel(owner, id), panel(std::make_unique<ChMixerComp>(owner.processor))
    {
        owner.addChildComponent(*panel);
        panel->addChangeListener(&owner);
    }
    juce::Component* component() const override { return panel.get(); }
    void show(const PanelRequest&, juce::Rectangle<int> a) override
    {
        place(a);
        // Showing records the mixer as the current panel, then refreshes the mixer's programs.
        editor.editorState().writePanelCode(kind.code);
        editor.refreshMixerPrograms();
    }
    void hide() override
    {
        // Hiding leaves the current panel code as it was.
        parkOnly();
        editor.refreshMixerPrograms();
    }
    // Hidden without a word to the editor's flag (a selector covering the whole work area).
    void parkOnly()
    {
        panel->shown = false;
        saveAndPark(*panel);
    }
    void place(juce::Rectangle<int> a)
    {
        // Used alone by the program panel to lay the mixer in its header strip: it shows the mixer
        // without recording a panel code.
        panel->SetPosition(a.getX(), a.getY(), a.getWidth(), a.getHeight());
        panel->shown = true;
        panel->setVisible(true);
    }
    void layout(juce::Rectangle<int> a) override { place(a); }
    void restore() override
    {
        shown = panel->shown = true;
        panel->setBounds(panel->savedBounds);
        panel->setVisible(true);
        editor.editorState().writePanelCode(kind.code);
    }
    // The mixer's words are read by the editor's mixerWords.
    void takeWords() override { editor.mixerWords(); }
    void rowChanged(int row, int value, int group) override
    {
        // Only rows of the mixer group reach the strips.
        if (group == AutoParamGroup::Mixer) editor.mixerRowChanged(row, value);
    }
    void midiWordHeard(juce::uint32 word) override
    {
        // Only a note-on lifts a meter, to the note's velocity. A note below the meter's level
        // leaves it falling: at level 90 a note of 64 is ignored, while a note of 100 sets 100 and
        // restarts the fall timer.
        if (midiEventKind(word) != MidiEventKind::NoteOn) return;
        auto& meter = *panel->strips[midiEventChannel(word)]->meter;
        const int level = midiEventSecond(word);
        if (level < meter.level()) return;
        meter.setLevel(level);
        meter.repaint();
        meter.startTimer(kMeterFallMs);
    }

    std::unique_ptr<ChMixerComp> panel;
};

// The controllers panel.
template <> class MainComp::PanelOf<kontrols> final : public WorkPanel
{
public:
    PanelOf(MainComp& owner, PanelId id)
        : WorkPanel(owner, id), panel(std::make_unique<kontrols>(owner.processor))
    {
        owner.addChildComponent(*panel);
        panel->addChangeListener(&owner);
    }
    juce::Component* component() const override { return panel.get(); }
    void show(const PanelRequest&, juce::Rectangle<int> a) override
    {
        // The panel starts on channel 0 each time it is shown; Get_GUI is called last, once it is
        // placed and visible.
        panel->ChangeChannel(0);
        panel->SetPosition(a.getX(), a.getY(), a.getWidth(), a.getHeight());
        editor.editorState().writePanelCode(kind.code);
        panel->setVisible(true);
        panel->Get_GUI();
    }
    // Hiding only saves the bounds and parks the panel; showPanel has already cleared the
    // adaptor's flag.
    void hide() override { saveAndPark(*panel); }
    void layout(juce::Rectangle<int> a) override
    {
        panel->SetPosition(a.getX(), a.getY(), a.getWidth(), a.getHeight());
        panel->setVisible(true);
    }
    void restore() override
    {
        shown = true;
        panel->setBounds(panel->savedBounds);
        editor.editorState().writePanelCode(kind.code);
        panel->setVisible(true);
    }
    void rowChanged(int row, int value, int group) override
    {
        // Only rows of the controller group reach the panel.
        if (group == AutoParamGroup::Controller) panel->Kontrol_Change(row, value);
    }
    void midiWordHeard(juce::uint32 word) override
    {
        const int channel = midiEventChannel(word);
        // Wheels on any channel move the panel's wheels for that channel, unlike the keyboard's,
        // which follow the keyboard channel alone.
        if (midiEventKind(word) == MidiEventKind::Controller &&
            midiEventFirst(word) == 1) // the modulation wheel
            panel->Wheel_Md_Change(channel, midiEventSecond(word));
        else if (midiEventKind(word) == MidiEventKind::PitchBend)
            panel->Wheel_Pb_Change(channel, midiEventBendPosition(word));
    }

private:
    std::unique_ptr<kontrols> panel;
};

namespace
{
// Brings a hidden panel back at its saved bounds, in front.
template <typename Panel> void bringBackInFront(Panel& panel)
{
    // The flag is cleared before it is set, so the second call is a change rather than a repeat of
    // the current value.
    panel.shown = true;
    panel.setBounds(panel.savedBounds);
    panel.setAlwaysOnTop(false);
    panel.setAlwaysOnTop(true);
    panel.setVisible(panel.shown);
}
} // namespace

// The setup selector: covers the whole work area, the mixer parked under it.
template <> class MainComp::PanelOf<StpSelClass> final : public WorkPanel
{
public:
    PanelOf(MainComp& owner, PanelId id)
        : WorkPanel(owner, id), panel(std::make_unique<StpSelClass>(owner.engine()))
    {
        owner.addChildComponent(*panel);
        panel->addStpSelListener(&owner);
    }
    juce::Component* component() const override { return panel.get(); }
    bool ownShown() const override { return panel->shown; }
    void show(const PanelRequest& r, juce::Rectangle<int> a) override
    {
        // The mixer's flag is cleared and the mixer parked without touching the panel code, then
        // its programs are refreshed.
        editor.panelFor(PanelId::Mixer).shown = false;
        editor.hideMixer();
        editor.refreshMixerPrograms();
        // The channel comes from the request; the type is always the setup selector's.
        panel->Populate(r.channel, selectorTypeOf(PanelId::Setup));
        panel->StpShowMe(a.getX(), a.getY(), a.getWidth(), a.getHeight());
        // The keyboard is brought over the selector.
        editor.keyboardToFront();
    }
    void hide() override
    {
        panel->shown = false;
        saveAndPark(*panel);
        editor.keyboardToFront();
    }
    void layout(juce::Rectangle<int> a) override
    {
        panel->StpShowMe(a.getX(), a.getY(), a.getWidth(), a.getHeight());
    }
    void restore() override
    {
        shown = true;
        bringBackInFront(*panel);
        editor.editorState().writePanelCode(kind.code);
    }

private:
    std::unique_ptr<StpSelClass> panel;
};

// The program panel: in the PROGRAM mode under the mixer's header row, which it hands the work
// area back to when hidden.
template <> class MainComp::PanelOf<PrgSelClass> final : public WorkPanel
{
public:
    PanelOf(MainComp& owner, PanelId id)
        : WorkPanel(owner, id), panel(std::make_unique<PrgSelClass>(owner.processor))
    {
        owner.addChildComponent(*panel);
        panel->addListener(&owner);
    }
    juce::Component* component() const override { return panel.get(); }
    bool ownShown() const override { return panel->shown; }
    void show(const PanelRequest& r, juce::Rectangle<int> a) override
    {
        // In PROGRAM mode the mixer is laid from the work area's top down to kSelectorTop and
        // recorded as the current panel, the selector below it.
        if (programMode())
        {
            const auto work = editor.workArea();
            auto& mixer = editor.panelFor(PanelId::Mixer);
            mixer.shown = true;
            static_cast<PanelOf<ChMixerComp>&>(mixer).place(work.withHeight(kSelectorTop - kWorkTop));
            editor.editorState().writePanelCode(panelCodeOf(PanelId::Mixer));
        }
        panel->Populate(r.channel, selectorTypeOf(PanelId::Program), r.id);
        panel->ShowMePrgSel(r.channel, a.getX(), a.getY(), a.getWidth(), a.getHeight());
        editor.keyboardToFront();
    }
    void hide() override
    {
        panel->shown = false;
        saveAndPark(*panel);
        // In PROGRAM mode hiding gives the whole work area back to the mixer.
        if (programMode()) editor.show_MIXER(true);
        editor.keyboardToFront();
    }
    void layout(juce::Rectangle<int> a) override
    {
        // Laid out again on the channel the panel already holds.
        panel->ShowMePrgSel(panel->channel(), a.getX(), a.getY(), a.getWidth(), a.getHeight());
    }
    void restore() override
    {
        shown = true;
        bringBackInFront(*panel);
        editor.editorState().writePanelCode(kind.code);
    }
    // Program and mixer rows reach its controls.
    void rowChanged(int row, int value, int) override { panel->Prg_Parameter_Changed(row, value); }

private:
    // Read from the processor on each call, so a mode change between show and hide is seen.
    bool programMode() const { return editor.processor->getPlayingMode() == 1; }
    std::unique_ptr<PrgSelClass> panel;
};

// The FX chain selector: made at its show, gone at its hide, so nothing comes back to it.
template <> class MainComp::PanelOf<FxcSelClass> final : public WorkPanel
{
public:
    using WorkPanel::WorkPanel;
    juce::Component* component() const override { return panel.get(); }
    // Null until the first show and again after each hide.
    bool ownShown() const override { return panel != nullptr && panel->shown; }
    void show(const PanelRequest& r, juce::Rectangle<int> a) override
    {
        // Made on the first show, or again after a hide has deleted it; reused while it lives.
        if (panel == nullptr)
        {
            panel = std::make_unique<FxcSelClass>(editor.engine(), editor.editorState());
            editor.addChildComponent(*panel);
            panel->addChangeListener(&editor);
        }
        panel->Open(r.channel, r.type, a.getX(), a.getY(), a.getWidth(), a.getHeight(), r.id);
        editor.keyboardToFront();
    }
    void hide() override
    {
        if (panel == nullptr) return;
        panel->shown = false;
        // Parked without saving bounds, as nothing comes back to it.
        park(*panel);
        // The close word comes from the selector's own message: it goes on a later turn.
        panel->removeChangeListener(&editor);
        editor.removeChildComponent(panel.get());
        // Ownership passes to the message loop; the adaptor's pointer is null from here on.
        deleteWhenIdle(std::move(panel));
        // The panel shown before the selector comes back.
        editor.RESTORE_PANEL(editor.editorState().previousPanelCode);
        editor.keyboardToFront();
    }
    void layout(juce::Rectangle<int> a) override
    {
        // Laid out again with the channel, slot and chain the selector already holds.
        panel->FxcShowMe(panel->channel(), panel->slot(), a.getX(), a.getY(), a.getWidth(), a.getHeight(),
                         panel->chain());
    }
    // The words go to FxcSelAction, which works on its own copy.
    void takeWords() override { editor.FxcSelAction(panel->events()); }

private:
    std::unique_ptr<FxcSelClass> panel;
};

// One adaptor per id; the library selectors share the generic PanelOf.
std::unique_ptr<MainComp::WorkPanel> MainComp::makePanel(PanelId id)
{
    switch (id)
    {
    case PanelId::Controls:
        return std::make_unique<PanelOf<kontrols>>(*this, id);
    case PanelId::Mixer:
        return std::make_unique<PanelOf<ChMixerComp>>(*this, id);
    case PanelId::Algorithm:
        return std::make_unique<PanelOf<AlgSelClass>>(*this, id);
    case PanelId::FxChain:
        return std::make_unique<PanelOf<FxcSelClass>>(*this, id);
    case PanelId::Keymap:
        return std::make_unique<PanelOf<KmpSelClass>>(*this, id);
    case PanelId::Intonation:
        return std::make_unique<PanelOf<PatInSelClass>>(*this, id);
    case PanelId::ShiftPattern:
        return std::make_unique<PanelOf<PatShSelClass>>(*this, id);
    case PanelId::VelocityPattern:
        return std::make_unique<PanelOf<PatVlSelClass>>(*this, id);
    case PanelId::Program:
        return std::make_unique<PanelOf<PrgSelClass>>(*this, id);
    case PanelId::Setup:
        return std::make_unique<PanelOf<StpSelClass>>(*this, id);
    case PanelId::Song:
        return std::make_unique<PanelOf<SngSelClass>>(*this, id);
    }
    // An id outside the switch asserts in debug builds and returns null.
    jassertfalse;
    return nullptr;
}

MainComp::WorkPanel& MainComp::panelFor(PanelId id)
{
    // operator[] adds an empty slot for a new id, so the panel is made on its first request and
    // reused after; findPanel never makes one.
    auto& slot = panels[id];
    if (slot == nullptr) slot = makePanel(id);
    return *slot;
}

MainComp::WorkPanel* MainComp::findPanel(PanelId id) const
{
    // find adds nothing, so these const lookups leave the map as it is.
    const auto it = panels.find(id);
    return it == panels.end() ? nullptr : it->second.get();
}

juce::Component* MainComp::panelComponent(PanelId id) const
{
    const auto* p = findPanel(id);
    return p == nullptr ? nullptr : p->component();
}

bool MainComp::isShown(PanelId id) const
{
    const auto* p = findPanel(id);
    // Shown needs both the adaptor's flag and a live component; the FX chain selector has none
    // after its hide.
    return p != nullptr && p->shown && p->component() != nullptr;
}

ChMixerComp& MainComp::getMixer() const
{
    // makePanel only ever puts the ChMixerComp adaptor under the Mixer id, which this cast relies
    // on.
    return *static_cast<PanelOf<ChMixerComp>&>(*findPanel(PanelId::Mixer)).panel;
}

void MainComp::hideMixer()
{
    static_cast<PanelOf<ChMixerComp>&>(panelFor(PanelId::Mixer)).parkOnly();
}

juce::Rectangle<int> MainComp::areaOf(PanelId id, juce::Rectangle<int> work)
{
    // A BelowStrip panel starts at kSelectorTop, leaving the strip above it to the mixer's header;
    // every other kind takes the whole area given.
    return kindOf(id).area == PanelArea::BelowStrip ? work.withTop(kSelectorTop) : work;
}

void MainComp::showPanel(PanelId id, bool show, const PanelRequest& request)
{
    auto& panel = panelFor(id);
    // Set before show or hide, so a hide already sees the flag cleared.
    panel.shown = show;
    if (!show) return panel.hide();
    // AsLaidOut panels are placed in the layout area, all others in the work area, then trimmed by
    // areaOf.
    panel.show(request, areaOf(id, kindOf(id).area == PanelArea::AsLaidOut ? layoutArea() : workArea()));
}

// The show routines: each a request to the panel its id names.
void MainComp::show_MIXER(bool show)
{
    showPanel(PanelId::Mixer, show, {});
}
void MainComp::show_SLIDERSCNT(bool show)
{
    showPanel(PanelId::Controls, show, {});
}
void MainComp::show_STPSEL(bool show, int channel, int)
{
    // The setup selector ignores the third argument.
    showPanel(PanelId::Setup, show, {selectorTypeOf(PanelId::Setup), channel, 0});
}
void MainComp::show_PRGSEL(bool show, int channel, int programId)
{
    showPanel(PanelId::Program, show, {selectorTypeOf(PanelId::Program), channel, programId});
}
void MainComp::show_FXCSEL(bool show, int slot, int channel, int chainId, bool)
{
    // The FX chain request carries the slot where the others carry the selector type.
    showPanel(PanelId::FxChain, show, {slot, channel, chainId});
}
void MainComp::show_ALGSEL(bool show, int channel, int id, int)
{
    showPanel(PanelId::Algorithm, show, {selectorTypeOf(PanelId::Algorithm), channel, id});
}
void MainComp::show_KMPSEL(bool show, int channel, int id, int, int)
{
    showPanel(PanelId::Keymap, show, {selectorTypeOf(PanelId::Keymap), channel, id});
}
void MainComp::show_PATINSEL(bool show, int channel, int id)
{
    showPanel(PanelId::Intonation, show, {selectorTypeOf(PanelId::Intonation), channel, id});
}
void MainComp::show_PATSHSEL(bool show, int channel, int id)
{
    showPanel(PanelId::ShiftPattern, show, {selectorTypeOf(PanelId::ShiftPattern), channel, id});
}
void MainComp::show_PATVLSEL(bool show, int channel, int id)
{
    showPanel(PanelId::VelocityPattern, show, {selectorTypeOf(PanelId::VelocityPattern), channel, id});
}
void MainComp::show_SNGSEL(bool show, int channel, int id)
{
    showPanel(PanelId::Song, show, {selectorTypeOf(PanelId::Song), channel, id});
}
