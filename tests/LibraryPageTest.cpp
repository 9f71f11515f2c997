// The library page, its question box and buttons: what each button asks and does, what
// is written when the page goes, and the preview of an item's 16 channels.
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/PageRig.h"
#include "support/ArrangementRecords.h"
#include "support/FileDialogAnswer.h"
#include "support/BankImages.h"
#include "library/LibClass.h"
#include "library/LCD_Cat_sm.h"
#include "library/QelFileLib.h"
#include "core/DataFileRead.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "core/FileReport.h"

namespace
{
// A chunk of this plug-in whose channel c holds programs[c].
juce::MemoryBlock chunkWithPrograms(std::array<int, 16> programs, int size = 329)
{
    // The chunk starts as the preset this plug-in writes for an arrangement playing the given
    // programs, then is resized: growth is zero-filled and a smaller size cuts it short. The
    // default of 329 bytes plus the 300-byte item header gives the 629-byte items the other tests
    // expect.
    auto chunk = presetChunkHolding(arrangementPlaying(2, programs));
    chunk.setSize((size_t)size, true);
    return chunk;
}

// Each name and chunk pair becomes one item image through LibObj::make, kept in the given order,
// and build writes the count followed by each item's size and bytes.
juce::MemoryBlock libraryOf(std::vector<std::pair<juce::String, juce::MemoryBlock>> items)
{
    std::vector<juce::MemoryBlock> images;
    for (auto& [name, chunk] : items)
        images.push_back(LibObj::make(name, chunk).data());
    return QelFileLib::build(images);
}

// The page is built from the processor and the default library path, so a test calls writeDefault
// before open when it needs a file to be found there.
struct Page : HomeTest, PageRig<LibClass>
{
    std::unique_ptr<TrelonAudioProcessor> processor = std::make_unique<TrelonAudioProcessor>();
    juce::File defaultFile = FileMan::ObjectLib();

    // The page was given processor.get(), so it has to go before the processor. Dropping it is
    // also the close that stores the library.
    ~Page() override
    {
        page.reset();
        processor.reset();
    }
    // The parent folder is created first because replaceWithData cannot write into a folder that
    // does not exist yet. The ASSERT returns only from this helper, not from the test.
    void writeDefault(const juce::MemoryBlock& image)
    {
        defaultFile.getParentDirectory().createDirectory();
        ASSERT_TRUE(defaultFile.replaceWithData(image.getData(), image.getSize()));
    }
    // Each call builds a fresh page. 900 by 528 is the height the layout test marks as the page in
    // the window.
    LibClass& open()
    {
        page = std::make_unique<LibClass>(processor.get(), defaultFile);
        page->setBounds(0, 50, 900, 528);
        return *page;
    }
    // Tests check what closing writes, so close is the point where the default file changes.
    void close() { page.reset(); }
    QelFile& list() { return page->list(); }
    juce::StringArray names()
    {
        juce::StringArray n;
        for (auto* item : list().items())
            n.add(item->NAME());
        return n;
    }
    Bytes defaultBytes() { return fileBytes(defaultFile); }
};
} // namespace

// --- opening and closing ------------------------------------------------------------

TEST_F(Page, WithoutALibraryFileTheBuiltInOneShowsUnmodified)
{
    open();
    EXPECT_EQ(names(), juce::StringArray({"EDM", "Hip Hop", "Rock"}));
    EXPECT_FALSE(list().modified());
    // The list was never modified, yet closing still writes the built-in library to the default
    // file.
    close();
    // Closing stores what was shown as the user's library.
    EXPECT_EQ(defaultBytes(), bytesOf(QelFileLib::builtIn()));
}

