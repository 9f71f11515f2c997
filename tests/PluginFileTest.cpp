/*
 * Tests how Plugin_File writes and reads bank and program files for the processor's 64 arrangement
 * slots. A bank is saved either as a container with a fixed 160-byte head around the bank chunk
 * (mode 0) or as the bare chunk (mode 25); other modes write nothing. The refusal tests expect
 * every load to check for its marker and for enough bytes before writing anything, so a refused
 * file leaves the records and the unsaved flag unchanged. Program files go through file dialogs
 * answered by ScopedDialogAnswer, and the last test drives OwnFileDialog, which reports to a
 * callback when it closes.
 */
#include "support/EngineProbe.h"
#include "support/Bytes.h"
#include "support/ProcessorState.h"
#include "support/TempHome.h"
#include "support/FileDialogAnswer.h"
#include "core/PluginProcessor.h"
#include "library/Plugin_File.h"

namespace
{
// Reads a 32-bit big-endian integer at byte offset at, which is the byte order of the container's
// size and count fields.
juce::uint32 bigEndianAt(const juce::MemoryBlock& m, int at)
{
    return juce::ByteOrder::bigEndianInt(bytes(m) + at);
}

// Each test gets a fresh processor and a panel bound to it. file() places names inside the
// temporary home folder.
class PluginFiles : public HomeTest
{
protected:
    TrelonAudioProcessor processor;
    Plugin_File panel{&processor};
    PlugBank& bank() { return processor.engine().plugBank(); }
    juce::File file(const char* name) { return home.path().getChildFile(name); }
    // A program dialog answered at once, and what its caller was told.
    bool saveProgramAs(int slot)
    {
        bool done = false;
        // With an installed answer the dialog finishes before this call returns, so done already
        // holds what the callback was told.
        panel.Save_Plug_FXPreset_As(slot, [&](bool written) { done = written; });
        return done;
    }
    bool loadProgramAs(int slot)
    {
        bool done = false;
        panel.Load_Plug_FXPreset_As(slot, [&](bool loaded) { done = loaded; });
        return done;
    }
};
} // namespace

TEST_F(PluginFiles, BankContainerLayout)
{
    // Slot 63, the last slot, is named so its place at the end of the file can be found.
    processor.changeProgramName(63, "Last One");
    panel.setModified(true);
    ASSERT_TRUE(panel.Save_FXBankFile(file("bank.fxb"), 0));
    EXPECT_FALSE(panel.modified());

    const auto f = fileBlock(file("bank.fxb"));
    // The file is 19387 bytes: a 160-byte head, then 19227 bytes from offset 160, a length stored
    // at 156. The size at 4 is 19379, the total minus 8 for the tag and the size field itself.
    ASSERT_EQ(f.getSize(), 19387u);
    EXPECT_EQ(f.toString().substring(0, 4), "CcnK");
    EXPECT_EQ(bigEndianAt(f, 4), 19379u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 8, 4), "FBCh");
    EXPECT_EQ(bigEndianAt(f, 12), 1u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 16, 4), "R691");
    EXPECT_EQ(bigEndianAt(f, 20), 65536u);
    EXPECT_EQ(bigEndianAt(f, 24), 64u);
    // Bytes 28 to 155 are a block of 128 zeros.
    for (int i = 28; i < 156; ++i)
        ASSERT_EQ(bytes(f)[i], 0) << i;
    EXPECT_EQ(bigEndianAt(f, 156), 19227u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 160, 25), "R6910_Plugin_BankVersion1");

    const auto chunk = bankChunkOf(processor);
    // The chunk begins with the 25-byte marker, so chunk byte n is file byte 160 + n. Comparing
    // from 185 = 160 + 25 checks the 19200 = 64 × 300 bytes that follow.
    EXPECT_EQ(std::memcmp(bytes(f) + 185, bytes(chunk) + 25, 19200), 0);
    EXPECT_EQ(bytes(f)[19385], 0);
    EXPECT_EQ(bytes(f)[19386], 0);
    // Slot i's record starts at chunk byte 27 + 300 × i with its name first. So slot 63's name
    // sits at 160 + 27 + 18900 = 19087.
    EXPECT_EQ(juce::String((const char*)f.getData() + 187 + 300 * 63, 8), "Last One");
}

