// The library window: opened from the title bar's three-bar button, its tabs and pages,
// its title strip and close buttons, and one user's way from that button to an applied
// arrangement at the host and at the instrument.
#include "support/EditorProbe.h"
#include "support/ArrangementRecords.h"
#include "support/Bytes.h"
#include "support/EditorRig.h"
#include "support/WidgetEvents.h"
#include "support/CapturedLog.h"
#include "support/Threaded.h"
#include "core/DataFileRead.h"
#include "core/FileMan.h"
#include "editor/AppFoot.h"
#include "core/PluginEditor.h"
#include "editor/AppBar.h"
#include "editor/AppSetBarBut.h"
#include "editor/MainComp.h"
#include "editor/AboutPanel.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/QelFileLib.h"
#include "panels/KeyPlayClass.h"

namespace
{
// Wraps one arrangement built from the 16 per-channel programs into a preset chunk, the form that
// LibObj::make stores as a library item; an empty array gives an arrangement of all zeros.
juce::MemoryBlock chunkOf(const std::array<int, 16>& programs)
{
    return presetChunkHolding(arrangementPlaying(0, programs));
}

// An editor on a processor wired to the instrument emulator.
struct LibraryWindow : EditorRig
{
    // The editor is not opened when the rig is built, so a test can first write files and set
    // options that the editor reads as it opens.
    LibraryWindow() : EditorRig(Opening::Later) {}
    // Opens the editor on p and dismisses the splash so that later presses reach the main
    // component.
    MainComp& open()
    {
        openEditor(*p);
        dismissSplash();
        return main();
    }
    // The three-bar button of the title bar, pressed and released.
    Lib_Manager_Comp& clickLibraryButton()
    {
        // Both press and release are sent, then the messages pending on the button and the bar are
        // dispatched, so whatever the click posts has run before the window is looked up.
        auto& bar = EditorProbe::appBar(main());
        press(*bar.setBarBut, 10, 10);
        release(*bar.setBarBut, 10, 10);
        bar.setBarBut->dispatchPendingMessages();
        bar.dispatchPendingMessages();
        EXPECT_NE(EditorProbe::libraryWindow(main()), nullptr);
        return *EditorProbe::libraryWindow(main())->content();
    }
    // Each name and chunk pair becomes one LibObj image, and QelFileLib::build joins the images
    // into a single file image. The parent folder is created first so that replaceWithData has
    // somewhere to write.
    void writeLibrary(std::vector<std::pair<juce::String, juce::MemoryBlock>> items)
    {
        std::vector<juce::MemoryBlock> images;
        for (auto& [name, chunk] : items)
            images.push_back(LibObj::make(name, chunk).data());
        const auto image = QelFileLib::build(images);
        FileMan::ObjectLib().getParentDirectory().createDirectory();
        ASSERT_TRUE(FileMan::ObjectLib().replaceWithData(image.getData(), image.getSize()));
    }
};
} // namespace

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(LibraryWindow);
TEST_F(LibraryWindow, FromTheTitleBarButtonToAnAppliedArrangement)
{
    // Channel c gets program 20 + c, so channel 0 gets 20 and channel 15 gets 35. Channel 5 gets
    // 133 instead, which is past 127 (133 = 128 + 5), so that arrangement needs more than a number
    // row of 0..127.
    std::array<int, 16> programs{};
    for (int c = 0; c < 16; ++c)
        programs[(size_t)c] = c == 5 ? 133 : 20 + c;
    writeLibrary({{"Ballad", chunkOf(programs)},
                  {"Funk", chunkOf({})},
                  {"Strings and Pads", chunkOf({})},
                  {"Live Set 4", chunkOf({})}});
    // Kept to show at the end that applying an item and closing the window left the library file
    // byte for byte as it was.
    const auto fileBefore = fileBytes(FileMan::ObjectLib());
    engine().options().programChangeByAutomation = true;

    open();
    auto& content = clickLibraryButton();
    // The window first shows the preset bank page, and the caption names it.
    EXPECT_EQ(content.caption(), "R5730 CHANNELS ARRANGEMENTS: PRESET BANK");
    EXPECT_NE(content.bankPage(), nullptr);
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 900, 620));
    EXPECT_EQ(EditorProbe::libraryWindow(main())->getWidth(), 900);
    EXPECT_EQ(EditorProbe::libraryWindow(main())->getHeight(), 620);
    EXPECT_TRUE(EditorProbe::libraryWindow(main())->isOnDesktop());
    EXPECT_TRUE(EditorProbe::libraryWindow(main())->isVisible());
    EXPECT_TRUE(EditorProbe::libraryWindow(main())->isAlwaysOnTop());

    // Switching tabs replaces the page: the bank page is gone (null), a library page takes its
    // place and the caption follows.
    press(content.libraryTab(), 5, 5);
    EXPECT_EQ(content.caption(), "R5730 CHANNELS ARRANGEMENTS: LIBRARY");
    EXPECT_EQ(content.bankPage(), nullptr);
    ASSERT_NE(content.libraryPage(), nullptr);
    auto& page = *content.libraryPage();
    // The page spans y 50 to 578, between the 50-pixel title strip and the DONE button, which
    // starts at y 580.
    EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(0, 50, 900, 528));
    EXPECT_EQ(page.list().numItems(), 4);

    // Selection updates the preview only once the list's pending messages are dispatched.
    press(page.list(), 60, 8); // the first row, "Ballad"
    page.list().dispatchPendingMessages();
    ASSERT_TRUE(page.preview().isVisible());
    EXPECT_EQ(page.preview().itemName(), "Ballad");
    // The preview shows programs as four digits with leading zeros: 133 becomes "0133".
    EXPECT_EQ(page.preview().numberTexts()[5], "0133");
    EXPECT_TRUE(Screenshot::save(content, "library.png"));

    // The sent log, the host changes and a snapshot of the table are all reset here, so the checks
    // see only what the apply press caused.
    midi.devices.clearSent(kOut);
    host.takeChanges();
    const auto before = table().copyValues();
    press(page.button(LibClass::apply), 5, 5);
    drain();

    expectProgramsApplied(programs, before);

    // DONE closes the window; the library went back to its file unchanged.
    press(content.doneButton(), 5, 5);
    // The window is not gone within the press itself, so the check polls until it is.
    ASSERT_TRUE(waitFor([&] { return EditorProbe::libraryWindow(main()) == nullptr; }));
    EXPECT_EQ(fileBytes(FileMan::ObjectLib()), fileBefore);
}

