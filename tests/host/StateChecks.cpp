#include "HostChecks.h"
#include "../support/HostQueue.h"
#include "../support/HostRecorder.h"
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace
{
constexpr int kHeaderSize = 27; // bank marker and version
constexpr int kRecordSize = 300;
constexpr int kNumRecords = 64;
constexpr int kNameSize = 24;
const char kBankMarker[] = "R5730_Plugin_Bank";

// The component's own bytes inside the host's saved state.
juce::MemoryBlock componentChunk(const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock chunk;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int)hostState.getSize()))
        if (auto* component = xml->getChildByName("IComponent"))
            chunk.fromBase64Encoding(component->getAllSubText());
    return chunk;
}

juce::MemoryBlock withComponentChunk(const juce::MemoryBlock& hostState, const juce::MemoryBlock& chunk)
{
    juce::MemoryBlock result;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int)hostState.getSize()))
        if (auto* component = xml->getChildByName("IComponent"))
        {
            component->deleteAllTextElements();
            component->addTextElement(chunk.toBase64Encoding());
            juce::AudioProcessor::copyXmlToBinary(*xml, result);
        }
    return result;
}

// Where the bank starts in a component chunk, or -1 when it holds no whole bank.
int bankOffset(const juce::MemoryBlock& chunk)
{
    const auto size = (int)chunk.getSize();
    const auto* bytes = static_cast<const char*>(chunk.getData());
    for (int i = 0; i + kHeaderSize + kNumRecords * kRecordSize <= size; ++i)
        if (std::memcmp(bytes + i, kBankMarker, sizeof(kBankMarker) - 1) == 0) return i;
    return -1;
}

juce::MemoryBlock bankOf(const juce::MemoryBlock& hostState)
{
    const auto chunk = componentChunk(hostState);
    const int offset = bankOffset(chunk);
    if (offset < 0) return {};
    return {static_cast<const char*>(chunk.getData()) + offset,
            (size_t)(kHeaderSize + kNumRecords * kRecordSize)};
}

// The host's state with one program renamed, as a host would store a renamed program.
juce::MemoryBlock renameInState(const juce::MemoryBlock& hostState, int program, const juce::String& name)
{
    auto chunk = componentChunk(hostState);
    const int offset = bankOffset(chunk);
    if (offset < 0) return {};
    auto* dest = static_cast<char*>(chunk.getData()) + offset + kHeaderSize + program * kRecordSize;
    const auto padded = name.paddedRight(' ', kNameSize).substring(0, kNameSize);
    std::memcpy(dest, padded.toRawUTF8(), kNameSize);
    return withComponentChunk(hostState, chunk);
}

// The program list as the plug-in reports it now, read through its program parameter
// (the host's own list is only read when the plug-in loads).
juce::StringArray liveProgramNames(juce::AudioPluginInstance& p)
{
    juce::StringArray names;
    if (auto* param = host::programParameter(p))
        for (int i = 0; i < kNumRecords; ++i)
            names.add(param->getText((float)i / (float)(kNumRecords - 1), 64));
    return names;
}

juce::StringArray cachedProgramNames(juce::AudioPluginInstance& p)
{
    juce::StringArray names;
    for (int i = 0; i < p.getNumPrograms(); ++i)
        names.add(p.getProgramName(i));
    return names;
}
} // namespace

HOST_CHECK(stateRoundTrip, "state saved from one instance restores into a fresh one")
{
    const juce::String newName = juce::String("Host Renamed").paddedRight(' ', kNameSize);
    constexpr int renamedProgram = 5;

    juce::MemoryBlock saved;
    {
        auto first = host::instanceOrFail(session, result);
        if (first == nullptr) return;
        juce::MemoryBlock initial;
        first->getStateInformation(initial);
        const auto renamed = renameInState(initial, renamedProgram, "Host Renamed");
        if (renamed.isEmpty()) return result.fail("the saved state holds no program bank");
        first->setStateInformation(renamed.getData(), (int)renamed.getSize());
        result.expectEqual(liveProgramNames(*first)[renamedProgram], newName,
                           "renamed program in the first instance");
        first->getStateInformation(saved);
    }

    auto second = host::instanceOrFail(session, result);
    if (second == nullptr) return;
    const auto namesBefore = cachedProgramNames(*second);
    second->setStateInformation(saved.getData(), (int)saved.getSize());

    juce::MemoryBlock restored;
    second->getStateInformation(restored);
    const auto savedBank = bankOf(saved), restoredBank = bankOf(restored);
    result.expect(!savedBank.isEmpty(), "the first instance's state holds no program bank");
    result.expect(savedBank == restoredBank, "the fresh instance saves a different bank than it was given");

    const auto live = liveProgramNames(*second);
    result.expectEqual(live.size(), kNumRecords, "program names read through the program parameter");
    for (int i = 0; i < juce::jmin(live.size(), kNumRecords); ++i)
    {
        const auto expected = i == renamedProgram ? newName : namesBefore[i];
        result.expectEqual(live[i], expected, "program " + juce::String(i) + " after restore");
    }
}

