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

const K::Layout kLibKeypad{{784, 830, 876}, {28, 64, 100, 136}, 44, 34, K::kStepDown, {}, {},
                           {654, 136},      {714, 136},         40};

// Category buttons every selector builds (hidden, without captions), then the extended ones.
constexpr int kBankCategoryIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 19, 25, 32, 33};
constexpr int kExtendedFirstId = 100, kExtendedLastId = 120;

constexpr int kSmallLcdMode = LcdMode::Small, kSmallLcdWidth = 216, kSmallLcdHeight = 48;
constexpr int kLibLcdFrameWidth = 320, kLibLcdFrameHeight = 84;
constexpr int kGridLeft = 30, kGridTop = 132;
constexpr int kKnobShift = 34;
const juce::Rectangle<int> kKnobHome{620, 30, 120, 120};
const juce::Rectangle<int> kFirstCategoryPlace{426, 28, 54, 34}, kAllPlace{370, 136, 54, 34};
} // namespace

LibSelPanel::LibSelPanel(MidiCntrState& e, EditorState& state, const Kind& k)
    : kind(k), engine(e), editorState(state), selectorType(selectorTypeOf(k.panel))
{
    commandButtons.add(K::makeButton("EDIT", 6, 36, 44, 60, 20, false).release());
    commandButtons.add(K::makeButton("LIBRARY", 6, -1000, 30, 60, 36, false).release());
    commandButtons.add(K::makeButton("OK", 0, 820, 518, 60, 20, false).release());
    editButton = commandButtons[0];
    libraryButton = commandButtons[1];
    okButton = commandButtons[2];

    knob = std::make_unique<BigKnob>();
    knob->homeX = kKnobHome.getX();
    knob->homeY = kKnobHome.getY();
    knob->homeWidth = kKnobHome.getWidth();
    knob->homeHeight = kKnobHome.getHeight();
    knob->setBounds(kKnobHome);
    addAndMakeVisible(*knob);
    knob->addChangeListener(this);

    K::build(keypadButtons, kLibKeypad, this);
    stepDownButton = keypadButtons[keypadButtons.size() - 2];
    stepUpButton = keypadButtons.getLast();

    auto addCategory = [this](const juce::String& caption, int id, int faceHeight)
    {
        auto* b = categoryButtons.add(
            new QelBut(caption, id, K::kStandardButtonStyle, false, K::kFontSize, faceHeight));
        addChildComponent(*b);
        return b;
    };
    for (int id : kBankCategoryIds)
        addCategory({}, id, K::kFaceHeight);
    const int extendedFace = kind.extendedFaceHeight > 0 ? kind.extendedFaceHeight : K::kFaceHeight;
    if (kind.extendedFaceHeight > 0)
        for (int id = kExtendedFirstId; id <= kExtendedLastId; ++id)
            addCategory({}, id, extendedFace);
    allButton = addCategory("ALL", kAllId, extendedFace);

    for (auto* array : {&keypadButtons, &commandButtons, &categoryButtons})
        for (auto* b : *array)
        {
            b->addListener(this);
            if (array != &categoryButtons) addAndMakeVisible(*b);
        }
    buttonCount = categoryButtons.size();

    lcd = std::make_unique<LCD_Comp>(kSmallLcdMode, kSmallLcdWidth, kSmallLcdHeight);
    addChildComponent(*lcd);
    setOpaque(true);
}

LibSelPanel::~LibSelPanel()
{
    for (auto* array : {&categoryButtons, &keypadButtons, &commandButtons})
        array->clear();
    replaceGrid(nullptr);
    knob->removeChangeListener(this);
}

void LibSelPanel::replaceGrid(std::unique_ptr<QelGrid> freshGrid)
{
    if (grid != nullptr)
    {
        grid->removeChangeListener(this);
        removeChildComponent(grid.get());
    }
    grid = std::move(freshGrid);
    if (grid != nullptr) addChildComponent(*grid);
}

void LibSelPanel::Open(int channel, int current, int x, int y, int w, int h)
{
    OpenWith(std::make_unique<QelGrid>(kind.store(engine)), channel, current, x, y, w, h);
}

void LibSelPanel::showBankButtons()
{
    // The extra button and the shown ALL are made once; later openings reuse them rather than
    // stacking a new pair over the old one on every show.
    if (extraButton == nullptr)
    {
        extraButton = categoryButtons.add(
            new QelBut({}, kExtraId, K::kStandardButtonStyle, false, K::kFontSize, K::kFaceHeight));
        addChildComponent(*extraButton);
        auto shownAll = K::makeButton("ALL", kAllId, kAllPlace.getX(), kAllPlace.getY(), kAllPlace.getWidth(),
                                      kAllPlace.getHeight(), true);
        allButton = categoryButtons.add(shownAll.release());
        allButton->addListener(this);
        addAndMakeVisible(*allButton);
        buttonCount = categoryButtons.size();
    }
    auto& first = *categoryButtons.getFirst();
    first.setTextColour(juce::Colour(0xFFFFFFFF));
    first.setHome(kFirstCategoryPlace.getX(), kFirstCategoryPlace.getY());
    first.SetButtonBounds(first.homeX(), first.homeY(), kFirstCategoryPlace.getWidth(),
                          kFirstCategoryPlace.getHeight());
    first.setVisible(true);
}

