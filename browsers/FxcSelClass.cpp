#include "browsers/FxcSelClass.h"
#include "browsers/FxAlgCategoryTable.h"
#include "browsers/SelectorKeypad.h"
#include "core/EditorState.h"
#include "editor/PanelId.h"
#include "core/MidiCntrState.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"

namespace
{
namespace K = SelectorKeypad;

const K::Layout kKeypad{{745, 802, 859}, {28, 64, 100, 136}, 45, 34, K::kStepUp, "+", "-",
                        {675, 100},      {675, 64},          45};

constexpr const char* kCategoryCaptions[FxcSelClass::kCategoryButtons] = {
    "------", "Reverb",     "Chorus",     "Flanger",  "Phaser", "Tremolo", "Panner",  "Organ",  "Delay",
    "Echo",   "Distortion", "Compressor", "Enhancer", "Filter", "Drums",   "Pitcher", "Guitar", "EQ"};

constexpr int kCategoryLeft = 370, kCategoryTop = 300, kCategoryStepX = 84, kCategoryStepY = 60;
constexpr int kCategoriesPerRow = 6;
constexpr int kLcdMode = LcdMode::FxChain, kLcdWidth = 212, kLcdHeight = 103, kLcdLine3X = 140;
constexpr int kLcdOffsetX = 404, kLcdOffsetY = 44, kLcdFrameWidth = 280, kLcdFrameHeight = 150;
constexpr int kGridOffset = 36;
constexpr int kCloseFromRight = 80, kCloseFromBottom = 70, kCloseHeight = 36;
} // namespace

FxcSelClass::FxcSelClass(MidiCntrState& e, EditorState& state) : engine(e), editorState(state)
{
    lcd = std::make_unique<LCD_Comp>(kLcdMode, kLcdWidth, kLcdHeight);
    lcd->setStoredPosition(0, 0);
    lcd->setScale(1.0f);
    lcd->setLine3X(kLcdLine3X);
    lcd->Set_LCD(0, 0, 0, {}, {}, {}, {});
    addAndMakeVisible(*lcd);

    K::build(keypadButtons, kKeypad, this);

    commandButtons.add(K::makeButton("CLOSE", 0, 790, 500, 60, 20, false, K::kFlatButtonStyle).release());
    // Below the last row of category buttons: one row up, the "Enhancer" button would cover
    // the lower half of it and take its clicks.
    commandButtons.add(
        K::makeButton("SELECT NONE", 0, 370, 480, 100, 20, false, K::kFlatButtonStyle).release());
    for (auto* b : commandButtons)
        b->addListener(this);

    for (int p = 0; p < kCategoryButtons; ++p)
    {
        auto* b = categoryButtons.add(K::makeButton(kCategoryCaptions[p], kCategoryFirstId + p,
                                                    kCategoryLeft + kCategoryStepX * (p % kCategoriesPerRow),
                                                    kCategoryTop + kCategoryStepY * (p / kCategoriesPerRow),
                                                    72, 36, true)
                                          .release());
        if (p > 0) b->addListener(this); // "------" only stands there
    }
    categoryButtons.add(K::makeButton("ALL", kAllId, 370, 242, 68, 34, true).release());
    categoryButtons.getLast()->addListener(this);

    for (auto* array : {&keypadButtons, &commandButtons, &categoryButtons})
        for (auto* b : *array)
            addAndMakeVisible(*b);
    setOpaque(true);
}

FxcSelClass::~FxcSelClass()
{
    // Buttons first, last built first; then the grid and the LCD.
    for (auto* array : {&keypadButtons, &commandButtons, &categoryButtons})
        array->clear();
    ReplaceGrid(nullptr);
    lcd.reset();
}

void FxcSelClass::ReplaceGrid(std::unique_ptr<QelGrid> newGrid)
{
    if (grid != nullptr)
    {
        grid->removeChangeListener(this);
        removeChildComponent(grid.get());
    }
    grid = std::move(newGrid);
    if (grid == nullptr) return;
    addChildComponent(*grid);
    grid->addChangeListener(this);
}

void FxcSelClass::Open(int channel_, int slot_, int x, int y, int w, int h, int chain_)
{
    slot = selectorType = slot_;
    auto fresh = std::make_unique<QelGrid>(engine.stores().fxChainStore().bank);
    fresh->applyStandardLook(kGridHeight, channel_, slot_);
    ReplaceGrid(std::move(fresh));
    bankMode = K::kListAllMode;
    bankParam = 0;
    grid->Populate(K::kListAllMode, 0);
    FxcShowMe(channel_, slot_, x, y, w, h, chain_);
}

