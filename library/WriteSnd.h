#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
class ProgBar;
class QelBut;
class QelGrid;
class LCD_Comp;
class RenameCnt;

// The write dialog: stores the program of a channel (kind 11) or the current setup
// (kind 114) on the instrument under a user number and a name, then reads the stored
// object back. For a program it also sends the categories chosen at once, and in mode 21
// sends three part dumps of a stored program to the channel's edit buffer instead.
// Its words go to the owner through its queue and a change message. The read-back runs
// through a progress dialog that is never shown, whose object transfer does the reading.
class WriteSnd : public juce::Component,
                 public juce::ChangeListener,
                 public qelbutListener,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    static constexpr int kWriteId = 1111, kCancelId = 1113, kRenameId = 502, kMainCategoryId = 503,
                         kSubCategoryId = 505;
    // The rename editor's buttons.
    static constexpr int kRenameOkId = 1111, kRenameCancelId = 1113;
    static constexpr int kStoreMode = 20, kDumpMode = 21;
    static constexpr int kReadBackDelayMs = 200;
    static constexpr int kProgressWidth = 300, kProgressHeight = 50;
    static constexpr int kNameLength = 16;
    static constexpr int kFirstUserNumber = 4096, kLastUserNumber = 8191;

    // value: for a program, the number the LCD shows first.
    WriteSnd(MidiCntrState& engine, int kind, int channel, int value);
    ~WriteSnd() override;

    // Lays the children out for the dialog's width (every show).
    void placeChildren();
    // Selects the first empty user number, or the first user number when none is empty.
    void chooseDefaultDestination();
    static int defaultDestination(const class DataMBHolderClass& bank);

    void ChangeName(const juce::String& name);
    void Change_CategoryM();
    void Change_CategoryS();
    // Makes the progress dialog at the first read-back, a hidden child whose CANCEL the
    // dialog hears, and readies it for one object: strip and counters reset, its transfer
    // holding the engine's transfer-running flag.
    void showProgressBar();

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut* button, int id) override;

    bool isProgram() const noexcept;
    int destination() const;
    juce::String lcdName() const;

    MidiCntrState& engine;
    int type; // the object kind
    int channel;
    int mode = kStoreMode;
    EventQueue events;
    std::unique_ptr<QelBut> writeButton, cancelButton, renameButton, mainCategoryButton, subCategoryButton;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<QelGrid> grid;
    // The read-back's progress dialog, made at the first read-back, never shown.
    std::unique_ptr<ProgBar> progress;
    std::unique_ptr<RenameCnt> renameBox;
    juce::TextEditor* renameEditor = nullptr; // inside renameBox
    QelBut *renameOk = nullptr, *renameCancel = nullptr;
    bool renameOpen = false;
    bool readBackRunning = false;
    juce::String editName;
    static constexpr int lcdFrameW = 320, lcdFrameH = 150;

private:
    // The progress dialog's CANCEL: pressed by the dialog itself at the end of the read-back.
    void progressCancelled();
    juce::Array<QelBut*> buttons() const;
    void store();
    void sendDumps();
    void closeRename();
    // Shows a category menu; `chosen` runs later with the item id (0: dismissed) while the
    // dialog is still open.
    void showMenu(juce::PopupMenu menu, std::function<void(WriteSnd&, int chosenId)> chosen);
    void chooseMainCategory(int chosenId);
    void chooseSubCategory(int chosenId);

    Artwork artwork;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteSnd)
};