TEST_F(Page, ButtonsFollowTheListAndTheSelection)
{
    // An empty build is just a count of 0. It is a whole library with no items, so the built-in
    // one is not shown.
    writeDefault(QelFileLib::build({}));
    open();
    // load, save, clear all, apply, rename, delete, add current
    EXPECT_EQ(shownButtons(), std::vector<bool>({true, false, false, false, false, false, true}));
    page->list().addItem("One", chunkWithPrograms({}));
    // The item is added straight through the list, and Keep_Status brings the buttons up to date.
    // Save and clear all appear, while apply, rename and delete still wait for a selected row.
    page->Keep_Status();
    EXPECT_EQ(shownButtons(), std::vector<bool>({true, true, true, false, false, false, true}));
    clickRow(0);
    // A row click selects it, and only then do the three buttons that need a selection show.
    EXPECT_EQ(shownButtons(), std::vector<bool>(7, true));
}

TEST_F(Page, ButtonsLieApartInEveryPageHeight)
{
    open();
    const struct
    {
        int h;
        std::array<int, 7> y; // load, save, clear all, apply, rename, delete, add current
    } cases[] = {
        {600, {10, 90, 170, 500, 400, 320, 240}},
        {528, {10, 90, 170, 428, 328, 258, 214}}, // the page in the window
        {300, {10, 90, 170, 346, 302, 258, 214}},
    };
    for (const auto& c : cases)
    {
        page->setBounds(0, 50, 900, c.h);
        // The list keeps whole 34-pixel rows inside the page height less 20. For 528: (528 - 20) /
        // 34 = 14 rows, 476 pixels. For 300: 280 / 34 = 8 rows, 272 pixels.
        EXPECT_EQ(page->list().getBounds(), juce::Rectangle<int>(20, 10, 334, (c.h - 20) / 34 * 34)) << c.h;
        for (int i = 0; i < LibClass::numButtons; ++i)
        {
            EXPECT_EQ(page->buttons()[i]->getBounds(), juce::Rectangle<int>(780, c.y[(size_t)i], 100, 34))
                << c.h << " button " << i;
            // Every button is checked against all the buttons before it, so no two overlap at any
            // of these heights.
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(page->buttons()[i]->getBounds().intersects(page->buttons()[j]->getBounds()))
                    << c.h << " " << i << " " << j;
        }
    }
}

// --- the faults: what the user removed stays removed ------------------------------------

TEST_F(Page, ClearAllIsSavedSoTheItemsDoNotComeBack)
{
    writeDefault(libraryOf({{"A", chunkWithPrograms({})}, {"B", chunkWithPrograms({})}}));
    open();
    clickButton(LibClass::clearAll);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(boxTitle(), "Save changes?");
    // NO clears without saving. The list is left modified, so closing still writes the now empty
    // list.
    answer(TextInputCont::kNo);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(list().numItems(), 0);
    EXPECT_TRUE(list().modified());
    close();
    // Ten zero bytes are a count of 0 alone, the empty library.
    EXPECT_EQ(defaultBytes(), Bytes(10, 0));
    open();
    // An empty library file is still a library, so the built-in items do not come back on opening.
    EXPECT_EQ(list().numItems(), 0); // not the built-in library either
}

TEST_F(Page, DeletingTheLastItemIsSaved)
{
    writeDefault(libraryOf({{"Only", chunkWithPrograms({})}}));
    open();
    clickRow(0);
    clickButton(LibClass::del);
    EXPECT_EQ(boxTitle(), "Delete Only ?");
    // A delete question offers only CANCEL and OK.
    EXPECT_FALSE(page->box()->noButton().isVisible());
    answer(TextInputCont::kOk);
    EXPECT_EQ(list().numItems(), 0);
    close();
    open();
    EXPECT_EQ(list().numItems(), 0);
}

