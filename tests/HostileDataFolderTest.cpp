// Damaged, oversized and locked data files: the plug-in starts, runs and shuts down, and
// afterwards every file is where it was, kept beside under its aside name, or replaced
// only where it could be read; a file it could not use or not write is reported.
#include "support/EngineProbe.h"
#include "support/TempHome.h"
#include "support/CapturedLog.h"
#include "core/DataFileRead.h"
#include "core/FileMan.h"
#include "core/PluginProcessor.h"
#include "objects/DataMBHolderClass.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include "core/IniSettings.h"

namespace
{
struct DataFileKind
{
    const char* name;
    std::function<juce::File()> path;
    juce::int64 largestValid;
};

const DataFileKind kinds[] = {
    {"settings", FileMan::SettingsFile, IniSettings::kMaxFileBytes},
    {"ports", FileMan::MidiPortsFile, MidiCntrState::kMaxPortsFileBytes},
    {"programs", FileMan::DataFileProgram, DataMBHolderClass::kMaxImageBytes},
    {"setups", FileMan::DataFileSetup, DataMBHolderClass::kMaxImageBytes},
    {"FX chains", FileMan::DataFileFXChain, DataMBHolderClass::kMaxImageBytes},
    {"arrangement bank", FileMan::Arrangement_FXP_BANK, TrelonAudioProcessor::kMaxBankFileBytes},
};
constexpr int kKinds = (int)std::size(kinds);

// The plug-in's life: constructed, a few blocks, destroyed.
void runPlugin()
{
    auto p = std::make_unique<TrelonAudioProcessor>();
    constexpr int samples = 256;
    p->prepareToPlay(48000.0, samples);
    juce::AudioBuffer<float> audio(2, samples);
    juce::MidiBuffer midi;
    for (int i = 0; i < 4; ++i)
        p->processBlock(audio, midi);
    p->releaseResources();
}

// What a first start leaves in each file: the valid content the damage starts from.
std::vector<juce::MemoryBlock> validContents()
{
    TempHome home;
    runPlugin();
    std::vector<juce::MemoryBlock> contents;
    for (const auto& k : kinds)
    {
        juce::MemoryBlock m;
        k.path().loadFileAsData(m);
        contents.push_back(m);
    }
    return contents;
}

juce::MemoryBlock randomBytes(size_t size, bool portsFile)
{
    juce::Random random(5730 + (juce::int64)size);
    juce::MemoryBlock m(size);
    auto* b = static_cast<juce::uint8*>(m.getData());
    for (size_t i = 0; i < size; ++i)
    {
        b[i] = (juce::uint8)random.nextInt(256);
        // Random port names would be names: without the separators the file says nothing.
        if (portsFile && (b[i] == 0x0f || b[i] == 0x10)) b[i] = 'x';
    }
    return m;
}

void setMode(const juce::File& f, mode_t mode)
{
    ASSERT_EQ(chmod(f.getFullPathName().toRawUTF8(), mode), 0) << f.getFullPathName();
}

// A file of `size` bytes that takes no room on disk.
void makeSparse(const juce::File& f, juce::int64 size)
{
    ASSERT_TRUE(f.create().wasOk());
    ASSERT_EQ(truncate(f.getFullPathName().toRawUTF8(), (off_t)size), 0);
}

struct Damage
{
    const char* what;
    // Per file kind, in the order of `kinds`: A moved aside and replaced, reported;
    // K kept in place untouched, reported; k kept untouched, nothing to report;
    // R read and replaced in place, nothing to report; - not a case for this file.
    const char* expected;
    std::function<void(const juce::File&, const juce::MemoryBlock& valid, const DataFileKind&)> make;
    bool needsNonRoot = false;
};

void write(const juce::File& f, const juce::MemoryBlock& m)
{
    f.getParentDirectory().createDirectory();
    // replaceWithData deletes the file for no bytes: an empty file is created instead.
    ASSERT_TRUE(m.isEmpty() ? f.deleteFile() && f.create().wasOk()
                            : f.replaceWithData(m.getData(), m.getSize()));
}

const Damage damages[] = {
    {"empty", "AAAAAA", [](auto& f, auto&, auto&) { write(f, {}); }},
    {"one byte", "AAAAAA", [](auto& f, auto&, auto&) { write(f, juce::MemoryBlock("^", 1)); }},
    {"cut short", "RKRRRA",
     [](auto& f, auto& valid, auto& k)
     {
         // The bank keeps its first 32 whole arrangements; the others lose their second half.
         const bool bank = k.largestValid == TrelonAudioProcessor::kMaxBankFileBytes;
         const auto keep =
             bank ? (size_t)(StateChunk::kBankHead + 32 * PlugBank::kRecordSize) : valid.getSize() / 2;
         write(f, juce::MemoryBlock(valid.getData(), keep));
     }},
    {"random bytes of the right size", "AKAAAA",
     [](auto& f, auto& valid, auto& k)
     { write(f, randomBytes(valid.getSize(), k.path() == FileMan::MidiPortsFile())); }},
    {"larger than any valid file", "AKAAAA",
     [](auto& f, auto&, auto& k)
     {
         f.getParentDirectory().createDirectory();
         makeSparse(f, k.largestValid + 1);
     }},
    {"a folder in its place", "KKKKKK",
     [](auto& f, auto&, auto&) { ASSERT_TRUE(f.getChildFile("inside").create().wasOk()); }},
    // A read-only file that already holds what the plug-in would write needs no write, so it is
    // kept without a report; a write refused by permissions is reported in ShutdownWrites.
    {"read-only file", "kkkkkk",
     [](auto& f, auto& valid, auto&)
     {
         write(f, valid);
         setMode(f, 0444);
     }},
    {"read-only folder", "kkkkkk",
     [](auto& f, auto& valid, auto&)
     {
         write(f, valid);
         setMode(f.getParentDirectory(), 0555);
     }},
    {"unreadable file", "KKKKKK",
     [](auto& f, auto& valid, auto&)
     {
         write(f, valid);
         setMode(f, 0);
     },
     true},
    {"settings not in UTF-8", "R-----",
     [](auto& f, auto& valid, auto&)
     {
         auto text = valid.toString().replace("1.0.0 - 0 0 0", "Caf#");
         auto m = juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
         auto* b = static_cast<char*>(m.getData());
         for (size_t i = 0; i < m.getSize(); ++i)
             if (b[i] == '#') b[i] = (char)0xe9; // Latin-1, not UTF-8
         write(f, m);
     }},
};

// The file as it stands, for comparing before and after: its bytes, or for a sparse or
// folder stand-in, its size and kind.
juce::String fingerprint(const juce::File& f)
{
    if (f.isDirectory()) return "folder:" + juce::String(f.getNumberOfChildFiles(juce::File::findFiles));
    if (!f.existsAsFile()) return "missing";
    if (f.getSize() > 1024 * 1024 * 32) return "large:" + juce::String(f.getSize());
    juce::MemoryBlock m;
    f.loadFileAsData(m);
    return "bytes:" + juce::String(m.getSize()) + ":" + m.toBase64Encoding().substring(0, 4096) + ":" +
           juce::String(juce::DefaultHashFunctions::generateHash(m.toBase64Encoding(), 1 << 30));
}
} // namespace