TEST_F(LibraryWindow, FromTheTitleBarButtonToAnAppliedAndRenamedBankSlot)
{
    engine().options().programChangeByAutomation = true;
    // The checks below expect channel 15 to play program 55.
    const auto programs = programsFrom(40, 1);
    {
        // Slot 4 gets the record and its name before the editor opens, so the bank page lists it
        // from the start.
        const auto r = arrangementPlaying(1, programs);
        ASSERT_TRUE(engine().plugBank().putRecord(4, r.getData()));
        engine().plugBank().Set_Program_Name(4, "Quartet");
    }

    open();
    auto& content = clickLibraryButton();
    ASSERT_NE(content.bankPage(), nullptr);
    auto& page = *content.bankPage();
    EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(0, 50, 900, 528));
    // Rows are kRowHeight tall and start at 0, so y = 4 * kRowHeight + 8 falls inside the fifth
    // row, which is slot 4.
    press(page.list(), 60, 4 * QelFile::kRowHeight + 8); // the fifth row, slot 4
    page.list().dispatchPendingMessages();
    ASSERT_TRUE(page.preview().isVisible());
    EXPECT_EQ(page.preview().itemName().trimEnd(), "Quartet");
    EXPECT_EQ(page.preview().numberTexts()[15], "0055");
    EXPECT_TRUE(Screenshot::save(content, "preset-bank.png"));

    midi.devices.clearSent(kOut);
    host.takeChanges();
    const auto before = table().copyValues();
    press(page.button(Plugin_Bank::apply), 5, 5);
    drain();
    // Applying a bank slot also makes it the host's current program.
    EXPECT_EQ(p->getCurrentProgram(), 4);
    const auto changes = changesUntilProgramsHeard(before);
    // The row at 16 * c + 15 holds channel c's program number; for channel 2 that is row 47. The
    // expected value is the program modulo 128, so 55 stays 55 and 133 would become 5. A row that
    // already held its target value is not required to be reported.
    for (int c = 0; c < 16; ++c)
    {
        const int row = 16 * c + 15;
        const HostRecorder::Change expected{row, p->normalisedValue(row, programs[(size_t)c] % 128)};
        if (programs[(size_t)c] % 128 != before[row])
        {
            EXPECT_NE(std::find(changes.begin(), changes.end(), expected), changes.end()) << row;
        }
    }
    std::vector<Bytes> selects;
    // Messages of 10 bytes with 0x20 at index 5 are program selects. Exactly one is expected per
    // channel, and channel 15's select names bank 0, number 55.
    for (const auto& m : sent(16))
        if (m.size() == 10 && m[5] == 0x20) selects.push_back(m);
    ASSERT_EQ(selects.size(), 16u);
    EXPECT_EQ(selects[15], programSelect(15, 0, 55));

    // RENAME, typed and confirmed with the box's OK: the host's program name follows.
    press(page.button(Plugin_Bank::rename), 5, 5);
    // RENAME opens a text box, and its OK commits the name to the host's program list and to the
    // preview alike.
    ASSERT_NE(page.box(), nullptr);
    page.box()->editor().setText("String Quartet", false);
    press(page.box()->okButton(), 5, 5);
    EXPECT_EQ(p->getProgramName(4).trimEnd(), "String Quartet");
    EXPECT_EQ(page.preview().itemName().trimEnd(), "String Quartet");
}

