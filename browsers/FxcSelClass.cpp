/*
 * Runs the FX chain selector panel. The constructor builds the LCD, the keypad, the command
 * buttons and the category buttons. Open puts a fresh grid on the FX chain bank and calls
 * FxcShowMe, which lays everything out relative to a horizontally centred area and refreshes the
 * LCD through UpdateMe. Button clicks reach Action_Button, which filters the grid by category,
 * forwards keypad presses or queues a close word. Grid changes reach changeListenerCallback, which
 * moves the grid's words into events_ and rebroadcasts. Until Open runs, grid_ is null and the
 * grid paths skip.
 */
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

// Position p matches button id kCategoryFirstId + p. From position 1 on, the captions equal
// listNames, so listNamed turns a button into its list, while "------" gives -1.
constexpr const char* kCategoryCaptions[FxcSelClass::kCategoryButtons] = {
    "------", "Reverb",     "Chorus",     "Flanger",  "Phaser", "Tremolo", "Panner",  "Organ",  "Delay",
    "Echo",   "Distortion", "Compressor", "Enhancer", "Filter", "Drums",   "Pitcher", "Guitar", "EQ"};

// Six buttons to a row, so 18 fill three rows. Position 7 lands at x = 370 + 84*1 = 454 and y =
// 300 + 60*1 = 360.
constexpr int kCategoryLeft = 370, kCategoryTop = 300, kCategoryStepX = 84, kCategoryStepY = 60;
constexpr int kCategoriesPerRow = 6;
constexpr int kLcdMode = LcdMode::FxChain, kLcdWidth = 212, kLcdHeight = 103, kLcdLine3X = 140;
constexpr int kLcdOffsetX = 404, kLcdOffsetY = 44, kLcdFrameWidth = 280, kLcdFrameHeight = 150;
constexpr int kGridOffset = 36;
constexpr int kCloseFromRight = 80, kCloseFromBottom = 70, kCloseHeight = 36;
} // namespace

FxcSelClass::FxcSelClass(MidiCntrState& e, EditorState& state) : engine_(e), editorState_(state)
{
    lcd_ = std::make_unique<LCD_Comp>(kLcdMode, kLcdWidth, kLcdHeight);
    lcd_->setStoredPosition(0, 0);
    lcd_->setScale(1.0f);
    lcd_->setLine3X(kLcdLine3X);
    // Chain 0 with empty texts until UpdateMe fills the display.
    lcd_->Set_LCD(0, 0, 0, {}, {}, {}, {});
    addAndMakeVisible(*lcd_);

    K::build(keypadButtons_, kKeypad, this);

    // CLOSE is added first and SELECT NONE second, matching kCloseIndex and kSelectNoneIndex used
    // by resized and Action_Button.
    commandButtons_.add(K::makeButton("CLOSE", 0, 790, 500, 60, 20, false, K::kFlatButtonStyle).release());
    // Below the last row of category buttons: one row up, the "Enhancer" button would cover
    // the lower half of it and take its clicks.
    commandButtons_.add(
        K::makeButton("SELECT NONE", 0, 370, 480, 100, 20, false, K::kFlatButtonStyle).release());
    for (auto* b : commandButtons_)
        b->addListener(this);

    for (int p = 0; p < kCategoryButtons; ++p)
    {
        auto* b = categoryButtons_.add(K::makeButton(kCategoryCaptions[p], kCategoryFirstId + p,
                                                     kCategoryLeft + kCategoryStepX * (p % kCategoriesPerRow),
                                                     kCategoryTop + kCategoryStepY * (p / kCategoriesPerRow),
                                                     72, 36, true)
                                           .release());
        if (p > 0) b->addListener(this); // "------" only stands there
    }
    // ALL follows the 18 category buttons at position 18. Its id kAllId tells it apart in
    // Action_Button.
    categoryButtons_.add(K::makeButton("ALL", kAllId, 370, 242, 68, 34, true).release());
    categoryButtons_.getLast()->addListener(this);

    for (auto* array : {&keypadButtons_, &commandButtons_, &categoryButtons_})
        for (auto* b : *array)
            addAndMakeVisible(*b);
    setOpaque(true);
}