TEST(HostileDataFolder, EveryFileIsKeptMovedAsideOrReplacedOnlyWhenReadable)
{
    const auto valid = validContents();
    for (int i = 0; i < kKinds; ++i)
        ASSERT_FALSE(valid[(size_t)i].isEmpty()) << kinds[i].name << " was not written at the first start";

    const bool root = geteuid() == 0;
    for (const auto& d : damages)
    {
        if (d.needsNonRoot && root)
        {
            std::cout << "Case left out as root (the system lets root read any file): " << d.what << "\n";
            continue;
        }
        for (int i = 0; i < kKinds; ++i)
        {
            const char expected = d.expected[i];
            if (expected == '-') continue;
            const auto& kind = kinds[i];
            SCOPED_TRACE(juce::String(kind.name) + ", " + d.what);
            TempHome home;
            const auto file = kind.path();
            const auto aside = DataFileRead::asideFileFor(file);
            d.make(file, valid[(size_t)i], kind);
            const auto before = fingerprint(file);
            // An earlier copy beside is replaced by the newer one.
            write(aside, juce::MemoryBlock("older copy", 10));
            const auto olderAside = fingerprint(aside);

            CapturedLog log;
            runPlugin();

            // Open again for the checks and the clean-up.
            chmod(home.dataFolder().getFullPathName().toRawUTF8(), 0755);
            if (!file.isDirectory()) chmod(file.getFullPathName().toRawUTF8(), 0644);

            const bool reported = log.mentions(file);
            switch (expected)
            {
            case 'A':
                EXPECT_EQ(fingerprint(aside), before) << "the unusable file is kept beside";
                EXPECT_TRUE(file.existsAsFile());
                EXPECT_NE(fingerprint(file), before);
                EXPECT_TRUE(reported);
                break;
            case 'K':
            case 'k':
                EXPECT_EQ(fingerprint(file), before) << "the file is kept as it was";
                EXPECT_EQ(fingerprint(aside), olderAside) << "nothing is moved aside";
                EXPECT_EQ(reported, expected == 'K');
                break;
            case 'R':
                EXPECT_TRUE(file.existsAsFile());
                EXPECT_EQ(fingerprint(aside), olderAside) << "nothing is moved aside";
                EXPECT_FALSE(reported);
                break;
            default:
                FAIL() << "unknown expectation " << expected;
            }
        }
    }
}

TEST(HostileDataFolder, AnOversizedFileIsRefusedWithoutBeingRead)
{
    TempHome home;
    const auto file = home.path().getChildFile("big.dat");
    makeSparse(file, 1000);
    const auto refused = DataFileRead::read(file, 999);
    EXPECT_EQ(refused.status, DataFileRead::Status::tooLarge);
    EXPECT_EQ(refused.bytes.getSize(), 0u);
    const auto taken = DataFileRead::read(file, 1000);
    EXPECT_EQ(taken.status, DataFileRead::Status::read);
    EXPECT_EQ(taken.bytes.getSize(), 1000u);
}

TEST(HostileDataFolder, AReplacementNeverGrowsAnImagePastTheLargestReadable)
{
    // A store refuses what it could not read back at the next start.
    DataMBHolderClass holder;
    // Two slots: the first is measured up to the second's tag.
    const char* tags = "Prog*Bank>Prog*Dat*>0001Prog_Dat*><Prog_Dat*<Prog*Dat*0001"
                       "Prog*Dat*>0002Prog_Dat*><Prog_Dat*<Prog*Dat*0002<Prog*Bank";
    holder.LoadImage(kObjProgram, juce::MemoryBlock(tags, std::strlen(tags)));
    const auto before = EngineProbe::imageSize(holder);
    juce::MemoryBlock tooMuch((size_t)DataMBHolderClass::kMaxImageBytes - before + 1, true);
    EXPECT_FALSE(holder.ReplaceItem(1, tooMuch));
    EXPECT_EQ(EngineProbe::imageSize(holder), before);
    juce::MemoryBlock fits((size_t)DataMBHolderClass::kMaxImageBytes - before, true);
    EXPECT_TRUE(holder.ReplaceItem(1, fits));
    EXPECT_EQ((juce::int64)EngineProbe::imageSize(holder), DataMBHolderClass::kMaxImageBytes);
}
