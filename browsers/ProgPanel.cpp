/*
 * Builds the program browser: a numeric keypad, bank buttons, category buttons, a close button and
 * a grid over the program store's bank. The owner registers as listener for the buttons and the
 * grid and decides what each press does. list records the populate mode and parameter so pressKey
 * can hand them to SelectorKeypad. lightAlone keeps a single button lit across the bank and
 * category groups. PrgShowMe places the browser over its owner, and PrgHideMe parks it off screen.
 */
#include "browsers/ProgPanel.h"
#include "core/EditorState.h"
#include "core/MidiCntrState.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"

namespace
{
struct ButtonPlace
{
    const char* caption;
    int id;
    int x, y;
};

// These are the button sizes by group. The keypad, bank and category buttons all share a height of
// 34.
constexpr int kKeyW = 44, kKeyH = 34, kBankW = 74, kBankH = 34, kCategoryW = 86, kCategoryH = 34;

// The keypad in the order of its list: 1 to 9, Clear, 0, Enter, step up, step down.
constexpr ButtonPlace kProgramKeypad[] = {{"1", 1, 779, 17},
                                          {"2", 2, 835, 17},
                                          {"3", 3, 891, 17},
                                          {"4", 4, 779, 53},
                                          {"5", 5, 835, 53},
                                          {"6", 6, 891, 53},
                                          {"7", 7, 779, 89},
                                          {"8", 8, 835, 89},
                                          {"9", 9, 891, 89},
                                          {"Clear", ProgPanel::kClear, 779, 125},
                                          {"0", 0, 835, 125},
                                          {"Enter", ProgPanel::kEnter, 891, 125},
                                          {"+", ProgPanel::kStepUp, 709, 125},
                                          {"-", ProgPanel::kStepDown, 653, 125}};

constexpr ButtonPlace kBanks[] = {{"FACTORY", ProgPanel::kFactory, 380, 268},
                                  {"USER", ProgPanel::kUser, 380, 316},
                                  {"ALL", ProgPanel::kAll, 380, 220}};

// Category 0 is hidden and 14 lies outside the panel: neither can be clicked.
constexpr juce::Point<int> kCategoryPlaces[ProgPanel::kNumCategories] = {
    {-1000, 208}, {490, 218}, {592, 218}, {694, 218}, {796, 218}, {490, 266}, {592, 266}, {694, 266},
    {796, 266},   {490, 314}, {592, 314}, {694, 314}, {796, 314}, {592, 362}, {-490, 362}};

// The organ category's button gets its own text colour.
constexpr int kOrganCategory = 4;

// Accepts null and repaints only a button that was lit.
void darken(QelBut* b)
{
    if (b != nullptr && b->on())
    {
        b->setOn(false);
        b->repaint();
    }
}

// The home position is stored so that PrgShowMe can put every button back at its home each time
// the browser opens.
QelBut* makeButton(juce::OwnedArray<QelBut>& list, juce::Component& owner, const juce::String& caption,
                   int id, float fontSize, juce::Point<int> home)
{
    auto* b = list.add(new QelBut(caption, id, QelButStyle::Flat, false, fontSize, 20));
    b->setHome(home.x, home.y);
    owner.addAndMakeVisible(b);
    return b;
}
} // namespace

ProgPanel::ProgPanel(MidiCntrState& e, EditorState& state) : engine_(e), editorState_(state)
{
    setOpaque(true);

    closeButton_ = std::make_unique<QelBut>("CLOSE", 0, QelButStyle::Flat, false, 12.0f, 20);
    closeButton_->setHasLed(false);
    closeButton_->setHome(838, 518);
    closeButton_->SetButtonBounds(838, 518, 60, 36);
    addAndMakeVisible(*closeButton_);

    for (const auto& k : kProgramKeypad)
    {
        // The step keys use a 15-point font, while the other keys use 12.
        const bool step = k.id == kStepUp || k.id == kStepDown;
        auto* b = makeButton(keypadButtons_, *this, k.caption, k.id, step ? 15.0f : 12.0f, {k.x, k.y});
        b->setHasLed(false);
        b->SetButtonBounds(k.x, k.y, kKeyW, kKeyH);
    }
    for (const auto& k : kBanks)
        makeButton(bankButtons_, *this, k.caption, k.id, 11.0f, {k.x, k.y})
            ->SetButtonBounds(k.x, k.y, kBankW, kBankH);
    for (int c = 0; c < kNumCategories; ++c)
    {
        const auto home = kCategoryPlaces[c];
        // Category 0 gets a placeholder caption, and the others take their category names.
        auto* b = makeButton(categoryButtons_, *this,
                             c == 0 ? juce::String("- - - - -") : DataMBHolderClass::CategoryPrg_M(c),
                             kFirstCategory + c, 11.0f, home);
        if (c == kOrganCategory) b->setTextColour(juce::Colour(0xFF00ABDF));
        b->SetButtonBounds(home.x, home.y, kCategoryW, kCategoryH);
        if (c == 0) b->setVisible(false);
    }

    // The grid lists the program store's bank, which Populate and list then fill by mode.
    grid_ = std::make_unique<QelGrid>(engine_.stores().programStore().bank);
    grid_->applyStandardLook(kGridHeight, 0, selectorTypeOf(PanelId::Program));
    addAndMakeVisible(*grid_);
}