TEST_F(PluginFiles, OwnBankContainerLoadsBack)
{
    processor.changeProgramName(10, "Saved Ten");
    ASSERT_TRUE(panel.Save_FXBankFile(file("mine.fxb"), 0));
    const auto saved = bankChunkOf(processor);

    processor.changeProgramName(10, "Changed");
    processor.changeProgramName(0, "Changed too");
    panel.setModified(true);
    EXPECT_TRUE(panel.Load_PlugBank_File(file("mine.fxb")));
    EXPECT_FALSE(panel.modified());
    EXPECT_EQ(processor.getProgramName(10), juce::String("Saved Ten").paddedRight(' ', 24));
    // Slot 0 returns to its default name, padded to 24 characters, because the file was saved
    // before it was renamed.
    EXPECT_EQ(processor.getProgramName(0), juce::String("EDM").paddedRight(' ', 24));
    EXPECT_EQ(bankChunkOf(processor), saved);
}

TEST_F(PluginFiles, RawBankFileRoundTripKeepsTheLastTwoBytes)
{
    // Mode 25 writes the bare chunk with no container, so the file equals bankChunkOf.
    ASSERT_TRUE(panel.Save_FXBankFile(file("raw.r5730arrbank"), 25));
    const auto raw = fileBlock(file("raw.r5730arrbank"));
    EXPECT_EQ(raw, bankChunkOf(processor));

    juce::MemoryBlock marked(64 * 300);
    // Every record byte is set to 0xEE first, so the bytes the load writes can be told apart.
    marked.fillWith(0xEE);
    EngineProbe::setRecords(bank(), marked);
    EXPECT_TRUE(panel.Load_PlugBank_File(file("raw.r5730arrbank")));
    const auto loaded = EngineProbe::records(bank());
    const auto* data = static_cast<const juce::uint8*>(loaded.getData());
    // Records are filled from chunk byte 27 onward for 19198 bytes. Of the 19227 - 27 = 19200
    // bytes there, the last two stay 0xEE in the bank.
    EXPECT_EQ(std::memcmp(data, bytes(raw) + 27, 19198), 0);
    EXPECT_EQ(data[19198], 0xEE);
    EXPECT_EQ(data[19199], 0xEE);
}

TEST_F(PluginFiles, OtherModesWriteNothing)
{
    panel.setModified(true);
    // Modes other than 0 and 25, including -1 and modes next to 25, return false, create no file
    // and leave the flag set.
    for (int mode : {7, 1, -1, 26})
    {
        EXPECT_FALSE(panel.Save_FXBankFile(file("nothing.fxb"), mode)) << mode;
        EXPECT_FALSE(file("nothing.fxb").exists()) << mode;
    }
    EXPECT_TRUE(panel.modified());
}

TEST_F(PluginFiles, AFailedSaveKeepsTheUnsavedFlag)
{
    // A directory under the target name makes the write fail, and a failed save must not clear the
    // unsaved flag.
    ASSERT_TRUE(file("a folder.fxb").createDirectory().wasOk());
    panel.setModified(true);
    EXPECT_FALSE(panel.Save_FXBankFile(file("a folder.fxb"), 0));
    EXPECT_TRUE(panel.modified());
}