TEST_F(Page, ADamagedLibraryFileIsShownReportedAndMovedAsideBeforeItIsReplaced)
{
    auto damaged = libraryOf({{"A", chunkWithPrograms({})}, {"B", chunkWithPrograms({})}});
    // Cutting 100 bytes from the end shortens the second 629-byte item, so only A can be read
    // whole.
    damaged.setSize(damaged.getSize() - 100);
    writeDefault(damaged);
    const auto aside = DataFileRead::asideFileFor(defaultFile);
    open();
    EXPECT_EQ(names(), juce::StringArray({"A"}));
    EXPECT_FALSE(list().modified());
    const auto report = processor->engine().fileReport().last();
    EXPECT_TRUE(report.contains(defaultFile.getFullPathName() + " is damaged: 1 item could be read"))
        << report;
    EXPECT_TRUE(report.contains(aside.getFileName())) << report;
    // The report already names the aside file, but nothing is moved before something is written in
    // its place.
    EXPECT_FALSE(aside.exists());
    close();
    // The first write in its place keeps it beside; the next one writes in place.
    EXPECT_EQ(fileBytes(aside), bytesOf(damaged));
    EXPECT_EQ(defaultBytes(), bytesOf(libraryOf({{"A", chunkWithPrograms({})}})));
    open();
    list().addItem("C", chunkWithPrograms({}));
    close();
    // The second close writes in place, and the aside copy still holds the damaged original.
    EXPECT_EQ(fileBytes(aside), bytesOf(damaged));
}