HOST_CHECK(corruptStateIsHarmless, "short or foreign state neither crashes nor changes the programs")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    juce::MemoryBlock good;
    p->getStateInformation(good);
    const auto before = liveProgramNames(*p);
    const auto chunk = componentChunk(good);

    struct Case
    {
        const char* what;
        juce::MemoryBlock componentBytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"marker only", juce::MemoryBlock(kBankMarker, sizeof(kBankMarker) - 1)},
        {"foreign marker", juce::MemoryBlock("R6910_Plugin_BankVersion100", 27)},
        {"half a bank", juce::MemoryBlock(chunk.getData(), chunk.getSize() / 2)},
    };
    for (const auto& c : cases)
    {
        const auto state = withComponentChunk(good, c.componentBytes);
        p->setStateInformation(state.getData(), (int)state.getSize());
        const auto after = liveProgramNames(*p);
        result.expect(after == before, juce::String(c.what) + ": the program names changed");
    }
}

namespace
{
constexpr int kNumRows = 2314;
constexpr int kFirstControllerRow = 256, kFirstGlobalRow = 2304;
// A channel's program row and its bank row, and the program row's range.
constexpr int kProgramSlot = 11, kProgramBankSlot = 14, kProgramNumberSlot = 15, kLowestProgram = 1,
              kHighestProgram = 8191, kHighestProgramBank = 63, kHighestProgramNumber = 127;
constexpr int kChosenProgram = 2;

// Set on this host's thread while it runs one of the plug-in's blocks.
thread_local bool inHostBlock = false;

// What the plug-in reports to this host, in order. With its editor closed the plug-in reports
// in the blocks this host runs (their output parameter changes); what this host re-reads of
// the plug-in's values on its own thread outside a block (after a program change or a
// restore) is no edit. A report from any other thread (the plug-in's own message thread) or a
// gesture begun with no editor open is a call into the host from a thread it does not own,
// and is counted.
struct PluginReports : HostRecorder
{
    void audioProcessorParameterChanged(juce::AudioProcessor* p, int index, float value) override
    {
        const bool hostsThread = juce::MessageManager::existsAndIsCurrentThread();
        if (hostsThread && !inHostBlock) return;
        if (!hostsThread) ++offTheHostsThread;
        HostRecorder::audioProcessorParameterChanged(p, index, value);
    }
    // Reports from a thread not the host's, and gestures begun.
    std::pair<int, int> callsFromThePluginsThread()
    {
        return {offTheHostsThread.load(), (int)takeGestures().size()};
    }

    std::atomic<int> offTheHostsThread{0};
};

juce::MemoryBlock stateOf(juce::AudioPluginInstance& p);
juce::Array<int> rowsInState(const juce::MemoryBlock& hostState);
// Runs `change` (a program chosen, a state restored) and waits until the plug-in has told
// the host, in the host's blocks, each row the change moved: until it has, it takes a host
// set that carries what the host held before for an edit made before the change. The
// plug-in, its editor closed, calls the host from no thread of its own.
void changeAndWaitUntilTold(host::Result& result, juce::AudioPluginInstance& p, const juce::String& what,
                            const std::function<void()>& change);
void expectSettled(host::Result& result, juce::AudioPluginInstance& p, const juce::String& what);

// One block, as the host's audio runs: what the host set reaches the plug-in's processor in
// it, and what the plug-in reported off its message thread reaches the host in it.
void processOneBlock(juce::AudioPluginInstance& p)
{
    juce::AudioBuffer<float> buffer(2, host::Session::blockSize);
    juce::MidiBuffer midi;
    buffer.clear();
    const juce::ScopedValueSetter<bool> inBlock(inHostBlock, true);
    p.processBlock(buffer, midi);
}

// A few blocks, then until the plug-in has settled (expectSettled).
void runBlocks(host::Result& result, juce::AudioPluginInstance& p, int blocks)
{
    for (int i = 0; i < blocks; ++i)
        processOneBlock(p);
    expectSettled(result, p, "after " + juce::String(blocks) + " blocks");
}

// Program 2 chosen, then every own parameter moved to a pseudo-random value. Controller
// rows take whole steps of their 0..127; each channel's bank and number rows follow its
// program row, as the plug-in keeps them.
void moveEverything(host::Result& result, juce::AudioPluginInstance& p, int seed)
{
    changeAndWaitUntilTold(result, p, "program chosen", [&] { p.setCurrentProgram(kChosenProgram); });
    runBlocks(result, p, 2);
    const auto own = host::ownParameters(p);
    juce::Random random(seed);
    for (int row = 0; row < own.size(); ++row)
    {
        // The programs the bank and number rows chose load on the plug-in's message thread:
        // they are given their turn before the controller rows, which a load rewrites, are
        // set, as in the index-order check.
        if (row == kFirstControllerRow) runBlocks(result, p, 2);
        const bool controller = row >= kFirstControllerRow && row < kFirstGlobalRow;
        own[row]->setValueNotifyingHost(controller ? (float)random.nextInt(128) / 127.0f
                                                   : random.nextFloat());
    }
    for (int c = 0; c < 16 && own.size() == kNumRows; ++c)
    {
        const int program = kLowestProgram + random.nextInt(kHighestProgram - kLowestProgram + 1);
        own[16 * c + kProgramSlot]->setValueNotifyingHost((float)(program - kLowestProgram) /
                                                          (float)(kHighestProgram - kLowestProgram));
        own[16 * c + kProgramBankSlot]->setValueNotifyingHost((float)(program / 128) /
                                                              (float)kHighestProgramBank);
        own[16 * c + kProgramNumberSlot]->setValueNotifyingHost((float)(program % 128) /
                                                                (float)kHighestProgramNumber);
    }
    runBlocks(result, p, 4);
}

// What the plug-in reports: its current program and each own parameter's text (the
// host's own copy of a value may be stale: the plug-in changes some rows untold).
struct Reported
{
    int program = -1;
    juce::StringArray texts;
};

Reported reported(juce::AudioPluginInstance& p)
{
    Reported r;
    r.program = p.getCurrentProgram();
    const auto own = host::ownParameters(p);
    for (auto* param : own)
        r.texts.add(param->getCurrentValueAsText());
    return r;
}

// Every difference between two reports, named by row.
void expectSameReport(host::Result& result, const Reported& got, const Reported& expected,
                      const juce::String& what)
{
    result.expectEqual(got.program, expected.program, what + ": current program");
    if (got.texts.size() != kNumRows || expected.texts.size() != kNumRows)
        return result.fail(what + ": expected 2314 own parameters");
    int wrong = 0;
    for (int row = 0; row < kNumRows; ++row)
        if (got.texts[row] != expected.texts[row] && ++wrong <= 5)
            result.fail(what + ": row " + juce::String(row) + " reads \"" + got.texts[row] +
                        "\", expected \"" + expected.texts[row] + "\"");
    result.expectEqual(wrong, 0, what + ": rows that differ");
}

juce::MemoryBlock stateOf(juce::AudioPluginInstance& p)
{
    juce::MemoryBlock m;
    p.getStateInformation(m);
    return m;
}

void restore(host::Result& result, juce::AudioPluginInstance& p, const juce::MemoryBlock& state)
{
    changeAndWaitUntilTold(result, p, "state restored",
                           [&] { p.setStateInformation(state.getData(), (int)state.getSize()); });
    runBlocks(result, p, 2);
}
} // namespace