TEST_F(PluginFiles, BankFilesThatRestoreNothingKeepTheBankAndTheFlag)
{
    // Builds a container from the template, then overwrites the tag at offset 16 and the first 17
    // bytes of the marker at offset 160.
    auto container = [](const char* fxId, const char* marker)
    {
        auto t = Plugin_File::bankTemplate();
        std::memcpy(static_cast<char*>(t.getData()) + 16, fxId, 4);
        std::memcpy(static_cast<char*>(t.getData()) + 160, marker, 17);
        return t;
    };
    // Builds a zero-filled raw chunk of the given size whose first 17 bytes are the marker.
    auto raw = [](const char* marker, int size)
    {
        juce::MemoryBlock m((size_t)size, true);
        std::memcpy(m.getData(), marker, 17);
        return m;
    };
    auto cut = [](juce::MemoryBlock m, int size)
    {
        m.setSize((size_t)size);
        return m;
    };
    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
    };
    // Each case breaks one thing: a marker of another model or one that only looks alike, another
    // tag at 16, a container cut to 19384 (three below a saved container's 19387), or a raw chunk
    // of 19224 (three below 19227).
    const Case cases[] = {
        {"raw bank of another model", raw("R6910_Plugin_Bank", 19227)},
        {"raw bank with a look-alike marker", raw("Rxxxx_Plugin_Bank", 19227)},
        {"container of another plug-in", container("ABCD", "R6910_Plugin_Bank")},
        {"container with a look-alike marker", container("R691", "R6911_Plugin_Bank")},
        {"container cut short", cut(Plugin_File::bankTemplate(), 19384)},
        {"raw bank cut short", raw("R5730_Plugin_Bank", 19224)},
        {"marker beyond the first 200 positions",
         []
         {
             // Puts 201 zeros, then the marker, then zeros up to a full 19227 bytes after offset
             // 201. This places the marker one past the 200 positions that are searched.
             juce::MemoryBlock m(201, true);
             m.append("R5730_Plugin_BankVersion100", 27);
             m.setSize(201 + 19227, true);
             return m;
         }()},
        {"no marker", juce::MemoryBlock(20000, true)},
        {"empty", juce::MemoryBlock()},
    };
    // After each case the records are compared with this snapshot, so a refused load may not write
    // even part of the bank.
    const auto before = EngineProbe::records(bank());
    for (auto& c : cases)
    {
        ASSERT_TRUE(MidiCntrState::SaveFiles(file("in.fxb"), c.content));
        panel.setModified(true);
        EXPECT_FALSE(panel.Load_PlugBank_File(file("in.fxb"))) << c.what;
        EXPECT_TRUE(panel.modified()) << c.what;
        EXPECT_EQ(EngineProbe::records(bank()), before) << c.what;
    }
    // A missing file, a directory and a default-constructed File are refused as well.
    EXPECT_FALSE(panel.Load_PlugBank_File(file("missing.fxb")));
    EXPECT_FALSE(panel.Load_PlugBank_File(home.path()));
    EXPECT_FALSE(panel.Load_PlugBank_File(juce::File()));
    EXPECT_TRUE(panel.modified());
}

TEST_F(PluginFiles, BankDialogsSaveAndLoad)
{
    // Every dialog is answered with the path chosen, and requests records each dialog's title and
    // start file.
    ScopedDialogAnswer answer(file("chosen"));
    panel.SaveAs_FXBankFile();
    ASSERT_EQ(answer.requests.size(), 1u);
    EXPECT_EQ(answer.requests[0].title, "Save Arrangement Bank");
    EXPECT_EQ(answer.requests[0].start.getFileName(), "Untitled");
    // The save adds .fxb to the chosen name and writes a full 19387-byte container.
    EXPECT_EQ(fileBlock(file("chosen.fxb")).getSize(), 19387u);

    processor.changeProgramName(3, "Will go");
    answer.answer(file("chosen.fxb"));
    panel.Load_PlugBank_As(false);
    EXPECT_EQ(answer.requests.back().title, "Load Arrangement Bank");
    // The bank was saved before slot 3 was renamed, so loading brings back its dashes.
    EXPECT_EQ(processor.getProgramName(3), "------------------------");

    // nullopt answers as if the dialog were cancelled, so neither the load nor the save touches
    // the name or the flag.
    answer.answer(std::nullopt);
    processor.changeProgramName(3, "Stays");
    panel.setModified(true);
    panel.Load_PlugBank_As(false);
    panel.SaveAs_FXBankFile();
    EXPECT_EQ(processor.getProgramName(3), juce::String("Stays").paddedRight(' ', 24));
    EXPECT_TRUE(panel.modified());
}

