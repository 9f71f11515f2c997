#include "browsers/PrgSelClass.h"
#include "objects/DataMBHolderClass.h"
#include "browsers/ProgPanel.h"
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
constexpr int kFirstHoverControl = 7;

void darken(QelBut* b)
{
    if (b != nullptr && b->on)
    {
        b->on = false;
        b->repaint();
    }
}

void light(QelBut* b)
{
    b->on = true;
    b->repaint();
}

// The populate mode of a category button by the browser's kind; programs list by category.
int categoryModeForKind(int kind)
{
    static constexpr int modes[] = {5, 2, 2, 5, 2, 2, 5};
    return juce::isPositiveAndBelow(kind, (int)std::size(modes)) ? modes[kind] : 2;
}
} // namespace

PrgSelClass::PrgSelClass(TrelonAudioProcessor* p) : processor(p)
{
    auto& e = engine();
    setOpaque(true);

    browser = std::make_unique<ProgPanel>(e, processor->editorState());
    addChildComponent(*browser);
    browser->setVisible(false);
    browser->setBounds(kBrowserParking);
    for (auto* list : {&browser->bankButtons, &browser->categoryButtons, &browser->keypadButtons})
        for (auto* b : *list)
            b->addListener(this);
    browser->closeButton->addListener(this);
    browser->grid->addChangeListener(this);

    lcd = std::make_unique<LCD_Comp>(LcdMode::Category, kProgramLcdWidth, kProgramLcdHeight);
    addChildComponent(*lcd);
    lcd->storedX = 50;
    lcd->storedY = 34;
    lcd->scale = 1.0f;
    lcd->setBounds(50, 34, lcd->width, lcd->height);
    lcd->repaint();
    lcd->setVisible(true);
    lcd->addChangeListener(this);

    slotX.resize(kNumControls);
    slotY.resize(kNumControls);
    slotW.resize(kNumControls);
    slotH.resize(kNumControls);

    for (int i = 0; i < kNumControls; ++i)
    {
        auto* c = controls.add(new QelCont(processor));
        addChildComponent(c);
        c->addListener(this);
        c->hoverReport = i >= kFirstHoverControl;
    }

    for (int c = 0; c < 128; ++c)
        controllerStyle[(size_t)c] = (juce::uint8)styleForController(c);

    captionLabel = std::make_unique<QelLabel>();
    addAndMakeVisible(*captionLabel);
    captionLabel->fontName = "Arial";
    captionLabel->fontSize = 12.0f;
    captionLabel->textColour = juce::Colour(0xFFE6C86C);
    captionLabel->justification = juce::Justification::centred;
    captionLabel->setBounds(50, 176, 200, 14);
    captionLabel->Caption({});
}

PrgSelClass::~PrgSelClass()
{
    stopTimer();
    browser->grid->removeChangeListener(this);
    lcd->removeChangeListener(this);
    controls.clear();
    browser.reset();
    lcd.reset();
    captionLabel.reset();
}

MidiCntrState& PrgSelClass::engine() const
{
    return processor->engine();
}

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

void PrgSelClass::Populate(int forChannel, int kind, int selectedProgram)
{
    auto& grid = *browser->grid;
    grid.channel = forChannel;
    grid.kind = kind;
    browser->populateMode = DataMBHolderClass::kListPresent;
    browser->populateParam = 0;
    grid.Populate(DataMBHolderClass::kListPresent, 0);
    for (int r = 0; r < grid.items.size(); ++r)
        if (grid.items.getUnchecked(r) == selectedProgram) grid.SetIndex(r, true);
}

void PrgSelClass::ShowMePrgSel(int channel_, int x, int y, int width, int height)
{
    channel = channel_;
    shown = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    processor->editorState().writePanelCode(panelCodeOf(PanelId::Program));
    storedWidth = width;
    setBounds(x, y, width, height);
    if (browserOpen)
    {
        browser->PrgShowMe(channel, getWidth(), getHeight());
        lcdToFront();
    }
}