FxcSelClass::~FxcSelClass()
{
    // Buttons first, last built first; then the grid and the LCD.
    for (auto* array : {&keypadButtons_, &commandButtons_, &categoryButtons_})
        array->clear();
    // Unregisters the selector as the grid's listener before the grid is freed.
    ReplaceGrid(nullptr);
    lcd_.reset();
}

void FxcSelClass::ReplaceGrid(std::unique_ptr<QelGrid> newGrid)
{
    // The old grid stops notifying and leaves the component before the move below frees it.
    if (grid_ != nullptr)
    {
        grid_->removeChangeListener(this);
        removeChildComponent(grid_.get());
    }
    grid_ = std::move(newGrid);
    if (grid_ == nullptr) return;
    // Added without being made visible.
    addChildComponent(*grid_);
    grid_->addChangeListener(this);
}

void FxcSelClass::Open(int forChannel, int forSlot, int x, int y, int w, int h, int forChain)
{
    // selectorType_ changes only here, so SortBank's category filter follows the slot of the last
    // Open.
    slot_ = selectorType_ = forSlot;
    auto fresh = std::make_unique<QelGrid>(engine_.stores().fxChainStore().bank);
    fresh->applyStandardLook(kGridHeight, forChannel, forSlot);
    ReplaceGrid(std::move(fresh));
    // A fresh grid starts in list-all mode, and keypad presses continue from that mode.
    bankMode_ = K::kListAllMode;
    bankParam_ = 0;
    grid_->Populate(K::kListAllMode, 0);
    FxcShowMe(forChannel, forSlot, x, y, w, h, forChain);
}

void FxcSelClass::FxcShowMe(int forChannel, int forSlot, int x, int y, int w, int h, int forChain)
{
    channel_ = forChannel;
    slot_ = forSlot;
    chain_ = forChain;
    shown = true;
    // The off-then-on toggle makes the call take effect even when the flag was already set.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    editorState_.writePanelCode(panelCodeOf(PanelId::FxChain));

    // Centred horizontally: w = 1210 puts the area at x = 100.
    area_ = {(w - kAreaWidth) / 2, 0, kAreaWidth, kAreaHeight};
    // The LCD sits at its stored position plus fixed offsets inside the area, scaled.
    lcd_->setBounds(area_.getX() + lcd_->storedX() + kLcdOffsetX, lcd_->storedY() + kLcdOffsetY,
                    (int)((float)lcd_->width() * lcd_->scale()),
                    (int)((float)lcd_->height() * lcd_->scale()));
    if (grid_ != nullptr)
    {
        const auto home = grid_->homeBounds();
        grid_->setBounds(area_.getX() + home.getX() + kGridOffset, home.getY() + kGridOffset, home.getWidth(),
                         home.getHeight());
        // Kept, together with lcdPosition_, for the frames drawn in paint.
        gridFrame_ = grid_->getBounds();
    }
    lcdPosition_ = lcd_->getPosition();

    // K::place shifts each button by the area's x offset.
    for (auto* array : {&categoryButtons_, &keypadButtons_, &commandButtons_})
        for (auto* b : *array)
            K::place(*b, {area_.getX(), 0});
    // Fills the LCD before the panel becomes visible.
    UpdateMe(channel_, slot_, chain_);

    setVisible(true);
    setBounds(x, y, w, h);
    resized(); // CLOSE keeps its corner also when the size did not change
    repaint();
}

void FxcSelClass::resized()
{
    // OwnedArray's index operator returns nullptr when CLOSE is absent, as it is after the
    // destructor clears the buttons. With area x 100, CLOSE goes to x = 100 + 1010 - 80 = 1030 and
    // to y = getHeight() - 70.
    if (auto* close = commandButtons_[kCloseIndex])
        close->SetButtonBounds(area_.getX() + area_.getWidth() - kCloseFromRight,
                               area_.getY() + getHeight() - kCloseFromBottom, close->width(), kCloseHeight);
}