HOST_CHECK(liveStateRoundTrip, "the current program and every parameter come back in a fresh instance")
{
    juce::MemoryBlock saved;
    Reported before;
    {
        auto first = host::instanceOrFail(session, result);
        if (first == nullptr) return;
        moveEverything(result, *first, 2314);
        before = reported(*first);
        saved = stateOf(*first);
    }
    result.expectEqual(before.program, kChosenProgram, "program chosen in the first instance");
    auto fresh = host::instanceOrFail(session, result);
    if (fresh == nullptr) return;
    restore(result, *fresh, saved);
    expectSameReport(result, reported(*fresh), before, "restored");
}

HOST_CHECK(twoInstancesKeepTheirOwnState,
           "two instances of one project each restore into their own fresh instance")
{
    juce::MemoryBlock savedA, savedB;
    Reported a, b;
    {
        auto instanceA = host::instanceOrFail(session, result);
        auto instanceB = host::instanceOrFail(session, result);
        if (instanceA == nullptr || instanceB == nullptr) return;
        moveEverything(result, *instanceA, 1);
        moveEverything(result, *instanceB, 2);
        changeAndWaitUntilTold(result, *instanceB, "another program chosen",
                               [&] { instanceB->setCurrentProgram(kChosenProgram + 1); });
        runBlocks(result, *instanceB, 2);
        a = reported(*instanceA);
        b = reported(*instanceB);
        savedA = stateOf(*instanceA);
        savedB = stateOf(*instanceB);
    }
    result.expect(componentChunk(savedA) != componentChunk(savedB), "both instances saved the same state");
    // Opened one after the other, each after the other closed and left its files behind.
    for (auto [saved, expected, what] : {std::tuple{&savedA, &a, "first"}, std::tuple{&savedB, &b, "second"}})
    {
        auto reopened = host::instanceOrFail(session, result);
        if (reopened == nullptr) return;
        restore(result, *reopened, *saved);
        expectSameReport(result, reported(*reopened), *expected, what);
    }
}

// The bank is taken from each of these; nothing past it changes.
HOST_CHECK(bankWithoutLiveState, "a bank alone or with a damaged live state changes nothing past the bank")
{
    juce::MemoryBlock saved;
    {
        auto source = host::instanceOrFail(session, result);
        if (source == nullptr) return;
        moveEverything(result, *source, 99);
        const auto renamed = renameInState(stateOf(*source), 40, "From The Project");
        if (renamed.isEmpty()) return result.fail("the saved state holds no program bank");
        saved = renamed;
    }
    const auto chunk = componentChunk(saved);
    if (bankOffset(chunk) != 0) return result.fail("the component state does not begin with the bank");
    const int bankSize = kHeaderSize + kNumRecords * kRecordSize; // 19,227
    auto part = [&](int size) { return juce::MemoryBlock(chunk.getData(), (size_t)size); };
    auto damaged = [&](int at, char byte)
    {
        auto m = chunk;
        static_cast<char*>(m.getData())[at] = byte;
        return m;
    };
    const int liveMarkerSize = 16, presetLengthAt = bankSize + liveMarkerSize + 8;
    struct Case
    {
        const char* what;
        juce::MemoryBlock componentBytes;
    };
    const Case cases[] = {
        {"bank alone", part(bankSize)},
        {"live state cut short", part(bankSize + 100)},
        {"live state with a wrong marker", damaged(bankSize + 3, 'x')},
        {"preset chunk of the wrong length", damaged(presetLengthAt, 0x48)},
    };
    for (const auto& c : cases)
    {
        auto p = host::instanceOrFail(session, result);
        if (p == nullptr) return;
        moveEverything(result, *p, 7);
        const auto before = reported(*p);
        restore(result, *p, withComponentChunk(saved, c.componentBytes));
        result.expectEqual(liveProgramNames(*p)[40],
                           juce::String("From The Project").paddedRight(' ', kNameSize),
                           juce::String(c.what) + ": the bank's program 40");
        expectSameReport(result, reported(*p), before, c.what);
    }
}

