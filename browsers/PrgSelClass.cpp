/*
 * Runs one channel's program panel. It builds a browser that starts parked off screen, an LCD,
 * fifty pooled value controls and a caption line. A click on the LCD opens or closes the browser,
 * and every word queued by the browser's grid is forwarded to each PrgSelListener. Words from the
 * controls pass through Action and applyValue, which update the panel and then the processor. A
 * program row of the channel arms a 50 ms one-shot timer that calls DisplayMePrgSel, and that call
 * rebuilds the front panel for organ or synthesis mode.
 */
#include "browsers/PrgSelClass.h"
#include "objects/DataMBHolderClass.h"
#include "browsers/FxcSelClass.h"
#include "browsers/ProgPanel.h"
#include "browsers/SelectorKeypad.h"
#include "core/PluginProcessor.h"
#include "editor/PanelId.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PopupList.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"
#include "widgets/QelGrid.h"
#include "widgets/QelLabel.h"
#include "widgets/VlmCont.h"

namespace
{
// Parked off screen while closed.
const juce::Rectangle<int> kBrowserParking{-2000, -100, 50, 50};
// The LCD's own size arguments (category LCD).
constexpr int kProgramLcdWidth = 280, kProgramLcdHeight = 150;
// Controls from index 7 upward report hover. Indices 0 to 6 hold the seven mixer controls in both
// layouts, so the mixer controls never change the caption on hover.
constexpr int kFirstHoverControl = 7;

// The populate mode of a category button by the browser's kind. The kinds of the FX slots ask
// for the effect categories, a mode the bank's own listing does not know and answers with no
// row; every other kind, programs among them, lists by the category byte.
constexpr int kListByEffect = 5;
// For a program kind this returns kListCategory, so the button with id kFirstCategory + 3 lists
// category 3.
int categoryModeForKind(int kind)
{
    return FxcSelClass::isSlot(kind) ? kListByEffect : DataMBHolderClass::kListCategory;
}
} // namespace

PrgSelClass::PrgSelClass(TrelonAudioProcessor* p) : processor_(p)
{
    auto& e = engine();
    setOpaque(true);

    browser_ = std::make_unique<ProgPanel>(e, processor_->editorState());
    addChildComponent(*browser_);
    browser_->setVisible(false);
    browser_->setBounds(kBrowserParking);
    // Every bank, category and keypad button of the browser reports to Action_Button.
    for (auto* list : {&browser_->bankButtons(), &browser_->categoryButtons(), &browser_->keypadButtons()})
        for (auto* b : *list)
            b->addListener(this);
    browser_->closeButton()->addListener(this);
    // Grid changes arrive in changeListenerCallback, which passes the grid's queued words on to
    // the listeners.
    browser_->grid()->addChangeListener(this);

    lcd_ = std::make_unique<LCD_Comp>(LcdMode::Category, kProgramLcdWidth, kProgramLcdHeight);
    addChildComponent(*lcd_);
    // The stored position must match the bounds, because moveLcd compares against it and skips a
    // move to the same place.
    lcd_->setStoredPosition(50, 34);
    lcd_->setScale(1.0f);
    lcd_->setBounds(50, 34, lcd_->width(), lcd_->height());
    lcd_->repaint();
    lcd_->setVisible(true);
    lcd_->addChangeListener(this);

    // One slot entry exists for every control index, so the layouts can write any slot before
    // binding controls to it.
    slotX_.resize(kNumControls);
    slotY_.resize(kNumControls);
    slotW_.resize(kNumControls);
    slotH_.resize(kNumControls);

    for (int i = 0; i < kNumControls; ++i)
    {
        auto* c = controls_.add(new QelCont(processor_));
        addChildComponent(c);
        c->addListener(this);
        // Hover reports become command 2 and 3 words, which Action turns into the caption and
        // clears again.
        c->setHoverReport(i >= kFirstHoverControl);
    }

    // Caches styleForController for all 128 controllers. addVirtualParameterControls reads this
    // table with the controller masked to 0 to 127.
    for (int c = 0; c < 128; ++c)
        controllerStyle_[(size_t)c] = (juce::uint8)styleForController(c);

    captionLabel_ = std::make_unique<QelLabel>();
    addAndMakeVisible(*captionLabel_);
    captionLabel_->setFontName("Arial");
    captionLabel_->setFontSize(12.0f);
    captionLabel_->setTextColour(juce::Colour(0xFFE6C86C));
    captionLabel_->setJustification(juce::Justification::centred);
    captionLabel_->setBounds(50, 176, 200, 14);
    // The caption starts empty and stays empty until a control reports hover.
    captionLabel_->Caption({});
}

