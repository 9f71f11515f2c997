// The title bar's arrangement menu: its two items in the editor's pop-up look, an arrangement
// saved to a file and loaded back to the host and the instrument, files that hold no
// arrangement and writes that fail told on the footer with nothing changed, and dialogs and
// lists that close after the editor.
#include "support/EditorProbe.h"
#include "support/ArrangementRecords.h"
#include "support/Bytes.h"
#include "support/EditorRig.h"
#include "support/FileDialogAnswer.h"
#include "support/MenuAnswers.h"
#include "support/Threaded.h"
#include "support/Unprivileged.h"
#include "core/DataFileRead.h"
#include "editor/AppFoot.h"
#include <optional>
#include <sys/stat.h>

namespace
{
const juce::String kLoad("Load Arrangement"), kSave("Save Arrangement");
constexpr int kPresetSize = TrelonAudioProcessor::kPresetChunkSize; // 329
// Where a preset chunk keeps channel c's program (two bytes, high first), and a byte of its
// record that no row is packed into.
constexpr int programAt(int channel)
{
    return StateChunk::kPresetHead + 24 + 2 * channel;
}
constexpr int kUnpackedByteAt = StateChunk::kPresetHead + 150;

struct ArrangementMenu : EditorRig
{
    std::vector<juce::String> items;

    // Opens the menu and picks an item, as a click on it would: the answer comes on a
    // later turn, and whatever the installed dialog answer starts has run when this returns.
    void choose(const juce::String& item)
    {
        const PopupList::ScopedShower shower(pickLater(items, item));
        main().PopAppBarMenu();
        EXPECT_TRUE(waitForPostedMessages());
    }

    // The live arrangement as the host's program state holds it.
    juce::MemoryBlock live()
    {
        juce::MemoryBlock m;
        p->getCurrentProgramStateInformation(m);
        return m;
    }

    // The live arrangement with channel c playing programs[c] and one more byte changed,
    // applied as the host applies a program state; settled at the instrument (the second
    // round waits out the program selects the first one's sends held back).
    void applyVariant(const std::array<int, 16>& programs, juce::uint8 mark)
    {
        auto chunk = live();
        auto* b = static_cast<juce::uint8*>(chunk.getData());
        for (int c = 0; c < 16; ++c)
        {
            b[programAt(c)] = (juce::uint8)(programs[(size_t)c] >> 8);
            b[programAt(c) + 1] = (juce::uint8)(programs[(size_t)c] & 0xFF);
        }
        b[kUnpackedByteAt] = mark;
        p->setCurrentProgramStateInformation(chunk.getData(), (int)chunk.getSize());
        drain();
        hostValueRounds(2);
    }

    juce::String footer() { return EditorProbe::footer(main()).statusText; }
    bool footerSays(const juce::String& a, const juce::String& b)
    {
        return waitFor([&] { return footer().contains(a) && footer().contains(b); });
    }
};

juce::MemoryBlock withByte(juce::MemoryBlock m, int at, char value)
{
    m[at] = value;
    return m;
}
} // namespace

// A loaded arrangement reaches the instrument through the ports' sender thread.
THREADED_SUITE(ArrangementMenu);

TEST_F(ArrangementMenu, HoldsTheTwoItemsInTheEditorsPopupLook)
{
    ScopedDialogAnswer dialogs;
    choose("no such item"); // dismissed
    EXPECT_EQ(items, std::vector<juce::String>({kLoad, kSave}));
    EXPECT_TRUE(dialogs.requests.empty());

    // On the screen it wears the look every pop-up list of the editor wears; dismissed, it
    // asks for no file.
    const OnScreenLists lists;
    main().PopAppBarMenu();
    auto* shown = lists.waitForWindow();
    ASSERT_NE(shown, nullptr);
    const std::pair<int, juce::uint32> colours[] = {
        {juce::PopupMenu::backgroundColourId, 0xFF000000},
        {juce::PopupMenu::textColourId, 0xFFFFFFFF},
        {juce::PopupMenu::headerTextColourId, 0xFFFFFFFF},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xFF808080},
        {juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF},
    };
    for (auto [id, argb] : colours)
        EXPECT_EQ(shown->findColour(id), juce::Colour(argb)) << std::hex << id;
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    ASSERT_TRUE(waitFor([&] { return lists.allGone(); }));
    EXPECT_TRUE(waitForPostedMessages());
    EXPECT_TRUE(dialogs.requests.empty());
}

