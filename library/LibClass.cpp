#include "library/LibClass.h"
#include "library/LibraryLook.h"
#include "library/LibraryPage.h"
#include "library/QelFileLib.h"
#include "core/PluginProcessor.h"
#include "core/DataFiles.h"
#include "core/StateChunk.h"
#include "objects/ObjProgramBankClass.h"

namespace
{
using LibraryLook::ButtonDef;
constexpr ButtonDef kButtons[LibClass::numButtons] = {
    {"LOAD", LibClass::kLoad},
    {"SAVE", LibClass::kSave},
    {"CLEAR ALL", LibClass::kClearAll},
    {"APPLY", LibClass::kApply},
    {"RENAME", LibClass::kRename},
    {"DELETE", LibClass::kDelete},
    {"ADD CURRENT", LibClass::kAddCurrent},
};
using LibraryLook::kButtonH;
using LibraryLook::kSaveChanges, LibraryLook::kCancel, LibraryLook::kYes, LibraryLook::kNo, LibraryLook::kOk,
    LibraryLook::kUntitled;
constexpr int kButtonGap = 10, kClearAllY = 170;
// Where a channel's program number lies in the arrangement record.
constexpr int kProgramsAt = 24;
} // namespace

LibClass::LibClass(TrelonAudioProcessor* p, const juce::File& libraryFile) : processor_(p), list_(libraryFile)
{
    LibraryPage::addList(*this, *this, list_, preview_);
    if (processor_ != nullptr) list_.setFiles(&processor_->engine().dataFiles());
    // The library is read before the buttons exist, so their first state fits it.
    if (!list_.Load_Lib_File(libraryFile))
    {
        list_.DistributeData(QelFileLib::builtIn());
        list_.setModified(false);
        list_.Populate();
    }
    LibraryPage::addButtons(*this, *this, buttons_, kButtons, true);
    setSize(500, 600);
}

LibClass::~LibClass()
{
    // An empty, unchanged list is left unwritten, so a library file that could not be read
    // is never replaced by nothing; a cleared library is written, so its items stay gone.
    if (list_.numItems() > 0 || list_.modified()) list_.Save_sFile(list_.libraryPath());
    LibraryPage::release(*this, *this, list_, buttons_, box_);
}

void LibClass::paint(juce::Graphics& g)
{
    LibraryPage::paint(g, *this);
}

void LibClass::resized()
{
    const int h = getHeight();
    // The lower group hangs from the bottom; in a short page it moves down just enough
    // to keep clear of the group above, so no button covers another.
    const int addY = juce::jmax(h - 360, kClearAllY + kButtonH + kButtonGap);
    const int deleteY = juce::jmax(h - 280, addY + kButtonH + kButtonGap);
    const int renameY = juce::jmax(h - 200, deleteY + kButtonH + kButtonGap);
    const int applyY = juce::jmax(h - 100, renameY + kButtonH + kButtonGap);
    const LibraryPage::ButtonPlace places[] = {{load, 10},         {save, 90},     {clearAll, kClearAllY},
                                               {addCurrent, addY}, {del, deleteY}, {rename, renameY},
                                               {apply, applyY}};
    LibraryPage::layOut(*this, list_, buttons_, places, box_.get());
    Keep_Status();
}

void LibClass::Keep_Status()
{
    const bool rows = list_.rowCount() > 0;
    const bool selection = list_.hasSelection();
    const LibraryPage::ButtonShown wanted[] = {{load, true},     {addCurrent, true}, {save, rows},
                                               {clearAll, rows}, {apply, selection}, {rename, selection},
                                               {del, selection}};
    LibraryPage::showButtons(buttons_, wanted, list_, preview_);
}

void LibClass::Function_Preview()
{
    auto* item = list_.selectedItem();
    if (item == nullptr) return;
    preview_.setBounds(list_.getRight() + 10, list_.getY(), 280, 520);

    const auto chunk = item->get_DATA();
    const auto* bytes = static_cast<const juce::uint8*>(chunk.getData());
    const bool ours =
        chunk.getSize() >= (size_t)StateChunk::kPresetMarkerSize &&
        std::memcmp(bytes, StateChunk::kPresetMarker, (size_t)StateChunk::kPresetMarkerSize) == 0;
    // A chunk of ours that is cut short holds no whole record to show.
    if (ours && !TrelonAudioProcessor::isWholePresetChunk(bytes, chunk.getSize()))
    {
        preview_.clear();
        return;
    }
    // The record is only looked for in a chunk known to hold one: an empty item has no bytes.
    const auto* record = ours ? bytes + StateChunk::kPresetHead : nullptr;
    for (int c = 0; c < LibPreview::kChannels; ++c)
        preview_.setChannel(
            c, record != nullptr ? record[kProgramsAt + 2 * c] * 256 + record[kProgramsAt + 2 * c + 1] : 0,
            processor_ != nullptr ? &processor_->engine().stores().programStore() : nullptr);
    preview_.showItem(item->NAME());
}

void LibClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &list_) return;
    Keep_Status();
    Function_Preview();
}

void LibClass::getMessBox(const juce::String& text, const juce::String& cancelCaption,
                          const juce::String& okCaption, const juce::String& noCaption, int messageId)
{
    LibraryPage::openBox(*this, *this, box_, false, text, {}, cancelCaption, okCaption, noCaption, messageId);
}

void LibClass::getTextInput(const juce::String& title, const juce::String& preset,
                            const juce::String& cancelCaption, const juce::String& okCaption, int messageId)
{
    LibraryPage::openBox(*this, *this, box_, true, title, preset, cancelCaption, okCaption, {}, messageId);
}

void LibClass::hideBox()
{
    LibraryPage::hideBox(box_.get());
}

void LibClass::applySelected()
{
    auto* item = list_.selectedItem();
    if (item == nullptr || processor_ == nullptr) return;
    // Only a whole preset of this plug-in is applied; anything else changes nothing.
    const auto chunk = item->get_DATA();
    if (TrelonAudioProcessor::isWholePresetChunk(chunk.getData(), chunk.getSize()))
        processor_->setCurrentProgramStateInformation(chunk.getData(), (int)chunk.getSize());
}

void LibClass::LibBut_Clicked(LibBut* b, int id)
{
    if (!buttons_.contains(b)) return;
    auto* item = list_.selectedItem();
    switch (id)
    {
    case kLoad:
        if (list_.rowCount() == 0 || !list_.modified())
            list_.Load_LibFile_As([this] { Keep_Status(); });
        else
        {
            getMessBox(kSaveChanges, kCancel, kYes, kNo, kLoad);
            Keep_Status();
        }
        break;
    case kSave:
        list_.SaveFileAs([this] { Keep_Status(); });
        break;
    case kClearAll:
        if (list_.rowCount() == 0)
        {
            list_.clearAll();
            Keep_Status();
        }
        else
        {
            getMessBox(kSaveChanges, kCancel, kYes, kNo, kClearAll);
            Keep_Status();
        }
        break;
    case kApply:
        applySelected();
        Keep_Status();
        break;
    case kRename:
        if (item != nullptr)
            getTextInput("Rename " + item->NAME() + ":", item->NAME(), kCancel, kOk, kRename);
        break;
    case kDelete:
        if (item != nullptr)
        {
            getMessBox("Delete " + item->NAME() + " ?", kCancel, kOk, {}, kDelete);
            Keep_Status();
        }
        break;
    case kAddCurrent:
        getTextInput("Arrangement name:", kUntitled, kCancel, kOk, kAddCurrent);
        break;
    default:
        break;
    }
}

void LibClass::Msg_Action(int messageId, int answer)
{
    const auto text = box_ != nullptr ? box_->editor.getText() : juce::String();
    if (answer == TextInputCont::kNo && messageId == kLoad)
    {
        hideBox();
        list_.Load_LibFile_As([this] { Keep_Status(); });
    }
    else if (answer == TextInputCont::kNo && messageId == kClearAll)
    {
        list_.clearAll();
        Keep_Status();
        hideBox();
    }
    else if (answer == TextInputCont::kOk && messageId == kLoad)
    {
        hideBox();
        // The open dialog follows the save dialog once it has closed.
        list_.SaveFileAs([this] { list_.Load_LibFile_As([this] { Keep_Status(); }); });
    }
    else if (answer == TextInputCont::kOk && messageId == kClearAll)
    {
        hideBox();
        // Cleared only once the save dialog has closed: the list is saved as it was.
        list_.SaveFileAs(
            [this]
            {
                Keep_Status();
                list_.clearAll();
                Keep_Status();
            });
    }
    else if (answer == TextInputCont::kOk && messageId == kDelete)
    {
        hideBox();
        list_.removeItem();
        Keep_Status();
    }
    else if (answer == TextInputCont::kOk && messageId == kRename)
    {
        hideBox();
        if (text.isNotEmpty())
            if (auto* item = list_.selectedItem(); item != nullptr && item->rename(text))
            {
                list_.repaint();
                list_.setModified(true);
            }
        Keep_Status();
    }
    else if (answer == TextInputCont::kOk && messageId == kAddCurrent)
    {
        juce::MemoryBlock chunk;
        if (processor_ != nullptr) processor_->getCurrentProgramStateInformation(chunk);
        list_.addItem(text.isEmpty() ? kUntitled : text, chunk);
        Keep_Status();
        hideBox();
    }
    else
        hideBox();
}
