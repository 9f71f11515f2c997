/*
 * Checks where the data files live and how they are saved, how FileMan::findString searches a
 * block, and what the file dialogs ask for and keep. The SaveFiles tests cover creating the data
 * folder, replacing a file whole, refusing a folder in the file's place, keeping the old content
 * when a write fails, and two writers at once. After each of these, leftoverTempFiles confirms
 * that no *.tmp file is left behind. The dialog tests install a ScopedDialogAnswer that answers at
 * once and records each request's title, pattern, save flag and start, and then read back
 * FileMan::chosenPath.
 */
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/FileDialogAnswer.h"
#include "support/FileSizeLimit.h"
#include "support/Threaded.h"
#include "core/FileMan.h"
#include "core/MidiCntrState.h"

#include <atomic>
#include <thread>

namespace
{
// The block takes exactly size bytes, with no terminating zero, so it compares equal to file
// content of that length.
juce::MemoryBlock bytesOf(const char* text, size_t size)
{
    return {text, size};
}

// Temporary files are hidden; a finished write leaves none behind.
int leftoverTempFiles(const juce::File& folder)
{
    return (int)folder.findChildFiles(juce::File::findFiles, false, "*.tmp").size();
}
} // namespace

using DataFolder = HomeTest;

// Each FileMan accessor must give the named child of the home's data folder, and dataFolder must
// give the folder itself.
TEST_F(DataFolder, EveryDataFileLiesInTheFolderBesideApplicationData)
{
    const auto folder = home.dataFolder();
    const std::pair<juce::File, const char*> files[] = {
        {FileMan::SettingsFile(), "velmipr5730.dat"},
        {FileMan::MidiPortsFile(), "r5730ports.dat"},
        {FileMan::DataFileProgram(), "R_ProgramData.dat"},
        {FileMan::DataFileSetup(), "R_SetupData.dat"},
        {FileMan::DataFileFXChain(), "R_FX_Chain_Data.dat"},
        {FileMan::Arrangement_FXP_BANK(), "preset bank.r5730arrbank"},
        {FileMan::CurrentArrangementFile(), "preset.r5730arr"},
        {FileMan::ObjectLib(), "Lib.r5730arrlib"},
    };
    for (auto& [file, name] : files)
        EXPECT_EQ(file, folder.getChildFile(name)) << name;
    EXPECT_EQ(FileMan::dataFolder(), folder);
}

TEST_F(DataFolder, SaveFilesCreatesTheFolderAndReplacesTheFileWhole)
{
    const auto file = FileMan::MidiPortsFile();
    // The folder starts absent, so the first save must create it.
    ASSERT_FALSE(home.dataFolder().exists());

    ASSERT_TRUE(MidiCntrState::SaveFiles(file, filled(5000, 'a')));
    EXPECT_TRUE(home.dataFolder().isDirectory());
    // The 5-byte save after the 5000-byte one must leave exactly 5 bytes, with no tail of the old
    // content.
    ASSERT_TRUE(MidiCntrState::SaveFiles(file, bytesOf("short", 5)));
    juce::MemoryBlock back;
    ASSERT_TRUE(file.loadFileAsData(back));
    EXPECT_EQ(back, bytesOf("short", 5));

    // An empty block leaves an empty file.
    ASSERT_TRUE(MidiCntrState::SaveFiles(file, juce::MemoryBlock()));
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(file.getSize(), 0);
    EXPECT_EQ(leftoverTempFiles(home.dataFolder()), 0);
}

TEST_F(DataFolder, ALongFileNameStillSaves)
{
    // 240 n's plus .fxb make a 244-character name; the save must still succeed and leave no
    // temporary file.
    const auto file = home.path().getChildFile(juce::String::repeatedString("n", 240) + ".fxb");
    ASSERT_TRUE(MidiCntrState::SaveFiles(file, filled(100, 'l')));
    EXPECT_EQ(file.getSize(), 100);
    EXPECT_EQ(leftoverTempFiles(home.path()), 0);
}

TEST_F(DataFolder, AFolderInPlaceOfTheFileIsLeftAlone)
{
    const auto file = FileMan::SettingsFile();
    // Creating a file inside it turns the settings path into a folder with content; SaveFiles must
    // refuse and leave that content alone.
    ASSERT_TRUE(file.getChildFile("inside").create().wasOk());
    EXPECT_FALSE(MidiCntrState::SaveFiles(file, filled(100, 'x')));
    EXPECT_TRUE(file.getChildFile("inside").existsAsFile());
    EXPECT_EQ(leftoverTempFiles(home.dataFolder()), 0);
}