// Saved, replaced by another arrangement, loaded back: the file holds the live arrangement
// byte for byte, and loading it gives the same bytes back, the host each channel's program
// rows and the instrument each channel's program select.
TEST_F(ArrangementMenu, SavesTheLiveArrangementAndLoadsItBack)
{
    engine().options().programChangeByAutomation = true;
    const auto programs = programsFrom(130, 7);
    applyVariant(programs, 0x5A);
    const auto saved = live();

    ScopedDialogAnswer dialogs(home.path().getChildFile("Set A"));
    choose(kSave);
    EXPECT_EQ(items, std::vector<juce::String>({kLoad, kSave}));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].save);
    EXPECT_EQ(dialogs.requests[0].title, kSave);
    EXPECT_EQ(dialogs.requests[0].pattern, "*.r5730arr");
    EXPECT_EQ(dialogs.requests[0].start.getFileName(), "Untitled");
    // A name typed without the extension gets it.
    const auto file = home.path().getChildFile("Set A.r5730arr");
    ASSERT_EQ(fileBytes(file).size(), (size_t)kPresetSize);
    EXPECT_EQ(fileBytes(file), bytesOf(saved));

    applyVariant(programsFrom(900, 7), 0xA5);
    ASSERT_NE(live(), saved);
    midi.devices.clearSent(kOut);
    host.takeChanges();
    const auto before = table().copyValues();

    dialogs.answer(file);
    choose(kLoad);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_FALSE(dialogs.requests[1].save);
    EXPECT_EQ(dialogs.requests[1].title, kLoad);
    EXPECT_EQ(dialogs.requests[1].pattern, "*.r5730arr;");
    drain();

    EXPECT_EQ(live(), saved);
    expectProgramsApplied(programs, before);
    // Loading changed neither the file nor the host's current program.
    EXPECT_EQ(fileBytes(file), bytesOf(saved));
    EXPECT_EQ(p->getCurrentProgram(), 0);
}

// A file that holds no arrangement leaves everything as it was and is told on the footer; it
// is kept, and an arrangement saved in its place moves it aside first.
TEST_F(ArrangementMenu, AFileThatHoldsNoArrangementChangesNothingAndIsTold)
{
    applyVariant(programsFrom(40, 7), 0x11);
    const auto whole = live();
    const auto file = home.path().getChildFile("chosen.r5730arr");
    const auto write = [&](const juce::MemoryBlock& m)
    { ASSERT_TRUE(m.isEmpty() ? file.create().wasOk() : file.replaceWithData(m.getData(), m.getSize())); };
    const struct
    {
        const char* what;
        std::function<void()> make;
        juce::String told;
        bool needsNonRoot = false;
    } cases[] = {
        {"another model's marker", [&] { write(withByte(whole, 1, '6')); }, "it holds no arrangement"},
        {"one byte short", [&] { write(juce::MemoryBlock(whole.getData(), whole.getSize() - 1)); },
         "it holds no arrangement"},
        {"empty", [&] { write({}); }, "it holds no arrangement"},
        {"one byte more than an arrangement",
         [&]
         {
             auto m = whole;
             m.append("x", 1);
             write(m);
         },
         "larger than 329 bytes"},
        {"a folder", [&] { ASSERT_TRUE(file.createDirectory().wasOk()); }, "a folder stands in its place"},
        {"unreadable",
         [&]
         {
             write(whole);
             ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0), 0);
         },
         "could not be read", true},
        {"gone", [] {}, "there is no such file"},
    };

    ScopedDialogAnswer dialogs(file);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        file.deleteRecursively();
        DataFileRead::asideFileFor(file).deleteFile();
        c.make();
        const bool wasFile = file.existsAsFile();
        const auto bytesBefore = fileBytes(file);
        const auto rowsBefore = table().copyValues();
        EditorProbe::footer(main()).setStatus({});
        midi.devices.clearSent(kOut);
        host.takeChanges();
        {
            std::optional<ScopedUnprivileged> user;
            if (c.needsNonRoot) user.emplace();
            if (user && !user->permissionsHold())
            {
                std::cout << "Case left out as root (the system lets root read any file): " << c.what << "\n";
                continue;
            }
            choose(kLoad);
        }
        if (file.existsAsFile()) chmod(file.getFullPathName().toRawUTF8(), 0644);
        EXPECT_TRUE(footerSays(file.getFullPathName(), c.told)) << footer();
        EXPECT_TRUE(footer().contains("the arrangement is left as it was")) << footer();
        EXPECT_EQ(live(), whole);
        EXPECT_EQ(table().copyValues(), rowsBefore);
        settle();
        EXPECT_TRUE(midi.devices.sent(kOut).empty());
        EXPECT_TRUE(host.takeChanges().empty());
        EXPECT_EQ(fileBytes(file), bytesBefore);

        // Saved over: a file that stood there is kept beside first; a folder is not replaced.
        choose(kSave);
        const auto aside = DataFileRead::asideFileFor(file);
        if (file.isDirectory())
            EXPECT_TRUE(footerSays("Could not save", file.getFullPathName())) << footer();
        else
            EXPECT_EQ(fileBytes(file), bytesOf(whole));
        if (wasFile)
            EXPECT_EQ(fileBytes(aside), bytesBefore);
        else
            EXPECT_FALSE(aside.exists());
    }
}

