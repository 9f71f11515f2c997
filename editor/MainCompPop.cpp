/*
 * Carries out the title bar's arrangement menu. PopAppBarMenu builds the two items and hands them
 * to showFileMenu, which shows them under the title bar. The chosen item opens the editor's own
 * FileMan dialog and passes it a pointer to loadArrangementFile or saveArrangementFile. A picked
 * path then goes to that member. Loading checks the file's read status and chunk shape before
 * handing the bytes to the processor. Saving writes the processor's current program state through
 * the engine's data files.
 */
#include "editor/MainComp.h"
#include "core/DataFileRead.h"
#include "core/DataFiles.h"
#include "core/FileReport.h"
#include "core/PluginProcessor.h"
#include "editor/AppBar.h"
#include "library/LibraryLook.h"
#include "widgets/PopupList.h"

namespace
{
// The arrangement menu's items and the file dialog each asks for.
constexpr int kLoadArrangementItem = 1, kSaveArrangementItem = 2;
// These values are passed to ShowMeOpen as the dialog type, one for loading and one for saving.
constexpr int kLoadArrangementDialog = 8, kSaveArrangementDialog = 108;
// An arrangement file holds one preset chunk and nothing else.
constexpr juce::int64 kLargestArrangementFile = TrelonAudioProcessor::kPresetChunkSize;
// Every failed load ends its message with this text.
const juce::String kArrangementKept("the arrangement is left as it was");
} // namespace

void MainComp::PopAppBarMenu()
{
    juce::PopupMenu menu;
    menu.addItem(kLoadArrangementItem, "Load Arrangement");
    menu.addItem(kSaveArrangementItem, "Save Arrangement");
    showFileMenu(std::move(menu),
                 [](MainComp& self, int chosenId)
                 {
                     // ask opens the dialog in the given mode. Only when a file is picked does the
                     // member pointer run with the chosen path. The bool that member returns goes
                     // unread, because each failure has already been reported.
                     const auto ask = [&self](int mode, int type, const juce::String& startName,
                                              bool (MainComp::*use)(const juce::File&))
                     {
                         // The dialog is the editor's own: it never calls back into a closed editor.
                         self.arrangementDialog.ShowMeOpen(
                             mode, type, startName,
                             [&self, use](bool picked)
                             {
                                 if (picked) (self.*use)(juce::File(self.arrangementDialog.chosenPath));
                             });
                     };
                     // Any other id, including the 0 of a dismissed menu, does nothing.
                     if (chosenId == kLoadArrangementItem)
                         ask(FileMan::kOpen, kLoadArrangementDialog, {}, &MainComp::loadArrangementFile);
                     else if (chosenId == kSaveArrangementItem)
                         ask(FileMan::kSave, kSaveArrangementDialog, LibraryLook::kUntitled,
                             &MainComp::saveArrangementFile);
                 });
}

void MainComp::showFileMenu(juce::PopupMenu menu, std::function<void(MainComp&, int)> chosen)
{
    // The menu answers on a later turn. With the editor gone or no handler given, the answer is
    // dropped.
    const juce::Component::SafePointer<MainComp> alive(this);
    PopupList::show(std::move(menu), appBar.get(),
                    [alive, chosen = std::move(chosen)](int chosenId)
                    {
                        if (alive != nullptr && chosen) chosen(*alive, chosenId);
                    });
}

bool MainComp::loadArrangementFile(const juce::File& file)
{
    // At most one preset chunk's size is read.
    const auto read = DataFileRead::read(file, kLargestArrangementFile);
    // A missing file is only reported. Every other failure goes through keepUnusable.
    if (read.status == DataFileRead::Status::missing)
    {
        engine().fileReport().report(file.getFullPathName() +
                                     " could not be loaded: there is no such file; " + kArrangementKept);
        return false;
    }
    const auto& bytes = read.bytes;
    // A failed read is described by DataFileRead. A read that is not exactly one whole preset
    // chunk is reported as holding no arrangement.
    if (read.status != DataFileRead::Status::read ||
        !TrelonAudioProcessor::isWholePresetChunk(bytes.getData(), bytes.getSize()))
    {
        engine().dataFiles().keepUnusable(file,
                                          read.status == DataFileRead::Status::read
                                              ? juce::String("it holds no arrangement")
                                              : DataFileRead::describe(read, kLargestArrangementFile),
                                          kArrangementKept);
        return false;
    }
    // The host's own call: the same final restore, the instrument and the host told alike.
    processor->setCurrentProgramStateInformation(bytes.getData(), (int)bytes.getSize());
    return true;
}

bool MainComp::saveArrangementFile(const juce::File& file)
{
    juce::MemoryBlock chunk;
    // The live arrangement is serialised by the processor's own getter, and the write's result is
    // what the menu receives.
    processor->getCurrentProgramStateInformation(chunk);
    return engine().dataFiles().write(file, chunk);
}
