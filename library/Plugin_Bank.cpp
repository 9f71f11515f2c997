#include "library/Plugin_Bank.h"
#include "library/LibraryLook.h"
#include "core/PluginProcessor.h"

namespace
{
using LibraryLook::ButtonDef;
constexpr ButtonDef kBankPageButtons[Plugin_Bank::numButtons] = {
    {"LOAD BANK", Plugin_Bank::kLoadBank},
    {"SAVE BANK", Plugin_Bank::kSaveBank},
    {"APPLY", Plugin_Bank::kApply},
    {"RENAME", Plugin_Bank::kRename},
    {"SET CURRENT", Plugin_Bank::kSetCurrent},
    {"LOAD PRESET", Plugin_Bank::kLoadPreset},
    {"SAVE PRESET", Plugin_Bank::kSavePreset},
};
using LibraryLook::kBackground, LibraryLook::kRule, LibraryLook::kButtonW, LibraryLook::kButtonH;
using LibraryLook::kSaveChanges, LibraryLook::kCancel, LibraryLook::kYes, LibraryLook::kNo, LibraryLook::kOk,
    LibraryLook::kUntitled;
constexpr int kPreviewW = 340, kPreviewH = 520;
// A slot whose name begins so holds no arrangement.
const juce::String kEmptyNameStart("---");
} // namespace

Plugin_Bank::Plugin_Bank(TrelonAudioProcessor* p) : processor(p), list(p)
{
    list.setOpaque(true);
    addAndMakeVisible(list);
    list.addChangeListener(this);
    addChildComponent(preview);
    for (const auto& def : kBankPageButtons)
    {
        auto* b = buttons.add(new LibBut(def.caption, def.id));
        addChildComponent(b);
        b->addListener(this);
    }
    setSize(500, 600);
    Keep_Status();
}

Plugin_Bank::~Plugin_Bank()
{
    // The bank is the engine's: nothing to write.
    list.removeChangeListener(this);
    if (box != nullptr) box->removeListener(this);
    buttons.clear();
    box.reset();
}

void Plugin_Bank::paint(juce::Graphics& g)
{
    g.fillAll(kBackground);
    g.setColour(kRule);
    g.fillRect(0, 4, getWidth(), 2);
}

void Plugin_Bank::resized()
{
    const int w = getWidth(), h = getHeight();
    list.setBounds(20, 10, 334, (h - 20) / QelFile::kRowHeight * QelFile::kRowHeight);
    list.scrollStripX = 302;
    const int x = w - 120;
    const std::pair<Index, int> places[] = {{loadBank, 10},    {saveBank, 50},        {loadPreset, 90},
                                            {savePreset, 130}, {setCurrent, h - 180}, {rename, h - 140},
                                            {apply, h - 80}};
    for (auto [i, y] : places)
    {
        button(i).setBounds(x, y, kButtonW, kButtonH);
        button(i).repaint();
    }
    if (box != nullptr && box->isVisible()) box->setBounds(getLocalBounds());
    Keep_Status();
}

void Plugin_Bank::Keep_Status()
{
    const bool rows = list.rowCount > 0;
    const bool selection = list.hasSelection();
    const std::pair<Index, bool> wanted[] = {
        {loadBank, true},        {saveBank, rows},        {apply, selection},     {rename, selection},
        {setCurrent, selection}, {loadPreset, selection}, {savePreset, selection}};
    for (auto [i, shown] : wanted)
        if (button(i).isVisible() != shown) button(i).setVisible(shown);
    if (rows)
    {
        preview.blank = true;
        preview.setVisible(false);
    }
}

void Plugin_Bank::Function_Preview()
{
    const int slot = selectedSlot();
    if (slot < 0 || processor == nullptr) return;
    preview.setBounds(list.getRight() + 10, list.getY(), kPreviewW, kPreviewH);

    auto& bank = processor->engine().plugBank();
    juce::MemoryBlock record;
    bank.get_Program_MB(slot, record);
    juce::Array<int> values;
    bank.UnPack_Patch(record, values);
    const auto* store = &processor->engine().stores().programStore();
    for (int c = 0; c < LibPreview::kChannels; ++c)
    {
        const int row = AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram);
        preview.setChannel(c, juce::isPositiveAndBelow(row, values.size()) ? values[row] : 0, store);
    }
    preview.itemName = bank.Get_Program_Name(slot);
    preview.blank = false;
    if (preview.isVisible())
        preview.repaint();
    else
        preview.setVisible(true);
}

void Plugin_Bank::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &list) return;
    Keep_Status();
    Function_Preview();
}