TEST_F(ArrangementMenu, ACancelledDialogChangesNothing)
{
    applyVariant(programsFrom(70, 7), 0x22);
    const auto before = live();
    const auto rowsBefore = table().copyValues();
    const auto footerBefore = footer();
    midi.devices.clearSent(kOut);
    host.takeChanges();

    ScopedDialogAnswer dialogs;
    for (const auto& item : {kLoad, kSave})
    {
        SCOPED_TRACE(item);
        choose(item);
        ASSERT_FALSE(dialogs.requests.empty());
        EXPECT_EQ(dialogs.requests.back().title, item);
    }
    EXPECT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(live(), before);
    EXPECT_EQ(table().copyValues(), rowsBefore);
    settle();
    EXPECT_TRUE(midi.devices.sent(kOut).empty());
    EXPECT_TRUE(host.takeChanges().empty());
    juce::Array<juce::File> written;
    home.path().findChildFiles(written, juce::File::findFilesAndDirectories, true, "*.r5730arr");
    EXPECT_TRUE(written.isEmpty()) << written[0].getFullPathName();
    EXPECT_EQ(footer(), footerBefore);
}

// A save that cannot be written is told on the footer and leaves what stood there as it was.
TEST_F(ArrangementMenu, AFailedSaveIsToldAndKeepsWhatStoodThere)
{
    const auto file = home.path().getChildFile("kept.r5730arr");
    const juce::MemoryBlock old("older bytes", 11);
    const struct
    {
        const char* what;
        std::function<void()> make;
        juce::String told;
    } cases[] = {
        {"a folder in its place", [&] { ASSERT_TRUE(file.getChildFile("inside").create().wasOk()); },
         "Could not save " + file.getFullPathName()},
        {"a read-only file",
         [&]
         {
             ASSERT_TRUE(file.replaceWithData(old.getData(), old.getSize()));
             ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0444), 0);
         },
         "it is read-only"},
    };
    ScopedDialogAnswer dialogs(file);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.make();
        EditorProbe::footer(main()).setStatus({});
        choose(kSave);
        EXPECT_TRUE(footerSays(file.getFullPathName(), c.told)) << footer();
        if (file.isDirectory())
            EXPECT_TRUE(file.getChildFile("inside").existsAsFile());
        else
            EXPECT_EQ(fileBytes(file), bytesOf(old));
        EXPECT_FALSE(DataFileRead::asideFileFor(file).exists());
        if (file.existsAsFile()) chmod(file.getFullPathName().toRawUTF8(), 0644);
        file.deleteRecursively();
    }
}

// An answer that comes after the editor has closed reaches nothing: the list's, and the
// dialog's, which closes with the editor.
TEST_F(ArrangementMenu, AnEditorClosedFirstHearsNoAnswer)
{
    const auto before = live();
    {
        ScopedDialogAnswer dialogs(home.path().getChildFile("late.r5730arr"));
        PopupList::Answer held;
        int loadId = 0;
        {
            const PopupList::ScopedShower keep(
                [&](const juce::PopupMenu& menu, PopupList::Answer answer)
                {
                    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                        if (it.getItem().text == kLoad) loadId = it.getItem().itemID;
                    held = std::move(answer);
                });
            main().PopAppBarMenu();
        }
        ASSERT_TRUE(held != nullptr);
        ASSERT_NE(loadId, 0);
        closeEditor();
        held(loadId);
        EXPECT_TRUE(dialogs.requests.empty());
    }

    if (!OwnFileDialog::shows()) GTEST_SKIP() << "the system's own chooser would show";
    openEditor(*p);
    dismissSplash();
    choose(kSave);
    auto shown = OwnFileDialog::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getName(), kSave);
    closeEditor();
    EXPECT_TRUE(waitFor([] { return OwnFileDialog::shown().empty(); }));
    EXPECT_EQ(live(), before);
}