TEST_F(LibraryWindow, OpeningAgainBringsTheSameWindowForward)
{
    open();
    auto& content = clickLibraryButton();
    press(content.libraryTab(), 5, 5);
    auto* window = EditorProbe::libraryWindow(main());
    auto* page = content.libraryPage();
    EXPECT_TRUE(window->isAlwaysOnTop());
    // Switched off by something else, raising it again keeps it on top.
    window->setAlwaysOnTop(false);
    clickLibraryButton();
    EXPECT_EQ(EditorProbe::libraryWindow(main()), window);
    EXPECT_EQ(content.libraryPage(), page);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isAlwaysOnTop());
    EXPECT_TRUE(window->isOnDesktop());

    // The tab of the page shown keeps the page and its selection.
    press(page->list(), 60, 40);
    press(content.libraryTab(), 5, 5);
    EXPECT_EQ(content.libraryPage(), page);
    EXPECT_EQ(page->list().selectedIndex(), 1);
}

// Three items are there before the test adds "Added", which ends up fourth. Leaving the tab must
// write it to the file, since the new library page reads it back with nothing modified.
TEST_F(LibraryWindow, LeavingTheLibraryTabWritesTheFileTheNextPageReads)
{
    open();
    auto& content = clickLibraryButton();
    press(content.libraryTab(), 5, 5);
    content.libraryPage()->list().addItem("Added", chunkOf({}));
    // Switching away destroys the library page, so the file is the only place the added item can
    // live on.
    press(content.presetBankTab(), 5, 5);
    EXPECT_EQ(content.libraryPage(), nullptr);
    EXPECT_EQ(content.caption(), "R5730 CHANNELS ARRANGEMENTS: PRESET BANK");
    ASSERT_TRUE(FileMan::ObjectLib().existsAsFile());

    press(content.libraryTab(), 5, 5);
    auto& list = content.libraryPage()->list();
    ASSERT_EQ(list.numItems(), 4);
    EXPECT_EQ(list.items()[3]->NAME(), "Added");
    EXPECT_FALSE(list.modified());
}

