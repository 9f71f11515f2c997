/*
 * Checks the processor's two host state chunks and how restoring each one treats good, foreign,
 * short and long input. The bank chunk holds 64 program records, and the preset chunk holds the
 * live arrangement. Bank bytes are compared through EngineProbe::records, and live arrangement
 * state through the automation rows that arrangementRows gathers. A TempHome opened before a
 * processor is built gives it a home of its own, so that it starts from the default bank rather
 * than from files an earlier processor left.
 */
#include "support/Bytes.h"
#include "support/ProcessorState.h"
#include "support/EngineProbe.h"
#include "support/TempHome.h"
#include "support/HeapGrowth.h"
#include "core/PluginProcessor.h"
#include "core/FileMan.h"

namespace
{
// Gathers the sixteen per-channel rows at 16 * k + 11, then the eight rows 2304..2311, which
// together are the state the tests use to tell whether an arrangement was applied.
juce::Array<int> arrangementRows(TrelonAudioProcessor& p)
{
    juce::Array<int> rows;
    for (int k = 0; k < 16; ++k)
        rows.add(p.engine().autoParams().getValue(16 * k + 11));
    for (int r = 2304; r <= 2311; ++r)
        rows.add(p.engine().autoParams().getValue(r));
    return rows;
}

// Builds a block of size bytes filled with fill and copies the marker over its start, cut to size.
// When the block can hold the 27-byte head, it also writes 10 bytes of version text at offset 17.
// A negative size gives an empty block.
juce::MemoryBlock bankChunk(const char* marker, const char* version, int size, juce::uint8 fill)
{
    juce::MemoryBlock m((size_t)juce::jmax(size, 0));
    m.fillWith(fill);
    std::memcpy(m.getData(), marker, (size_t)juce::jmin(size, (int)std::strlen(marker)));
    if (size >= 27) std::memcpy(static_cast<char*>(m.getData()) + 17, version, 10);
    return m;
}
} // namespace

using StateChunks = HomeTest;

TEST_F(StateChunks, BankChunkLayout)
{
    TrelonAudioProcessor p;
    const auto chunk = bankChunkOf(p);
    // The chunk is a 27-byte head followed by 64 records of 300 bytes: 27 + 64 * 300 = 19227.
    ASSERT_EQ(chunk.getSize(), 19227u);
    EXPECT_EQ(juce::String((const char*)chunk.getData(), 27), "R5730_Plugin_BankVersion100");
    for (int i = 0; i < 64; ++i)
    {
        juce::MemoryBlock record;
        p.engine().plugBank().get_Program_MB(i, record);
        // Record i starts at 27 + 300 * i and matches the bank's stored record byte for byte.
        EXPECT_EQ(std::memcmp(bytes(chunk) + 27 + 300 * i, record.getData(), 300), 0) << i;
    }
    // The first record opens with its name, padded with spaces to 24 bytes.
    EXPECT_EQ(juce::String((const char*)chunk.getData() + 27, 24), juce::String("EDM").paddedRight(' ', 24));
}

TEST_F(StateChunks, PresetChunkLayout)
{
    TrelonAudioProcessor p;
    p.setCurrentProgram(1); // "Hip Hop" becomes the scratch record
    auto& rows = p.engine().autoParams();
    // After the 29-byte head and 24-byte name, channel rows take big-endian byte pairs. Channel
    // 0's 300 (0x012C) sits at 53 and channel 1's 8191 (0x1FFF) at 55. Row 2306's 1000 (0x03E8) is
    // at 29+59, and row 2307's 1 is a single byte at 29+61.
    rows.setValue(11, 300);
    rows.setValue(27, 8191);
    rows.setValue(2306, 1000);
    rows.setValue(2307, 1);
    p.changeProgramName(1, "Boom Bap");

    const auto chunk = presetChunkOf(p);
    // The chunk is a 29-byte head plus one 300-byte record.
    ASSERT_EQ(chunk.getSize(), 329u);
    EXPECT_EQ(juce::String((const char*)chunk.getData(), 29), "R5730PluginSettingsVersion100");
    EXPECT_EQ(juce::String((const char*)chunk.getData() + 29, 24),
              juce::String("Boom Bap").paddedRight(' ', 24));
    const std::pair<int, int> packed[] = {{53, 0x01},      {54, 0x2C},      {55, 0x1F},     {56, 0xFF},
                                          {29 + 59, 0x03}, {29 + 60, 0xE8}, {29 + 61, 0x01}};
    for (auto [at, v] : packed)
        EXPECT_EQ(bytes(chunk)[at], v) << at;
    const auto hipHop = PlugBank::factoryArrangement(1);
    // From offset 96, record byte 67, the remaining 233 bytes still equal factory arrangement 1,
    // so the edits touch only the packed rows.
    EXPECT_EQ(std::memcmp(bytes(chunk) + 96, bytes(hipHop) + 67, 233), 0);
}

