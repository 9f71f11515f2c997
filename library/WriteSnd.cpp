/*
 * Runs the write dialog for storing a program or setup. An LCD shows the destination's number,
 * name and categories, a slot grid picks the destination, and a rename editor and category menus
 * change the name and categories. In store mode, WRITE asks the engine to write the object, then
 * after kReadBackDelayMs reads it back through a progress dialog and queues WriteDone once that
 * read-back is done. In dump mode, WRITE sends a program's info, VP and common parts as sysex.
 * Results reach the owner as event words in events_ with a change message, and so does CANCEL's
 * Close.
 */
#include "library/WriteSnd.h"
#include "library/ObjectKind.h"
#include "core/MidiCntrState.h"
#include "objects/ProgBar.h"
#include "objects/SysexMessage.h"
#include "objects/XpnMessage.h"
#include "objects/ObjBytes.h"
#include "objects/ObjProgramBankClass.h"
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
constexpr int kMainCategories = 20;
// LCD click codes: the name area and the category area.
constexpr int kLcdNameClick = LcdClickCode::LowerPress, kLcdCategoryClick = LcdClickCode::NamePress;
const juce::Colour kDestinationText(0xffaaaaaa);
constexpr unsigned int kVeil = 0xcc221e1f, kDialogColour = 0xff161616;

