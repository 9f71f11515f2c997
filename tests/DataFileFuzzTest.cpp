// Seeded mutation runs (support/MutationRun.h) of the data files read at start-up: the
// settings file, the arrangement bank file and the object bank images.
#include "support/MutationRun.h"
#include "support/TempHome.h"
#include "support/CapturedLog.h"
#include "core/DataFileRead.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "core/SettingsPositions.h"
#include "objects/DataMBHolderClass.h"

#include <cstring>

using Bytes = std::vector<juce::uint8>;
using mutation::envInt;

namespace
{
// Creates the parent folder first, so the data folder exists before the file is replaced; a write
// that fails fails the test.
void writeBytes(const juce::File& file, const Bytes& b)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(file.replaceWithData(b.data(), b.size()));
}
} // namespace

TEST(DataFileFuzz, SettingsFile)
{
    TempHome home;
    CapturedLog log;
    MidiCntrState engine;
    // 5000 runs by default, a quarter of TRELON_FUZZ_ITERATIONS.
    MUTATION_RUN("settings", envInt("TRELON_FUZZ_ITERATIONS", 20000) / 4,
                 [&](const Bytes& input, int i)
                 {
                     // Token lists of three or more must come back equal when written with
                     // ArrayToString and split again; shorter lists are not held to the round
                     // trip.
                     const auto tokens = MidiCntrState::iniTokens(DataFileRead::decodeText(input.data(), input.size()));
                     // Written again, the values read back the same.
                     if (MidiCntrState::iniTokens(MidiCntrState::ArrayToString(tokens)) != tokens && tokens.size() >= 3)
                         return false;
                     // Only every sixteenth run (0, 16, 32 and so on) also goes through the file.
                     if ((i & 15) != 0) return true;
                     // Through the file: the engine always ends with every position it reads.
                     writeBytes(FileMan::SettingsFile(), input);
                     engine.ReadWriteIni(0);
                     // However the file reads, the engine ends up with at least SettingsAt::kCount
                     // positions.
                     if (engine.getSettings().size() < SettingsAt::kCount) return false;
                     // The file counts as taken only within kMaxSettingsFileBytes and with three
                     // or more tokens; then its first token must be the first setting.
                     const bool taken = (juce::int64)input.size() <= MidiCntrState::kMaxSettingsFileBytes && tokens.size() >= 3;
                     return !taken || engine.getSettings()[0] == tokens[0];
                 });
}

TEST(DataFileFuzz, ArrangementBankFile)
{
    TempHome home;
    CapturedLog log;
    TrelonAudioProcessor processor;
    auto& bank = processor.engine().plugBank();
    bank.buildDefaultBank();
    const auto defaultBank = bank.bank;
    const auto file = FileMan::Arrangement_FXP_BANK();
    // 1000 runs by default; the processor and its bank are reused across runs.
    MUTATION_RUN("bankfile", envInt("TRELON_FUZZ_ITERATIONS", 20000) / 20,
                 [&](const Bytes& input, int)
                 {
                     writeBytes(file, input);
                     processor.loadArrangementBankFile();
                     // A whole bank with this plug-in's marker is taken; anything else gives
                     // the default bank. The bank never changes size.
                     const bool whole = input.size() >= (size_t)TrelonAudioProcessor::kBankChunkSize &&
                                        (juce::int64)input.size() <= TrelonAudioProcessor::kMaxBankFileBytes &&
                                        std::memcmp(input.data(), StateChunk::kBankMarker,
                                                    (size_t)StateChunk::kBankMarkerSize) == 0;
                     if (bank.bank.getSize() != defaultBank.getSize()) return false;
                     if (!whole) return bank.bank == defaultBank;
                     // A taken bank equals the input from kBankHead on, for the bank's own size.
                     return std::memcmp(bank.bank.getData(), input.data() + StateChunk::kBankHead,
                                        bank.bank.getSize()) == 0;
                 });
}

TEST(DataFileFuzz, ObjectBankImages)
{
    DataMBHolderClass holder;
    // 500 runs by default, all loading into the one holder.
    MUTATION_RUN("bankimage", envInt("TRELON_FUZZ_ITERATIONS", 20000) / 40,
                 [&](const Bytes& input, int i)
                 {
                     static const int types[] = {kObjProgram, kObjSetup, kObjFXChain};
                     // Masking the sign bit keeps the remainder within 0-2 for any i, so the type
                     // cycles through the three kinds.
                     const int type = types[(i & 0x7fffffff) % 3];
                     holder.LoadImage(type, juce::MemoryBlock(input.data(), input.size()));
                     // The image is taken unchanged, and every record lies inside it.
                     if (holder.getImageSize() != input.size()) return false;
                     const auto image = holder.getImage();
                     // An empty input is not compared, since the data pointer of an empty vector
                     // may be null.
                     if (!input.empty() && std::memcmp(image.getData(), input.data(), input.size()) != 0) return false;
                     // Ids run from 0 to getSlotCount() + 1, so ids at the edges of the slot range
                     // are asked too.
                     for (int id = 0; id <= holder.getSlotCount() + 1; ++id)
                     {
                         const auto m = holder.measure(id);
                         // The start is checked to be non-negative before the casts, so a negative
                         // start is never turned into a huge size.
                         if (m.length > 0 && (m.start < 0 || (size_t)m.start + (size_t)m.length > input.size()))
                             return false;
                         const auto item = holder.GetItem(id);
                         if (item.getSize() > input.size()) return false;
                         if (holder.GetObjName(id).length() > 20) return false;
                     }
                     return true;
                 });
}