TEST_F(DataFolder, AFailedWriteKeepsTheOldFile)
{
    const auto file = FileMan::Arrangement_FXP_BANK();
    const auto old = filled(2000, 'o');
    ASSERT_TRUE(MidiCntrState::SaveFiles(file, old));

    // The system refuses to let any file grow past 4 KB: the new content cannot be written.
    bool saved = true;
    {
        // The limit holds only in this scope, so the reads below are unaffected; 2000 bytes were
        // written before it, and 64 KB is attempted under it.
        const ScopedFileSizeLimit limit(4096);
        saved = MidiCntrState::SaveFiles(file, filled(64 * 1024, 'n'));
    }

    EXPECT_FALSE(saved);
    juce::MemoryBlock back;
    ASSERT_TRUE(file.loadFileAsData(back));
    // The old 2000 bytes read back whole, so nothing of the failed write reached the file.
    EXPECT_EQ(back, old);
    EXPECT_EQ(leftoverTempFiles(home.dataFolder()), 0);
}

THREADED_TEST(DataFolder, TwoWritersAtOnceLeaveOneWholeFile);

TEST_F(DataFolder, TwoWritersAtOnceLeaveOneWholeFile)
{
    const auto file = FileMan::Arrangement_FXP_BANK();
    constexpr size_t size = 256 * 1024;
    const auto a = filled(size, 'A'), b = filled(size, 'B');
    ASSERT_TRUE(MidiCntrState::SaveFiles(file, a));

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // Reads the file over and over while the writers run; any read that is neither whole a nor
    // whole b counts as torn.
    std::thread reader(
        [&]
        {
            while (!stop)
            {
                juce::MemoryBlock seen;
                // A read that fails is skipped, not counted; only wrong content counts.
                if (!file.loadFileAsData(seen)) continue;
                if (seen != a && seen != b) ++torn;
            }
        });
    auto writer = [&](const juce::MemoryBlock& content)
    {
        for (int i = 0; i < 20; ++i)
            MidiCntrState::SaveFiles(file, content);
    };
    // Two writers, each making 20 saves of 256 KB, race on the same file; stop is set only after
    // both finish.
    std::thread w1(writer, std::cref(a)), w2(writer, std::cref(b));
    w1.join();
    w2.join();
    stop = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0);
    juce::MemoryBlock last;
    ASSERT_TRUE(file.loadFileAsData(last));
    // The last save may be either writer's, but it must be whole.
    EXPECT_TRUE(last == a || last == b);
    EXPECT_EQ(leftoverTempFiles(home.dataFolder()), 0);
}

TEST(FindString, ComparesFirstAndLastCharactersWithinTheLimit)
{
    struct Case
    {
        const char* text;
        const char* block;
        int limit;
        int expected;
    };
    // Only the first and last characters are compared, so R5730PluginSettings matches
    // R6910PluginSettings at 2; start offsets stay below the limit, so 4 is found with limit 10
    // but not with limit 4.
    const Case cases[] = {
        {"abc", "abc", 10, 0},     // at the start
        {"abc", "aXc", 10, 0},     // the middle is not compared
        {"abc", "xxxxabc", 10, 4}, // at the end
        {"abc", "xxxxab", 10, -1}, // does not fit
        {"abc", "xyz", 10, -1},    // absent
        {"abc", "xxxxabc", 4, -1}, // beyond the limit
        {"abc", "abc", 0, 0},      // a limit below 1 still looks at 0
        {"a", "aaa", 10, -1},      // texts under two characters find nothing
        {"", "aaa", 10, -1},
        {"R5730PluginSettings", "..R6910PluginSettings..", 300, 2},
        {"R5730_Plugin_Bank", "R6910PluginSettings", 300, -1},
    };
    for (auto& c : cases)
    {
        const juce::MemoryBlock block(c.block, std::strlen(c.block));
        EXPECT_EQ(FileMan::findString(c.text, block, c.limit), c.expected) << c.text << " in " << c.block;
    }
    // An empty block gives -1.
    EXPECT_EQ(FileMan::findString("abc", juce::MemoryBlock(), 10), -1);
}

using FileDialogs = HomeTest;

namespace
{
// Runs a dialog that an installed answer answers at once: true when a file was picked.
bool pickedIn(FileMan& dialog, int mode, int type, const juce::String& startName)
{
    // picked stays false if the callback never runs, as for a mode that shows no dialog; the
    // installed answer calls back before ShowMeOpen returns.
    bool picked = false;
    dialog.ShowMeOpen(mode, type, startName, [&](bool p) { picked = p; });
    return picked;
}
} // namespace