ProgPanel::~ProgPanel()
{
    bankButtons_.clear();
    categoryButtons_.clear();
    keypadButtons_.clear();
    grid_.reset();
    closeButton_.reset();
}

// The grid's home is at the origin; it is then shifted to kGridX, kGridY.
void ProgPanel::placeGrid()
{
    grid_->setHomeBounds({0, 0, kGridWidth, kGridHeight});
    grid_->setBounds(grid_->homeBounds().translated(kGridX, kGridY));
}

// The two trailing numbers are ignored. Switching always-on-top off and then on brings the browser
// in front of its siblings.
void ProgPanel::PrgShowMe(int forChannel, int width, int height, int, int)
{
    channel_ = forChannel;
    shown_ = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    editorState_.writePanelCode(panelCodeOf(PanelId::Program)); // written when it opens
    placeGrid();
    for (auto* list : {&bankButtons_, &keypadButtons_, &categoryButtons_})
        for (auto* b : *list)
            b->SetButtonBounds(b->homeX(), b->homeY(), b->width(), b->height());
    // Because shown_ was just set, this always makes the browser visible. The browser is then
    // sized to its owner's area.
    setVisible(shown_);
    setBounds(0, 0, width, height);
    repaint();
}

void ProgPanel::PrgHideMe(juce::Rectangle<int> parking)
{
    shown_ = false;
    setVisible(false);
    setBounds(parking);
}

// The mode and parameter are kept because every keypad press passes them on.
void ProgPanel::list(int mode, int param)
{
    populateMode_ = mode;
    populateParam_ = param;
    grid_->Populate(mode, param);
}

void ProgPanel::pressKey(int id, LCD_Comp& lcd)
{
    SelectorKeypad::press(id, lcd, grid_.get(), populateMode_, populateParam_);
}

// Both the lit category and the lit bank are darkened, so after a press only the pressed button is
// lit. Pressing USER after a category leaves only USER lit.
void ProgPanel::lightAlone(QelBut& button)
{
    darken(categoryButtons_[litCategory_]);
    darken(bankButtons_[litBank_]);
    button.setOn(true);
    button.repaint();
    if (const int bank = bankButtons_.indexOf(&button); bank >= 0)
        litBank_ = bank;
    else if (const int category = categoryButtons_.indexOf(&button); category >= 0)
        litCategory_ = category;
}

void ProgPanel::resized()
{
    placeGrid();
}

// Nothing is painted while the browser is hidden. The BANK frame starts at ALL, the topmost bank
// button. The CATEGORY frame starts at category 1, because category 0 is hidden.
void ProgPanel::paint(juce::Graphics& g)
{
    if (!shown_) return;
    g.fillAll(juce::Colour(0xFF131313));
    for (auto* b : keypadButtons_)
        b->DropShadow(g, 0, 0);
    for (auto* b : bankButtons_)
        b->DropShadow(g, 0, 0);
    const auto* user = bankButtons_[1];
    const auto* all = bankButtons_[2];
    const auto* firstCategory = categoryButtons_[1];
    artwork_->resor.FrameIt(g, user->x() - 12, all->y() - 20, 98, 18, "BANK");
    artwork_->resor.FrameIt(g, firstCategory->x() - 12, firstCategory->y() - 20, 416, 18, "CATEGORY");
}