TEST_F(PluginFiles, ProgramFileLayout)
{
    ScopedDialogAnswer answer(file("slot0"));
    ASSERT_TRUE(saveProgramAs(0));
    ASSERT_EQ(answer.requests.size(), 1u);
    EXPECT_EQ(answer.requests[0].title, "Save VST Program");
    EXPECT_EQ(answer.requests[0].start.getFileName(), "EDM"); // the slot's name, trimmed

    const auto f = fileBlock(file("slot0.fxp"));
    // The file is 389 bytes: a 60-byte head, then 329 bytes from offset 60, a length stored at 56.
    ASSERT_EQ(f.getSize(), 389u);
    EXPECT_EQ(juce::String((const char*)f.getData(), 4), "CcnK");
    EXPECT_EQ(bigEndianAt(f, 4), 381u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 8, 4), "FPCh");
    EXPECT_EQ(bigEndianAt(f, 12), 1u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 16, 4), "R691");
    EXPECT_EQ(bigEndianAt(f, 20), 65536u);
    // The count at offset 24 is the same 2314 that getNumParameters reports for this processor.
    EXPECT_EQ(bigEndianAt(f, 24), 2314u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 28, 24), "------------------------");
    for (int i = 52; i < 56; ++i)
        EXPECT_EQ(bytes(f)[i], 0) << i;
    // 329 is the 29-byte marker at 60 plus the 300-byte record, which starts at 89 = 60 + 29.
    EXPECT_EQ(bigEndianAt(f, 56), 329u);
    EXPECT_EQ(juce::String((const char*)f.getData() + 60, 29), "R6910PluginSettingsVersion100");
    juce::MemoryBlock record;
    bank().get_Program_MB(0, record);
    EXPECT_EQ(std::memcmp(bytes(f) + 89, record.getData(), 300), 0);
}

TEST_F(PluginFiles, ProgramFileLoadsIntoASlotWithoutApplying)
{
    ScopedDialogAnswer answer(file("edm.fxp"));
    ASSERT_TRUE(saveProgramAs(0));

    processor.setCurrentProgram(2);
    // The current program and the row values are taken before the load, to show that loading only
    // writes slot 5's record.
    const auto rows = processor.engine().autoParams().copyValues();
    ASSERT_TRUE(loadProgramAs(5));
    EXPECT_EQ(answer.requests.back().title, "Load VST Program");
    juce::MemoryBlock slot0, slot5;
    bank().get_Program_MB(0, slot0);
    bank().get_Program_MB(5, slot5);
    EXPECT_EQ(slot5, slot0);
    EXPECT_EQ(processor.getCurrentProgram(), 2);
    EXPECT_EQ(processor.engine().autoParams().copyValues(), rows);
}