// Where each button stands when built, in dialog coordinates before placing.
juce::Rectangle<int> homeOf(int id)
{
    // The grid starts at y 96 and ends at 708, so WRITE stands at (474, 354) and CANCEL 50 above
    // it at (474, 304). RENAME, Main Category and the default (Sub Category) have negative x and
    // only come on screen once placeChildren adds its offset.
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
    // A negative n gives an empty block. Bytes outside the record stay 0, and all of them do when
    // the record has no data. From 600 with n = 40 on a 629-byte record, bytes 0 to 28 are copied
    // and 29 to 39 are 0.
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

WriteSnd::WriteSnd(MidiCntrState& e, int kind, int forChannel, int value)
    : engine_(e), type_(kind), channel_(forChannel)
{
    auto makeButton = [this](const char* caption, int id)
    {
        auto b = std::make_unique<QelBut>(caption, id, kButtonStyle, false, kButtonFont, kFaceHeight);
        b->addListener(this);
        return b;
    };
    writeButton_ = makeButton("WRITE", kWriteId);
    cancelButton_ = makeButton("CANCEL", kCancelId);
    renameButton_ = makeButton("RENAME", kRenameId);

    const bool program = isProgram();
    // Kind Setup uses the setup bank and the current setup number; any other kind uses the program
    // bank and the value passed in.
    auto& bank = program ? engine_.stores().programStore().bank : engine_.stores().setupStore().bank;
    const int number = program ? value : engine_.stores().getCurrentSetup();
    using D = DataMBHolderClass;
    const int category =
        bank.recordByte(number, program ? D::kProgramCategoryOffset : D::kSetupCategoryOffset);
    const int subcategory =
        bank.recordByte(number, program ? D::kProgramSubcategoryOffset : D::kSetupCategoryOffset);
    // The LCD is built first because the grid's y below is taken from its height.
    lcd_ = std::make_unique<LCD_Comp>(kLcdMode, 216, 48);
    lcd_->Set_LCD(number, category, subcategory, bank.GetObjName(number), bank.GetCategory_M(number), {}, {});
    lcd_->setScale(1.0f);
    lcd_->setBounds(0, 0, lcd_->width(), lcd_->height());
    addAndMakeVisible(*lcd_);
    lcd_->addChangeListener(this);

    if (program)
    {
        // Only programs get category buttons, and buttons() leaves out the ones that were not
        // made.
        mainCategoryButton_ = makeButton("Main  Category", kMainCategoryId);
        subCategoryButton_ = makeButton("Sub  Category", kSubCategoryId);
    }

    grid_ = program ? std::make_unique<QelGrid>(engine_.stores().programStore().bank)
                    : std::make_unique<QelGrid>(engine_.stores().setupStore().bank);
    auto& g = *grid_;
    // The row count the look sets is replaced by the first fill below.
    g.applyRowLook({50, 180, 0, 0}, kRowHeight);
    juce::ignoreUnused(kGridRows);
    g.setBounds(0, lcd_->height() + 48, kSlotGridW, kSlotGridH);
    g.Populate(0, 0);
    addAndMakeVisible(g);
    g.addChangeListener(this);
    g.setChannel(channel_);
    g.setKind(type_);
    // The grid is filled again now that its channel and kind are set.
    g.Populate(1, 100);

    // Buttons start at their home places; placeChildren later shifts them by an offset worked out
    // from the dialog's width.
    for (auto* b : buttons())
    {
        const auto r = homeOf(b->id());
        b->SetButtonBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
        addAndMakeVisible(b);
    }
}

WriteSnd::~WriteSnd()
{
    // The timer stops first so no read-back starts while the children are being reset.
    stopTimer();
    progress_.reset(); // its transfer gives the engine_'s flag back
    renameBox_.reset();
    writeButton_.reset();
    cancelButton_.reset();
    renameButton_.reset();
    mainCategoryButton_.reset();
    subCategoryButton_.reset();
    grid_.reset();
    lcd_.reset();
}

bool WriteSnd::isProgram() const noexcept
{
    return type_ != ObjectKind::Setup;
}

int WriteSnd::destination() const
{
    // The LCD number is the destination; grid choices and chooseDefaultDestination both set it.
    return lcd_->number();
}

juce::String WriteSnd::lcdName() const
{
    return lcd_->line1();
}

juce::Array<QelBut*> WriteSnd::buttons() const
{
    juce::Array<QelBut*> all{writeButton_.get(), cancelButton_.get(), renameButton_.get()};
    if (mainCategoryButton_ != nullptr) all.add(mainCategoryButton_.get());
    if (subCategoryButton_ != nullptr) all.add(subCategoryButton_.get());
    return all;
}

void WriteSnd::placeChildren()
{
    // For a width of 1000 the offset is (1000 − 354 − 100) / 2 = 273, so WRITE moves to (747,
    // 464), the LCD to x 123 and the grid to x 433.
    const int offset = (getWidth() - (kSlotGridW + homeOf(kWriteId).getWidth()) - 100) / 2;
    for (auto* b : buttons())
    {
        const auto r = homeOf(b->id()).translated(offset, 110);
        b->SetButtonBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }
    lcd_->setBounds(offset - 150, 120, (int)((float)lcd_->width() * lcd_->scale()),
                    (int)((float)lcd_->height() * lcd_->scale()));
    grid_->setBounds(offset + 160, lcd_->height() + 48 - 8, kSlotGridW, kSlotGridH);
}

int WriteSnd::defaultDestination(const DataMBHolderClass& bank)
{
    // Returns the first user number with no record, or the first user number when every one is
    // taken.
    for (int id = kFirstUserNumber; id <= kLastUserNumber; ++id)
        if (!bank.measure(id).present()) return id;
    return kFirstUserNumber;
}

void WriteSnd::chooseDefaultDestination()
{
    const int id = defaultDestination(isProgram() ? engine_.stores().programStore().bank
                                                  : engine_.stores().setupStore().bank);
    grid_->SelectItem(id, true);
    lcd_->Set_Num(id);
}

void WriteSnd::showMenu(juce::PopupMenu menu, std::function<void(WriteSnd&, int chosenId)> chosen)
{
    // The menu answers later, and the SafePointer turns the answer into nothing if the dialog is
    // gone by then.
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
    // Anything outside 2 to 21, a dismissal included, changes nothing.
    if (chosen < 2 || chosen > kMainCategories + 1) return;
    const int c = chosen - 1;
    lcd_->setCategory(c);
    lcd_->setLine2(DataMBHolderClass::CategoryPrg_M(c));
    lcd_->repaint();
    // The chosen category is sent to the channel as an NRPN after the LCD shows it.
    engine_.SEND_NRPN_ANY((unsigned char)channel_, XpnMessage::kMainCategory, c);
}

void WriteSnd::Change_CategoryS()
{
    juce::PopupMenu menu;
    // Subcategories are listed up to the first empty name, with ids n + 1 as in the main menu.
    for (int n = 1; LCD_Comp::subcategoryName(lcd_->category(), n).isNotEmpty(); ++n)
        menu.addItem(n + 1, LCD_Comp::subcategoryName(lcd_->category(), n));
    // A category with no subcategories shows no menu.
    if (menu.getNumItems() == 0) return;
    showMenu(std::move(menu), [](WriteSnd& self, int chosenId) { self.chooseSubCategory(chosenId); });
}

void WriteSnd::chooseSubCategory(int chosen)
{
    // The category may have changed while the menu was open: the item must name one of its own.
    const int n = chosen - 1;
    if (n < 1 || LCD_Comp::subcategoryName(lcd_->category(), n).isEmpty()) return;
    lcd_->setSubcategory(n);
    lcd_->repaint();
    engine_.SEND_NRPN_ANY((unsigned char)channel_, XpnMessage::kSubCategory, n);
}

void WriteSnd::ChangeName(const juce::String& name)
{
    // One editor at a time: a second request while it is open changes nothing.
    if (renameOpen_) return;
    // The name is cut to kNameLength, and the editor below refuses longer input.
    editName_ = name.substring(0, kNameLength);
    renameBox_ = std::make_unique<RenameCnt>();
    renameBox_->setBounds(lcd_->getX(), lcd_->getY() + 10, 216, 43);
    auto* editor = new juce::TextEditor();
    editor->setBounds(0, 0, 216, 24);
    editor->setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    editor->setMultiLine(false);
    editor->setReadOnly(false);
    editor->setCaretVisible(true);
    editor->setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40ffffff));
    editor->setInputRestrictions(kNameLength);
    editor->setText(editName_, false);
    renameBox_->addAndMakeVisible(editor);
    // These are plain pointers into the box, used to recognise its buttons in Action_Button;
    // closeRename clears them.
    renameEditor_ = editor;
    renameOk_ = new QelBut("OK", kRenameOkId, kRenameButtonStyle, false, kButtonFont, kFaceHeight);
    renameOk_->SetButtonBounds(166, 26, 50, 18);
    renameCancel_ =
        new QelBut("Cancel", kRenameCancelId, kRenameButtonStyle, false, kButtonFont, kFaceHeight);
    renameCancel_->SetButtonBounds(0, 26, 50, 18);
    for (auto* b : {renameOk_, renameCancel_})
    {
        renameBox_->addAndMakeVisible(b);
        b->addListener(this);
    }
    addAndMakeVisible(*renameBox_);
    renameBox_->toFront(false);
    renameOpen_ = true;
}