HOST_CHECK(parameterDefaults, "each parameter's default is its row's initial value")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    const auto own = host::ownParameters(*p);
    if (own.size() != kNumRows) return result.fail("expected 2314 own parameters");
    const struct
    {
        int row;
        float normalised;
    } rows[] = {
        {9, 0.5f},             // pan 0 of -64..64
        {16 * 15 + 10, 0.8f},  // level 0 dB of -96..24
        {16 * 3 + 4, 0.0f},    // AUX 1 level 0
        {263, 0.0f},           // controller 7 of channel 1
        {2305, 0.0f},          // program mode
        {2312, 1.0f / 63.0f},  // multi bank 1
        {2313, 1.0f / 127.0f}, // multi number 1
    };
    for (const auto& r : rows)
        result.expect(std::abs(own[r.row]->getDefaultValue() - r.normalised) < 1.0e-6f,
                      "default of row " + juce::String(r.row) + ": " +
                          juce::String(own[r.row]->getDefaultValue()));
}

namespace
{
constexpr char kPrivateDataMagic[] = "JUCEPrivateData"; // ends the wrapper's trailer
constexpr int kMagicSize = (int)sizeof(kPrivateDataMagic) - 1;
constexpr int kSizeField = 8;

// The component chunk with the trailer's declared private-data size set to `declared`.
juce::MemoryBlock withDeclaredPrivateSize(const juce::MemoryBlock& chunk, juce::int64 declared)
{
    auto forged = chunk;
    const auto at = forged.getSize() - (size_t)kMagicSize - (size_t)kSizeField;
    const auto little = juce::ByteOrder::swapIfBigEndian((juce::uint64)declared);
    std::memcpy(static_cast<char*>(forged.getData()) + at, &little, (size_t)kSizeField);
    return forged;
}
} // namespace

HOST_CHECK(forgedPrivateDataSize,
           "a forged private-data size in a saved state neither crashes nor loads garbage")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    const auto good = stateOf(*p);
    const auto chunk = componentChunk(good);
    const auto size = (juce::int64)chunk.getSize();
    if (size < kMagicSize + 2 * kSizeField ||
        std::memcmp(static_cast<const char*>(chunk.getData()) + size - kMagicSize, kPrivateDataMagic,
                    (size_t)kMagicSize) != 0)
        return result.fail("the saved state does not end with the wrapper's trailer");
    const auto namesBefore = liveProgramNames(*p);
    // The largest size that still fits: everything before the trailer's two size fields.
    const auto fits = size - kMagicSize - 2 * kSizeField;
    const struct
    {
        const char* what;
        juce::int64 declared;
    } cases[] = {
        {"huge", std::numeric_limits<juce::int64>::max()},
        {"negative", -1},
        {"very negative", std::numeric_limits<juce::int64>::min()},
        {"one past the data", fits + 1},
        {"the whole chunk", size},
        {"exactly the data", fits},
        {"one short of the data", fits - 1},
    };
    for (const auto& c : cases)
    {
        const auto state = withComponentChunk(good, withDeclaredPrivateSize(chunk, c.declared));
        if (state.isEmpty()) return result.fail("could not build the forged state");
        restore(result, *p, state);
        // Still alive and answering: the programs are those of a bank or the unchanged ones.
        const auto after = liveProgramNames(*p);
        result.expectEqual(after.size(), kNumRecords, juce::String(c.what) + ": program names");
        result.expect(after == namesBefore, juce::String(c.what) + ": the programs changed");
        result.expect(!stateOf(*p).isEmpty(), juce::String(c.what) + ": no state saved afterwards");
    }
    // A sound state still restores afterwards.
    restore(result, *p, good);
    result.expect(liveProgramNames(*p) == namesBefore, "the sound state after the forged ones");
}

// The wrapper keeps its bypass in the private data at the end of the saved state, which it
// reads only by comparing it with what it writes.
HOST_CHECK(bypassRoundTrip, "the bypass a saved state keeps comes back in a fresh instance")
{
    for (const bool bypassed : {true, false})
    {
        const juce::String what = bypassed ? "bypassed" : "not bypassed";
        juce::MemoryBlock saved;
        {
            auto first = host::instanceOrFail(session, result);
            if (first == nullptr) return;
            if (first->getBypassParameter() == nullptr) return result.fail("no bypass parameter");
            first->getBypassParameter()->setValueNotifyingHost(bypassed ? 1.0f : 0.0f);
            runBlocks(result, *first, 2);
            saved = stateOf(*first);
        }
        auto second = host::instanceOrFail(session, result);
        if (second == nullptr) return;
        auto* bypass = second->getBypassParameter();
        bypass->setValueNotifyingHost(bypassed ? 0.0f : 1.0f);
        runBlocks(result, *second, 2);
        restore(result, *second, saved);
        result.expect((bypass->getValue() >= 0.5f) == bypassed, what + ": the bypass after the restore");
    }
}