// The timer is stopped first so that no redisplay fires during teardown. Listeners are removed
// while their broadcasters still exist.
PrgSelClass::~PrgSelClass()
{
    stopTimer();
    browser_->grid()->removeChangeListener(this);
    lcd_->removeChangeListener(this);
    controls_.clear();
    browser_.reset();
    lcd_.reset();
    captionLabel_.reset();
}

MidiCntrState& PrgSelClass::engine() const
{
    return processor_->engine();
}

// Returns ImageToggle for the twelve listed controllers and Knob for every other one. For example,
// 64 gives a toggle and 7 gives a knob.
int PrgSelClass::styleForController(int controller)
{
    switch (controller)
    {
    case 29:
    case 64:
    case 66:
    case 80:
    case 81:
    case 82:
    case 83:
    case 85:
    case 86:
    case 87:
    case 89:
    case 90:
        return QelContStyle::ImageToggle; // switch-like
    default:
        return QelContStyle::Knob;
    }
}

// Lists the whole bank for the channel and kind. SetIndex is then called for each row holding
// selectedProgram; if no row matches, nothing is selected here.
void PrgSelClass::Populate(int forChannel, int kind, int selectedProgram)
{
    auto& grid = *browser_->grid();
    grid.setChannel(forChannel);
    grid.setKind(kind);
    browser_->list(SelectorKeypad::kListAllMode, 0);
    for (int r = 0; r < grid.items().size(); ++r)
        if (grid.items().getUnchecked(r) == selectedProgram) grid.SetIndex(r, true);
}

void PrgSelClass::ShowMePrgSel(int newChannel, int x, int y, int width, int height)
{
    channel_ = newChannel;
    shown = true;
    // Switching always-on-top off and then on again brings the panel in front of its other
    // always-on-top siblings.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    processor_->editorState().writePanelCode(panelCodeOf(PanelId::Program));
    // Set before setBounds, because the resulting resized call rebuilds the backdrop, and that
    // uses storedWidth_.
    storedWidth_ = width;
    setBounds(x, y, width, height);
    // An open browser is resized to the new bounds, and the LCD is raised over it again.
    if (browserOpen_)
    {
        browser_->PrgShowMe(channel_, getWidth(), getHeight());
        lcdToFront();
    }
}

void PrgSelClass::lcdToFront()
{
    // The browser stays on top of its siblings: the LCD must as well to sit over it.
    lcd_->setAlwaysOnTop(true);
    lcd_->toFront(false);
}

