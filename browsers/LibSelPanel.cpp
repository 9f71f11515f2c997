/*
 * Builds and runs a library selector panel. The constructor makes the command buttons, the knob,
 * the keypad, the hidden category buttons and the LCD. Open and OpenWith install a fresh grid
 * listing every object with the current one selected, set the LCD, then lay everything out in
 * ShowMe. Afterwards category buttons choose the grid's bank mode and parameter, keypad keys go to
 * SelectorKeypad::press, and the knob steps the grid. The grid's words and OK's close word are
 * queued in events_ with a change message. Hide parks the panel off screen.
 */
#include "browsers/LibSelPanel.h"
#include "editor/PanelParking.h"
#include "browsers/SelectorKeypad.h"
#include "core/EditorState.h"
#include "objects/DataMBHolderClass.h"
#include "widgets/BigKnob.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"

namespace
{
namespace K = SelectorKeypad;

// The step keys are taken as the last two buttons built from this layout.
const K::Layout kLibKeypad{{784, 830, 876}, {28, 64, 100, 136}, 44, 34, K::kStepDown, {}, {},
                           {654, 136},      {714, 136},         40};

// Category buttons every selector builds (hidden, without captions), then the extended ones.
constexpr int kBankCategoryIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 19, 25, 32, 33};
// Inclusive range, 21 ids, built only when the Kind gives an extended face height.
constexpr int kExtendedFirstId = 100, kExtendedLastId = 120;

constexpr int kSmallLcdMode = LcdMode::Small, kSmallLcdWidth = 216, kSmallLcdHeight = 48;
constexpr int kLibLcdFrameWidth = 320, kLibLcdFrameHeight = 84;
constexpr int kGridLeft = 30, kGridTop = 132;
constexpr int kKnobShift = 34;
const juce::Rectangle<int> kKnobHome{620, 30, 120, 120};
const juce::Rectangle<int> kFirstCategoryPlace{426, 28, 54, 34}, kAllPlace{370, 136, 54, 34};
} // namespace

LibSelPanel::LibSelPanel(MidiCntrState& e, EditorState& state, const Kind& k)
    : kind_(k), engine_(e), editorState_(state), selectorType_(selectorTypeOf(k.panel))
{
    // The order fixes the indices read back just below: 0 EDIT, 1 LIBRARY, 2 OK; LIBRARY starts at
    // x -1000, off screen.
    commandButtons_.add(K::makeButton("EDIT", 6, 36, 44, 60, 20, false).release());
    commandButtons_.add(K::makeButton("LIBRARY", 6, -1000, 30, 60, 36, false).release());
    commandButtons_.add(K::makeButton("OK", 0, 820, 518, 60, 20, false).release());
    editButton_ = commandButtons_[0];
    libraryButton_ = commandButtons_[1];
    okButton_ = commandButtons_[2];

    knob_ = std::make_unique<BigKnob>();
    knob_->setHome(kKnobHome);
    knob_->setBounds(kKnobHome);
    addAndMakeVisible(*knob_);
    knob_->addChangeListener(this);

    K::build(keypadButtons_, kLibKeypad, this);
    // Relies on SelectorKeypad::build adding step-down then step-up last.
    stepDownButton_ = keypadButtons_[keypadButtons_.size() - 2];
    stepUpButton_ = keypadButtons_.getLast();

    auto addCategory = [this](const juce::String& caption, int id, int faceHeight)
    {
        auto* b = categoryButtons_.add(
            new QelBut(caption, id, K::kStandardButtonStyle, false, K::kFontSize, faceHeight));
        addChildComponent(*b);
        return b;
    };
    for (int id : kBankCategoryIds)
        addCategory({}, id, K::kFaceHeight);
    const int extendedFace = kind_.extendedFaceHeight > 0 ? kind_.extendedFaceHeight : K::kFaceHeight;
    if (kind_.extendedFaceHeight > 0)
        for (int id = kExtendedFirstId; id <= kExtendedLastId; ++id)
            addCategory({}, id, extendedFace);
    // This ALL stays hidden; showBankButtons may later point allButton_ at a shown one while this
    // one stays in the array.
    allButton_ = addCategory("ALL", kAllId, extendedFace);

    for (auto* array : {&keypadButtons_, &commandButtons_, &categoryButtons_})
        for (auto* b : *array)
        {
            b->addListener(this);
            // Every button reports to this panel, but category buttons stay hidden until shown.
            if (array != &categoryButtons_) addAndMakeVisible(*b);
        }

    lcd_ = std::make_unique<LCD_Comp>(kSmallLcdMode, kSmallLcdWidth, kSmallLcdHeight);
    addChildComponent(*lcd_);
    setOpaque(true);
}

