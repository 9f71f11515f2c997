/*
 * Builds and runs the setup selector. The constructor builds keypad and bank buttons from fixed
 * placement tables, then the LCD, zone preview, setup grid and info strip. resized sizes the grid
 * in whole rows. StpShowMe puts every control back in place and brings the panel to the front.
 * Bank buttons refill the grid, keypad keys go through SelectorKeypad::press, and every word the
 * grid queues is passed on to the StpSelListeners.
 */
#include "browsers/StpSelClass.h"
#include "browsers/SelectorKeypad.h"
#include "browsers/ZonesArray.h"
#include "core/MidiCntrState.h"
#include "objects/ObjSetupBankClass.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid_Mlt.h"

namespace
{
// One row of a placement table: caption, button id, home position and font size.
struct SetupButtonPlace
{
    const char* caption;
    int id;
    int x, y;
    float fontSize;
};

constexpr int kSetupButtonStyle = QelButStyle::WideImage, kSetupKeyW = 48, kSetupKeyH = 34, kSetupBankW = 84,
              kSetupBankH = 34;

// The keypad in the order of its list: 1 to 9, CLEAR, 0, ENTER, step up, step down.
constexpr SetupButtonPlace kSetupKeypad[] = {{"1", 1, 779, 17, 12},
                                             {"2", 2, 839, 17, 12},
                                             {"3", 3, 899, 17, 12},
                                             {"4", 4, 779, 53, 12},
                                             {"5", 5, 839, 53, 12},
                                             {"6", 6, 899, 53, 12},
                                             {"7", 7, 779, 89, 12},
                                             {"8", 8, 839, 89, 12},
                                             {"9", 9, 899, 89, 12},
                                             {"CLEAR", SelectorKeypad::kClear, 779, 125, 12},
                                             {"0", 0, 839, 125, 12},
                                             {"ENTER", SelectorKeypad::kEnter, 899, 125, 12},
                                             {"+", SelectorKeypad::kStepUp, 709, 125, 15},
                                             {"-", SelectorKeypad::kStepDown, 653, 125, 15}};

// The bank buttons stand right to left, FACTORY at x 550, and their list order is FACTORY, USER,
// ALL, which chooseInUserBank relies on.
constexpr SetupButtonPlace kSetupBanks[] = {{"FACTORY", StpSelClass::kFactory, 550, 190, 11},
                                            {"USER", StpSelClass::kUser, 450, 190, 11},
                                            {"ALL", StpSelClass::kAll, 350, 190, 11}};

// The banks the FACTORY and USER buttons list.
constexpr int kFactoryParam = 0, kUserParam = 1;

// Each button is owned by `list`, listened to by `owner` and made a visible child of it; w and h
// are the same for the whole table.
void addButtons(juce::OwnedArray<QelBut>& list, StpSelClass& owner, const SetupButtonPlace* places, int n,
                int w, int h)
{
    for (int i = 0; i < n; ++i)
    {
        const auto& k = places[i];
        auto* b = list.add(
            SelectorKeypad::makeButton(k.caption, k.id, k.x, k.y, w, h, false, kSetupButtonStyle, k.fontSize)
                .release());
        b->addListener(&owner);
        owner.addAndMakeVisible(b);
    }
}

// An origin of {} returns each button to its table position, e.g. "1" to 779, 17.
void placeAtHome(juce::OwnedArray<QelBut>& list)
{
    for (auto* b : list)
        SelectorKeypad::place(*b, {});
}
} // namespace

StpSelClass::StpSelClass(MidiCntrState& e) : engine_(e)
{
    setOpaque(true);
    addButtons(keypadButtons_, *this, kSetupKeypad, (int)std::size(kSetupKeypad), kSetupKeyW, kSetupKeyH);
    // InitBankButtons creates lcd_ and zones_, which the lines below use, so it must run first.
    InitBankButtons();

    // The preview starts at kZonesStartHeight (460) until resized stores a height derived from the
    // grid.
    zones_->setBounds(lcd_->getX(), kZonesTop, kZonesWidth, kZonesStartHeight);
    zones_->setVisible(true);
    zones_->showAllRows();
    placeAtHome(keypadButtons_);
    placeAtHome(bankButtons_);

    info_ = std::make_unique<InfoDescClass>(engine_);
    addChildComponent(*info_);
    info_->setBounds(kInfoPlace);
    info_->setStripColour(juce::Colour(kInfoStrip));
    info_->setVisible(true);
    info_->addListener(this);
}

StpSelClass::~StpSelClass()
{
    // The grid stops reporting to this panel before any member is destroyed.
    if (grid_ != nullptr) grid_->removeChangeListener(this);
    bankButtons_.clear();
    keypadButtons_.clear();
    grid_.reset();
    lcd_.reset();
    zones_.reset();
    info_.reset();
}

void StpSelClass::InitBankButtons()
{
    addButtons(bankButtons_, *this, kSetupBanks, (int)std::size(kSetupBanks), kSetupBankW, kSetupBankH);

    // The LCD takes the size of kLcdPlace, 280 by 150.
    lcd_ = std::make_unique<LCD_Comp>(LcdMode::FixedPicture, kLcdPlace.getWidth(), kLcdPlace.getHeight());
    lcd_->Set_LCD(0, 0, 0, {}, {}, {}, {});
    lcd_->setScale(1.0f);
    addAndMakeVisible(*lcd_);

    zones_ = std::make_unique<ZonesArray>(engine_);
    addChildComponent(*zones_);

    grid_ = std::make_unique<QelGrid_Mlt>(engine_.stores().setupStore().bank);
    grid_->applyRowLook({40, 160}, kGridRowHeight);
    grid_->setStripX(290);
    // The grid stays one row (58 px) high until resized gives it a full place.
    grid_->setBounds(gridPlace_.withHeight(kGridRowHeight));
    addAndMakeVisible(*grid_);
    grid_->addChangeListener(this);
}