TEST_F(PluginFiles, FactoryArrangementFilesLoadAsProgramFiles)
{
    const char* names[] = {"EDM", "Hip Hop", "Rock"};
    for (int i = 0; i < 3; ++i)
    {
        const auto f = PlugBank::factoryArrangementFile(i);
        ASSERT_EQ(f.getSize(), 389u);
        EXPECT_EQ(juce::String((const char*)f.getData(), 4), "CcnK");
        EXPECT_EQ(bigEndianAt(f, 4), 381u);
        EXPECT_EQ(juce::String((const char*)f.getData() + 8, 4), "FPCh");
        EXPECT_EQ(juce::String((const char*)f.getData() + 28, 24),
                  juce::String(names[i]).paddedRight(' ', 24));
        EXPECT_EQ(bigEndianAt(f, 56), 329u);
        // The factory files carry a different marker text from the one saved above, yet loading
        // one into slot 9 still succeeds and takes its name from it.
        EXPECT_EQ(juce::String((const char*)f.getData() + 60, 29), "R5730PluginSettingsVersion100");

        ASSERT_TRUE(MidiCntrState::SaveFiles(file("factory.fxp"), f));
        ScopedDialogAnswer answer(file("factory.fxp"));
        ASSERT_TRUE(loadProgramAs(9));
        EXPECT_EQ(processor.getProgramName(9), juce::String(names[i]).paddedRight(' ', 24));
    }
}

TEST_F(PluginFiles, ProgramFilesThatHoldNoRecordChangeNothing)
{
    // A well-formed program file, which the cases below cut to sizes that end before its record
    // does.
    auto program = Plugin_File::programTemplate();
    auto cut = [&](int size)
    {
        auto m = program;
        m.setSize((size_t)size);
        return m;
    };
    auto markerAt = [&](int at, int size)
    {
        juce::MemoryBlock m((size_t)size, true);
        std::memcpy(static_cast<char*>(m.getData()) + at, "R5730PluginSettings", 19);
        return m;
    };
    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
    };
    // 299 is one below a record's 300 bytes, and 388 is one below a full file's 389. With a
    // 29-byte marker, a marker at 100 needs 100 + 29 + 300 = 429 bytes, one more than 428.
    const Case cases[] = {
        {"299 bytes", cut(299)},
        {"one byte short of the record", cut(388)},
        {"marker beyond the first 300 positions", markerAt(300, 1000)},
        {"no marker", juce::MemoryBlock(400, true)},
        {"marker too near the end", markerAt(100, 428)},
        {"empty", juce::MemoryBlock()},
    };
    const auto before = EngineProbe::records(bank());
    for (auto& c : cases)
    {
        ASSERT_TRUE(MidiCntrState::SaveFiles(file("in.fxp"), c.content));
        ScopedDialogAnswer answer(file("in.fxp"));
        EXPECT_FALSE(loadProgramAs(5)) << c.what;
        EXPECT_EQ(EngineProbe::records(bank()), before) << c.what;
    }
    // A cancelled dialog refuses both the load and the save, and an answered directory refuses a
    // load.
    ScopedDialogAnswer cancel(std::nullopt);
    EXPECT_FALSE(loadProgramAs(5));
    EXPECT_FALSE(saveProgramAs(5));
    ScopedDialogAnswer folder(home.path());
    EXPECT_FALSE(loadProgramAs(5));
    ScopedDialogAnswer fine(file("x.fxp"));
    // Slots 64 and -1 are outside 0 to 63 and are refused even with a valid file answered.
    EXPECT_FALSE(loadProgramAs(64));
    EXPECT_FALSE(saveProgramAs(-1));
    EXPECT_EQ(EngineProbe::records(bank()), before);
}

