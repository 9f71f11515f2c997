/*
 * Checks that a file write which fails is written to the engine's file report and to the log, and
 * that it leaves in place whatever already sat at the path. The first test blocks each target path
 * with a folder, then runs the write, either directly or by destroying the processor. The second
 * test makes a bank save fail over an existing file by capping file size. It then checks that a
 * footer built after the failure shows it, and that a footer already open picks up the next
 * failure.
 */
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/FileSizeLimit.h"
#include "support/CapturedLog.h"
#include "support/Threaded.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "core/FileReport.h"
#include "editor/AppFoot.h"
#include "library/Plugin_File.h"

#include <functional>

namespace
{
// A folder in place of the file: no write can replace it, and what it holds must stay.
void blockWithFolder(const juce::File& file)
{
    // Making a child file turns the path into a non-empty folder; the check for "inside"
    // afterwards fails if any write removed or replaced it.
    ASSERT_TRUE(file.getChildFile("inside").create().wasOk());
}

} // namespace

using FileReports = HomeTest;

THREADED_SUITE(FileReports);

TEST_F(FileReports, EveryWriteThatFailsIsReportedAndLeavesWhatWasThere)
{
    using Processor = std::unique_ptr<TrelonAudioProcessor>;
    // Each action takes the owning pointer, so the shutdown cases can destroy the processor and
    // run its shutdown writes.
    struct Case
    {
        const char* name;
        std::function<juce::File()> target;
        std::function<void(Processor&)> write;
    };
    // After the reset the pointer is null, which is how the report check below knows to skip these
    // cases.
    const auto shutDown = [](Processor& p) { p.reset(); };
    const Case cases[] = {
        {"settings", FileMan::SettingsFile, [](Processor& p) { p->engine().ReadWriteIni(1); }},
        {"ports", FileMan::MidiPortsFile, [](Processor& p) { p->engine().ReadWritePorts(1); }},
        {"bank file", [this] { return home.path().getChildFile("bank.fxb"); },
         [this](Processor& p)
         {
             Plugin_File panel(p.get());
             EXPECT_FALSE(
                 panel.Save_FXBankFile(home.path().getChildFile("bank.fxb"), Plugin_File::kContainerBank));
         }},
        {"arrangement bank at shutdown", FileMan::Arrangement_FXP_BANK, shutDown},
        {"current arrangement at shutdown", FileMan::CurrentArrangementFile, shutDown},
        {"program store at shutdown", FileMan::DataFileProgram, shutDown},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = c.target();
        // The target may lie inside the data folder, so the clear has to come before the path is
        // blocked.
        home.dataFolder().deleteRecursively(); // what the case before wrote
        blockWithFolder(file);
        CapturedLog log;
        {
            // The inner scope ends the processor's life before the log is read, so writes made
            // during destruction are captured.
            auto processor = std::make_unique<TrelonAudioProcessor>();
            c.write(processor);
            // Shutdown cases have no processor left to ask, so for them only the log and the
            // surviving folder are checked.
            if (processor != nullptr)
            {
                EXPECT_TRUE(processor->engine().fileReport().last().contains(file.getFullPathName()));
            }
        }
        EXPECT_TRUE(log.mentions(file));
        EXPECT_TRUE(file.getChildFile("inside").existsAsFile());
        // Removing the folder keeps it from blocking a later case that targets a path beneath it.
        file.deleteRecursively();
    }
}

TEST_F(FileReports, AFailedSaveKeepsTheOldFileAndTheFooterShowsIt)
{
    TrelonAudioProcessor processor;
    Plugin_File panel(&processor);
    const auto file = home.path().getChildFile("bank.fxb");
    // 2000 bytes fits under the 4096-byte cap set below, so only the new bank's write can hit the
    // limit.
    ASSERT_TRUE(file.replaceWithData(filled(2000, 'o').getData(), 2000));
    EXPECT_TRUE(processor.engine().fileReport().last().isEmpty());

    // The system refuses to let any file grow past 4 KB: the bank cannot be written.
    bool saved = true;
    {
        // The limit lasts only for this scope, so the read-back and the later saves run without
        // it.
        const ScopedFileSizeLimit limit(4096);
        saved = panel.Save_FXBankFile(file, Plugin_File::kContainerBank);
    }

    EXPECT_FALSE(saved);
    juce::MemoryBlock back;
    ASSERT_TRUE(file.loadFileAsData(back));
    EXPECT_EQ(back, filled(2000, 'o'));

    // An editor opened later still shows the report...
    AppFoot footer(processor.engine());
    // A footer built after the failure reads the last entry in the report, not a message it was
    // sent.
    EXPECT_EQ(footer.statusText, "Could not save " + file.getFullPathName());

    // ...and one open hears of the next.
    const auto other = home.path().getChildFile("other.fxb");
    blockWithFolder(other);
    EXPECT_FALSE(panel.Save_FXBankFile(other, Plugin_File::kContainerBank));
    // The open footer's text changes later rather than during the save call, so the test polls for
    // it.
    EXPECT_TRUE(waitFor([&] { return footer.statusText.contains(other.getFileName()); }));
    EXPECT_EQ(footer.statusText, "Could not save " + other.getFullPathName());
}
