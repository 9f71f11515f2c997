#include "library/WriteSnd.h"
#include "library/ObjectKind.h"
#include "core/MidiCntrState.h"
#include "objects/ProgBar.h"
#include "objects/SysexMessage.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PopupList.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"
#include "widgets/RenameCnt.h"

namespace
{
constexpr int kButtonStyle = QelButStyle::Flat, kRenameButtonStyle = QelButStyle::Text, kFaceHeight = 20;
constexpr float kButtonFont = 12.0f;
constexpr int kSlotGridW = 274, kSlotGridH = 612, kRowHeight = 34, kGridRows = 128;
constexpr int kLcdMode = LcdMode::Small;
// Record bytes the LCD shows: a program's category and sub-category, a setup's category.
constexpr int kProgramCategoryByte = 30, kProgramSubcategoryByte = 31, kSetupCategoryByte = 26;
// A record shorter than this is an empty slot.
constexpr int kPresentRecord = 21;
constexpr int kMainCategories = 20;
// The parameter edits of a program's categories: address 1, 0, 0, 0, these.
constexpr unsigned char kMainCategoryAddress = 0, kSubCategoryAddress = 1;
// LCD click codes: the name area and the category area.
constexpr int kLcdNameClick = LcdClickCode::LowerPress, kLcdCategoryClick = LcdClickCode::NamePress;
// The part dumps of mode 21: info records, the virtual-parameter section, the common part.
constexpr int kInfoPart = 4, kVpsPart = 5, kCommonPart = 0;
constexpr int kInfoMode = 3, kCommonMode = 1;
constexpr int kCommonFrom = 25, kCommonBytes = 133, kNameBytes = 20;
const juce::Colour kDestinationText(0xffaaaaaa);
constexpr unsigned int kVeil = 0xcc221e1f, kDialogColour = 0xff161616;

// Where each button stands when built, in dialog coordinates before placing.
juce::Rectangle<int> homeOf(int id)
{
    const int gridY = 48 + 48, gridBottom = gridY + kSlotGridH;
    switch (id)
    {
    case WriteSnd::kWriteId:
        return {kSlotGridW + 200, gridBottom - 354, 80, 36};
    case WriteSnd::kCancelId:
        return {kSlotGridW + 200, gridBottom - 354 - 50, 80, 36};
    case WriteSnd::kRenameId:
        return {kSlotGridW - 410, 48 + 70, 76, 36};
    case WriteSnd::kMainCategoryId:
        return {kSlotGridW - 300, 118, 106, 36};
    default:
        return {kSlotGridW - 300, 158, 106, 36};
    }
}

// The stored record's bytes [from, from + n), 0 past its end.
juce::MemoryBlock recordBytes(const DataMBHolderClass& bank, int id, juce::int64 from, int n)
{
    juce::MemoryBlock out((size_t)juce::jmax(0, n), true);
    bank.withRecord(id,
                    [&](const juce::uint8* d, int length)
                    {
                        for (int i = 0; i < n; ++i)
                            if (d != nullptr && from + i >= 0 && from + i < length)
                                out[(size_t)i] = (char)d[from + i];
                    });
    return out;
}
} // namespace