void StpSelClass::Populate(int channel, int kind)
{
    grid_->setChannel(channel);
    grid_->setKind(kind);
    // Mode and param are reset with the listing, so they match what the grid shows.
    bankMode_ = SelectorKeypad::kListAllMode;
    bankParam_ = 0;
    grid_->Populate(bankMode_, bankParam_);
}

void StpSelClass::StpShowMe(int x, int y, int w, int h)
{
    shown = true;
    // Switched off then on so the panel is raised again even when it was already on top.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    // At scale 1.0 this is kLcdPlace's own 280 by 150.
    lcd_->setBounds(kLcdPlace.getX(), kLcdPlace.getY(), (int)((float)lcd_->width() * lcd_->scale()),
                    (int)((float)lcd_->height() * lcd_->scale()));
    // The grid keeps the place `resized` gave it.
    grid_->setBounds(gridPlace_);
    lcdFrame_.setPosition(lcd_->getX(), lcd_->getY());
    placeAtHome(bankButtons_);
    placeAtHome(keypadButtons_);
    // The preview lines up with the LCD's x but keeps the y and size that resized stored.
    zones_->setBounds(kLcdPlace.getX(), zones_->storedBounds().getY(), zones_->storedBounds().getWidth(),
                      zones_->storedBounds().getHeight());
    setVisible(shown);
    setBounds(x, y, w, h);
    repaint();
}

void StpSelClass::resized()
{
    const int h = getHeight();
    // The height minus 36 is rounded down to whole rows: 600 gives 564 / 58 = 9 rows, 522 px.
    const int gridHeight = ((h - 36) / kGridRowHeight) * kGridRowHeight;
    // Below 152 px (two rows) the grid keeps its previous place.
    if (h >= 152)
    {
        gridPlace_ = {16, 16, 320, gridHeight};
        grid_->setBounds(gridPlace_);
    }
    // The preview is the grid height less 212, never negative: 522 gives 310.
    zones_->setStoredBounds({lcd_->getX(), kZonesTop, kZonesWidth, juce::jmax(0, gridHeight - 212)});
    zones_->setBounds(zones_->storedBounds());
}

void StpSelClass::paint(juce::Graphics& g)
{
    // A hidden panel paints nothing, not even its background.
    if (!shown) return;
    g.fillAll(juce::Colour(kBackground));
    artwork_->feelAndLook.MakeLCDFrame(g, lcdFrame_.getX(), lcdFrame_.getY(), lcdFrame_.getWidth(),
                                       lcdFrame_.getHeight(), lcd_->getWidth(), lcd_->getHeight());
    for (auto* b : bankButtons_)
        b->DropShadow(g, 0, 0);
    for (auto* b : keypadButtons_)
        b->DropShadow(g, 0, 0);
}

void StpSelClass::Action_Info(InfoDescClass* sender, juce::String text)
{
    if (sender != nullptr && text == InfoDescClass::kChange) sender->ChangeToEdit(getWidth(), getHeight());
}

void StpSelClass::Action_Button(QelBut* button, int id)
{
    // The button's index in the list picks the LED to light, while its id picks the listing;
    // indexOf gives -1 for any non-bank button.
    if (const int bank = bankButtons_.indexOf(button); bank >= 0)
    {
        SelectorKeypad::light(bankButtons_, chosenBank_, bank);
        // Refilling selects nothing: the current setup stays.
        switch (id)
        {
        case kFactory:
            grid_->Populate(DataMBHolderClass::kListBank, kFactoryParam);
            break;
        case kUser:
            grid_->Populate(DataMBHolderClass::kListBank, kUserParam);
            break;
        case kAll:
            grid_->Populate(SelectorKeypad::kListAllMode, 0);
            break;
        default:
            break;
        }
        return;
    }
    // Only ENTER changes bankMode_ and bankParam_; the bank buttons above leave them as they were.
    if (keypadButtons_.contains(button)) SelectorKeypad::press(id, *lcd_, grid_.get(), bankMode_, bankParam_);
}

void StpSelClass::showSetup(int setup)
{
    const auto& bank = engine_.stores().setupStore().bank;
    lcd_->Set_LCD(setup, bank.categoryOf(setup), bank.subcategoryOf(setup), bank.GetObjName(setup),
                  bank.GetCategory_M(setup), {}, {});
    info_->showSetup(setup);
}

void StpSelClass::showZones(const ObjMultiClass& multi)
{
    zones_->refresh(multi);
}

void StpSelClass::chooseInUserBank(int setup)
{
    // Index 1 is USER by kSetupBanks order; a list without it makes this call do nothing.
    if (bankButtons_.size() <= 1) return;
    auto* user = bankButtons_[1];
    Action_Button(user, user->id());
    grid_->SelectItem(setup, true);
    // The second press refills the user bank after the selection; the USER light is already on, so
    // light changes nothing.
    Action_Button(user, user->id());
}

void StpSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (grid_ == nullptr || source != grid_.get()) return;
    // Taken out first: a listener's choice may refill the grid.
    const auto words = grid_->events();
    // The queue is cleared before any listener runs, so words queued while they run are kept for
    // the next callback.
    grid_->clearEvents();
    for (auto word : words)
        listeners_.tell(*this, [word](StpSelListener& l) { l.StpSelMessage(word); });
}