// While the host bypasses the plug-in its blocks do only the host's end of a block: none of the
// host's MIDI comes back, and what the plug-in changed, its editor closed, still reaches the
// host in them.
HOST_CHECK(bypassedBlocksStillTellTheHost,
           "a bypassed plug-in hands back none of the host's MIDI and still tells it what it changed")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    auto* bypass = p->getBypassParameter();
    if (bypass == nullptr) return result.fail("no bypass parameter");
    bypass->setValueNotifyingHost(1.0f);
    juce::AudioBuffer<float> buffer(2, host::Session::blockSize);
    for (int block = 0; block < 4; ++block)
    {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
        buffer.clear();
        const juce::ScopedValueSetter<bool> inBlock(inHostBlock, true);
        p->processBlock(buffer, midi);
        result.expectEqual(midi.getNumEvents(), 0,
                           "bypassed block " + juce::String(block) + ": events handed back to the host");
    }
    changeAndWaitUntilTold(result, *p, "program chosen while bypassed",
                           [&] { p->setCurrentProgram(kChosenProgram); });
    result.expect(bypass->getValue() >= 0.5f, "the bypass stayed on");
}

namespace
{
// The rows' ranges, as the plug-in's table gives them: the host turns a row's value into
// its 0..1 the same way.
struct RowRange
{
    int lo, hi;
};
constexpr RowRange kMixerRanges[16] = {{0, 8192}, {0, 1},   {0, 1},  {0, 8192}, {0, 100},  {0, 1},
                                       {0, 8192}, {0, 120}, {0, 1},  {-64, 64}, {-96, 24}, {1, 8191},
                                       {0, 1},    {0, 1},   {0, 63}, {0, 127}};
constexpr RowRange kGlobalRanges[10] = {{1, 127},  {1, 2}, {1, 2048}, {0, 1},  {0, 255},
                                        {1, 2048}, {0, 1}, {0, 255},  {0, 63}, {0, 127}};
constexpr int kLevelSlot = 10, kPanSlot = 9, kAux1LevelSlot = 4, kInsertChainSlot = 0;
// Values no factory program holds: a host set equal to a row's value never reaches the
// plug-in, and the program's load would then rightly take the row.
constexpr int kLevelSet = -41, kPanSet = -37, kAux1LevelSet = 53;

RowRange rangeOf(int row)
{
    if (row < kFirstControllerRow) return kMixerRanges[row % 16];
    if (row < kFirstGlobalRow) return {0, 127};
    return kGlobalRanges[(row - kFirstGlobalRow) % 10];
}

float normalised(int row, int value)
{
    const auto r = rangeOf(row);
    return juce::jlimit(0.0f, 1.0f, ((float)value - (float)r.lo) / (float)(r.hi - r.lo));
}

// The plug-in's own row values, from the live state that follows the bank in its saved
// state: marker (16), version, program, preset length (4 each), preset (329), row count.
juce::Array<int> rowsInState(const juce::MemoryBlock& hostState)
{
    const auto chunk = componentChunk(hostState);
    const int bank = bankOffset(chunk);
    const int live = bank + kHeaderSize + kNumRecords * kRecordSize, countAt = live + 16 + 12 + 329;
    juce::Array<int> rows;
    const auto* bytes = static_cast<const char*>(chunk.getData());
    if (bank < 0 || (int)chunk.getSize() < countAt + 4 + 4 * kNumRows ||
        std::memcmp(bytes + live, "R5730_Live_State", 16) != 0 ||
        juce::ByteOrder::littleEndianInt(bytes + countAt) != (juce::uint32)kNumRows)
        return rows;
    for (int row = 0; row < kNumRows; ++row)
        rows.add((int)juce::ByteOrder::littleEndianInt(bytes + countAt + 4 + 4 * row));
    return rows;
}

// What the host holds of each own parameter.
juce::Array<float> hostHolds(juce::AudioPluginInstance& p)
{
    juce::Array<float> values;
    for (auto* param : host::ownParameters(p))
        values.add(param->getValue());
    return values;
}

// The step a host's 0..1 value stands for, as the plug-in reads it: its nearest whole step.
int stepOf(int row, float value)
{
    const auto r = rangeOf(row);
    return r.lo + (int)std::nearbyint((float)(r.hi - r.lo) * value);
}

// The rows the host holds otherwise than the plug-in's state says, with what each holds:
// `exactly`, or only as the plug-in reads the host's value (a value outside its range as
// the range's end).
juce::StringArray rowsHeldWrong(juce::AudioPluginInstance& p, const juce::Array<int>& rows, bool exactly)
{
    const auto held = hostHolds(p);
    if (rows.size() != kNumRows || held.size() != kNumRows)
        return {"no live state or not 2314 own parameters"};
    juce::StringArray wrong;
    for (int row = 0; row < kNumRows; ++row)
    {
        const auto r = rangeOf(row);
        const bool same = exactly ? std::abs(held[row] - normalised(row, rows[row])) <= 1.0e-6f
                                  : stepOf(row, held[row]) == juce::jlimit(r.lo, r.hi, rows[row]);
        if (!same)
            wrong.add("the host holds " + juce::String(held[row]) + " for row " + juce::String(row) +
                      ", the plug-in " + juce::String(rows[row]));
    }
    return wrong;
}

// The channels whose bank and number rows name a program the plug-in has not loaded (it
// loads them on its own message thread); a program outside the row's range loads nothing.
juce::StringArray programsNotLoaded(const juce::Array<int>& rows)
{
    juce::StringArray late;
    for (int c = 0; c < 16 && rows.size() == kNumRows; ++c)
    {
        const int named = 128 * rows[16 * c + kProgramBankSlot] + rows[16 * c + kProgramNumberSlot];
        if (named >= kLowestProgram && named <= kHighestProgram && rows[16 * c + kProgramSlot] != named)
            late.add("channel " + juce::String(c + 1) + " plays " +
                     juce::String(rows[16 * c + kProgramSlot]) + ", its bank and number rows name " +
                     juce::String(named));
    }
    return late;
}

// What keeps the plug-in from being settled (see host::unsettled); with `exactly`, the host
// must hold each row's own 0..1.
juce::StringArray unsettledAs(juce::AudioPluginInstance& p, bool exactly)
{
    const auto rows = rowsInState(stateOf(p));
    auto wrong = programsNotLoaded(rows);
    wrong.addArray(rowsHeldWrong(p, rows, exactly));
    return wrong;
}

bool expectSettledAs(host::Result& result, juce::AudioPluginInstance& p, const juce::String& what,
                     bool exactly)
{
    juce::StringArray wrong;
    // The host's audio runs on meanwhile, as a host's does.
    waitFor(
        [&]
        {
            processOneBlock(p);
            wrong = unsettledAs(p, exactly);
            if (!wrong.isEmpty()) return false;
            // A program load and its reports run in one turn of the plug-in's message thread,
            // which this thread may have read half-way: settled still after a turn of it.
            if (!waitForPostedMessages()) return false;
            wrong = unsettledAs(p, exactly);
            return wrong.isEmpty();
        });
    for (int i = 0; i < juce::jmin(5, wrong.size()); ++i)
        result.fail(what + ": " + wrong[i]);
    result.expectEqual(wrong.size(), 0, what + ": programs not loaded and rows the host holds wrong");
    return wrong.isEmpty();
}

// Settled, and the host holds every row's true value exactly: what it set was a row's own
// step, or the plug-in told it.
void expectHostHoldsTruth(host::Result& result, juce::AudioPluginInstance& p, const juce::String& what)
{
    expectSettledAs(result, p, what, true);
}
} // namespace

