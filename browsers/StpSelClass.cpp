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

constexpr SetupButtonPlace kSetupBanks[] = {{"FACTORY", StpSelClass::kFactory, 550, 190, 11},
                                            {"USER", StpSelClass::kUser, 450, 190, 11},
                                            {"ALL", StpSelClass::kAll, 350, 190, 11}};

// Grid listings of the bank buttons (modes of the bank's listing).
constexpr int kListFromBank = 1, kFactoryParam = 0, kUserParam = 1;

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

void placeAtHome(juce::OwnedArray<QelBut>& list)
{
    for (auto* b : list)
        SelectorKeypad::place(*b, {});
}
} // namespace

StpSelClass::StpSelClass(MidiCntrState& e) : engine(e)
{
    setOpaque(true);
    addButtons(keypadButtons, *this, kSetupKeypad, (int)std::size(kSetupKeypad), kSetupKeyW, kSetupKeyH);
    InitBankButtons();

    zones->setBounds(lcd->getX(), kZonesTop, kZonesWidth, kZonesStartHeight);
    zones->setVisible(true);
    zones->showAllRows();
    placeAtHome(keypadButtons);
    placeAtHome(bankButtons);

    info = std::make_unique<InfoDescClass>(engine);
    addChildComponent(*info);
    info->setBounds(kInfoPlace);
    info->stripColour = juce::Colour(kInfoStrip);
    info->setVisible(true);
    info->addListener(this);
}

StpSelClass::~StpSelClass()
{
    if (grid != nullptr) grid->removeChangeListener(this);
    bankButtons.clear();
    keypadButtons.clear();
    grid.reset();
    lcd.reset();
    zones.reset();
    info.reset();
}

void StpSelClass::InitBankButtons()
{
    addButtons(bankButtons, *this, kSetupBanks, (int)std::size(kSetupBanks), kSetupBankW, kSetupBankH);

    lcd = std::make_unique<LCD_Comp>(LcdMode::FixedPicture, kLcdPlace.getWidth(), kLcdPlace.getHeight());
    lcd->Set_LCD(0, 0, 0, {}, {}, {}, {});
    lcd->setScale(1.0f);
    addAndMakeVisible(*lcd);

    zones = std::make_unique<ZonesArray>(engine);
    addChildComponent(*zones);

    grid = std::make_unique<QelGrid_Mlt>(engine.stores().setupStore().bank);
    grid->applyRowLook({40, 160}, kGridRowHeight);
    grid->setStripX(290);
    grid->setBounds(gridPlace.withHeight(kGridRowHeight));
    addAndMakeVisible(*grid);
    grid->addChangeListener(this);
}

void StpSelClass::Populate(int channel, int kind)
{
    grid->setChannel(channel);
    grid->setKind(kind);
    bankMode = SelectorKeypad::kListAllMode;
    bankParam = 0;
    grid->Populate(bankMode, bankParam);
}

void StpSelClass::StpShowMe(int x, int y, int w, int h)
{
    shown = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    lcd->setBounds(kLcdPlace.getX(), kLcdPlace.getY(), (int)((float)lcd->width() * lcd->scale()),
                   (int)((float)lcd->height() * lcd->scale()));
    // The grid keeps the place `resized` gave it.
    grid->setBounds(gridPlace);
    lcdFrame.setPosition(lcd->getX(), lcd->getY());
    placeAtHome(bankButtons);
    placeAtHome(keypadButtons);
    zones->setBounds(kLcdPlace.getX(), zones->storedBounds.getY(), zones->storedBounds.getWidth(),
                     zones->storedBounds.getHeight());
    setVisible(shown);
    setBounds(x, y, w, h);
    repaint();
}

void StpSelClass::resized()
{
    const int h = getHeight();
    const int gridHeight = ((h - 36) / kGridRowHeight) * kGridRowHeight;
    if (h >= 152)
    {
        gridPlace = {16, 16, 320, gridHeight};
        grid->setBounds(gridPlace);
    }
    zones->storedBounds = {lcd->getX(), kZonesTop, kZonesWidth, juce::jmax(0, gridHeight - 212)};
    zones->setBounds(zones->storedBounds);
}

void StpSelClass::paint(juce::Graphics& g)
{
    if (!shown) return;
    g.fillAll(juce::Colour(kBackground));
    artwork->feelAndLook.MakeLCDFrame(g, lcdFrame.getX(), lcdFrame.getY(), lcdFrame.getWidth(),
                                      lcdFrame.getHeight(), lcd->getWidth(), lcd->getHeight());
    for (auto* b : bankButtons)
        b->DropShadow(g, 0, 0);
    for (auto* b : keypadButtons)
        b->DropShadow(g, 0, 0);
}

void StpSelClass::Action_Info(InfoDescClass* sender, juce::String text)
{
    if (sender != nullptr && text == InfoDescClass::kChange) sender->ChangeToEdit(getWidth(), getHeight());
}

void StpSelClass::Action_Button(QelBut* button, int id)
{
    if (const int bank = bankButtons.indexOf(button); bank >= 0)
    {
        SelectorKeypad::light(bankButtons, chosenBank, bank);
        // Refilling selects nothing: the current setup stays.
        switch (id)
        {
        case kFactory:
            grid->Populate(kListFromBank, kFactoryParam);
            break;
        case kUser:
            grid->Populate(kListFromBank, kUserParam);
            break;
        case kAll:
            grid->Populate(SelectorKeypad::kListAllMode, 0);
            break;
        default:
            break;
        }
        return;
    }
    if (keypadButtons.contains(button)) SelectorKeypad::press(id, *lcd, grid.get(), bankMode, bankParam);
}

void StpSelClass::showSetup(int setup)
{
    const auto& bank = engine.stores().setupStore().bank;
    lcd->Set_LCD(setup, bank.categoryOf(setup), bank.subcategoryOf(setup), bank.GetObjName(setup),
                 bank.GetCategory_M(setup), {}, {});
    info->setupId = setup;
    info->infoText = InfoDescClass::kUnknownText;
    info->repaint();
}

void StpSelClass::showZones(const ObjMultiClass& multi)
{
    zones->refresh(multi);
}

void StpSelClass::chooseInUserBank(int setup)
{
    if (bankButtons.size() <= 1) return;
    auto* user = bankButtons[1];
    Action_Button(user, user->id());
    grid->SelectItem(setup, true);
    Action_Button(user, user->id());
}

void StpSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (grid == nullptr || source != grid.get()) return;
    // Taken out first: a listener's choice may refill the grid.
    const auto words = grid->events();
    grid->clearEvents();
    for (auto word : words)
        listeners.tell(*this, [word](StpSelListener& l) { l.StpSelMessage(word); });
}
