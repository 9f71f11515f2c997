/*
 * Runs the preset bank page: each button either acts on the selected slot at once or opens a file
 * dialog, question box or text box. The answers to those boxes come back through Msg_Action under
 * the same id as the button that asked. Keep_Status recomputes which buttons show after
 * construction, after layout and after any change to the rows, the selection or the bank. Slot
 * changes go straight into the engine's plug bank, then mark the list modified and tell the host,
 * because the host shows the slots' names. Loading a bank over unsaved changes asks first, and the
 * answer decides whether the bank is saved before the load.
 */
#include "library/Plugin_Bank.h"
#include "library/LibraryLook.h"
#include "library/LibraryPage.h"
#include "core/PluginProcessor.h"

namespace
{
using LibraryLook::ButtonDef;
// Kept in the order of the Index enum, which resized and Keep_Status use to name the buttons.
constexpr ButtonDef kBankPageButtons[Plugin_Bank::numButtons] = {
    {"LOAD BANK", Plugin_Bank::kLoadBank},
    {"SAVE BANK", Plugin_Bank::kSaveBank},
    {"APPLY", Plugin_Bank::kApply},
    {"RENAME", Plugin_Bank::kRename},
    {"SET CURRENT", Plugin_Bank::kSetCurrent},
    {"LOAD PRESET", Plugin_Bank::kLoadPreset},
    {"SAVE PRESET", Plugin_Bank::kSavePreset},
};
using LibraryLook::kSaveChanges, LibraryLook::kCancel, LibraryLook::kYes, LibraryLook::kNo, LibraryLook::kOk,
    LibraryLook::kUntitled;
// The preview panel sits 10 pixels right of the list, top-aligned with it.
constexpr int kPreviewW = 340, kPreviewH = 520;
// A slot whose name begins so holds no arrangement.
const juce::String kEmptyNameStart("---");
} // namespace

Plugin_Bank::Plugin_Bank(TrelonAudioProcessor* p) : Page(p, p)
{
    list().setOpaque(true);
    addList();
    addButtons(kBankPageButtons, false);
    setSize(500, 600);
    // Runs last so the first visibility follows the list as built, with no selection yet.
    Keep_Status();
}

// The bank is the engine's: nothing to write.
Plugin_Bank::~Plugin_Bank() = default;

void Plugin_Bank::resized()
{
    const int h = getHeight();
    // The first four buttons keep fixed offsets from the top, and the last three are measured from
    // the bottom so they follow the page height: at a height of 600, SET CURRENT lands at 420,
    // RENAME at 460 and APPLY at 520.
    const LibraryPage::ButtonPlace places[] = {{loadBank, 10},    {saveBank, 50},        {loadPreset, 90},
                                               {savePreset, 130}, {setCurrent, h - 180}, {rename, h - 140},
                                               {apply, h - 80}};
    layOut(places);
    Keep_Status();
}

void Plugin_Bank::Keep_Status()
{
    // SAVE BANK needs rows to write, every slot action needs a selection, and LOAD BANK always
    // shows.
    const bool rows = list().rowCount() > 0;
    const bool selection = list().hasSelection();
    const LibraryPage::ButtonShown wanted[] = {
        {loadBank, true},        {saveBank, rows},        {apply, selection},     {rename, selection},
        {setCurrent, selection}, {loadPreset, selection}, {savePreset, selection}};
    showButtons(wanted);
}

void Plugin_Bank::Function_Preview()
{
    const int slot = selectedSlot();
    // With no slot or no processor the preview keeps whatever it showed last.
    if (slot < 0 || processor() == nullptr) return;
    preview().setBounds(list().getRight() + 10, list().getY(), kPreviewW, kPreviewH);

    auto& bank = processor()->engine().plugBank();
    juce::MemoryBlock record;
    // The slot's stored record is unpacked into one value for each parameter-table row, not read
    // from the live engine.
    bank.get_Program_MB(slot, record);
    juce::Array<int> values;
    bank.UnPack_Patch(record, values);
    const auto* store = &processor()->engine().stores().programStore();
    for (int c = 0; c < LibPreview::kChannels; ++c)
    {
        const int row = AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram);
        // A row past the unpacked values shows program 0 for that channel instead of reading
        // outside the array.
        preview().setChannel(c, juce::isPositiveAndBelow(row, values.size()) ? values[row] : 0, store);
    }
    preview().showItem(bank.Get_Program_Name(slot));
}

void Plugin_Bank::tellHostNames()
{
    if (processor() != nullptr) processor()->tellHostProgramsChanged();
}