TEST_F(StateChunks, SavingTwiceGivesIdenticalBytes)
{
    TrelonAudioProcessor p;
    p.setCurrentProgram(2);
    p.engine().autoParams().setValue(43, 200);
    // Saving leaves the state unchanged, so two saves in a row give equal bytes.
    EXPECT_EQ(bankChunkOf(p), bankChunkOf(p));
    EXPECT_EQ(presetChunkOf(p), presetChunkOf(p));
}

TEST_F(StateChunks, StateRestoresIntoAFreshProcessorByteForByte)
{
    juce::MemoryBlock bank, preset;
    {
        TrelonAudioProcessor p;
        p.changeProgramName(9, "Live Set");
        p.setCurrentProgram(0);
        p.engine().autoParams().setValue(11 + 16 * 3, 140);
        bank = bankChunkOf(p);
        preset = presetChunkOf(p);
    }
    TempHome otherHome; // the fresh processor starts from the default bank
    TrelonAudioProcessor fresh;
    // The fresh bank must differ, or the byte comparison after restoring would prove nothing.
    ASSERT_NE(bankChunkOf(fresh), bank);
    fresh.setStateInformation(bank.getData(), (int)bank.getSize());
    fresh.setCurrentProgramStateInformation(preset.getData(), (int)preset.getSize());
    EXPECT_EQ(bankChunkOf(fresh), bank);
    // Channel 3's row, 11 + 16 * 3 = 59, carries the 140 written before saving.
    EXPECT_EQ(fresh.engine().autoParams().getValue(59), 140);
    EXPECT_EQ(presetChunkOf(fresh), preset);
}

TEST_F(StateChunks, RefusedBankChunksChangeNothing)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };
    // Each case fails the head check through another model, the wrong case, the preset marker, or
    // too few bytes for the 27-byte head.
    const Case cases[] = {
        {"foreign model", bankChunk("R6910_Plugin_Bank", "Version100", 19227, 7)},
        {"lower case", bankChunk("r5730_plugin_bank", "Version100", 19227, 7)},
        {"preset marker", bankChunk("R5730PluginSettings", "Version100", 19227, 7)},
        {"truncated head", bankChunk("R5730_Plugin_Bank", "", 26, 7)},
        {"marker only", bankChunk("R5730_Plugin_Bank", "", 17, 7)},
        {"empty", juce::MemoryBlock()},
    };
    TrelonAudioProcessor p;
    const auto before = EngineProbe::records(p.engine().plugBank());
    for (auto& c : cases)
    {
        // Refusal must hold both through restoreBankChunk directly and through the host's
        // setStateInformation.
        EXPECT_FALSE(p.restoreBankChunk(c.chunk.getData(), (int)c.chunk.getSize())) << c.what;
        p.setStateInformation(c.chunk.getData(), (int)c.chunk.getSize());
        EXPECT_EQ(EngineProbe::records(p.engine().plugBank()), before) << c.what;
    }
    // A null pointer with a non-zero size is refused as well.
    p.setStateInformation(nullptr, 19227);
    EXPECT_EQ(EngineProbe::records(p.engine().plugBank()), before);
}