void PrgSelClass::DisplayMePrgSel(int ch, int id)
{
    // Programs for other channels are ignored, so one panel never shows another channel's program.
    if (ch != channel_) return;
    auto& e = engine();
    const auto& bank = e.stores().programStore().bank;
    // A record that is not readable reads as zeros: category 0 and no type.
    const int category = (int)(juce::int8)bank.recordByte(id, DataMBHolderClass::kProgramCategoryOffset);
    const int subcategory =
        (int)(juce::int8)bank.recordByte(id, DataMBHolderClass::kProgramSubcategoryOffset);
    // The organ test picks both the LCD's mode tag and the layout that is built.
    const bool organ = e.stores().programStore().isOrganProgram(id);

    lcd_->Set_LCD(id, category, subcategory, e.stores().programStore().GETNAME(id),
                  DataMBHolderClass::CategoryPrg_M(category), "Ch. " + juce::String(ch + 1),
                  organ ? "HM5" : "PRAX");
    channel_ = ch;
    programId_ = id;

    if (organ)
    {
        // Organ mode is 99, which no category takes, so SetBackdrop always sees a change when
        // switching between the organ and synthesis layouts.
        panelMode_ = kOrganMode;
        Arrange_HM5();
    }
    else
    {
        // The category serves as the mode, so moving between synthesis programs of different
        // categories also makes SetBackdrop redraw.
        panelMode_ = category;
        Arrange_PRAX();
    }

    const auto& t = e.autoParams();
    // Each bound control takes its row's current automation value, together with the text that
    // goes with it.
    for (int i = 0; i < controlCount_; ++i)
    {
        auto* c = controls_[i];
        const int v = t.getValue(c->id());
        c->ValueHasChanged(v, e.parameterValueText(t.getDisplayId(c->id()), v));
    }

    if (!browserOpen_) GetPositions();
    repaint();
}

// Each call restarts the 50 ms delay, so during a burst of program changes only the last one is
// displayed.
void PrgSelClass::armRedisplay(int ch, int program)
{
    timerChannel_ = ch;
    timerProgram_ = program;
    if (timerArmed_) stopTimer();
    timerArmed_ = true;
    startTimer(kRedisplayMs);
}

// One-shot: the timer is stopped and disarmed before the display runs.
void PrgSelClass::timerCallback()
{
    stopTimer();
    timerArmed_ = false;
    DisplayMePrgSel(timerChannel_, timerProgram_);
}

// Rows of other channels are dropped. On a program row, the value is taken as the program id for
// the delayed redisplay.
void PrgSelClass::Prg_Parameter_Changed(int row, int value)
{
    auto& e = engine();
    const auto& t = e.autoParams();
    const int rowChannel = t.getChannel(row);
    if (rowChannel != channel_) return;
    if (t.getType(row) == AutoParamType::Program) armRedisplay(rowChannel, value);
    for (int i = 0; i < controlCount_; ++i)
        if (controls_[i]->id() == row)
            controls_[i]->ValueHasChanged(value, e.parameterValueText(t.getDisplayId(row), value));
}

void PrgSelClass::Value_Changed(QelCont*, unsigned long long word)
{
    Action(word);
}

// Commands 2 and 3 set and clear the hover caption. Commands 1, 6 and 7 carry values. ValueMenu
// opens the row's menu, and every other command is ignored.
void PrgSelClass::Action(unsigned long long word)
{
    auto& e = engine();
    const auto& t = e.autoParams();
    const int row = eventId(word);
    // Words for rows the table does not hold are dropped before any command is looked at.
    if (!t.contains(row)) return;
    // The FX-chain boxes show their chains only; on controller rows these are controllers 0, 3, 6.
    const int sub = t.getSubIndex(row);
    if (sub == AutoParamTable::kSlotInsertChain || sub == AutoParamTable::kSlotAux1Chain ||
        sub == AutoParamTable::kSlotAux2Chain)
        return;

    switch (eventCommand(word))
    {
    case 2:
        captionLabel_->Caption(e.GetCapDescription(row));
        break;
    case 3:
        captionLabel_->Caption({});
        break;
    case 1:
    case 6:
    case 7:
        applyValue(row, eventChannel(word), eventValue(word));
        break;
    case EventCommand::ValueMenu:
        showValueMenu(row, eventChannel(word));
        break;
    default:
        break;
    }
}

// The panel is updated only when the word's channel is the panel's own, but the processor is told
// in every case.
void PrgSelClass::applyValue(int row, int wordChannel, int value)
{
    if (wordChannel == channel_) Prg_Parameter_Changed(row, value);
    processor_->PARAM_CHANGE(row, value);
}