void FxcSelClass::FxcShowMe(int channel_, int slot_, int x, int y, int w, int h, int chain_)
{
    channel = channel_;
    slot = slot_;
    chain = chain_;
    shown = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    editorState.writePanelCode(panelCodeOf(PanelId::FxChain));

    area = {(w - kAreaWidth) / 2, 0, kAreaWidth, kAreaHeight};
    lcd->setBounds(area.getX() + lcd->storedX() + kLcdOffsetX, lcd->storedY() + kLcdOffsetY,
                   (int)((float)lcd->width() * lcd->scale()), (int)((float)lcd->height() * lcd->scale()));
    if (grid != nullptr)
    {
        const auto home = grid->homeBounds();
        grid->setBounds(area.getX() + home.getX() + kGridOffset, home.getY() + kGridOffset, home.getWidth(),
                        home.getHeight());
        gridFrame = grid->getBounds();
    }
    lcdPosition = lcd->getPosition();

    for (auto* array : {&categoryButtons, &keypadButtons, &commandButtons})
        for (auto* b : *array)
            K::place(*b, {area.getX(), 0});
    UpdateMe(channel, slot, chain);

    setVisible(true);
    setBounds(x, y, w, h);
    resized(); // CLOSE keeps its corner also when the size did not change
    repaint();
}

void FxcSelClass::resized()
{
    if (auto* close = commandButtons[closeIndex])
        close->SetButtonBounds(area.getX() + area.getWidth() - kCloseFromRight,
                               area.getY() + getHeight() - kCloseFromBottom, close->width(), kCloseHeight);
}

juce::String FxcSelClass::slotCaption(int channel_, int slot_)
{
    const char* name = slot_ == kInsertSlot ? "   Insert"
                       : slot_ == kAux1Slot ? "   AUX 1"
                       : slot_ == kAux2Slot ? "   AUX 2"
                                            : nullptr;
    return name == nullptr ? juce::String() : "Ch. " + juce::String(channel_ + 1) + name;
}

void FxcSelClass::UpdateMe(int channel_, int slot_, int chain_)
{
    chain = chain_;
    if (channel_ != channel || slot_ != slot) return;
    const auto& bank = engine.stores().fxChainStore().bank;
    lcd->Set_LCD(chain, bank.categoryOf(chain), bank.subcategoryOf(chain), bank.GetObjName(chain),
                 bank.GetCategory_M(chain), slotCaption(channel, slot), {});
}

void FxcSelClass::SortBank(int mode, int index)
{
    const bool fxSlot = selectorType == kInsertSlot || selectorType == kAux1Slot || selectorType == kAux2Slot;
    if (mode == kByCategory && fxSlot)
    {
        auto& store = engine.stores().fxChainStore();
        FxAlgCategoryTable::sortBank(store);
        if (grid == nullptr) return;
        const auto* button = categoryButtons[index];
        const int list = button != nullptr ? FxAlgCategoryTable::listNamed(button->caption()) : -1;
        grid->showItems(list >= 0 ? store.categoryLists[list] : juce::Array<int>());
        return;
    }
    bankMode = mode;
    bankParam = index;
    if (grid != nullptr) grid->Populate(mode, index);
}

void FxcSelClass::Action_Button(QelBut* button, int id)
{
    if (const int p = categoryButtons.indexOf(button); p >= 0)
    {
        K::light(categoryButtons, selectedCategory, p);
        if (id == kAllId)
        {
            bankMode = K::kListAllMode;
            bankParam = 0;
            if (grid != nullptr) grid->Populate(K::kListAllMode, 0);
        }
        else
            SortBank(kByCategory, id - kCategoryFirstId);
        return;
    }
    if (keypadButtons.contains(button))
    {
        K::press(id, *lcd, grid.get(), bankMode, bankParam);
        return;
    }
    const int command = commandButtons.indexOf(button);
    if (command == closeIndex)
    {
        events.add(K::closeWord());
        sendChangeMessage();
    }
    else if (command == selectNoneIndex && grid != nullptr)
        grid->SetToNone();
}

void FxcSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (grid == nullptr || source != grid.get()) return;
    events.addArray(grid->events());
    grid->clearEvents();
    sendChangeMessage();
}

void FxcSelClass::paint(juce::Graphics& g)
{
    if (!shown) return;
    g.fillAll(juce::Colour(0xFF191919));
    auto& look = artwork->feelAndLook;
    look.MakeColorPanel_R57(g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0xFF161616);
    look.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(), gridFrame.getHeight());
    look.MakeLCDFrame(g, lcdPosition.x, lcdPosition.y, kLcdFrameWidth, kLcdFrameHeight, lcd->width(),
                      lcd->height());
    for (auto* array : {&categoryButtons, &commandButtons, &keypadButtons})
        for (auto* b : *array)
            b->DropShadow(g, 0, 0);
}