TEST_F(StateChunks, AcceptedBankChunksReplaceWhatTheyHold)
{
    struct Case
    {
        const char* what;
        int size;
        const char* version;
        int bankSize;      // afterwards
        int replacedBytes; // from the bank's start
    };
    // Any version text after a correct marker is accepted. The bytes past the head overwrite the
    // bank from its start, as many as there are, and the rest of the bank keeps its old bytes, so
    // 327 bytes replace exactly one record. A 65th record grows the bank to 19500 bytes.
    const Case cases[] = {
        {"head only", 27, "Version100", 19200, 0},
        {"one record", 327, "Version100", 19200, 300},
        {"all but two bytes", 19225, "Version100", 19200, 19198},
        {"whole bank, other version text", 19227, "Version999", 19200, 19200},
        {"one record too many", 19527, "Version100", 19500, 19500},
    };
    for (auto& c : cases)
    {
        // Each case gets its own home, so every processor starts from the same default bank.
        TempHome caseHome;
        TrelonAudioProcessor p;
        const auto before = EngineProbe::records(p.engine().plugBank());
        const auto chunk = bankChunk("R5730_Plugin_Bank", c.version, c.size, 0x5A);
        EXPECT_TRUE(p.restoreBankChunk(chunk.getData(), (int)chunk.getSize())) << c.what;
        const auto& after = EngineProbe::records(p.engine().plugBank());
        ASSERT_EQ((int)after.getSize(), c.bankSize) << c.what;
        for (int i = 0; i < c.bankSize; ++i)
        {
            const int expected = i < c.replacedBytes ? 0x5A : bytes(before)[i];
            // The loop stops at the first wrong byte, so a bad case reports once rather than once
            // per byte.
            if (bytes(after)[i] != expected)
            {
                ADD_FAILURE() << c.what << ": byte " << i;
                break;
            }
        }
        // Only 64 records go out again.
        EXPECT_EQ(bankChunkOf(p).getSize(), 19227u) << c.what;
    }
}

TEST_F(StateChunks, PresetChunkAppliesOnlyTheLiveArrangement)
{
    TrelonAudioProcessor p;
    p.changeProgramName(4, "Keep");
    const auto bankBefore = EngineProbe::records(p.engine().plugBank());

    auto record = PlugBank::factoryArrangement(2); // "Rock"
    // A hand-built preset chunk: the 29-byte head followed by factory record 2.
    juce::MemoryBlock chunk("R5730PluginSettingsVersion100", 29);
    chunk.append(record.getData(), record.getSize());
    p.setCurrentProgramStateInformation(chunk.getData(), (int)chunk.getSize());

    const auto* r = bytes(record);
    // Channel k's row takes the big-endian pair at 24 + 2k in the record, just past its 24-byte
    // name.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(p.engine().autoParams().getValue(16 * k + 11), r[24 + 2 * k] * 256 + r[25 + 2 * k]) << k;
    EXPECT_EQ(p.engine().autoParams().getValue(2304), 1);
    EXPECT_EQ(p.engine().autoParams().getValue(2305), 1);
    // Only the live rows change; the bank records and the current program stay as they were.
    EXPECT_EQ(EngineProbe::records(p.engine().plugBank()), bankBefore);
    EXPECT_EQ(p.getCurrentProgram(), 4);
}

TEST_F(StateChunks, RefusedPresetChunksChangeNothing)
{
    TrelonAudioProcessor p;
    const auto rowsBefore = arrangementRows(p);
    auto rock = PlugBank::factoryArrangement(2);
    // Builds the given head plus the record, then cuts or zero-pads it to size.
    auto make = [&](const char* head, int size)
    {
        juce::MemoryBlock m(head, std::strlen(head));
        m.append(rock.getData(), rock.getSize());
        m.setSize((size_t)size, true);
        return m;
    };
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"foreign model", make("R6910PluginSettingsVersion100", 329)},
        {"one byte short", make("R5730PluginSettingsVersion100", 328)},
        {"bank marker", make("R5730_Plugin_BankVersion100..", 329)},
        {"empty", juce::MemoryBlock()},
    };
    for (auto& [what, chunk] : cases)
    {
        EXPECT_FALSE(p.restorePresetChunk(chunk.getData(), (int)chunk.getSize())) << what;
        EXPECT_EQ(arrangementRows(p), rowsBefore) << what;
    }
}