namespace
{
void changeAndWaitUntilTold(host::Result& result, juce::AudioPluginInstance& p, const juce::String& what,
                            const std::function<void()>& change)
{
    const auto before = rowsInState(stateOf(p));
    PluginReports reports;
    p.addListener(&reports);
    change();
    const auto after = rowsInState(stateOf(p));
    const auto own = host::ownParameters(p);
    if (before.size() != kNumRows || after.size() != kNumRows || own.size() != kNumRows)
    {
        p.removeListener(&reports);
        return result.fail(what + ": no live state or not 2314 own parameters");
    }
    std::map<int, float> told; // the last value told, by parameter index
    juce::StringArray untold;
    waitFor(
        [&]
        {
            processOneBlock(p);
            for (const auto& [index, value] : reports.takeChanges())
                told[index] = value;
            untold.clear();
            for (int row = 0; row < kNumRows; ++row)
            {
                if (after[row] == before[row]) continue;
                const auto it = told.find(own[row]->getParameterIndex());
                if (it == told.end() || std::abs(it->second - normalised(row, after[row])) > 1.0e-6f)
                    untold.add("row " + juce::String(row) + " moved from " + juce::String(before[row]) +
                               " to " + juce::String(after[row]) + " untold");
            }
            return untold.isEmpty();
        });
    p.removeListener(&reports);
    for (int i = 0; i < juce::jmin(5, untold.size()); ++i)
        result.fail(what + ": " + untold[i]);
    result.expectEqual(untold.size(), 0, what + ": rows the plug-in moved and did not tell the host");
    const auto [offThread, gestures] = reports.callsFromThePluginsThread();
    result.expectEqual(offThread, 0, what + ": reports from a thread that is not the host's");
    result.expectEqual(gestures, 0, what + ": gestures begun with no editor open");
}

// Until the plug-in's own message thread has had its turns: the programs the host chose
// loaded, and the host holds each row's value as the plug-in reads a host's 0..1 (its nearest
// step), since the plug-in told it what it changed. Fails with the first of what is missing.
void expectSettled(host::Result& result, juce::AudioPluginInstance& p, const juce::String& what)
{
    expectSettledAs(result, p, what, false);
}
} // namespace

namespace host
{
juce::Array<int> pluginRows(juce::AudioPluginInstance& p)
{
    return rowsInState(stateOf(p));
}
} // namespace host