void PrgSelClass::showValueMenu(int row, int wordChannel)
{
    // The row's menu answers on a later turn, without a modal loop: the panel may be gone by
    // then. A dismissed menu answers with no item, so a negative value is a choice like any.
    auto menu = engine().ParameterMenus(row);
    auto popup = VlmCont::popupOf(menu);
    // The SafePointer turns null if the panel is deleted before the menu answers.
    const juce::Component::SafePointer<PrgSelClass> alive(this);
    PopupList::show(std::move(popup), this,
                    [alive, row, wordChannel, menu = std::move(menu)](int chosenId)
                    {
                        // The value is applied only when the chosen id maps to a value and the
                        // panel still exists.
                        if (const auto value = menu.valueOf(chosenId); value && alive != nullptr)
                            alive->applyValue(row, wordChannel, *value);
                    });
}

void PrgSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == browser_->grid())
    {
        // Taken first: a word the grid queues meanwhile comes with the next message.
        const auto words = browser_->grid()->events();
        browser_->grid()->clearEvents();
        for (auto word : words)
            listeners_.tell(*this, [word](PrgSelListener& l) { l.PrgSelMessage(word); });
    }
    else if (source == lcd_.get())
    {
        // The release of a click is ignored, and every other click code toggles the browser.
        if (lcd_->clickCode() != LcdClickCode::Release) toggleBrowser();
    }
}

// The LCD is moved over the browser before the browser is shown. It is raised afterwards, because
// the browser is made always-on-top when it is shown.
void PrgSelClass::toggleBrowser()
{
    if (browserOpen_)
    {
        closeBrowser();
        return;
    }
    browserOpen_ = true;
    moveLcd(kLcdOverBrowser);
    browser_->PrgShowMe(channel_, getWidth(), getHeight());
    lcdToFront();
}

// Repainting is needed because paint draws the backdrop only while the browser is closed.
void PrgSelClass::closeBrowser()
{
    browserOpen_ = false;
    browser_->PrgHideMe(kBrowserParking);
    GetPositions();
    repaint();
}

// Does nothing when the LCD already rests at that place.
void PrgSelClass::moveLcd(juce::Point<int> place)
{
    if (lcd_->storedX() == place.x && lcd_->storedY() == place.y) return;
    lcd_->setStoredPosition(place.x, place.y);
    lcd_->setBounds(place.x, place.y, lcd_->width(), lcd_->height());
}

void PrgSelClass::GetPositions([[maybe_unused]] int spare)
{
    moveLcd(kLcdHome);
}

// Bank and category buttons act as one radio group. A category button lists by its id minus
// kFirstCategory, and a bank id below kBankIdsEnd lists that bank. ALL lists every program, and
// any other bank id only lights the button. Keypad keys go to pressKey together with the LCD.
void PrgSelClass::Action_Button(QelBut* button, int id)
{
    auto& b = *browser_;
    const bool bank = b.bankButtons().contains(button);
    if (bank || b.categoryButtons().contains(button))
    {
        b.lightAlone(*button);
        if (!bank)
            b.list(categoryModeForKind(b.kind()), id - ProgPanel::kFirstCategory);
        else if (id < SelectorKeypad::kBankIdsEnd)
            b.list(DataMBHolderClass::kListBank, id);
        else if (id == ProgPanel::kAll)
            b.list(SelectorKeypad::kListAllMode, 0);
        return;
    }
    if (button == b.closeButton())
        closeBrowser();
    else if (b.keypadButtons().contains(button))
        b.pressKey(id, *lcd_);
}

// The backdrop is drawn only when the panel is shown, the browser is closed and the image is
// valid.
void PrgSelClass::paint(juce::Graphics& g)
{
    if (shown && !browserOpen_ && backdrop_.isValid())
        g.drawImageAt(backdrop_, 0, 0);
    else
        g.fillAll(juce::Colour(0xFF131313)); // opaque: never leave the area undrawn
}

// Resetting drawnMode_ makes SetBackdrop rebuild at the new size even when the mode is unchanged.
void PrgSelClass::resized()
{
    drawnMode_ = -1;
    SetBackdrop();
}