TEST_F(Page, ADamagedFileWithNothingReadableIsLeftAloneUntilSomethingIsAdded)
{
    // A count of 5 followed by a single byte leaves no whole item. The list stays empty and the
    // file counts as damaged.
    const Bytes elevenBytes{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    writeDefault(juce::MemoryBlock(elevenBytes.data(), elevenBytes.size()));
    open();
    EXPECT_EQ(list().numItems(), 0);
    EXPECT_TRUE(processor->engine().fileReport().last().contains("0 items could be read"));
    close();
    // Nothing was added, so closing writes nothing and nothing is moved aside.
    EXPECT_EQ(defaultBytes(), elevenBytes);
    EXPECT_FALSE(DataFileRead::asideFileFor(defaultFile).exists());
}

TEST_F(Page, ADamagedFileThatCannotBeMovedAsideIsNotReplaced)
{
    auto damaged = libraryOf({{"A", chunkWithPrograms({})}});
    // One byte short, the only item is incomplete, so no whole item can be read.
    damaged.setSize(damaged.getSize() - 1);
    writeDefault(damaged);
    // A folder at the aside path blocks the move. The damaged file is then kept as it is rather
    // than overwritten.
    ASSERT_TRUE(DataFileRead::asideFileFor(defaultFile).createDirectory());
    open();
    list().addItem("B", chunkWithPrograms({}));
    close();
    EXPECT_EQ(defaultBytes(), bytesOf(damaged));
    EXPECT_TRUE(processor->engine().fileReport().last().contains("could not be moved aside"))
        << processor->engine().fileReport().last();
}

TEST_F(Page, ADamagedFileLoadedThroughTheDialogFollowsTheSameRules)
{
    const auto other = home.path().getChildFile("other.r5730arrlib");
    auto damaged = libraryOf({{"X", chunkWithPrograms({})}, {"Y", chunkWithPrograms({})}});
    const Bytes extra{1, 2, 3};
    // Bytes after the last item leave both items readable but the file not whole.
    damaged.append(extra.data(), extra.size());
    ASSERT_TRUE(other.replaceWithData(damaged.getData(), damaged.getSize()));
    writeDefault(libraryOf({{"Mine", chunkWithPrograms({})}}));
    open();

    ScopedDialogAnswer dialogs(other);
    clickButton(LibClass::load);
    EXPECT_EQ(names(), juce::StringArray({"X", "Y"}));
    EXPECT_TRUE(
        processor->engine().fileReport().last().contains(other.getFullPathName() + " is damaged: 2 items"));
    // Saved over itself: the damaged original goes aside first.
    clickButton(LibClass::save);
    juce::MemoryBlock kept;
    DataFileRead::asideFileFor(other).loadFileAsData(kept);
    EXPECT_EQ(bytesOf(kept), bytesOf(damaged));
    juce::MemoryBlock now;
    other.loadFileAsData(now);
    EXPECT_EQ(bytesOf(now), bytesOf(libraryOf({{"X", chunkWithPrograms({})}, {"Y", chunkWithPrograms({})}})));
}

TEST_F(Page, ALibraryThatCannotBeWrittenIsReported)
{
    // A folder where the library file belongs: the built-in library shows, and closing
    // the page cannot store it.
    ASSERT_TRUE(defaultFile.createDirectory());
    // With a folder in the file's place, the built-in library shows and no report is made on
    // opening.
    open();
    EXPECT_EQ(names(), juce::StringArray({"EDM", "Hip Hop", "Rock"}));
    EXPECT_TRUE(processor->engine().fileReport().last().isEmpty());
    close();
    EXPECT_TRUE(defaultFile.isDirectory());
    // Only the write on close fails and is reported, and the folder is left standing.
    EXPECT_TRUE(processor->engine().fileReport().last().contains(defaultFile.getFileName()))
        << processor->engine().fileReport().last();
}

// --- the buttons ---------------------------------------------------------------------

TEST_F(Page, AddCurrentStoresThePluginsArrangement)
{
    writeDefault(QelFileLib::build({}));
    open();
    clickButton(LibClass::addCurrent);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(boxTitle(), "Arrangement name:");
    EXPECT_EQ(page->box()->editor().getText(), "Untitled");
    EXPECT_TRUE(page->box()->editor().isVisible());
    // An emptied name field is taken as "Untitled", the text the field started with.
    page->box()->editor().setText("");
    answer(TextInputCont::kOk);

    ASSERT_EQ(list().numItems(), 1);
    auto* item = list().items()[0];
    EXPECT_EQ(item->NAME(), "Untitled");
    // The item is the 300-byte header and name field plus the plug-in's current 329-byte program
    // state.
    EXPECT_EQ(item->data().getSize(), 629u);
    juce::MemoryBlock current;
    processor->getCurrentProgramStateInformation(current);
    EXPECT_EQ(bytesOf(item->get_DATA()), bytesOf(current));
    EXPECT_EQ(juce::String(static_cast<const char*>(current.getData()), 29), "R5730PluginSettingsVersion100");
    EXPECT_TRUE(list().modified());
}

TEST_F(Page, RenameKeepsTheFirst256CharactersAndIgnoresAnEmptyName)
{
    writeDefault(libraryOf({{"Old", chunkWithPrograms({})}}));
    open();
    clickRow(0);
    clickButton(LibClass::rename);
    EXPECT_EQ(boxTitle(), "Rename Old:");
    EXPECT_EQ(page->box()->editor().getText(), "Old");
    // An empty new name is ignored. The name stays and the list is not marked modified.
    page->box()->editor().setText("");
    answer(TextInputCont::kOk);
    EXPECT_EQ(names(), juce::StringArray({"Old"}));
    EXPECT_FALSE(list().modified());

    clickButton(LibClass::rename);
    // A 300-character name keeps its first 256 characters.
    page->box()->editor().setText(juce::String::repeatedString("n", 300));
    answer(TextInputCont::kOk);
    EXPECT_EQ(names(), juce::StringArray({juce::String::repeatedString("n", 256)}));
    EXPECT_TRUE(list().modified());
}

TEST_F(Page, LoadAsksToSaveOnlyAfterAChange)
{
    const auto other = home.path().getChildFile("other.r5730arrlib");
    const auto otherImage = libraryOf({{"Other", chunkWithPrograms({})}});
    other.replaceWithData(otherImage.getData(), otherImage.getSize());
    writeDefault(libraryOf({{"Mine", chunkWithPrograms({})}}));
    open();

    ScopedDialogAnswer dialogs(other);
    clickButton(LibClass::load);
    // With nothing changed, load goes straight to the open dialog and asks no question.
    EXPECT_FALSE(boxOpen());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].title, "Load Arrangements");
    EXPECT_EQ(names(), juce::StringArray({"Other"}));

    // After a rename: "Save changes?"; YES saves first, then the open dialog follows.
    clickRow(0);
    clickButton(LibClass::rename);
    page->box()->editor().setText("Renamed");
    answer(TextInputCont::kOk);
    clickButton(LibClass::load);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(boxTitle(), "Save changes?");
    const auto saved = home.path().getChildFile("saved.r5730arrlib");
    // The next save dialog will return this file.
    dialogs.answer(saved);
    answer(TextInputCont::kOk);
    // The requests run in order: the first open, then the save that YES brought (starting at
    // "Untitled"), then the open that follows it.
    ASSERT_EQ(dialogs.requests.size(), 3u);
    EXPECT_TRUE(dialogs.requests[1].save);
    EXPECT_EQ(dialogs.requests[1].title, "Save Arrangements");
    EXPECT_EQ(dialogs.requests[1].start.getFileName(), "Untitled");
    EXPECT_FALSE(dialogs.requests[2].save);
    QelFile check(saved);
    check.Load_Lib_File(saved);
    ASSERT_EQ(check.numItems(), 1);
    EXPECT_EQ(check.items()[0]->NAME(), "Renamed");
}