namespace
{
// Sets a row to a value the way a host does, through its 0..1.
void hostSets(juce::AudioPluginInstance& p, int row, int value)
{
    const auto own = host::ownParameters(p);
    if (row < own.size()) own[row]->setValueNotifyingHost(normalised(row, value));
}

// Saves `first`, restores into a fresh instance and expects every value back, as the host
// and as the plug-in hold them, with the same current program.
void expectRoundTrip(host::Session& session, host::Result& result, juce::AudioPluginInstance& first,
                     const juce::String& what)
{
    expectHostHoldsTruth(result, first, what + ", saved");
    const auto held = hostHolds(first);
    const auto texts = reported(first);
    const auto saved = stateOf(first);
    auto fresh = host::instanceOrFail(session, result);
    if (fresh == nullptr) return;
    restore(result, *fresh, saved);
    expectHostHoldsTruth(result, *fresh, what + ", restored");
    const auto back = hostHolds(*fresh);
    int wrong = 0;
    for (int row = 0; row < juce::jmin(held.size(), back.size()); ++row)
        if (back[row] != held[row] && ++wrong <= 5)
            result.fail(what + ": row " + juce::String(row) + " comes back as " + juce::String(back[row]) +
                        ", saved " + juce::String(held[row]));
    result.expectEqual(back.size(), kNumRows, what + ": own parameters after the restore");
    result.expectEqual(wrong, 0, what + ": host values that differ after the restore");
    expectSameReport(result, reported(*fresh), texts, what);
}
} // namespace

HOST_CHECK(hostChosenProgramsComeBack,
           "programs chosen through the bank and number rows come back with the rows set on top")
{
    auto first = host::instanceOrFail(session, result);
    if (first == nullptr) return;
    runBlocks(result, *first, 2);
    const auto start = rowsInState(stateOf(*first));
    if (start.size() != kNumRows) return result.fail("no live state in the saved state");
    // Channel 1 only its number; channels 3 and 6 bank and number; then their mixers.
    const struct
    {
        int channel, bank, number;
    } choices[] = {{0, -1, 9}, {2, 1, 5}, {5, 33, 120}};
    for (const auto& c : choices)
    {
        if (c.bank >= 0) hostSets(*first, 16 * c.channel + kProgramBankSlot, c.bank);
        hostSets(*first, 16 * c.channel + kProgramNumberSlot, c.number);
        // The user moves the mixer once the program has come (it loads on the plug-in's
        // own message thread; this host calls from another).
        runBlocks(result, *first, 2);
        hostSets(*first, 16 * c.channel + kLevelSlot, kLevelSet - c.channel);
        hostSets(*first, 16 * c.channel + kPanSlot, kPanSet + c.channel);
        hostSets(*first, 16 * c.channel + kAux1LevelSlot, kAux1LevelSet + c.channel);
    }
    runBlocks(result, *first, 4);
    const auto rows = rowsInState(stateOf(*first));
    if (rows.size() != kNumRows) return result.fail("no live state in the saved state");
    for (const auto& c : choices)
    {
        const int program =
            128 * (c.bank >= 0 ? c.bank : start[16 * c.channel + kProgramBankSlot]) + c.number;
        result.expectEqual(rows[16 * c.channel + kProgramSlot], program,
                           "program row of channel " + juce::String(c.channel + 1));
        result.expectEqual(rows[16 * c.channel + kLevelSlot], kLevelSet - c.channel,
                           "level of channel " + juce::String(c.channel + 1) + " set after the program");
        result.expectEqual(rows[16 * c.channel + kPanSlot], kPanSet + c.channel,
                           "pan of channel " + juce::String(c.channel + 1) + " set after the program");
    }
    expectRoundTrip(session, result, *first, "chosen programs");
}

HOST_CHECK(everyParameterInIndexOrder, "every parameter set in index order comes back in a fresh instance")
{
    auto first = host::instanceOrFail(session, result);
    if (first == nullptr) return;
    runBlocks(result, *first, 2);
    juce::Random random(39);
    for (int row = 0; row < kNumRows; ++row)
    {
        // The programs the number rows chose load on the plug-in's own message thread
        // (this host calls from another): they are given their turn before the
        // controller rows, which a load rewrites, are set.
        if (row == kFirstControllerRow) runBlocks(result, *first, 2);
        const auto r = rangeOf(row);
        hostSets(*first, row, r.lo + random.nextInt(r.hi - r.lo + 1));
    }
    runBlocks(result, *first, 4);
    expectRoundTrip(session, result, *first, "seeded table");
}

HOST_CHECK(hostHoldsWhatThePluginChanged,
           "after an arrangement and refused sets the host holds the plug-in's values")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    runBlocks(result, *p, 2);
    changeAndWaitUntilTold(result, *p, "program 1 chosen", [&] { p->setCurrentProgram(1); });
    runBlocks(result, *p, 4);
    expectHostHoldsTruth(result, *p, "arrangement applied");

    // Sets the plug-in does not take: an FX chain slot, the program row itself.
    for (int row : {16 * 4 + kInsertChainSlot, 16 * 7 + kProgramSlot})
    {
        const auto own = host::ownParameters(*p);
        if (own.size() != kNumRows) return result.fail("expected 2314 own parameters");
        const float before = own[row]->getValue();
        own[row]->setValueNotifyingHost(before > 0.5f ? 0.25f : 0.75f);
        runBlocks(result, *p, 2);
        result.expectEqual(own[row]->getValue(), before, "row " + juce::String(row) + " read back");
    }
    expectHostHoldsTruth(result, *p, "after refused sets");
}

