// The data files are rewritten at shutdown exactly when their contents changed, and a
// write that cannot be made is reported with the old file kept.
#include "support/TempHome.h"
#include "support/CapturedLog.h"
#include "support/Unprivileged.h"
#include "support/BankImages.h"
#include "support/EngineProbe.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "core/FileReport.h"
#include "core/SettingsPositions.h"

#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include "core/IniSettings.h"

namespace
{
using Change = std::function<void(TrelonAudioProcessor&)>;

// Every file the plug-in keeps for itself in the data folder.
const std::vector<std::pair<const char*, juce::File (*)()>>& dataFiles()
{
    // Each entry pairs the name that snapshot keys and the test cases list with a getter that is
    // called again on every use, so the path follows the temporary home of the running test.
    static const std::vector<std::pair<const char*, juce::File (*)()>> files = {
        {"settings", FileMan::SettingsFile},
        {"ports", FileMan::MidiPortsFile},
        {"programs", FileMan::DataFileProgram},
        {"setups", FileMan::DataFileSetup},
        {"fx chains", FileMan::DataFileFXChain},
        {"arrangement bank", FileMan::Arrangement_FXP_BANK},
        {"current arrangement", FileMan::CurrentArrangementFile},
    };
    return files;
}

// A time no write of this run can give a file.
const juce::Time kLongAgo(2001, 0, 1, 12, 0);

// The contents show whether a file now holds something new, and the modification time shows
// whether it was written at all, even with the same bytes.
struct OnDisk
{
    juce::MemoryBlock bytes;
    juce::Time modified;
};

// Reads every data file again from disk, keyed by the names from dataFiles, so two snapshots can
// be compared entry by entry with at().
std::map<std::string, OnDisk> snapshot()
{
    std::map<std::string, OnDisk> files;
    for (auto& [name, file] : dataFiles())
    {
        OnDisk d;
        file().loadFileAsData(d.bytes);
        d.modified = file().getLastModificationTime();
        files[name] = d;
    }
    return files;
}

// Whatever a write leaves beside its target while it runs.
juce::StringArray strayFiles(const juce::File& folder)
{
    juce::StringArray stray;
    // The wildcard matches only names that start with a dot, searched in this folder alone and not
    // below it.
    for (auto& f : folder.findChildFiles(juce::File::findFiles, false, ".*"))
        stray.add(f.getFileName());
    return stray;
}

// A run that made every file, then marks them all old.
void firstRun()
{
    {
        // Constructing and at once destroying a processor is a whole run, start-up and shutdown,
        // which must leave every data file in place.
        TrelonAudioProcessor processor;
    }
    for (auto& [name, file] : dataFiles())
    {
        ASSERT_TRUE(file().existsAsFile()) << name;
        // Backdating each file means any later write moves its time away from kLongAgo, even when
        // the bytes written are the same.
        ASSERT_TRUE(file().setLastModificationTime(kLongAgo)) << name;
    }
}

juce::MemoryBlock programPayload()
{
    // Used both as a program and as a setup image; the cases rely on it differing from what items
    // 5 and 7 hold after a first run.
    return BankImages::named("CHANGED PROGRAM", 400, 0x22);
}
} // namespace

using ShutdownWrites = HomeTest;

TEST_F(ShutdownWrites, EachFileIsRewrittenExactlyWhenItsContentsChanged)
{
    // change is applied to a live processor; rewritten names the files that must differ after its
    // shutdown, and every other file must keep both its bytes and its backdated time.
    struct Case
    {
        const char* name;
        Change change;
        std::set<std::string> rewritten;
    };
    const Case cases[] = {
        {"nothing", [](TrelonAudioProcessor&) {}, {}},
        {"one program",
         [](TrelonAudioProcessor& p)
         { ASSERT_TRUE(p.engine().rl6().programStore().bank.ReplaceItem(5, programPayload())); },
         {"programs"}},
        {"one setup",
         [](TrelonAudioProcessor& p)
         { ASSERT_TRUE(p.engine().rl6().setupStore().bank.ReplaceItem(7, programPayload())); },
         {"setups"}},
        {"settings only",
         [](TrelonAudioProcessor& p)
         {
             auto& e = p.engine();
             // Stores the opposite of the current clock value, so the setting changes whichever
             // value the first run left.
             e.setSetting(SettingsAt::kClockOn,
                          EngineProbe::settings(e).values()[SettingsAt::kClockOn] == "1" ? "0" : "1");
         },
         {"settings"}},
        {"ports only",
         [](TrelonAudioProcessor& p)
         {
             p.engine().setPortName(0, "Another Input");
             p.engine().ReadWritePorts(1);
         },
         {"ports"}},
        {"arrangement only: a program of the bank renamed",
         [](TrelonAudioProcessor& p) { p.engine().plugBank().Set_Program_Name(9, "Renamed Here"); },
         {"arrangement bank"}},
        {"arrangement only: another program of the bank taken up",
         [](TrelonAudioProcessor& p) { p.setCurrentProgram(p.getCurrentProgram() == 5 ? 6 : 5); },
         {"current arrangement"}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty data folder, so files made or changed by an earlier case
        // cannot affect this one.
        home.dataFolder().deleteRecursively();
        firstRun();
        const auto before = snapshot();
        {
            // The processor lives only inside this block, so its shutdown writes have happened
            // before the second snapshot.
            TrelonAudioProcessor processor;
            c.change(processor);
        }
        const auto after = snapshot();
        for (auto& [name, file] : dataFiles())
        {
            SCOPED_TRACE(name);
            const auto& b = before.at(name);
            const auto& a = after.at(name);
            if (c.rewritten.count(name) > 0)
            {
                EXPECT_NE(a.modified, kLongAgo);
                EXPECT_NE(a.bytes, b.bytes);
            }
            else
            {
                // The time check catches a rewrite that put back identical bytes, which the byte
                // comparison alone would miss.
                EXPECT_EQ(a.modified, kLongAgo);
                EXPECT_EQ(a.bytes, b.bytes);
            }
        }
        // A write that left a hidden file beside its target fails the case, and the message lists
        // the names found.
        EXPECT_TRUE(strayFiles(home.dataFolder()).isEmpty())
            << strayFiles(home.dataFolder()).joinIntoString(" ");
    }
}

TEST_F(ShutdownWrites, AChangeMadeAndUndoneWritesNothing)
{
    firstRun();
    const auto before = snapshot();
    {
        TrelonAudioProcessor processor;
        auto& bank = processor.engine().rl6().programStore().bank;
        // The original image is kept so it can be put back; if it were empty, restoring it would
        // prove nothing.
        const auto original = bank.GetItem(5);
        ASSERT_FALSE(original.isEmpty());
        ASSERT_TRUE(bank.ReplaceItem(5, programPayload()));
        ASSERT_TRUE(bank.ReplaceItem(5, original));
        const auto name = processor.engine().plugBank().Get_Program_Name(9);
        processor.engine().plugBank().Set_Program_Name(9, "Renamed Here");
        processor.engine().plugBank().Set_Program_Name(9, name);
    }
    const auto after = snapshot();
    for (auto& [name, file] : dataFiles())
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(after.at(name).modified, kLongAgo);
        EXPECT_EQ(after.at(name).bytes, before.at(name).bytes);
    }
}