void Plugin_Bank::openBox(bool withEditor, const juce::String& title, const juce::String& preset,
                          const juce::String& cancelCaption, const juce::String& okCaption,
                          const juce::String& noCaption, int messageId)
{
    if (box == nullptr)
    {
        box = std::make_unique<TextInputCont>();
        addChildComponent(*box);
        box->addListener(this);
    }
    box->editor.setVisible(withEditor);
    box->setBounds(getLocalBounds());
    box->setVisible(true);
    box->toFront(false);
    box->showTextInp(title, preset, cancelCaption, okCaption, noCaption, messageId);
    if (withEditor && box->editor.isShowing()) box->editor.grabKeyboardFocus();
}

void Plugin_Bank::getTextInput(const juce::String& title, const juce::String& preset,
                               const juce::String& cancelCaption, const juce::String& okCaption,
                               int messageId)
{
    openBox(true, title, preset, cancelCaption, okCaption, {}, messageId);
}

void Plugin_Bank::hideBox()
{
    if (box == nullptr) return;
    box->setVisible(false);
    box->setBounds(-100, -100, 50, 50);
}

void Plugin_Bank::tellHostNames()
{
    if (processor != nullptr)
        processor->updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));
}

void Plugin_Bank::loadBankFile()
{
    list.Load_PlugBank_As(true,
                          [this]
                          {
                              tellHostNames();
                              list.repaint();
                              Keep_Status();
                          });
}

void Plugin_Bank::LibBut_Clicked(LibBut* b, int id)
{
    if (!buttons.contains(b)) return;
    const int slot = selectedSlot();
    switch (id)
    {
    case kLoadBank:
        // A bank changed here since it was loaded or saved is not replaced unasked.
        if (list.rowCount > 0 && list.modified)
        {
            openBox(false, kSaveChanges, {}, kCancel, kYes, kNo, kLoadBank);
            Keep_Status();
        }
        else
            loadBankFile();
        break;
    case kSaveBank:
        list.SaveAs_FXBankFile([this] { Keep_Status(); });
        break;
    case kApply:
        if (slot >= 0 && processor != nullptr) processor->setCurrentProgram(slot);
        break;
    case kRename:
        if (slot >= 0 && processor != nullptr)
        {
            const auto name = processor->engine().plugBank().Get_Program_Name(slot).trim();
            getTextInput("Rename " + name + ":", name, kCancel, kOk, kRename);
        }
        break;
    case kSetCurrent:
        if (slot >= 0 && processor != nullptr)
        {
            const auto name = processor->engine().plugBank().Get_Program_Name(slot);
            getTextInput(
                "Arrangement name: ", name.isEmpty() || name.startsWith(kEmptyNameStart) ? kUntitled : name,
                kCancel, kOk, kSetCurrent);
        }
        break;
    case kLoadPreset:
        if (slot >= 0)
            list.Load_Plug_FXPreset_As(slot,
                                       [this](bool loaded)
                                       {
                                           if (loaded)
                                           {
                                               list.modified = true;
                                               tellHostNames();
                                           }
                                           Function_Preview();
                                       });
        break;
    case kSavePreset:
        if (slot >= 0) list.Save_Plug_FXPreset_As(slot);
        break;
    default:
        break;
    }
}

void Plugin_Bank::storeCurrent(int slot, const juce::String& name)
{
    auto& bank = processor->engine().plugBank();
    juce::MemoryBlock record;
    bank.Pack_Patch(record, processor->engine().autoParams().copyValues(), name, slot);
    if (record.getSize() != (size_t)PlugBank::kRecordSize ||
        bank.bank.getSize() < (size_t)(slot + 1) * PlugBank::kRecordSize)
        return;
    bank.bank.copyFrom(record.getData(), slot * PlugBank::kRecordSize, PlugBank::kRecordSize);
    list.modified = true;
    list.repaint();
    tellHostNames();
}

void Plugin_Bank::Msg_Action(int messageId, int answer)
{
    const auto text = box != nullptr ? box->editor.getText() : juce::String();
    const int slot = selectedSlot();
    if (answer == TextInputCont::kOk && messageId == kRename)
    {
        hideBox();
        if (slot < 0 || processor == nullptr) return;
        if (text.isNotEmpty())
        {
            processor->engine().plugBank().Set_Program_Name(slot, text);
            list.modified = true;
            list.repaint();
            tellHostNames();
        }
        Keep_Status();
        Function_Preview();
    }
    else if (answer == TextInputCont::kOk && messageId == kSetCurrent)
    {
        if (slot >= 0 && processor != nullptr)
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
        list.SaveAs_FXBankFile([this] { loadBankFile(); });
    }
    else if (answer == TextInputCont::kNo && messageId == kLoadBank)
    {
        hideBox();
        loadBankFile();
    }
    else
        hideBox();
}