TEST_F(Page, CancelledDialogsAndCancelledQuestionsChangeNothing)
{
    writeDefault(libraryOf({{"A", chunkWithPrograms({})}, {"B", chunkWithPrograms({})}}));
    open();
    // Without an answer set, every dialog is treated as cancelled, so load and save each make one
    // request and change nothing.
    ScopedDialogAnswer dialogs; // every dialog cancelled
    clickButton(LibClass::load);
    clickButton(LibClass::save);
    EXPECT_EQ(dialogs.requests.size(), 2u);
    clickButton(LibClass::clearAll);
    answer(TextInputCont::kCancel);
    clickRow(1);
    clickButton(LibClass::del);
    answer(TextInputCont::kCancel);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(names(), juce::StringArray({"A", "B"}));
    // YES to CLEAR ALL with the save dialog cancelled still clears.
    clickButton(LibClass::clearAll);
    // YES brings up the save dialog. Cancelling it does not stop the clear.
    answer(TextInputCont::kOk);
    EXPECT_EQ(list().numItems(), 0);
}

// The dialogs as a user meets them (no answer installed): what follows a dialog waits for it
// to close, so CLEAR ALL clears only what the save dialog has written, and a page closed
// while a dialog shows takes the dialog with it and changes nothing.
TEST_F(Page, WhatFollowsAFileDialogWaitsForItToClose)
{
    // This runs only where the plug-in's own chooser is used, because the test picks a file in it
    // directly.
    if (!OwnFileDialog::shows()) GTEST_SKIP() << "the system's own chooser would show";
    writeDefault(libraryOf({{"A", chunkWithPrograms({})}, {"B", chunkWithPrograms({})}}));
    open();
    clickButton(LibClass::clearAll);
    answer(TextInputCont::kOk);
    auto shown = OwnFileDialog::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getName(), "Save Arrangements");
    // The clear waits behind the open save dialog, so both items are still shown.
    EXPECT_EQ(names(), juce::StringArray({"A", "B"}));

    const auto saved = home.path().getChildFile("kept.r5730arrlib");
    ASSERT_TRUE(OwnFileDialog::pick(*shown[0], saved));
    // The items are cleared only once the picked file has been written, and that file holds both.
    ASSERT_TRUE(waitFor([&] { return list().numItems() == 0; }));
    QelFile check(saved);
    check.Load_Lib_File(saved);
    ASSERT_EQ(check.numItems(), 2);
    EXPECT_EQ(check.items()[1]->NAME(), "B");

    clickButton(LibClass::load);
    ASSERT_EQ(OwnFileDialog::shown().size(), 1u);
    close();
    // Closing the page while the open dialog shows also takes the dialog away.
    EXPECT_TRUE(waitFor([] { return OwnFileDialog::shown().empty(); }));
}

// --- preview and apply -------------------------------------------------------------------