TEST_F(ShutdownWrites, AFileChangedOnDiskMeanwhileIsWrittenAgain)
{
    // What counts is what the disk holds now, not what this instance read at start-up.
    firstRun();
    const auto settings = FileMan::SettingsFile();
    juce::MemoryBlock mine;
    ASSERT_TRUE(settings.loadFileAsData(mine));
    {
        TrelonAudioProcessor processor;
        juce::MemoryBlock other(mine);
        // Changing one byte keeps the length the same, so telling the two apart cannot rest on
        // file size.
        other[(int)other.getSize() - 3] = 'X'; // another instance's save, same length
        // The disk now differs from what this instance read at start-up, while its own state is
        // unchanged.
        ASSERT_TRUE(settings.replaceWithData(other.getData(), other.getSize()));
    }
    juce::MemoryBlock back;
    ASSERT_TRUE(settings.loadFileAsData(back));
    // Passes only if shutdown compared against the altered disk contents and wrote this instance's
    // settings back.
    EXPECT_EQ(back, mine);
}

TEST_F(ShutdownWrites, AWriteIntoAReadOnlyFolderIsReportedAndTheOldFileKept)
{
    firstRun();
    const auto folder = home.dataFolder();
    const auto before = snapshot();
    CapturedLog log;
    juce::String reported;
    // Held by pointer so that destruction, and with it the shutdown writes, can be made to happen
    // inside the unprivileged scope below.
    auto processor = std::make_unique<TrelonAudioProcessor>();
    auto& e = processor->engine();
    e.setSetting(SettingsAt::kClockOn,
                 EngineProbe::settings(e).values()[SettingsAt::kClockOn] == "1" ? "0" : "1");
    ASSERT_TRUE(processor->engine().rl6().programStore().bank.ReplaceItem(5, programPayload()));

    // Mode 0555 takes write permission off the folder for everyone, so neither replacing a file
    // nor creating one beside it can succeed.
    ASSERT_EQ(chmod(folder.getFullPathName().toRawUTF8(), 0555), 0);
    {
        const ScopedUnprivileged user;
        // Permission bits do not bind root, so without another user the test restores the folder
        // and skips.
        if (!user.permissionsHold())
        {
            chmod(folder.getFullPathName().toRawUTF8(), 0755);
            GTEST_SKIP()
                << "running as root and could not act as another user: a read-only folder binds nobody";
        }
        // An explicit save whose report is taken before shutdown, since the report must name the
        // settings file.
        processor->engine().ReadWriteIni(1);
        reported = processor->engine().fileReport().last();
        processor.reset(); // the shutdown writes, still without the right to write
    }
    // Write access comes back before the checks, so the snapshot and the fixture's cleanup work.
    chmod(folder.getFullPathName().toRawUTF8(), 0755);
    EXPECT_TRUE(reported.contains(FileMan::SettingsFile().getFullPathName()));
    EXPECT_TRUE(log.mentions(FileMan::SettingsFile()));
    EXPECT_TRUE(log.mentions(FileMan::DataFileProgram()));
    const auto after = snapshot();
    for (auto& [name, file] : dataFiles())
    {
        SCOPED_TRACE(name);
        // Both failed writes must leave the old contents whole.
        EXPECT_EQ(after.at(name).bytes, before.at(name).bytes);
    }
    EXPECT_TRUE(strayFiles(folder).isEmpty());
}