juce::String FxcSelClass::slotCaption(int forChannel, int forSlot)
{
    // Any other slot gives an empty caption. Channel 0 with kInsertSlot gives "Ch. 1   Insert".
    const char* name = forSlot == kInsertSlot ? "   Insert"
                       : forSlot == kAux1Slot ? "   AUX 1"
                       : forSlot == kAux2Slot ? "   AUX 2"
                                              : nullptr;
    return name == nullptr ? juce::String() : "Ch. " + juce::String(forChannel + 1) + name;
}

void FxcSelClass::UpdateMe(int forChannel, int forSlot, int forChain)
{
    chain_ = forChain;
    // The chain is stored even for another channel or slot, but the LCD changes only for the one
    // shown.
    if (forChannel != channel_ || forSlot != slot_) return;
    const auto& bank = engine_.stores().fxChainStore().bank;
    lcd_->Set_LCD(chain_, bank.categoryOf(chain_), bank.subcategoryOf(chain_), bank.GetObjName(chain_),
                  bank.GetCategory_M(chain_), slotCaption(channel_, slot_), {});
}

void FxcSelClass::SortBank(int mode, int index)
{
    // The category filter leaves bankMode_ and bankParam_ untouched, so keypad presses keep the
    // mode set before it.
    if (mode == kByCategory && isSlot(selectorType_))
    {
        // Built on the first call in the store's life, even when no grid exists yet.
        const auto& lists = FxAlgCategoryTable::sortBank(engine_.stores().fxChainStore());
        if (grid_ == nullptr) return;
        // index is the button's position. An unknown position or caption gives -1 and an empty
        // listing.
        const auto* button = categoryButtons_[index];
        const int list = button != nullptr ? FxAlgCategoryTable::listNamed(button->caption()) : -1;
        grid_->showItems(list >= 0 ? lists[(size_t)list] : juce::Array<int>());
        return;
    }
    // Kept so that later keypad presses step in this mode.
    bankMode_ = mode;
    bankParam_ = index;
    if (grid_ != nullptr) grid_->Populate(mode, index);
}

void FxcSelClass::Action_Button(QelBut* button, int id)
{
    // Category buttons are checked first. indexOf gives -1 for any other button.
    if (const int p = categoryButtons_.indexOf(button); p >= 0)
    {
        K::light(categoryButtons_, selectedCategory_, p);
        if (id == kAllId)
        {
            bankMode_ = K::kListAllMode;
            bankParam_ = 0;
            if (grid_ != nullptr) grid_->Populate(K::kListAllMode, 0);
        }
        else
            SortBank(kByCategory, id - kCategoryFirstId);
        return;
    }
    if (keypadButtons_.contains(button))
    {
        // The keypad works on the current mode and parameter of the grid's listing.
        K::press(id, *lcd_, grid_.get(), bankMode_, bankParam_);
        return;
    }
    const int command = commandButtons_.indexOf(button);
    if (command == kCloseIndex)
    {
        // CLOSE only queues a word and notifies. The panel stays up until its owner acts on the
        // word.
        events_.add(K::closeWord());
        sendChangeMessage();
    }
    else if (command == kSelectNoneIndex && grid_ != nullptr)
        grid_->SetToNone();
}

void FxcSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Change messages from anything but the current grid are ignored.
    if (grid_ == nullptr || source != grid_.get()) return;
    events_.addArray(grid_->events());
    // Cleared after copying, so each grid word reaches events_ exactly once.
    grid_->clearEvents();
    sendChangeMessage();
}

void FxcSelClass::paint(juce::Graphics& g)
{
    // Nothing is drawn until FxcShowMe first sets shown.
    if (!shown) return;
    g.fillAll(juce::Colour(0xFF191919));
    auto& look = artwork_->feelAndLook;
    look.MakeColorPanel_R57(g, area_.getX(), area_.getY(), area_.getWidth(), area_.getHeight(), 0xFF161616);
    look.MakeRamka(g, gridFrame_.getX(), gridFrame_.getY(), gridFrame_.getWidth(), gridFrame_.getHeight());
    look.MakeLCDFrame(g, lcdPosition_.x, lcdPosition_.y, kLcdFrameWidth, kLcdFrameHeight, lcd_->width(),
                      lcd_->height());
    for (auto* array : {&categoryButtons_, &commandButtons_, &keypadButtons_})
        for (auto* b : *array)
            b->DropShadow(g, 0, 0);
}