WriteSnd::WriteSnd(MidiCntrState& e, int kind, int channel_, int value)
    : engine(e), type(kind), channel(channel_)
{
    auto makeButton = [this](const char* caption, int id)
    {
        auto b = std::make_unique<QelBut>(caption, id, kButtonStyle, false, kButtonFont, kFaceHeight);
        b->addListener(this);
        return b;
    };
    writeButton = makeButton("WRITE", kWriteId);
    cancelButton = makeButton("CANCEL", kCancelId);
    renameButton = makeButton("RENAME", kRenameId);

    const bool program = isProgram();
    auto& bank = program ? engine.stores().programStore().bank : engine.stores().setupStore().bank;
    const int number = program ? value : engine.stores().getCurrentSetup();
    const int category = bank.recordByte(number, program ? kProgramCategoryByte : kSetupCategoryByte);
    const int subcategory = bank.recordByte(number, program ? kProgramSubcategoryByte : kSetupCategoryByte);
    lcd = std::make_unique<LCD_Comp>(kLcdMode, 216, 48);
    lcd->Set_LCD(number, category, subcategory, bank.GetObjName(number), bank.GetCategory_M(number), {}, {});
    lcd->setScale(1.0f);
    lcd->setBounds(0, 0, lcd->width(), lcd->height());
    addAndMakeVisible(*lcd);
    lcd->addChangeListener(this);

    if (program)
    {
        mainCategoryButton = makeButton("Main  Category", kMainCategoryId);
        subCategoryButton = makeButton("Sub  Category", kSubCategoryId);
    }

    grid = program ? std::make_unique<QelGrid>(engine.stores().programStore().bank)
                   : std::make_unique<QelGrid>(engine.stores().setupStore().bank);
    auto& g = *grid;
    // The row count the look sets is replaced by the first fill below.
    g.applyRowLook({50, 180, 0, 0}, kRowHeight);
    juce::ignoreUnused(kGridRows);
    g.setBounds(0, lcd->height() + 48, kSlotGridW, kSlotGridH);
    g.Populate(0, 0);
    addAndMakeVisible(g);
    g.addChangeListener(this);
    g.setChannel(channel);
    g.setKind(type);
    g.Populate(1, 100);

    for (auto* b : buttons())
    {
        const auto r = homeOf(b->id());
        b->SetButtonBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
        addAndMakeVisible(b);
    }
}

WriteSnd::~WriteSnd()
{
    stopTimer();
    progress.reset(); // its transfer gives the engine's flag back
    renameBox.reset();
    writeButton.reset();
    cancelButton.reset();
    renameButton.reset();
    mainCategoryButton.reset();
    subCategoryButton.reset();
    grid.reset();
    lcd.reset();
}

bool WriteSnd::isProgram() const noexcept
{
    return type != ObjectKind::Setup;
}

int WriteSnd::destination() const
{
    return lcd->number();
}

juce::String WriteSnd::lcdName() const
{
    return lcd->line1();
}

juce::Array<QelBut*> WriteSnd::buttons() const
{
    juce::Array<QelBut*> all{writeButton.get(), cancelButton.get(), renameButton.get()};
    if (mainCategoryButton != nullptr) all.add(mainCategoryButton.get());
    if (subCategoryButton != nullptr) all.add(subCategoryButton.get());
    return all;
}

void WriteSnd::placeChildren()
{
    const int offset = (getWidth() - (kSlotGridW + homeOf(kWriteId).getWidth()) - 100) / 2;
    for (auto* b : buttons())
    {
        const auto r = homeOf(b->id()).translated(offset, 110);
        b->SetButtonBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }
    lcd->setBounds(offset - 150, 120, (int)((float)lcd->width() * lcd->scale()),
                   (int)((float)lcd->height() * lcd->scale()));
    grid->setBounds(offset + 160, lcd->height() + 48 - 8, kSlotGridW, kSlotGridH);
}

int WriteSnd::defaultDestination(const DataMBHolderClass& bank)
{
    for (int id = kFirstUserNumber; id <= kLastUserNumber; ++id)
        if (bank.recordLength(id) < kPresentRecord) return id;
    return kFirstUserNumber;
}

void WriteSnd::chooseDefaultDestination()
{
    const int id = defaultDestination(isProgram() ? engine.stores().programStore().bank
                                                  : engine.stores().setupStore().bank);
    grid->SelectItem(id, true);
    lcd->Set_Num(id);
}

void WriteSnd::showMenu(juce::PopupMenu menu, std::function<void(WriteSnd&, int chosenId)> chosen)
{
    const juce::Component::SafePointer<WriteSnd> alive(this);
    PopupList::show(std::move(menu), this,
                    [alive, chosen = std::move(chosen)](int chosenId)
                    {
                        if (alive != nullptr) chosen(*alive, chosenId);
                    });
}

void WriteSnd::Change_CategoryM()
{
    juce::PopupMenu menu;
    for (int c = 1; c <= kMainCategories; ++c)
        menu.addItem(c + 1, DataMBHolderClass::CategoryPrg_M(c));
    showMenu(std::move(menu), [](WriteSnd& self, int chosenId) { self.chooseMainCategory(chosenId); });
}