void WriteSnd::closeRename()
{
    // Nothing happens when no editor was opened.
    if (renameBox_ == nullptr) return;
    renameBox_->setVisible(false);
    removeChildComponent(renameBox_.get());
    renameEditor_ = nullptr;
    renameOk_ = renameCancel_ = nullptr;
    // Asked from one of its own buttons: it goes once that button's handling is over.
    juce::MessageManager::callAsync([box = std::shared_ptr<RenameCnt>(renameBox_.release())] {});
    // From here a new editor can open, and progressCancelled closes its transfer again.
    renameOpen_ = false;
}

void WriteSnd::store()
{
    // The name written is the LCD's first line cut to kNameLength, and a setup is written with
    // channel 0.
    const auto name = lcdName().substring(0, kNameLength);
    if (isProgram())
        engine_.Write_Obj(SysexMessage::kClassProgram, destination(), channel_, name);
    else
        engine_.Write_Obj(SysexMessage::kClassSetup, destination(), 0, name);
    // The read-back waits kReadBackDelayMs, and timerCallback starts it.
    startTimer(kReadBackDelayMs);
}

void WriteSnd::sendDumps()
{
    // Only programs are dumped, so WRITE in dump mode sends nothing for a setup.
    if (!isProgram()) return;
    const int id = destination();
    auto& store = engine_.stores().programStore();
    const bool present = store.bank.measure(id).present();

    using L = ProgramLayout;
    juce::MemoryBlock info, vps, common;
    engine_.rl6().PROGRAM_exportINFO(id, info);
    // With no stored record, vps and common stay empty and only the info part can carry data.
    if (present)
    {
        const int at = store.OF_VPS(id);
        // The VP header is read first for its entry count, then the header and that many entries
        // are read together.
        const auto head = recordBytes(store.bank, id, at, L::vpsEntriesOffset);
        const int count = ObjBytes(head).u16(L::vpsCountOffset);
        vps = recordBytes(store.bank, id, at, L::vpsEntriesOffset + L::vpsEntryBytes * count);
        // The common part is followed by the record's name bytes.
        common = recordBytes(store.bank, id, L::commonFrom, L::commonBytes);
        common.append(recordBytes(store.bank, id, 0, L::nameBytes).getData(), L::nameBytes);
    }
    // The info records and the VP section as partial writes, the common part as data.
    using namespace SysexMessage;
    const std::tuple<int, int, juce::MemoryBlock*> parts[] = {{kProgramInfoPart, kModePartialWrite, &info},
                                                              {kProgramVpsPart, kModePartialWrite, &vps},
                                                              {kProgramCommonPart, kModeData, &common}};
    for (auto [part, partMode, data] : parts)
    {
        juce::MemoryBlock body;
        RL6Class::Dump_Print(0, kClassProgram, channel_, part, *data, partMode, body);
        // A part whose dump came out empty is not sent.
        if (body.getSize() > 0) engine_.SEND_velm_SYSEX(body);
    }
}