void Plugin_Bank::loadBankFile()
{
    // The continuation runs once the dialog closes, loaded or not, so names, rows and buttons are
    // refreshed either way.
    list().Load_PlugBank_As(true,
                            [this]
                            {
                                tellHostNames();
                                list().repaint();
                                Keep_Status();
                            });
}

void Plugin_Bank::LibBut_Clicked(LibBut* b, int id)
{
    // Clicks from buttons that are not this page's are ignored.
    if (!buttons().contains(b)) return;
    const int slot = selectedSlot();
    switch (id)
    {
    case kLoadBank:
        // A bank changed here since it was loaded or saved is not replaced unasked.
        if (list().rowCount() > 0 && list().modified())
        {
            // Answered in Msg_Action under kLoadBank.
            getMessBox(kSaveChanges, kCancel, kYes, kNo, kLoadBank);
            Keep_Status();
        }
        else
            loadBankFile();
        break;
    case kSaveBank:
        // The modified flag clears only when the bank reached the disk, but the buttons are
        // refreshed whatever happened.
        list().SaveAs_FXBankFile([this] { Keep_Status(); });
        break;
    case kApply:
        if (slot >= 0 && processor() != nullptr) processor()->setCurrentProgram(slot);
        break;
    case kRename:
        if (slot >= 0 && processor() != nullptr)
        {
            // The trimmed name is only the prompt and starting text; the name stored is whatever
            // is typed.
            const auto name = processor()->engine().plugBank().Get_Program_Name(slot).trim();
            getTextInput("Rename " + name + ":", name, kCancel, kOk, kRename);
        }
        break;
    case kSetCurrent:
        if (slot >= 0 && processor() != nullptr)
        {
            const auto name = processor()->engine().plugBank().Get_Program_Name(slot);
            getTextInput(
                "Arrangement name: ", name.isEmpty() || name.startsWith(kEmptyNameStart) ? kUntitled : name,
                kCancel, kOk, kSetCurrent);
        }
        break;
    case kLoadPreset:
        if (slot >= 0)
            list().Load_Plug_FXPreset_As(slot,
                                         [this](bool loaded)
                                         {
                                             if (loaded)
                                             {
                                                 // Only a loaded record marks the bank changed and
                                                 // renames the host's slot; the preview refreshes
                                                 // even after a cancel.
                                                 list().setModified(true);
                                                 tellHostNames();
                                             }
                                             Function_Preview();
                                         });
        break;
    case kSavePreset:
        if (slot >= 0) list().Save_Plug_FXPreset_As(slot);
        break;
    default:
        break;
    }
}

// Callers check the slot and the processor first; this does not. A packed record of the wrong
// size, or one the bank refuses, leaves the bank, the flags and the host untouched.
void Plugin_Bank::storeCurrent(int slot, const juce::String& name)
{
    auto& bank = processor()->engine().plugBank();
    juce::MemoryBlock record;
    bank.Pack_Patch(record, processor()->engine().autoParams().copyValues(), name, slot);
    if (record.getSize() != (size_t)PlugBank::kRecordSize || !bank.putRecord(slot, record.getData())) return;
    list().setModified(true);
    list().repaint();
    tellHostNames();
}

void Plugin_Bank::Msg_Action(int messageId, int answer)
{
    // Read before any hideBox, since the box may be gone afterwards; a missing box gives an empty
    // text.
    const auto text = box() != nullptr ? box()->editor().getText() : juce::String();
    const int slot = selectedSlot();
    if (answer == TextInputCont::kOk && messageId == kRename)
    {
        // Hidden before the checks so an early return still closes the box.
        hideBox();
        if (slot < 0 || processor() == nullptr) return;
        // An empty entry keeps the old name, but the buttons and the preview are still refreshed.
        if (text.isNotEmpty())
        {
            processor()->engine().plugBank().Set_Program_Name(slot, text);
            list().setModified(true);
            list().repaint();
            tellHostNames();
        }
        Keep_Status();
        Function_Preview();
    }
    else if (answer == TextInputCont::kOk && messageId == kSetCurrent)
    {
        if (slot >= 0 && processor() != nullptr)
        {
            storeCurrent(slot, text.isEmpty() ? kUntitled : text);
            Keep_Status();
            Function_Preview();
        }
        hideBox();
    }
    else if (answer == TextInputCont::kOk && messageId == kLoadBank)
    {
        hideBox();
        // The load follows the save dialog even when it was cancelled or the write failed.
        list().SaveAs_FXBankFile([this] { loadBankFile(); });
    }
    else if (answer == TextInputCont::kNo && messageId == kLoadBank)
    {
        hideBox();
        loadBankFile();
    }
    else
        hideBox();
}