void WriteSnd::chooseMainCategory(int chosen)
{
    if (chosen < 2 || chosen > kMainCategories + 1) return;
    const int c = chosen - 1;
    lcd->setCategory(c);
    lcd->setLine2(DataMBHolderClass::CategoryPrg_M(c));
    lcd->repaint();
    engine.SEND_NRPN_ANY((unsigned char)channel, kMainCategoryAddress, c);
}

void WriteSnd::Change_CategoryS()
{
    juce::PopupMenu menu;
    for (int n = 1; LCD_Comp::subcategoryName(lcd->category(), n).isNotEmpty(); ++n)
        menu.addItem(n + 1, LCD_Comp::subcategoryName(lcd->category(), n));
    if (menu.getNumItems() == 0) return;
    showMenu(std::move(menu), [](WriteSnd& self, int chosenId) { self.chooseSubCategory(chosenId); });
}

void WriteSnd::chooseSubCategory(int chosen)
{
    // The category may have changed while the menu was open: the item must name one of its own.
    const int n = chosen - 1;
    if (n < 1 || LCD_Comp::subcategoryName(lcd->category(), n).isEmpty()) return;
    lcd->setSubcategory(n);
    lcd->repaint();
    engine.SEND_NRPN_ANY((unsigned char)channel, kSubCategoryAddress, n);
}

void WriteSnd::ChangeName(const juce::String& name)
{
    // One editor at a time: a second request while it is open changes nothing.
    if (renameOpen) return;
    editName = name.substring(0, kNameLength);
    renameBox = std::make_unique<RenameCnt>();
    renameBox->setBounds(lcd->getX(), lcd->getY() + 10, 216, 43);
    auto* editor = new juce::TextEditor();
    editor->setBounds(0, 0, 216, 24);
    editor->setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    editor->setMultiLine(false);
    editor->setReadOnly(false);
    editor->setCaretVisible(true);
    editor->setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40ffffff));
    editor->setInputRestrictions(kNameLength);
    editor->setText(editName, false);
    renameBox->addAndMakeVisible(editor);
    renameEditor = editor;
    renameOk = new QelBut("OK", kRenameOkId, kRenameButtonStyle, false, kButtonFont, kFaceHeight);
    renameOk->SetButtonBounds(166, 26, 50, 18);
    renameCancel = new QelBut("Cancel", kRenameCancelId, kRenameButtonStyle, false, kButtonFont, kFaceHeight);
    renameCancel->SetButtonBounds(0, 26, 50, 18);
    for (auto* b : {renameOk, renameCancel})
    {
        renameBox->addAndMakeVisible(b);
        b->addListener(this);
    }
    addAndMakeVisible(*renameBox);
    renameBox->toFront(false);
    renameOpen = true;
}

void WriteSnd::closeRename()
{
    if (renameBox == nullptr) return;
    renameBox->setVisible(false);
    removeChildComponent(renameBox.get());
    renameEditor = nullptr;
    renameOk = renameCancel = nullptr;
    // Asked from one of its own buttons: it goes once that button's handling is over.
    juce::MessageManager::callAsync([box = std::shared_ptr<RenameCnt>(renameBox.release())] {});
    renameOpen = false;
}

void WriteSnd::store()
{
    const auto name = lcdName().substring(0, kNameLength);
    if (isProgram())
        engine.Write_Obj(SysexMessage::kClassProgram, destination(), channel, name);
    else
        engine.Write_Obj(SysexMessage::kClassSetup, destination(), 0, name);
    startTimer(kReadBackDelayMs);
}

void WriteSnd::sendDumps()
{
    if (!isProgram()) return;
    const int id = destination();
    auto& store = engine.stores().programStore();
    const bool present = store.bank.recordLength(id) >= kPresentRecord;

    juce::MemoryBlock info, vps, common;
    engine.rl6().PROGRAM_exportINFO(id, info);
    if (present)
    {
        const int at = store.OF_VPS(id);
        const auto head = recordBytes(store.bank, id, at, 4);
        const int count = (juce::uint8)head[2] * 256 + (juce::uint8)head[3];
        vps = recordBytes(store.bank, id, at, 4 + 4 * count);
        common = recordBytes(store.bank, id, kCommonFrom, kCommonBytes);
        common.append(recordBytes(store.bank, id, 0, kNameBytes).getData(), kNameBytes);
    }
    const std::tuple<int, int, juce::MemoryBlock*> parts[] = {
        {kInfoPart, kInfoMode, &info}, {kVpsPart, kInfoMode, &vps}, {kCommonPart, kCommonMode, &common}};
    for (auto [part, partMode, data] : parts)
    {
        juce::MemoryBlock body;
        RL6Class::Dump_Print(0, SysexMessage::kClassProgram, channel, part, *data, partMode, body);
        if (body.getSize() > 0) engine.SEND_velm_SYSEX(body);
    }
}