TEST_F(LibraryWindow, TheTitleStripMovesTheWindow)
{
    open();
    auto& content = clickLibraryButton();
    auto& window = *EditorProbe::libraryWindow(main());
    const auto start = window.getPosition();

    // A press at y 25 is below the title strip, so the drag does not move the window. The press at
    // y 19 is inside the strip, and a drag of (30, 40) moves the window by exactly that while the
    // content stays at (0, 0) within it.
    press(content, 400, 25); // below the strip
    drag(content, 450, 60);
    EXPECT_EQ(window.getPosition(), start);

    press(content, 400, 19);
    drag(content, 430, 59);
    EXPECT_EQ(window.getPosition(), start + juce::Point<int>(30, 40));
    EXPECT_EQ(content.getPosition(), juce::Point<int>(0, 0));
}

TEST_F(LibraryWindow, CloseButtonsAndTheKeyPlayer)
{
    open();
    auto& content = clickLibraryButton();
    // One close button, no others; the key player over the strip.
    EXPECT_FALSE(content.winButtons()->modeA);
    EXPECT_FALSE(content.winButtons()->modeB);
    EXPECT_EQ(content.winButtons()->getBounds(), juce::Rectangle<int>(2, 3, 54, 22));
    ASSERT_NE(content.keyPlayer(), nullptr);
    EXPECT_EQ(content.keyPlayer()->getBounds(), juce::Rectangle<int>(100, 4, 200, 20));
    EXPECT_EQ(content.doneButton().getBounds(), juce::Rectangle<int>(780, 580, 100, 34));

    // The window reacts to neither action: full screen leaves the content's bounds as they were,
    // and the unknown action 999 leaves the result code at 0.
    content.WIN_Action(WinMovCan::kFullScreen);
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 900, 620)); // the window lays nothing out
    content.WIN_Action(999);
    EXPECT_EQ(content.resultCode(), 0);

    // The close button: pressed and released in the row.
    press(*content.winButtons(), 5, 5);
    release(*content.winButtons(), 5, 5);
    EXPECT_EQ(content.resultCode(), Lib_Manager_Comp::kCloseCode);
    ASSERT_TRUE(waitFor([&] { return EditorProbe::libraryWindow(main()) == nullptr; }));

    // Closing the editor closes an open window too.
    clickLibraryButton();
    editor.reset();
    EXPECT_TRUE(waitFor(
        [&]
        {
            // Resetting the editor must take the library window with it, so every top-level window
            // is checked until none is a Lib_Manager_Win.
            for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
                if (dynamic_cast<Lib_Manager_Win*>(juce::TopLevelWindow::getTopLevelWindow(i)) != nullptr)
                    return false;
            return true;
        }));
}