LibSelPanel::~LibSelPanel()
{
    for (auto* array : {&categoryButtons_, &keypadButtons_, &commandButtons_})
        array->clear();
    // Unregisters from the grid before it is destroyed.
    replaceGrid(nullptr);
    knob_->removeChangeListener(this);
}

void LibSelPanel::replaceGrid(std::unique_ptr<QelGrid> freshGrid)
{
    if (grid_ != nullptr)
    {
        // Unregistered and removed before the move assignment destroys the old grid.
        grid_->removeChangeListener(this);
        removeChildComponent(grid_.get());
    }
    grid_ = std::move(freshGrid);
    if (grid_ != nullptr) addChildComponent(*grid_);
}

void LibSelPanel::Open(int channel, int current, int x, int y, int w, int h)
{
    OpenWith(std::make_unique<QelGrid>(kind_.store(engine_)), channel, current, x, y, w, h);
}

void LibSelPanel::showBankButtons()
{
    // The extra button and the shown ALL are made once; later openings reuse them rather than
    // stacking a new pair over the old one on every show.
    if (extraButton_ == nullptr)
    {
        // Id kExtraId also appears in kBankCategoryIds, so Action_Button tells buttons apart by
        // their position in the array.
        extraButton_ = categoryButtons_.add(
            new QelBut({}, kExtraId, K::kStandardButtonStyle, false, K::kFontSize, K::kFaceHeight));
        addChildComponent(*extraButton_);
        auto shownAll = K::makeButton("ALL", kAllId, kAllPlace.getX(), kAllPlace.getY(), kAllPlace.getWidth(),
                                      kAllPlace.getHeight(), true);
        allButton_ = categoryButtons_.add(shownAll.release());
        allButton_->addListener(this);
        addAndMakeVisible(*allButton_);
    }
    // The first category button (id 0) is moved to its fixed place, lit white and shown on every
    // opening.
    auto& first = *categoryButtons_.getFirst();
    first.setTextColour(juce::Colour(0xFFFFFFFF));
    first.setHome(kFirstCategoryPlace.getX(), kFirstCategoryPlace.getY());
    first.SetButtonBounds(first.homeX(), first.homeY(), kFirstCategoryPlace.getWidth(),
                          kFirstCategoryPlace.getHeight());
    first.setVisible(true);
}

void LibSelPanel::showLcd()
{
    // A selector without bank buttons shows its LCD too, blank: it is where typed numbers appear.
    auto& bank = kind_.store(engine_);
    // The caption is chosen by withBankButtons; the category is the store's category 0.
    lcd_->Set_LCD(0, 0, 0, kind_.withBankButtons ? "Nam" : "", bank.GetCategory_M(0), {}, {});
    lcd_->setStoredPosition(0, 0);
    lcd_->setBounds(0, 0, lcd_->width(), lcd_->height());
    lcd_->setScale(1.0f);
    lcd_->repaint();
    lcd_->setVisible(true);
}

void LibSelPanel::OpenWith(std::unique_ptr<QelGrid> freshGrid, int channel, int current, int x, int y, int w,
                           int h)
{
    selectorType_ = selectorTypeOf(kind_.panel);
    // freshGrid must not be null: it is used directly below.
    replaceGrid(std::move(freshGrid));
    if (kind_.withBankButtons) showBankButtons();
    showLcd();
    grid_->applyStandardLook(kGridHeight, channel, kind_.gridKind);
    grid_->addChangeListener(this);
    bankMode_ = K::kListAllMode;
    bankParam_ = 0;
    // The full list is loaded before the selection, so a row matches any present object.
    grid_->Populate(K::kListAllMode, 0);
    for (int row = 0; row < grid_->items().size(); ++row)
        if (grid_->items().getUnchecked(row) == current) grid_->SetIndex(row, true);
    ShowMe(x, y, w, h);
}

void LibSelPanel::Hide()
{
    savedBounds = getBounds();
    shown = false;
    setVisible(false);
    // Parked at the kind's own place, so different selectors do not overlap when hidden.
    setBounds(kindOf(kind_.panel).parkedX, kindOf(kind_.panel).parkedY, kParkedSize, kParkedSize);
}