// A chosen file is read only as far as a load can use: a bank or program at the head of a
// long file loads as it would alone, and a file that never ends is refused, not read on.
TEST_F(PluginFiles, OnlyAChosenFilesHeadIsRead)
{
    // 16 << 20 is 16777216 bytes, far more than a bank or a program needs.
    constexpr juce::int64 kLongFile = 16 << 20;
    auto lengthen = [](const juce::File& f)
    {
        juce::FileOutputStream out(f);
        // Writing one byte at that position lengthens the file and leaves the saved bank or
        // program at its head.
        return out.openedOk() && out.setPosition(kLongFile) && out.writeByte(1);
    };
    processor.changeProgramName(10, "Long Tail");
    ASSERT_TRUE(panel.Save_FXBankFile(file("long.fxb"), 0));
    ScopedDialogAnswer saveAs(file("long.fxp"));
    ASSERT_TRUE(saveProgramAs(10));
    ASSERT_TRUE(lengthen(file("long.fxb")) && lengthen(file("long.fxp")));
    const auto saved = bankChunkOf(processor);

    processor.changeProgramName(10, "Changed");
    EXPECT_TRUE(panel.Load_PlugBank_File(file("long.fxb")));
    EXPECT_EQ(bankChunkOf(processor), saved);
    EXPECT_TRUE(loadProgramAs(20));
    EXPECT_EQ(processor.getProgramName(20), juce::String("Long Tail").paddedRight(' ', 24));

    // /dev/zero reads as zeros forever, so a load that read to the end of the file would never
    // return.
    const juce::File endless("/dev/zero");
    if (!endless.existsAsFile()) GTEST_SKIP() << "no endless file on this system";
    const auto before = EngineProbe::records(bank());
    panel.setModified(true);
    EXPECT_FALSE(panel.Load_PlugBank_File(endless));
    ScopedDialogAnswer chooseEndless(endless);
    EXPECT_FALSE(loadProgramAs(5));
    EXPECT_EQ(EngineProbe::records(bank()), before);
    EXPECT_TRUE(panel.modified());
}

// Without an installed answer the dialog runs no modal loop: the call returns with the dialog
// showing, the caller hears once it closes (cancelled or picked), a second dialog of the list
// waits for the first, and a list that goes first takes its dialog with it, telling no one.
TEST_F(PluginFiles, FileDialogsReturnAtOnceAndTellTheirCallerWhenTheyClose)
{
    if (!OwnFileDialog::shows()) GTEST_SKIP() << "the system's own chooser would show";
    {
        ScopedDialogAnswer answer(file("edm.fxp"));
        ASSERT_TRUE(saveProgramAs(0));
    }
    std::optional<bool> told;
    panel.Load_Plug_FXPreset_As(7, [&](bool loaded) { told = loaded; });
    auto shown = OwnFileDialog::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getName(), "Load VST Program");
    EXPECT_FALSE(told.has_value());

    bool secondTold = false;
    panel.Load_PlugBank_As(false, [&] { secondTold = true; });
    // The bank dialog waits behind the open program dialog, so only one dialog shows.
    EXPECT_EQ(OwnFileDialog::shown().size(), 1u);

    auto* cancel = OwnFileDialog::button(*shown[0], "Cancel");
    ASSERT_NE(cancel, nullptr);
    cancel->triggerClick();
    ASSERT_TRUE(waitFor([&] { return told.has_value(); }));
    EXPECT_FALSE(*told);
    EXPECT_FALSE(secondTold);
    // After the cancel, slot 7 still differs from slot 0, and the queued bank load has not
    // reported.
    EXPECT_NE(processor.getProgramName(7), processor.getProgramName(0));

    told.reset();
    panel.Load_Plug_FXPreset_As(7, [&](bool loaded) { told = loaded; });
    shown = OwnFileDialog::shown();
    ASSERT_EQ(shown.size(), 1u);
    // Picking the file saved from slot 0 loads it into slot 7, so the two names now match.
    ASSERT_TRUE(OwnFileDialog::pick(*shown[0], file("edm.fxp")));
    ASSERT_TRUE(waitFor([&] { return told.has_value(); }));
    EXPECT_TRUE(*told);
    EXPECT_EQ(processor.getProgramName(7), processor.getProgramName(0));

    bool goneTold = false;
    {
        Plugin_File page(&processor);
        page.SaveAs_FXBankFile([&] { goneTold = true; });
        EXPECT_EQ(OwnFileDialog::shown().size(), 1u);
    }
    EXPECT_TRUE(waitFor([] { return OwnFileDialog::shown().empty(); }));
    // Posted messages are run before the check, so a late callback would have had its chance to
    // set goneTold.
    EXPECT_TRUE(waitForPostedMessages());
    EXPECT_FALSE(goneTold);
}