TEST_F(StateChunks, AHostProjectSavedAndReloadedGivesTheSameArrangements)
{
    // What a host keeps of a project: the bank chunk, the current program and its chunk.
    juce::MemoryBlock projectBank, projectProgram;
    int projectCurrent = 0;
    juce::StringArray names;
    juce::Array<int> rows;
    {
        // The plugin is made through createPluginFilter and driven only through
        // juce::AudioProcessor calls, as a host would drive it.
        std::unique_ptr<juce::AudioProcessor> plugin(createPluginFilter());
        // Each two-byte UTF-8 sequence in this name reads back as one space, and the name comes
        // back padded to 24 characters.
        plugin->changeProgramName(12, juce::String::fromUTF8("Set \xc3\xa9t\xc3\xa9 ~2"));
        plugin->setCurrentProgram(1);
        auto* trelon = dynamic_cast<TrelonAudioProcessor*>(plugin.get());
        ASSERT_NE(trelon, nullptr);
        trelon->engine().autoParams().setValue(16 * 5 + 11, 222);
        trelon->engine().autoParams().setValue(2305, 2);

        plugin->getStateInformation(projectBank);
        plugin->getCurrentProgramStateInformation(projectProgram);
        projectCurrent = plugin->getCurrentProgram();
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            names.add(plugin->getProgramName(i));
        rows = arrangementRows(*trelon);
    }
    // A different home here means nothing is restored from files the first plugin wrote.
    TempHome otherMachine;
    std::unique_ptr<juce::AudioProcessor> plugin(createPluginFilter());
    plugin->setStateInformation(projectBank.getData(), (int)projectBank.getSize());
    plugin->setCurrentProgramStateInformation(projectProgram.getData(), (int)projectProgram.getSize());

    ASSERT_EQ(plugin->getNumPrograms(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(plugin->getProgramName(i), names[i]) << i;
    EXPECT_EQ(arrangementRows(*dynamic_cast<TrelonAudioProcessor*>(plugin.get())), rows);
    EXPECT_EQ(plugin->getProgramName(12), "Set  t  ~2              ");
    EXPECT_EQ(projectCurrent, 1);

    juce::MemoryBlock again;
    plugin->getStateInformation(again);
    // Saving again gives exactly the bytes the project held.
    EXPECT_EQ(again, projectBank);
}

TEST_F(StateChunks, StartUpTakesOnlyAWholeBankFile)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock file;
        bool restored;
    };
    // Byte 27, the first name byte of record 0, is set to Z, so a restored bank shows in program
    // 0's name.
    auto whole = bankChunk("R5730_Plugin_Bank", "Version100", 19227, 0);
    static_cast<char*>(whole.getData())[27] = 'Z';
    auto shortOne = whole;
    shortOne.setSize(19226);
    auto longOne = whole;
    longOne.setSize(19527, true);
    const Case cases[] = {
        {"whole", whole, true},
        {"one byte short", shortOne, false},
        {"longer", longOne, true},
        {"foreign", bankChunk("R6910_Plugin_Bank", "Version100", 19227, 0), false},
        {"empty", juce::MemoryBlock(), false},
    };
    for (auto& c : cases)
    {
        TempHome caseHome;
        // The bank file is written before the processor is built. Start-up takes it only when it
        // has the right marker and at least 19227 bytes. Otherwise the default bank stays, whose
        // program 0 begins with E and program 3 with a dash; a restored zero-filled record gives
        // program 3 an empty name.
        ASSERT_TRUE(MidiCntrState::SaveFiles(FileMan::Arrangement_FXP_BANK(), c.file));
        TrelonAudioProcessor p;
        EXPECT_EQ(p.getProgramName(0).substring(0, 1), c.restored ? "Z" : "E") << c.what;
        EXPECT_EQ(p.getProgramName(3).substring(0, 1), c.restored ? "" : "-") << c.what;
    }
}

// The host's state is built in a block sized for its rows, not grown by each of them: a
// block grown 2314 times is moved as often.
TEST_F(StateChunks, TheStateGrowsOnceNotOncePerRow)
{
    if (!HeapGrowth::available()) GTEST_SKIP() << "heap growth is not counted in this build";
    TrelonAudioProcessor p;
    juce::MemoryBlock state;
    // Only growths made during getStateInformation are counted.
    HeapGrowth::count = 0;
    HeapGrowth::counting = true;
    p.getStateInformation(state);
    HeapGrowth::counting = false;
    // A count below one growth per ten rows passes, while one growth per row would fail.
    EXPECT_LT(HeapGrowth::count, p.engine().autoParams().size() / 10);
}