// A DAW that chooses the host program again before it restores a reopened project: it
// queues the saved values, sets the program parameter (the plug-in loads that arrangement
// and reports its rows), restores the state, and in its first block applies what it
// queued, the plug-in's reports from before the restore last, so they win. Then, in some
// cases, the saved values once more, one a block, in index order or in reverse. The
// second instance must end as the first: every host value, every row's text, the current
// program (the program rows among them: what each channel plays).
HOST_CHECK(hostReselectsItsProgramBeforeTheRestore,
           "a host that re-selects its program before restoring gets the project back as saved")
{
    enum class Again
    {
        none,
        inIndexOrder,
        inReverse
    };
    const struct
    {
        const char* what;
        bool numberFirst;
        Again again;
    } cases[] = {
        {"bank then number", false, Again::none},
        {"number then bank", true, Again::none},
        {"saved values again in index order", false, Again::inIndexOrder},
        {"saved values again in reverse", true, Again::inReverse},
    };
    constexpr int kBank = 16, kNumber = 64, kPan = -37;
    for (const auto& c : cases)
    {
        juce::Array<float> held;
        Reported texts;
        juce::MemoryBlock saved;
        {
            auto first = host::instanceOrFail(session, result);
            if (first == nullptr) return;
            runBlocks(result, *first, 2);
            changeAndWaitUntilTold(result, *first, juce::String(c.what) + ", program chosen",
                                   [&] { first->setCurrentProgram(kChosenProgram); });
            runBlocks(result, *first, 2);
            const int bankRow = kProgramBankSlot, numberRow = kProgramNumberSlot;
            for (int row :
                 c.numberFirst ? std::vector<int>{numberRow, bankRow} : std::vector<int>{bankRow, numberRow})
            {
                hostSets(*first, row, row == bankRow ? kBank : kNumber);
                runBlocks(result, *first, 1);
            }
            hostSets(*first, kPanSlot, kPan);
            runBlocks(result, *first, 4);
            expectHostHoldsTruth(result, *first, juce::String(c.what) + ", first instance");
            held = hostHolds(*first);
            texts = reported(*first);
            saved = stateOf(*first);
            const auto rows = rowsInState(saved);
            if (rows.size() != kNumRows) return result.fail("no live state in the saved state");
            result.expectEqual(rows[kProgramSlot], 128 * kBank + kNumber,
                               juce::String(c.what) + ": channel 1's program in the first instance");
            result.expectEqual(rows[kPanSlot], kPan,
                               juce::String(c.what) + ": channel 1's pan in the first instance");
        }

        auto second = host::instanceOrFail(session, result);
        if (second == nullptr) return;
        const auto own = host::ownParameters(*second);
        if (own.size() != kNumRows || held.size() != kNumRows)
            return result.fail("expected 2314 own parameters");
        // The host's parameter index of each own row.
        std::map<int, int> rowOf;
        for (int row = 0; row < own.size(); ++row)
            rowOf[own[row]->getParameterIndex()] = row;
        const auto ownRow = [&](int index) { return rowOf.count(index) != 0 ? rowOf[index] : -1; };
        PluginReports reports;
        second->addListener(&reports);
        HostQueue queued;
        for (int row = 0; row < kNumRows; ++row)
            queued.add(row, held[row]);
        // The plug-in's own thread takes its turns: what it reports now, the host queues.
        changeAndWaitUntilTold(result, *second, juce::String(c.what) + ", program chosen again",
                               [&] { second->setCurrentProgram(kChosenProgram); });
        for (const auto& [index, value] : reports.takeChanges())
            if (ownRow(index) >= 0) queued.add(ownRow(index), value);

        second->setStateInformation(saved.getData(), (int)saved.getSize());
        // What was queued before the restore goes into the first block after it; whatever
        // the plug-in reported since was queued after it and stays last.
        for (int row : queued.order)
            own[row]->setValue(queued.last[row]);
        for (const auto& [index, value] : reports.takeChanges())
            if (ownRow(index) >= 0) own[ownRow(index)]->setValue(value);
        processOneBlock(*second);
        if (c.again != Again::none)
            for (int i = 0; i < kNumRows; ++i)
            {
                const int row = c.again == Again::inReverse ? kNumRows - 1 - i : i;
                own[row]->setValue(held[row]);
                processOneBlock(*second);
            }
        runBlocks(result, *second, 4);
        expectHostHoldsTruth(result, *second, juce::String(c.what) + ", second instance");
        const auto back = hostHolds(*second);
        int wrong = 0;
        for (int row = 0; row < juce::jmin(held.size(), back.size()); ++row)
            if (back[row] != held[row] && ++wrong <= 5)
                result.fail(juce::String(c.what) + ": the host holds " + juce::String(back[row]) +
                            " for row " + juce::String(row) + ", saved " + juce::String(held[row]));
        result.expectEqual(wrong, 0, juce::String(c.what) + ": host values that differ");
        expectSameReport(result, reported(*second), texts, c.what);
        second->removeListener(&reports);
    }
}