TEST_F(Page, PreviewShowsTheChannelsProgramsNamesAndCategories)
{
    auto seven = BankImages::program("Seven", 1, 11, {}, {});
    static_cast<juce::uint8*>(seven.getData())[31] = 2; // subcategory
    // The bank gets a program 7 named "Seven" with category 11 and subcategory 2, which the
    // preview reads for channel 0.
    processor->engine().rl6().programStore().bank.LoadImage(138, BankImages::image(138, {{7, seven}}));
    writeDefault(libraryOf({{"Set", chunkWithPrograms({7, 1234, 12345, 0})}}));
    open();
    EXPECT_FALSE(page->preview().isVisible());
    clickRow(0);
    ASSERT_TRUE(page->preview().isVisible());
    EXPECT_FALSE(page->preview().blank());
    EXPECT_EQ(page->preview().getBounds(), juce::Rectangle<int>(364, 10, 280, 520));
    EXPECT_EQ(page->preview().itemName(), "Set");
    // Program numbers are padded to four digits. 12345 needs five and is shown in full.
    EXPECT_EQ(page->preview().numberTexts()[0], "0007");
    EXPECT_EQ(page->preview().numberTexts()[1], "1234");
    EXPECT_EQ(page->preview().numberTexts()[2], "12345");
    EXPECT_EQ(page->preview().numberTexts()[3], "0000");
    // Channel 0 plays program 7, so its name and category come from the bank loaded above.
    EXPECT_EQ(page->preview().programNames()[0], processor->engine().rl6().programStore().GETNAME(7));
    EXPECT_EQ(page->preview().categories()[0], 11);
    EXPECT_EQ(page->preview().subcategories()[0], 2);
    // Another button's question hides it again.
    clickButton(LibClass::del);
    EXPECT_FALSE(page->preview().isVisible());
}

TEST_F(Page, ItemsOfAnotherModelPreviewAsProgramZeroAndDoNotApply)
{
    open(); // the built-in library
    const auto before = processor->engine().autoParams().copyValues();
    clickRow(2);
    // The built-in items carry a different plug-in's marker. Every channel previews as 0000, and
    // apply leaves the parameters as they were.
    EXPECT_EQ(page->preview().itemName(), "Rock");
    for (auto& t : page->preview().numberTexts())
        EXPECT_EQ(t, "0000");
    clickButton(LibClass::apply);
    EXPECT_EQ(processor->engine().autoParams().copyValues(), before);
}

TEST_F(Page, ACutShortPresetIsNeitherPreviewedNorApplied)
{
    std::array<int, 16> programs{};
    programs.fill(99);
    writeDefault(
        libraryOf({{"Short", chunkWithPrograms(programs, 200)}, {"Whole", chunkWithPrograms(programs)}}));
    open();
    const auto before = processor->engine().autoParams().copyValues();
    clickRow(0);
    // The short chunk shows no preview, and apply does nothing with it.
    EXPECT_FALSE(page->preview().isVisible());
    clickButton(LibClass::apply);
    EXPECT_EQ(processor->engine().autoParams().copyValues(), before);

    clickRow(1);
    EXPECT_TRUE(page->preview().isVisible());
    clickButton(LibClass::apply);
    // After applying the whole item, channel c's value at 16 * c + 11 is 99 for all sixteen
    // channels.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(processor->engine().autoParams().getValue(16 * c + 11), 99) << c;
}

// Items of 300 bytes or fewer hold no chunk at all; one just past its header holds a chunk
// too short for a marker. Each previews as sixteen channels of program 0.
TEST_F(Page, ItemsWithoutAWholeChunkPreviewAsProgramZero)
{
    // These are an empty item, a 300-byte header with no chunk, and a 305-byte item whose 5-byte
    // chunk is too short for the marker.
    juce::MemoryBlock empty, header(300, true), stub(305, true);
    writeDefault(QelFileLib::build({empty, header, stub}));
    open();
    ASSERT_EQ(list().rowCount(), 3);
    for (int row = 0; row < 3; ++row)
    {
        clickRow(row);
        EXPECT_TRUE(page->preview().isVisible()) << row;
        for (auto& t : page->preview().numberTexts())
            EXPECT_EQ(t, "0000") << row;
    }
}

