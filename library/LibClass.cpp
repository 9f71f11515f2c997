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

LibClass::LibClass(TrelonAudioProcessor* p, const juce::File& libraryFile) : Page(p, libraryFile)
{
    addList();
    if (processor() != nullptr) list().setFiles(&processor()->engine().dataFiles());
    // The library is read before the buttons exist, so their first state fits it.
    if (!list().Load_Lib_File(libraryFile))
    {
        list().DistributeData(QelFileLib::builtIn());
        list().setModified(false);
        list().Populate();
    }
    addButtons(kButtons, true);
    setSize(500, 600);
}

LibClass::~LibClass()
{
    // An empty, unchanged list is left unwritten, so a library file that could not be read
    // is never replaced by nothing; a cleared library is written, so its items stay gone.
    if (list().numItems() > 0 || list().modified()) list().Save_sFile(list().libraryPath());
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
    layOut(places);
    Keep_Status();
}

void LibClass::Keep_Status()
{
    const bool rows = list().rowCount() > 0;
    const bool selection = list().hasSelection();
    const LibraryPage::ButtonShown wanted[] = {{load, true},     {addCurrent, true}, {save, rows},
                                               {clearAll, rows}, {apply, selection}, {rename, selection},
                                               {del, selection}};
    showButtons(wanted);
}

void LibClass::Function_Preview()
{
    auto* item = list().selectedItem();
    if (item == nullptr) return;
    preview().setBounds(list().getRight() + 10, list().getY(), 280, 520);

    const auto chunk = item->get_DATA();
    const auto* bytes = static_cast<const juce::uint8*>(chunk.getData());
    const bool ours =
        chunk.getSize() >= (size_t)StateChunk::kPresetMarkerSize &&
        std::memcmp(bytes, StateChunk::kPresetMarker, (size_t)StateChunk::kPresetMarkerSize) == 0;
    // A chunk of ours that is cut short holds no whole record to show.
    if (ours && !TrelonAudioProcessor::isWholePresetChunk(bytes, chunk.getSize()))
    {
        preview().clear();
        return;
    }
    // The record is only looked for in a chunk known to hold one: an empty item has no bytes.
    const auto* record = ours ? bytes + StateChunk::kPresetHead : nullptr;
    for (int c = 0; c < LibPreview::kChannels; ++c)
        preview().setChannel(
            c, record != nullptr ? record[kProgramsAt + 2 * c] * 256 + record[kProgramsAt + 2 * c + 1] : 0,
            processor() != nullptr ? &processor()->engine().stores().programStore() : nullptr);
    preview().showItem(item->NAME());
}

void LibClass::applySelected()
{
    auto* item = list().selectedItem();
    if (item == nullptr || processor() == nullptr) return;
    // Only a whole preset of this plug-in is applied; anything else changes nothing.
    const auto chunk = item->get_DATA();
    if (TrelonAudioProcessor::isWholePresetChunk(chunk.getData(), chunk.getSize()))
        processor()->setCurrentProgramStateInformation(chunk.getData(), (int)chunk.getSize());
}

void LibClass::LibBut_Clicked(LibBut* b, int id)
{
    if (!buttons().contains(b)) return;
    auto* item = list().selectedItem();
    switch (id)
    {
    case kLoad:
        if (list().rowCount() == 0 || !list().modified())
            list().Load_LibFile_As([this] { Keep_Status(); });
        else
        {
            getMessBox(kSaveChanges, kCancel, kYes, kNo, kLoad);
            Keep_Status();
        }
        break;
    case kSave:
        list().SaveFileAs([this] { Keep_Status(); });
        break;
    case kClearAll:
        if (list().rowCount() == 0)
        {
            list().clearAll();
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
    const auto text = box() != nullptr ? box()->editor().getText() : juce::String();
    if (answer == TextInputCont::kNo && messageId == kLoad)
    {
        hideBox();
        list().Load_LibFile_As([this] { Keep_Status(); });
    }
    else if (answer == TextInputCont::kNo && messageId == kClearAll)
    {
        list().clearAll();
        Keep_Status();
        hideBox();
    }
    else if (answer == TextInputCont::kOk && messageId == kLoad)
    {
        hideBox();
        // The open dialog follows the save dialog once it has closed.
        list().SaveFileAs([this] { list().Load_LibFile_As([this] { Keep_Status(); }); });
    }
    else if (answer == TextInputCont::kOk && messageId == kClearAll)
    {
        hideBox();
        // Cleared only once the save dialog has closed: the list is saved as it was.
        list().SaveFileAs(
            [this]
            {
                Keep_Status();
                list().clearAll();
                Keep_Status();
            });
    }
    else if (answer == TextInputCont::kOk && messageId == kDelete)
    {
        hideBox();
        list().removeItem();
        Keep_Status();
    }
    else if (answer == TextInputCont::kOk && messageId == kRename)
    {
        hideBox();
        if (text.isNotEmpty())
            if (auto* item = list().selectedItem(); item != nullptr && item->rename(text))
            {
                list().repaint();
                list().setModified(true);
            }
        Keep_Status();
    }
    else if (answer == TextInputCont::kOk && messageId == kAddCurrent)
    {
        juce::MemoryBlock chunk;
        if (processor() != nullptr) processor()->getCurrentProgramStateInformation(chunk);
        list().addItem(text.isEmpty() ? kUntitled : text, chunk);
        Keep_Status();
        hideBox();
    }
    else
        hideBox();
}