void LibSelPanel::showLcd()
{
    // A selector without bank buttons shows its LCD too, blank: it is where typed numbers appear.
    auto& bank = kind.store(engine);
    lcd->Set_LCD(0, 0, 0, kind.withBankButtons ? "Nam" : "", bank.GetCategory_M(0), {}, {});
    lcd->setStoredPosition(0, 0);
    lcd->setBounds(0, 0, lcd->width(), lcd->height());
    lcd->setScale(1.0f);
    lcd->repaint();
    lcd->setVisible(true);
}

void LibSelPanel::OpenWith(std::unique_ptr<QelGrid> freshGrid, int channel, int current, int x, int y, int w,
                           int h)
{
    selectorType = selectorTypeOf(kind.panel);
    replaceGrid(std::move(freshGrid));
    if (kind.withBankButtons) showBankButtons();
    showLcd();
    grid->applyStandardLook(kGridHeight, channel, kind.gridKind);
    grid->addChangeListener(this);
    bankMode = K::kListAllMode;
    bankParam = 0;
    grid->Populate(K::kListAllMode, 0);
    for (int row = 0; row < grid->items().size(); ++row)
        if (grid->items().getUnchecked(row) == current) grid->SetIndex(row, true);
    ShowMe(x, y, w, h);
}

void LibSelPanel::Hide()
{
    savedBounds = getBounds();
    shown = false;
    setVisible(false);
    setBounds(kindOf(kind.panel).parkedX, kindOf(kind.panel).parkedY, kParkedSize, kParkedSize);
}

void LibSelPanel::ShowMe(int x, int y, int w, int h)
{
    shown = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    editorState.writePanelCode(panelCodeOf(kind.panel));

    area = {(w - kAreaWidth) / 2, 0, kAreaWidth, kAreaHeight};
    lcd->setBounds(area.getX() + kind.lcdOffset.x + lcd->storedX(), kind.lcdOffset.y + lcd->storedY(),
                   (int)((float)lcd->width() * lcd->scale()), (int)((float)lcd->height() * lcd->scale()));
    if (grid != nullptr)
    {
        const auto home = grid->homeBounds();
        grid->setBounds(area.getX() + kGridLeft + home.getX(), area.getY() + kGridTop + home.getY(),
                        home.getWidth(), home.getHeight());
        gridFrame = grid->getBounds();
    }
    lcdFrame = {lcd->getX(), lcd->getY(), kLibLcdFrameWidth, kLibLcdFrameHeight};
    knob->setBounds(area.getX() + knob->homeX + kKnobShift, area.getY() + knob->homeY, knob->homeWidth,
                    knob->homeHeight);
    for (auto* array : {&categoryButtons, &keypadButtons, &commandButtons})
        for (auto* b : *array)
            K::place(*b, area.getPosition());

    setBounds(x, y, w, h);
    repaint();
}

void LibSelPanel::Action_Button(QelBut* button, int id)
{
    juce::ignoreUnused(id); // ids repeat across the arrays: the button says which it is
    if (const int i = categoryButtons.indexOf(button); i >= 0)
    {
        K::light(categoryButtons, selectedCategory, i);
        const int c = button->id();
        if (c == kAllId)
            bankMode = K::kListAllMode, bankParam = 0;
        else if (c >= 0 && c < kBankIdsEnd)
            bankMode = kByBankMode, bankParam = c;
        else
            bankMode = kByCategoryMode, bankParam = c - kCategoryIdBase;
        if (grid != nullptr) grid->Populate(bankMode, bankParam);
        return;
    }
    if (keypadButtons.contains(button))
    {
        K::press(button->id(), *lcd, grid.get(), bankMode, bankParam);
        return;
    }
    if (button == okButton)
    {
        events.add(K::closeWord());
        sendChangeMessage();
    }
    // EDIT and LIBRARY do nothing.
}

void LibSelPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == nullptr) return;
    if (grid != nullptr && source == grid.get())
    {
        events.addArray(grid->events());
        grid->clearEvents();
        sendChangeMessage();
    }
    else if (source == knob.get() && grid != nullptr)
        grid->Increment(knob->direction > 0 ? 1 : -1);
}

void LibSelPanel::paint(juce::Graphics& g)
{
    if (!shown) return;
    g.fillAll(juce::Colour(0xff191919));
    auto& look = artwork->feelAndLook;
    look.MakeColorPanel_R57(g, area.getX(), area.getY(), kAreaWidth, kAreaHeight, 0xff161616);
    look.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(), gridFrame.getHeight());
    look.MakeLCDFrame(g, lcdFrame.getX(), lcdFrame.getY(), lcdFrame.getWidth(), lcdFrame.getHeight(),
                      lcd->width(), lcd->height());
    for (auto* array : {&categoryButtons, &commandButtons, &keypadButtons})
        for (auto* b : *array)
            b->DropShadow(g, 0, 0);
}