TEST(LibraryCategoryPicture, CellOfEachCategory)
{
    const struct
    {
        int category, sub, column, row;
    } cases[] = {
        {0, 3, 0, 0},   {1, 2, 1, 1},   {1, 4, 1, 3},   {1, 1, 1, 0},   {2, 1, 2, 1},   {2, 3, 2, 3},
        {3, 2, 3, 1},   {3, 3, 3, 0},   {4, 3, 4, 2},   {5, 1, 9, 1},   {5, 2, 9, 0},   {6, 2, 6, 0},
        {7, 3, 8, 0},   {7, 2, 5, 0},   {7, 1, 7, 0},   {8, 0, 10, 0},  {9, 1, 12, 0},  {10, 0, 19, 0},
        {11, 2, 14, 1}, {11, 1, 13, 1}, {11, 3, 13, 0}, {12, 2, 16, 0}, {12, 0, 15, 0}, {13, 4, 20, 0},
        {14, 2, 14, 2}, {30, 9, 30, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LCD_Cat_sm::cell(c.category, c.sub), juce::Point<int>(c.column, c.row))
            << c.category << "/" << c.sub;
    EXPECT_FALSE(LCD_Cat_sm::onSheet({30, 9}));
    EXPECT_TRUE(LCD_Cat_sm::onSheet({20, 4}));
}

// --- the question box and its buttons ----------------------------------------------------

namespace
{
// Records each message id and button id in the order the box reports them.
struct Answers : textmsgListener
{
    void Msg_Action(int messageId, int buttonId) override { got.push_back({messageId, buttonId}); }
    std::vector<std::pair<int, int>> got;
};

// Logs its own number on each click, so the log shows the order listeners are called in.
struct Order : LibButListener
{
    Order(std::vector<int>& l, int n) : log(l), name(n) {}
    void LibBut_Clicked(LibBut*, int) override { log.push_back(name); }
    std::vector<int>& log;
    int name;
};
} // namespace

TEST(LibraryQuestionBox, ThreeAnswersInOrderAndTheirIds)
{
    TextInputCont box;
    box.setSize(500, 400);
    Answers answers;
    box.addListener(&answers);
    // The same listener added twice still hears each press only once, so three presses give three
    // entries.
    box.addListener(&answers);
    box.showTextInp("Save changes?", {}, "CANCEL", "YES", "NO", 1211);
    EXPECT_EQ(box.cancelButton().getBounds(), juce::Rectangle<int>(80, 116, 100, 34));
    EXPECT_EQ(box.noButton().getBounds(), juce::Rectangle<int>(200, 116, 100, 34));
    EXPECT_EQ(box.okButton().getBounds(), juce::Rectangle<int>(320, 116, 100, 34));
    EXPECT_EQ(box.okButton().caption(), "YES");
    EXPECT_EQ(box.cancelButton().caption(), "CANCEL");
    EXPECT_EQ(box.editor().getBounds(), juce::Rectangle<int>(110, 64, 280, 24));
    press(box.okButton(), 5, 5);
    press(box.noButton(), 5, 5);
    press(box.cancelButton(), 5, 5);
    // With message id 1211, the presses in the order OK, NO, CANCEL report 1201, 1200 and 1202.
    EXPECT_EQ(answers.got, (std::vector<std::pair<int, int>>{{1211, 1201}, {1211, 1200}, {1211, 1202}}));

    box.showTextInp("Delete X ?", {}, "CANCEL", "OK", {}, 1204);
    // Without a NO caption, the NO button hides and the two remaining buttons move to x 140 and
    // 260.
    EXPECT_FALSE(box.noButton().isVisible());
    EXPECT_EQ(box.cancelButton().getBounds().getX(), 140);
    EXPECT_EQ(box.okButton().getBounds().getX(), 260);
}

TEST(LibraryButton, ListenersNewestFirstAndOnce)
{
    LibBut button("LOAD", 1211);
    // A button is 60 by 40 pixels whatever its caption.
    EXPECT_EQ(button.getWidth(), 60);
    EXPECT_EQ(button.getHeight(), 40);
    std::vector<int> log;
    Order first(log, 1), second(log, 2);
    button.addListener(&first);
    button.addListener(&second);
    button.addListener(&first);
    press(button, 1, 1);
    // Listeners are called newest first, and re-adding first neither adds a second call nor moves
    // it.
    EXPECT_EQ(log, std::vector<int>({2, 1}));
    button.mouseUp(mouseAt(button, 1, 1));
    EXPECT_EQ(log.size(), 2u); // the press acts, not the release
}