// Damaged library files as a user meets them: the LIBRARY page lists what could be read and
// the footer says so; the user adds the current arrangement and closes the window, and the
// original bytes are still in the data folder, beside the new library.
TEST_F(LibraryWindow, ADamagedLibraryFileIsShownReportedAndKept)
{
    const auto item = [](const char* name) { return LibObj::make(name, chunkOf({})).data(); };
    const auto whole = QelFileLib::build({item("One"), item("Two"), item("Three")});
    // cut drops the last drop bytes of the image.
    const auto cut = [&](juce::MemoryBlock m, size_t drop)
    {
        m.setSize(m.getSize() - drop);
        return m;
    };
    // The first length field holds the item count, which withCount rewrites.
    const auto withCount = [&](juce::MemoryBlock m, int count)
    {
        QelFileLib::writeLength(static_cast<juce::uint8*>(m.getData()), count);
        return m;
    };
    const auto withSecondSize = [&](juce::MemoryBlock m, int size)
    {
        // Each item is stored as a length field followed by its bytes. The offset skips the count
        // field, item One's length field and item One's bytes, landing on item Two's length field.
        const size_t at = QelFileLib::kLengthBytes * 2 + item("One").getSize();
        QelFileLib::writeLength(static_cast<juce::uint8*>(m.getData()) + at, size);
        return m;
    };
    // 700 bytes from a fixed seed, so every run sees the same damaged file.
    juce::MemoryBlock random(700);
    juce::Random r(5730);
    for (size_t i = 0; i < random.getSize(); ++i)
        random[i] = (char)r.nextInt(256);
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        juce::StringArray listed;
    } cases[] = {
        {"count too high", withCount(whole, 5), {"One", "Two", "Three"}},
        {"count too low", withCount(whole, 2), {"One", "Two", "Three"}},
        {"last item cut", cut(whole, 1), {"One", "Two"}},
        {"size past the end", withSecondSize(whole, 100000), {"One"}},
        {"random bytes", random, {}},
        {"empty", {}, {}},
        {"11 bytes", cut(whole, whole.getSize() - 11), {}},
    };

    open();
    const auto file = FileMan::ObjectLib();
    const auto aside = DataFileRead::asideFileFor(file);
    file.getParentDirectory().createDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The aside file is removed before each case so that the check that it exists shows this
        // round's copy. The empty case needs a zero-length file, so it deletes the file and
        // creates it afresh.
        aside.deleteFile();
        ASSERT_TRUE(c.bytes.isEmpty() ? file.deleteFile() && file.create().wasOk()
                                      : file.replaceWithData(c.bytes.getData(), c.bytes.getSize()));
        CapturedLog log;
        auto& content = clickLibraryButton();
        press(content.libraryTab(), 5, 5);
        ASSERT_NE(content.libraryPage(), nullptr);
        auto& page = *content.libraryPage();
        juce::StringArray listed;
        for (auto* i : page.list().items())
            listed.add(i->NAME());
        EXPECT_EQ(listed, c.listed);

        // Reported at once, in the log and in the editor's footer.
        const auto said =
            juce::String(c.listed.size()) + (c.listed.size() == 1 ? " item" : " items") + " could be read";
        EXPECT_TRUE(log.mentions(file));
        EXPECT_TRUE(waitFor([&] { return EditorProbe::footer(main()).statusText.contains(said); }))
            << EditorProbe::footer(main()).statusText;
        EXPECT_TRUE(EditorProbe::footer(main()).statusText.contains("is damaged"));

        // Adding "Now" and pressing DONE writes a new library, while the damaged bytes must stay,
        // unchanged, in the aside file.
        press(page.button(LibClass::addCurrent), 5, 5);
        ASSERT_NE(page.box(), nullptr);
        page.box()->editor().setText("Now", false);
        press(page.box()->okButton(), 5, 5);
        press(content.doneButton(), 5, 5);
        ASSERT_TRUE(waitFor([&] { return EditorProbe::libraryWindow(main()) == nullptr; }));

        ASSERT_TRUE(aside.existsAsFile());
        const auto kept = fileBytes(aside);
        EXPECT_EQ(kept, Bytes(static_cast<const juce::uint8*>(c.bytes.getData()),
                              static_cast<const juce::uint8*>(c.bytes.getData()) + c.bytes.getSize()));
        // The rewritten file loads cleanly and holds the readable names followed by "Now".
        QelFile now(file);
        ASSERT_TRUE(now.Load_Lib_File(file));
        auto expected = c.listed;
        expected.add("Now");
        juce::StringArray names;
        for (auto* i : now.items())
            names.add(i->NAME());
        EXPECT_EQ(names, expected);
    }
}