void WriteSnd::timerCallback()
{
    // The timer is stopped at once, so each store gives one read-back.
    stopTimer();
    readBackRunning_ = true;
    // The dialog first: its transfer holds the engine_'s flag before the request leaves, so
    // no answer can reach the ordinary receivers instead.
    showProgressBar();
    progress_->readBack(isProgram() ? SysexMessage::kClassProgram : SysexMessage::kClassSetup, destination());
}

void WriteSnd::showProgressBar()
{
    // The progress dialog is made once and kept; later read-backs reuse it.
    if (progress_ == nullptr)
    {
        progress_ = std::make_unique<ProgBar>(engine_, kProgressWidth, kProgressHeight);
        addChildComponent(*progress_);
        progress_->cancelButton->addListener(this);
    }
    progress_->notifyWhenDone = true;
    progress_->ShowMe(0, 0, 1, 0); // single mode_: counters 1, fields, labels and buttons hidden
    progress_->setStripFill(1);
}

void WriteSnd::progressCancelled()
{
    // Done, or its transfer cancelled (by a press of its CANCEL): either way this read-back
    // is over, and only a done one was written.
    if (readBackRunning_)
    {
        // The flag is cleared first, so a second report of the same read-back queues nothing.
        readBackRunning_ = false;
        if (progress_->readBackDone())
        {
            // WriteDone carries the object kind and the destination number.
            events_.add(makeEventWord(EventCommand::WriteDone, 0, type_, 0, destination()));
            sendChangeMessage();
        }
    }
    // While the rename editor is open the end is not taken: the transfer stays open. The
    // dialog is kept rather than deleted from inside its own report; it holds nothing open.
    if (!renameOpen_) progress_->closeTransfer();
}

void WriteSnd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid_.get())
    {
        // Only the low 16 bits of a choice's value are the slot number, so 0x10005 shows 5.
        for (auto word : grid_->events())
            if (eventCommand(word) == EventCommand::Choose || eventCommand(word) == EventCommand::IndexSet)
                lcd_->Set_Num(eventValue(word) & 0xFFFF);
        grid_->clearEvents();
        return;
    }
    if (source == lcd_.get())
    {
        // The press is taken from the LCD. A press on the name area opens the rename editor, and
        // one on the category area opens the main-category menu, for programs only.
        const int press = lcd_->takePress();
        if (press == kLcdNameClick)
            ChangeName(lcdName());
        else if (press == kLcdCategoryClick && isProgram())
            Change_CategoryM();
    }
}

void WriteSnd::Action_Button(QelBut* button, int id)
{
    // The progress dialog's CANCEL is checked first, whatever id it has.
    if (progress_ != nullptr && button == progress_->cancelButton.get())
    {
        progressCancelled();
        return;
    }
    if (renameOpen_ && (button == renameOk_ || button == renameCancel_))
    {
        // OK keeps the typed text in editName_, padded to kNameLength, and shows it unpadded on
        // the LCD. Both OK and Cancel close the editor.
        if (button == renameOk_ && renameEditor_ != nullptr)
        {
            const auto typed = renameEditor_->getText();
            editName_ = typed.substring(0, kNameLength).paddedRight(' ', kNameLength);
            lcd_->setLine1(typed);
            lcd_->repaint();
        }
        closeRename();
        return;
    }
    switch (id)
    {
    case kWriteId:
        // In any other mode WRITE does nothing.
        if (mode_ == kStoreMode)
            store();
        else if (mode_ == kDumpMode)
            sendDumps();
        break;
    case kCancelId:
        // The owner is told with a Close word whose other fields are all 0.
        events_.add(makeEventWord(EventCommand::Close, 0, 0, 0, 0));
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
    // A veil covers the whole dialog, then a panel is inset by 50, and frames are drawn round the
    // grid and LCD at their current places.
    look.MakeColorPanel_R57(g, 50, 50, w - 100, 690, kDialogColour);
    look.MakeRamka(g, grid_->getX(), grid_->getY(), grid_->getWidth(), grid_->getHeight());
    look.MakeLCDFrame(g, lcd_->getX(), lcd_->getY(), lcdFrameW, lcdFrameH, lcd_->getWidth(),
                      lcd_->getHeight());
    for (auto* b : buttons())
        b->DropShadow(g, 0, 0);
    g.setColour(kDestinationText);
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::bold));
    // The Destination caption sits 25 pixels above the grid and moves with it.
    g.drawText("Destination:", grid_->getX() + 4, grid_->getY() - 25, 100, 20, juce::Justification::topLeft,
               true);
}