TEST_F(FileDialogs, TypeCodeGivesTitleAndPattern)
{
    struct Case
    {
        int mode, type;
        const char* title;
        const char* pattern;
    };
    // Mode 98 opens and 99 saves; each save type is its open type plus 100, with the same name.
    // Open patterns end in a semicolon, and the unknown type 5 gives no title and *.
    const Case cases[] = {
        {98, 8, "Load Arrangement", "*.r5730arr;"},
        {98, 9, "Load Arrangements", "*.r5730arrlib;"},
        {98, 10, "Load Arrangement Bank", "*.fxb;"},
        {98, 11, "Load VST Program", "*.fxp;"},
        {99, 108, "Save Arrangement", "*.r5730arr"},
        {99, 109, "Save Arrangements", "*.r5730arrlib"},
        {99, 110, "Save Arrangement Bank", "*.fxb"},
        {99, 111, "Save VST Program", "*.fxp"},
        {98, 5, "", "*"},
    };
    const auto appData = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    for (auto& c : cases)
    {
        // Every case is answered with picked.xyz, which the dialog keeps as its chosen path.
        ScopedDialogAnswer answer(home.path().getChildFile("picked.xyz"));
        FileMan dialog;
        EXPECT_TRUE(pickedIn(dialog, c.mode, c.type, "Untitled")) << c.type;
        ASSERT_EQ(answer.requests.size(), 1u);
        const auto& r = answer.requests[0];
        EXPECT_EQ(r.title, c.title) << c.type;
        EXPECT_EQ(r.pattern, c.pattern) << c.type;
        EXPECT_EQ(r.save, c.mode == 99);
        // A save starts at the start name inside the application data folder, and an open starts
        // at the folder itself.
        EXPECT_EQ(r.start, c.mode == 99 ? appData.getChildFile("Untitled") : appData) << c.type;
        EXPECT_EQ(dialog.chosenPath, home.path().getChildFile("picked.xyz").getFullPathName());
    }
}

TEST_F(FileDialogs, SaveAddsTheExtensionToANameWithoutOne)
{
    struct Case
    {
        const char* picked;
        const char* chosen;
    };
    // A name whose extension has two or more characters is kept as picked, even bank.fx; bank.f
    // and bank. get .fxb added.
    const Case cases[] = {
        {"bank", "bank.fxb"},   {"bank.fxb", "bank.fxb"}, {"bank.f", "bank.f.fxb"},
        {"bank.fx", "bank.fx"}, {"bank.", "bank..fxb"},
    };
    for (auto& c : cases)
    {
        ScopedDialogAnswer answer(home.path().getChildFile(c.picked));
        FileMan dialog;
        ASSERT_TRUE(pickedIn(dialog, 99, 110, "Untitled"));
        EXPECT_EQ(dialog.chosenPath, home.path().getChildFile(c.chosen).getFullPathName()) << c.picked;
    }
    // An open dialog takes the name as picked.
    ScopedDialogAnswer answer(home.path().getChildFile("bank"));
    FileMan dialog;
    // An open dialog with an empty start name, which takes bank without adding .fxb.
    ASSERT_TRUE(pickedIn(dialog, 98, 10, {}));
    EXPECT_EQ(dialog.chosenPath, home.path().getChildFile("bank").getFullPathName());
}

TEST_F(FileDialogs, AnAbsoluteStartNameIsTakenUnchanged)
{
    // No file is picked, but the request, with its start, is still recorded.
    ScopedDialogAnswer answer(std::nullopt);
    FileMan dialog;
    const auto start = home.path().getChildFile("somewhere/My Bank");
    pickedIn(dialog, 99, 110, start.getFullPathName());
    ASSERT_EQ(answer.requests.size(), 1u);
    EXPECT_EQ(answer.requests[0].start, start);
}

TEST_F(FileDialogs, CancelAndUnknownModeKeepTheChosenPath)
{
    ScopedDialogAnswer answer(home.path().getChildFile("first.fxp"));
    FileMan dialog;
    ASSERT_TRUE(pickedIn(dialog, 98, 11, {}));
    const auto first = dialog.chosenPath;

    // A cancel returns false and leaves first in place.
    answer.answer(std::nullopt);
    EXPECT_FALSE(pickedIn(dialog, 98, 11, {}));
    EXPECT_EQ(dialog.chosenPath, first);

    answer.answer(home.path().getChildFile("second.fxp"));
    // second.fxp is installed as the answer, yet mode 97 returns false and the chosen path stays
    // first.
    EXPECT_FALSE(pickedIn(dialog, 97, 11, {}));
    EXPECT_EQ(answer.requests.size(), 2u); // mode 97 shows nothing
    EXPECT_EQ(dialog.chosenPath, first);
}
