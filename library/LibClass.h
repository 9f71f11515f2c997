#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/LibraryPage.h"

// The LIBRARY page: moves arrangements between the plug-in and the library.
class LibClass : public LibraryPage::Page<QelFile>
{
public:
    // Button ids, also the message ids of the questions they ask.
    static constexpr int kLoad = 1211, kSave = 1209, kClearAll = 1205, kApply = 1206, kRename = 1203,
                         kDelete = 1204, kAddCurrent = 1207;
    // The buttons, in order.
    enum Index
    {
        load,
        save,
        clearAll,
        apply,
        rename,
        del,
        addCurrent,
        numButtons
    };

    // Builds the list on libraryFile and reads it: the file, or the library compiled in
    // when there is no such file.
    LibClass(TrelonAudioProcessor* processor, const juce::File& libraryFile);
    // Writes the library back to its file, unless it is empty and unchanged.
    ~LibClass() override;

    void Msg_Action(int messageId, int buttonId) override;
    void LibBut_Clicked(LibBut* button, int id) override;
    void Keep_Status() override;
    void Function_Preview() override;

    void resized() override;

private:
    void applySelected();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibClass)
};