void PrgSelClass::lcdToFront()
{
    // The browser stays on top of its siblings: the LCD must as well to sit over it.
    lcd->setAlwaysOnTop(true);
    lcd->toFront(false);
}

void PrgSelClass::DisplayMePrgSel(int ch, int id)
{
    if (ch != channel) return;
    auto& e = engine();
    const auto& bank = e.stores().programStore().bank;
    // A record shorter than 50 bytes reads as zeros: category 0 and no type.
    const int category = (int)(juce::int8)bank.recordByte(id, 30);
    const int subcategory = (int)(juce::int8)bank.recordByte(id, 31);
    const bool organ = bank.recordByte(id, ProgramLayout::programTypeOffset) == kOrganType;

    lcd->Set_LCD(id, category, subcategory, e.stores().programStore().GETNAME(id),
                 DataMBHolderClass::CategoryPrg_M(category), "Ch. " + juce::String(ch + 1),
                 organ ? "HM5" : "PRAX");
    channel = ch;
    programId = id;

    if (organ)
    {
        panelMode = kOrganMode;
        Arrange_HM5();
    }
    else
    {
        panelMode = category;
        Arrange_PRAX();
    }

    const auto& t = e.autoParams();
    for (int i = 0; i < controlCount; ++i)
    {
        auto* c = controls[i];
        const int v = t.getValue(c->id);
        c->ValueHasChanged(v, e.parameterValueText(t.getDisplayId(c->id), v));
    }

    if (!browserOpen) GetPositions();
    repaint();
}

void PrgSelClass::armRedisplay(int ch, int program)
{
    timerChannel = ch;
    timerProgram = program;
    if (timerArmed) stopTimer();
    timerArmed = true;
    startTimer(kRedisplayMs);
}

void PrgSelClass::timerCallback()
{
    stopTimer();
    timerArmed = false;
    DisplayMePrgSel(timerChannel, timerProgram);
}

void PrgSelClass::Prg_Parameter_Changed(int row, int value)
{
    auto& e = engine();
    const auto& t = e.autoParams();
    const int rowChannel = t.getChannel(row);
    if (rowChannel != channel) return;
    if (t.getType(row) == AutoParamType::Program) armRedisplay(rowChannel, value);
    for (int i = 0; i < controlCount; ++i)
        if (controls[i]->id == row)
            controls[i]->ValueHasChanged(value, e.parameterValueText(t.getDisplayId(row), value));
}

void PrgSelClass::Value_Changed(QelCont*, unsigned long long word)
{
    Action(word);
}

void PrgSelClass::Action(unsigned long long word)
{
    auto& e = engine();
    const auto& t = e.autoParams();
    const int row = eventId(word);
    if (!t.contains(row)) return;
    // The FX-chain boxes show their chains only; on controller rows these are controllers 0, 3, 6.
    const int sub = t.getSubIndex(row);
    if (sub == AutoParamTable::kSlotInsertChain || sub == AutoParamTable::kSlotAux1Chain ||
        sub == AutoParamTable::kSlotAux2Chain)
        return;

    switch (eventCommand(word))
    {
    case 2:
        captionLabel->Caption(e.GetCapDescription(row));
        break;
    case 3:
        captionLabel->Caption({});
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

void PrgSelClass::applyValue(int row, int wordChannel, int value)
{
    if (wordChannel == channel) Prg_Parameter_Changed(row, value);
    processor->PARAM_CHANGE(row, value);
}

void PrgSelClass::showValueMenu(int row, int wordChannel)
{
    // The row's menu answers on a later turn, without a modal loop: the panel may be gone by
    // then. A dismissed menu answers with no item, so a negative value is a choice like any.
    auto menu = engine().ParameterMenus(row);
    auto popup = VlmCont::popupOf(menu);
    const juce::Component::SafePointer<PrgSelClass> alive(this);
    PopupList::show(std::move(popup), this,
                    [alive, row, wordChannel, menu = std::move(menu)](int chosenId)
                    {
                        if (const auto value = menu.valueOf(chosenId); value && alive != nullptr)
                            alive->applyValue(row, wordChannel, *value);
                    });
}

void PrgSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == browser->grid.get())
    {
        // Taken first: a word the grid queues meanwhile comes with the next message.
        const auto words = browser->grid->events;
        browser->grid->events.clearQuick();
        for (auto word : words)
            listeners.call(this, [word](PrgSelListener& l) { l.PrgSelMessage(word); });
    }
    else if (source == lcd.get())
    {
        if (lcd->clickCode != LcdClickCode::Release) toggleBrowser();
    }
}

