#include "HostChecks.h"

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