void WriteSnd::timerCallback()
{
    stopTimer();
    readBackRunning = true;
    // The dialog first: its transfer holds the engine's flag before the request leaves, so
    // no answer can reach the ordinary receivers instead.
    showProgressBar();
    progress->readBack(isProgram() ? SysexMessage::kClassProgram : SysexMessage::kClassSetup, destination());
}

void WriteSnd::showProgressBar()
{
    if (progress == nullptr)
    {
        progress = std::make_unique<ProgBar>(engine, kProgressWidth, kProgressHeight);
        addChildComponent(*progress);
        progress->cancelButton->addListener(this);
    }
    progress->notifyWhenDone = true;
    progress->ShowMe(0, 0, 1, 0); // single mode: counters 1, fields, labels and buttons hidden
    progress->setStripFill(1);
}

void WriteSnd::progressCancelled()
{
    // Done, or its transfer cancelled (by a press of its CANCEL): either way this read-back
    // is over, and only a done one was written.
    if (readBackRunning)
    {
        readBackRunning = false;
        if (progress->readBackDone())
        {
            events.add(makeEventWord(EventCommand::WriteDone, 0, type, 0, destination()));
            sendChangeMessage();
        }
    }
    // While the rename editor is open the end is not taken: the transfer stays open. The
    // dialog is kept rather than deleted from inside its own report; it holds nothing open.
    if (!renameOpen) progress->closeTransfer();
}

void WriteSnd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        for (auto word : grid->events())
            if (eventCommand(word) == EventCommand::Choose || eventCommand(word) == EventCommand::IndexSet)
                lcd->Set_Num(eventValue(word) & 0xFFFF);
        grid->clearEvents();
        return;
    }
    if (source == lcd.get())
    {
        const int press = lcd->takePress();
        if (press == kLcdNameClick)
            ChangeName(lcdName());
        else if (press == kLcdCategoryClick && isProgram())
            Change_CategoryM();
    }
}

void WriteSnd::Action_Button(QelBut* button, int id)
{
    if (progress != nullptr && button == progress->cancelButton.get())
    {
        progressCancelled();
        return;
    }
    if (renameOpen && (button == renameOk || button == renameCancel))
    {
        if (button == renameOk && renameEditor != nullptr)
        {
            const auto typed = renameEditor->getText();
            editName = typed.substring(0, kNameLength).paddedRight(' ', kNameLength);
            lcd->setLine1(typed);
            lcd->repaint();
        }
        closeRename();
        return;
    }
    switch (id)
    {
    case kWriteId:
        if (mode == kStoreMode)
            store();
        else if (mode == kDumpMode)
            sendDumps();
        break;
    case kCancelId:
        events.add(makeEventWord(EventCommand::Close, 0, 0, 0, 0));
        sendChangeMessage();
        break;
    case kRenameId:
        ChangeName(lcdName());
        break;
    case kMainCategoryId:
        Change_CategoryM();
        break;
    case kSubCategoryId:
        Change_CategoryS();
        break;
    default:
        break;
    }
}

void WriteSnd::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(kVeil));
    auto& look = artwork->feelAndLook;
    look.MakeColorPanel_R57(g, 50, 50, w - 100, 690, kDialogColour);
    look.MakeRamka(g, grid->getX(), grid->getY(), grid->getWidth(), grid->getHeight());
    look.MakeLCDFrame(g, lcd->getX(), lcd->getY(), lcdFrameW, lcdFrameH, lcd->getWidth(), lcd->getHeight());
    for (auto* b : buttons())
        b->DropShadow(g, 0, 0);
    g.setColour(kDestinationText);
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::bold));
    g.drawText("Destination:", grid->getX() + 4, grid->getY() - 25, 100, 20, juce::Justification::topLeft,
               true);
}