void PrgSelClass::toggleBrowser()
{
    if (browserOpen)
    {
        closeBrowser();
        return;
    }
    browserOpen = true;
    moveLcd(kLcdOverBrowser);
    browser->PrgShowMe(channel, getWidth(), getHeight());
    lcdToFront();
}

void PrgSelClass::closeBrowser()
{
    browserOpen = false;
    browser->shown = false;
    GetPositions();
    browser->setVisible(false);
    browser->setBounds(kBrowserParking);
    repaint();
}

void PrgSelClass::moveLcd(juce::Point<int> place)
{
    if (lcd->storedX == place.x && lcd->storedY == place.y) return;
    lcd->storedX = place.x;
    lcd->storedY = place.y;
    lcd->setBounds(place.x, place.y, lcd->width, lcd->height);
}

void PrgSelClass::GetPositions([[maybe_unused]] int spare)
{
    moveLcd(kLcdHome);
}

void PrgSelClass::Action_Button(QelBut* button, int id)
{
    auto& b = *browser;
    auto& grid = *b.grid;
    const auto populate = [&](int mode, int param)
    {
        b.populateMode = mode;
        b.populateParam = param;
        grid.Populate(mode, param);
    };

    if (b.bankButtons.contains(button) || b.categoryButtons.contains(button))
    {
        darken(b.categoryButtons[b.litCategory]);
        darken(b.bankButtons[b.litBank]);
        light(button);
        if (b.bankButtons.contains(button))
        {
            b.litBank = b.bankButtons.indexOf(button);
            if (id <= 99)
                populate(1, id);
            else if (id == ProgPanel::kAll)
                populate(4, 0);
        }
        else
        {
            b.litCategory = b.categoryButtons.indexOf(button);
            populate(categoryModeForKind(b.kind), id - ProgPanel::kFirstCategory);
        }
        return;
    }
    if (button == b.closeButton.get())
    {
        closeBrowser();
        return;
    }
    if (!b.keypadButtons.contains(button)) return;

    switch (id)
    {
    case ProgPanel::kClear:
        lcd->typedNumber = 0;
        lcd->entryMode = false;
        lcd->repaint();
        break;
    case ProgPanel::kEnter:
        populate(4, 0);
        grid.SelectItem(lcd->typedNumber, true);
        break;
    case ProgPanel::kStepDown:
        grid.Increment(-1);
        break;
    case ProgPanel::kStepUp:
        grid.Increment(1);
        break;
    default:
    {
        // A digit: a first 0 is ignored, and the number keeps at most four digits.
        const int typed = lcd->typedNumber;
        if (typed < 1)
        {
            if (id != 0) lcd->Set_Insert_Num(id);
            break;
        }
        auto text = juce::String(typed);
        if (text.length() < 4) text << id;
        lcd->Set_Insert_Num(text.getIntValue());
        break;
    }
    }
}

void PrgSelClass::paint(juce::Graphics& g)
{
    if (shown && !browserOpen && backdrop.isValid())
        g.drawImageAt(backdrop, 0, 0);
    else
        g.fillAll(juce::Colour(0xFF131313)); // opaque: never leave the area undrawn
}

void PrgSelClass::resized()
{
    drawnMode = -1;
    SetBackdrop();
}