void LibSelPanel::ShowMe(int x, int y, int w, int h)
{
    shown = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    editorState_.writePanelCode(panelCodeOf(kind_.panel));

    // The area is centred horizontally: w 1200 gives x 125, and widths under 950 give a negative
    // x.
    area_ = {(w - kAreaWidth) / 2, 0, kAreaWidth, kAreaHeight};
    // The LCD is sized at its stored scale, placed relative to the area plus the kind's offset.
    lcd_->setBounds(area_.getX() + kind_.lcdOffset.x + lcd_->storedX(), kind_.lcdOffset.y + lcd_->storedY(),
                    (int)((float)lcd_->width() * lcd_->scale()),
                    (int)((float)lcd_->height() * lcd_->scale()));
    if (grid_ != nullptr)
    {
        const auto home = grid_->homeBounds();
        // The grid sits at its home offset plus 30, 132 inside the area, and its frame is
        // remembered for paint.
        grid_->setBounds(area_.getX() + kGridLeft + home.getX(), area_.getY() + kGridTop + home.getY(),
                         home.getWidth(), home.getHeight());
        gridFrame_ = grid_->getBounds();
    }
    lcdFrame_ = {lcd_->getX(), lcd_->getY(), kLibLcdFrameWidth, kLibLcdFrameHeight};
    knob_->setBounds(knob_->home().translated(area_.getX() + kKnobShift, area_.getY()));
    for (auto* array : {&categoryButtons_, &keypadButtons_, &commandButtons_})
        for (auto* b : *array)
            K::place(*b, area_.getPosition());

    setBounds(x, y, w, h);
    repaint();
}

void LibSelPanel::Action_Button(QelBut* button, int id)
{
    juce::ignoreUnused(id); // ids repeat across the arrays: the button says which it is
    if (const int i = categoryButtons_.indexOf(button); i >= 0)
    {
        K::light(categoryButtons_, selectedCategory_, i);
        const int c = button->id();
        // ALL lists everything, ids below kBankIdsEnd pick that bank, and anything else is a
        // category counted from kCategoryIdBase.
        if (c == kAllId)
            bankMode_ = K::kListAllMode, bankParam_ = 0;
        else if (c >= 0 && c < K::kBankIdsEnd)
            bankMode_ = DataMBHolderClass::kListBank, bankParam_ = c;
        else
            bankMode_ = DataMBHolderClass::kListCategory, bankParam_ = c - K::kCategoryIdBase;
        if (grid_ != nullptr) grid_->Populate(bankMode_, bankParam_);
        return;
    }
    if (keypadButtons_.contains(button))
    {
        // The key acts with the current bank mode and parameter, so typed numbers follow the
        // chosen category.
        K::press(button->id(), *lcd_, grid_.get(), bankMode_, bankParam_);
        return;
    }
    if (button == okButton_)
    {
        // The close word goes out with the queued words; the owner decides what closing means.
        events_.add(K::closeWord());
        sendChangeMessage();
    }
    // EDIT and LIBRARY do nothing.
}

void LibSelPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == nullptr) return;
    if (grid_ != nullptr && source == grid_.get())
    {
        events_.addArray(grid_->events());
        // Cleared after copying, so each grid word is forwarded once.
        grid_->clearEvents();
        sendChangeMessage();
    }
    else if (source == knob_.get() && grid_ != nullptr)
        grid_->Increment(knob_->direction() > 0 ? 1 : -1);
}

void LibSelPanel::paint(juce::Graphics& g)
{
    // A hidden or parked panel draws nothing.
    if (!shown) return;
    g.fillAll(juce::Colour(0xff191919));
    auto& look = artwork_->feelAndLook;
    look.MakeColorPanel_R57(g, area_.getX(), area_.getY(), kAreaWidth, kAreaHeight, 0xff161616);
    look.MakeRamka(g, gridFrame_.getX(), gridFrame_.getY(), gridFrame_.getWidth(), gridFrame_.getHeight());
    look.MakeLCDFrame(g, lcdFrame_.getX(), lcdFrame_.getY(), lcdFrame_.getWidth(), lcdFrame_.getHeight(),
                      lcd_->width(), lcd_->height());
    for (auto* array : {&categoryButtons_, &commandButtons_, &keypadButtons_})
        for (auto* b : *array)
            b->DropShadow(g, 0, 0);
}
