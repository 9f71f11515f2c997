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
    static constexpr int lcdFrameW = 320, lcdFrameH = 150;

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

    int type() const noexcept { return type_; }
    void setMode(int newValue) noexcept { mode_ = newValue; }
    // The words waiting for the owner, which empties the queue once it has taken them.
    const EventQueue& events() const noexcept { return events_; }
    void clearEvents() noexcept { events_.clearQuick(); }
    QelBut* writeButton() const noexcept { return writeButton_.get(); }
    QelBut* cancelButton() const noexcept { return cancelButton_.get(); }
    QelBut* renameButton() const noexcept { return renameButton_.get(); }
    QelBut* mainCategoryButton() const noexcept { return mainCategoryButton_.get(); }
    QelBut* subCategoryButton() const noexcept { return subCategoryButton_.get(); }
    LCD_Comp* lcd() const noexcept { return lcd_.get(); }
    QelGrid* grid() const noexcept { return grid_.get(); }
    ProgBar* progress() const noexcept { return progress_.get(); }
    juce::TextEditor* renameEditor() const noexcept { return renameEditor_; }
    QelBut* renameOk() const noexcept { return renameOk_; }
    QelBut* renameCancel() const noexcept { return renameCancel_; }
    bool renameOpen() const noexcept { return renameOpen_; }
    bool readBackRunning() const noexcept { return readBackRunning_; }

private:
    MidiCntrState& engine_;
    int type_; // the object kind
    int channel_;
    int mode_ = kStoreMode;
    EventQueue events_;
    std::unique_ptr<QelBut> writeButton_, cancelButton_, renameButton_, mainCategoryButton_,
        subCategoryButton_;
    std::unique_ptr<LCD_Comp> lcd_;
    std::unique_ptr<QelGrid> grid_;
    // The read-back's progress dialog, made at the first read-back, never shown.
    std::unique_ptr<ProgBar> progress_;
    std::unique_ptr<RenameCnt> renameBox_;
    juce::TextEditor* renameEditor_ = nullptr; // inside renameBox
    QelBut* renameOk_ = nullptr;
    QelBut* renameCancel_ = nullptr;
    bool renameOpen_ = false;
    bool readBackRunning_ = false;
    juce::String editName_;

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
