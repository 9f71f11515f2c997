/*
 * Checks that the object classes stay consistent under concurrent use. In the first test, a writer
 * thread swaps programs, a zone, a master part, a bank record and a setup between two known
 * versions. Meanwhile the main thread reads them and counts every value that matches neither
 * version. In the second test, four threads parse two FX chains' info sections and box lists at
 * the same time and compare each result with one taken before the threads start. Every counter
 * must end at zero.
 */
#include "support/EngineProbe.h"
#include "support/BankImages.h"
#include "support/Threaded.h"
#include <gtest/gtest.h>
#include "objects/RL6Class.h"
#include <thread>

using namespace BankImages;

THREADED_SUITE(ObjectGuard);

// The MIDI input thread replaces objects while the message thread reads them: every
// read must give one whole version, never a mix or freed memory.
TEST(ObjectGuard, ReadersSeeWholeObjectsWhileTheyAreReplaced)
{
    // progA has three VP entries and progB four, so Len_VPS may only ever read 4 + 4 × 3 = 16 or 4
    // + 4 × 4 = 20.
    const auto progA = program("A", 4, 1, {{1, 16, "One"}}, {{1, 1, 0, 16}, {1, 1, 0, 17}, {1, 1, 0, 18}});
    const auto progB = program("B", 32, 2, {}, {{1, 1, 0, 16}, {1, 1, 0, 17}, {1, 1, 0, 18}, {1, 1, 0, 19}});

    auto zoneBytes = [](int value)
    {
        auto z = named("Zone", 1500, 0);
        put8(z, 43, 1); // one control, full, whose value lies at 47
        // Offset 46 is that control's type byte; any value but 255 makes the control full, so
        // control 0 reads the word at 47.
        put8(z, 46, 5);
        put16(z, 47, value);
        return z;
    };
    const auto zoneA = zoneBytes(111), zoneB = zoneBytes(222);

    auto masterPart = [](int base)
    {
        // The sizes differ (1000 % 7 = 6 gives 134 bytes, 2000 % 7 = 5 gives 133), so a read that
        // pairs one version's length with the other's bytes fails the comparison. Channel c's
        // program word sits at c × 8 + 2.
        juce::MemoryBlock m((size_t)(128 + base % 7), true);
        for (int c = 0; c < 16; ++c)
            put16(m, (size_t)c * 8 + 2, base + c);
        return m;
    };
    const auto masterA = masterPart(1000), masterB = masterPart(2000);

    // Record 10 alternates between 600 and 3000 bytes while record 11 is never replaced, so any
    // disturbance of a neighbour during a replace shows up in the "Steady" checks.
    const auto recX = named("X", 600, 0x61), recY = named("Y", 3000, 0x62),
               steady = named("Steady", 900, 0x63);
    DataMBHolderClass bank;
    bank.LoadImage(kObjProgram, image(kObjProgram, {{10, recX}, {11, steady}}));

    const auto setupA = named("SetupA", 462, 0), setupB = named("SetupB", 700, 0);

    ObjProgramEditClass edit;
    subObjZone zone;
    ObjMasterClass master;
    ObjMultiClass multi;
    edit.setProgram(progA);
    zone.SetZone(zoneA);
    master.setPart(3, masterA);

    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            // Even passes write the A versions and odd passes the B versions, so every object
            // always holds one of two known states.
            for (int i = 0; i < 800; ++i)
            {
                const bool odd = (i & 1) != 0;
                edit.setProgram(odd ? progB : progA);
                zone.SetZone(odd ? zoneB : zoneA);
                master.setPart(3, odd ? masterB : masterA);
                bank.ReplaceItem(10, odd ? recY : recX);
                multi.loadSetup(odd ? setupB : setupA);
            }
            done = true;
        });

    int mixedAt[16] = {}, reads = 0;
    // Reading continues until the writer has finished and at least 100 reads have been made, even
    // if the writer ends first.
    while (!done.load() || reads < 100)
    {
        ++reads;
        const auto p = edit.getProgram();
        mixedAt[1] += (p != progA && p != progB) ? 1 : 0;
        const int len = edit.Len_VPS();
        mixedAt[2] += (len != 16 && len != 20) ? 1 : 0;

        const int v = zone.r_MULTI_PAR_VALUE_Zone_Control(0);
        mixedAt[3] += (v != 111 && v != 222) ? 1 : 0;

        const auto part = EngineProbe::masterPart(master, 3);
        mixedAt[4] += (part != masterA && part != masterB) ? 1 : 0;
        const int c0 = master.channelProgram(0).value_or(-1);
        mixedAt[5] += (c0 != 1000 && c0 != 2000) ? 1 : 0;

        const auto item = bank.GetItem(10);
        mixedAt[6] += (item != recX && item != recY) ? 1 : 0;
        mixedAt[7] += (bank.GetItem(11) != steady) ? 1 : 0;
        mixedAt[8] += (bank.GetObjName(11).trimEnd() != "Steady") ? 1 : 0;

        const auto s = multi.editBuffer.getData();
        // The edit buffer may still be empty before the writer's first loadSetup, so an empty read
        // counts as whole.
        mixedAt[9] += (!s.isEmpty() && s != setupA && s != setupB) ? 1 : 0;
        const auto common = multi.common.getCommon();
        // Both setups must yield a 462-byte common block, so any other non-empty size means a torn
        // read.
        mixedAt[10] += (!common.isEmpty() && common.getSize() != 462) ? 1 : 0;
    }
    writer.join();
    // Slots 0 and 11 to 15 are never incremented and simply stay at zero.
    for (int k = 1; k < 16; ++k)
        EXPECT_EQ(mixedAt[k], 0) << "check " << k;
}

// Two refreshes and the effect-category sort parse different chains at once: each gets its own
// chain's section or boxes.
TEST(ObjectGuard, ConcurrentChainParsesKeepTheirResults)
{
    ObjFXChainClass chains;
    auto chain = [](int k, const juce::String& paramName, const std::vector<int>& algorithms)
    {
        auto c = named("Chain", (size_t)k + 1, 0x22);
        put8(c, (size_t)k - 2, 0);
        put8(c, (size_t)k - 1, 0);
        put8(c, (size_t)k, 0x14);
        // Each box after the settings holds a 16-bit algorithm number, four bytes, a parameter
        // word count of 1 and that single word.
        juce::MemoryBlock settings(ObjFXChainClass::settingsBytes, true);
        c.append(settings.getData(), settings.getSize());
        append8(c, (int)algorithms.size());
        for (int a : algorithms)
        {
            append16(c, a);
            for (int i = 0; i < 4; ++i)
                append8(c, 0);
            append16(c, 1); // one parameter word
            append16(c, 0);
        }
        appendInfo(c, {{1, 16, paramName}});
        return c;
    };
    chains.bank.LoadImage(kObjFXChain, image(kObjFXChain, {{1, chain(30, "Alpha", {4, 150, 404})},
                                                           {2, chain(58, "Bravo Long", {225})}}));
    // The reference results are taken on one thread before any concurrency, and the asserts make
    // sure both chains parse at all.
    const auto one = chains.InfoSection(1), two = chains.InfoSection(2);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    const juce::Array<int> boxesOne{4, 150, 404}, boxesTwo{225};
    ASSERT_EQ(chains.boxesOf(1).algorithms, boxesOne);
    ASSERT_EQ(chains.boxesOf(2).algorithms, boxesTwo);

    std::atomic<int> wrong{0};
    auto refresh = [&](int id, const juce::MemoryBlock& expected)
    {
        for (int i = 0; i < 5000; ++i)
            if (chains.InfoSection(id) != expected) ++wrong;
    };
    auto sort = [&](int id, const juce::Array<int>& expected)
    {
        for (int i = 0; i < 5000; ++i)
            if (chains.boxesOf(id).algorithms != expected) ++wrong;
    };
    // Each chain gets both a refresh thread and a sort thread, so the two kinds of parse overlap
    // on the same record as well as on different ones.
    std::thread a(refresh, 1, one), b(refresh, 2, two), c(sort, 1, boxesOne), d(sort, 2, boxesTwo);
    for (auto* t : {&a, &b, &c, &d})
        t->join();
    EXPECT_EQ(wrong.load(), 0);
}
