// Making a program current on a channel: the mixer rows from the program's data,
// and the virtual-parameter lists and controller-row captions from its sections.
#include "support/ParamRig.h"
#include "support/ProgramBytes.h"
#include "support/Threaded.h"
#include "automation/VpControllerLists.h"
#include "browsers/FxAlgCategoryTable.h"
#include "objects/ObjFXChainClass.h"
#include <thread>

namespace
{
constexpr int kChainMarker = 30; // the header marker 00 00 14 ends here

// An FX chain whose info section follows its effect boxes (each of one algorithm and no words).
Bytes makeChain(const std::vector<InfoRecord>& info, const std::vector<int>& algorithms = {})
{
    Bytes c(kChainMarker + ObjFXChainClass::kFirstBoxAfterMarker, 0);
    const std::string name = "Test Chain";
    std::copy(name.begin(), name.end(), c.begin());
    c[kChainMarker] = 0x14;
    c[kChainMarker + ObjFXChainClass::kBoxCountAfterMarker] = (juce::uint8)algorithms.size();
    for (int a : algorithms)
        c.insert(c.end(), {(juce::uint8)(a >> 8), (juce::uint8)a, 0, 0, 0, 0, 0, 0});
    const auto section = infoSection(info);
    c.insert(c.end(), section.begin(), section.end());
    return c;
}

// A chain whose section is too short to hold records: its part of the holder is emptied.
const Bytes kEmptyChain = makeChain({{99, 0xFFFF, "x"}});

// The program bytes naming the Insert, AUX 1 and AUX 2 chains.
std::vector<std::pair<int, int>> chainBytes(int insert, int aux1, int aux2)
{
    return {{109, insert >> 8}, {110, insert & 255}, {121, aux1 >> 8},
            {122, aux1 & 255},  {133, aux2 >> 8},    {134, aux2 & 255}};
}

juce::MemoryBlock block(const Bytes& b)
{
    return juce::MemoryBlock(b.data(), b.size());
}

struct Refresh : ParamRig
{
    static constexpr int kChannel = 3;

    void store(int id, const Bytes& program)
    {
        ASSERT_TRUE(engine().rl6().programStore().bank.ReplaceItem(id, block(program))) << id;
    }
    void storeChain(int id, const Bytes& chain)
    {
        ASSERT_TRUE(engine().rl6().fxChainStore().bank.ReplaceItem(id, block(chain))) << id;
    }
    int mixer(int slot) { return table().getValue(kChannel * 16 + slot); }
    int controllerRow(int cc) { return 256 + kChannel * 128 + cc; }
    std::vector<int> list(int which)
    {
        const auto a = engine().vpControllers().get(kChannel, which);
        return {a.begin(), a.end()};
    }
    VinfoP_Class& holder() { return *engine().rl6().programEdit(kChannel)->vinfo; }
    juce::MemoryBlock editData() { return engine().rl6().programEdit(kChannel)->getProgram(); }
};
} // namespace

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(Refresh);
TEST_F(Refresh, MixerRowsComeFromTheProgramsBytes)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> bytes;
        std::vector<std::pair<int, int>> slots; // mixer slot, value
    };
    const Case cases[] = {
        {"InsertAux1AndLevel",
         {{109, 0x0A}, {110, 0xB7}, {111, 0x64}, {80, 0xFD}},
         {{0, 2743}, {4, 100}, {5, 0}, {10, -3}, {1, 0}}},
        {"Aux2OnAndPanLeft", {{112, 0x83}, {83, 0xF6}}, {{7, 3}, {8, 1}, {9, -10}}},
        {"InsertOutAndChains",
         {{108, 0x03}, {121, 0x01}, {122, 0x02}, {133, 0x20}, {134, 0x00}, {111, 0xFF}},
         {{1, 1}, {3, 258}, {6, 8192}, {4, 127}, {5, 1}}},
    };
    int id = 300;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        store(id, makeProgram(2, c.bytes, {}, {}));
        for (int slot : {2, 12, 13})
            table().setValue(kChannel * 16 + slot, 1);
        engine().SetVSTPROG(id, kChannel);
        for (auto [slot, value] : c.slots)
            EXPECT_EQ(mixer(slot), value) << "slot " << slot;
        EXPECT_EQ(mixer(11), id);
        EXPECT_EQ(mixer(14), id / 128);
        EXPECT_EQ(mixer(15), id % 128);
        for (int slot : {2, 12, 13})
            EXPECT_EQ(mixer(slot), 1) << "slot " << slot << " keeps its value";
        EXPECT_EQ(engine().programOfChannel(kChannel), id);
        ++id;
    }
    // The host has not been told; callers queue the rows they mean to report.
    EXPECT_TRUE(queuedRows().empty());
}

TEST_F(Refresh, ProgramZeroAndTheCurrentProgramChangeNothing)
{
    store(300, makeProgram(1, {{80, 5}}, {}, {}));
    engine().SetVSTPROG(300, kChannel);
    table().setValue(kChannel * 16 + 10, 20);
    const auto data = editData();

    engine().SetVSTPROG(0, kChannel);
    engine().SetVSTPROG(-4, kChannel);
    engine().SetVSTPROG(300, kChannel);
    EXPECT_EQ(mixer(10), 20);
    EXPECT_EQ(mixer(11), 300);
    EXPECT_EQ(editData(), data);
}

TEST_F(Refresh, ProgramsWithoutARecordKeepTheEditData)
{
    store(300, makeProgram(1, {{80, 0xFE}}, {}, {}));
    engine().SetVSTPROG(300, kChannel);
    const auto data = editData();
    ASSERT_TRUE(
        engine().rl6().programStore().bank.ReplaceItem(301, juce::MemoryBlock(10, true))); // too short
    // Absent, too short, and past the store's last slot (a bank LSB of 100 from the instrument).
    for (int program : {301, 12805, 16383})
    {
        table().setValue(kChannel * 16 + 10, 7);
        engine().SetVSTPROG(program, kChannel);
        EXPECT_EQ(editData(), data) << program;
        EXPECT_EQ(mixer(10), -2) << program;
        EXPECT_EQ(mixer(11), program);
        EXPECT_EQ(mixer(14), program / 128);
        EXPECT_EQ(mixer(15), program % 128);
        EXPECT_EQ(engine().programOfChannel(kChannel), program);
    }
}

TEST_F(Refresh, ControllerListsFollowTheProgramsEntries)
{
    store(300,
          makeProgram(
              4, {},
              {{64, 0xFFFF, "Cutoff"}, {66, 0xFFFF, "Resonance"}, {10, 0xFFFF, "Pan Mod"}, {20, 5, "Drive"}},
              {{1, 64, -1, 64},
               {1, 66, -1, 66},
               {1, 10, 64, 10},
               {2, 20, 9, 7},
               {1, 20, 9, 7},  // controller 7 again: stays under Aux 1
               {3, 10, 3, 0},  // controller 0 never listed
               {4, 10, 3, 32}, // nor 32
               {0, 64, 3, 40}, // sub-system 0 is not listed
               {5, 64, 3, 41}, // nor the layer inserts
               {4, 66, 3, 42},
               {3, 64, 3, -1}})); // no controller
    table().setCaption(controllerRow(40), "Kept");
    engine().SetVSTPROG(300, kChannel);

    EXPECT_EQ(list(VpControllerLists::synth), (std::vector<int>{64, 66, 10}));
    EXPECT_EQ(list(VpControllerLists::aux1), (std::vector<int>{7}));
    EXPECT_EQ(list(VpControllerLists::aux2), (std::vector<int>{}));
    EXPECT_EQ(list(VpControllerLists::prgInsert), (std::vector<int>{42}));

    struct Row
    {
        int cc;
        const char* caption;
        int value;
    };
    for (const auto& r : {Row{64, "Cutoff", -1}, Row{66, "Resonance", -1}, Row{10, "Pan Mod", 64},
                          Row{7, "Drive", 9}, Row{42, "Resonance", 3}})
    {
        EXPECT_EQ(table().getCaption(controllerRow(r.cc)), r.caption) << r.cc;
        EXPECT_EQ(table().getValue(controllerRow(r.cc)), r.value) << r.cc;
    }
    EXPECT_EQ(table().getCaption(controllerRow(40)), "Kept");
    EXPECT_TRUE(table().getCaption(controllerRow(41)).isEmpty());
    EXPECT_TRUE(table().getCaption(controllerRow(0)).isEmpty());
    EXPECT_EQ(p->getParameterName(controllerRow(64)), "Cutoff Ch.4");
    EXPECT_EQ(holder().sources[VinfoP_Class::synth].count, 4);
    EXPECT_EQ(holder().vpsCount, 11);
    EXPECT_EQ(holder().rowCount, 11);
    // Controller rows holding -1 still read within 0..1 for the host.
    EXPECT_EQ(p->getParameter(controllerRow(64)), 0.0f);

    // The same arguments again give the same lists.
    const auto synth = list(VpControllerLists::synth);
    engine().Prepare_VP_mods(kChannel, mixer(0), mixer(3), mixer(6));
    engine().Prepare_VP_mods(kChannel, mixer(0), mixer(3), mixer(6));
    EXPECT_EQ(list(VpControllerLists::synth), synth);
    EXPECT_EQ(list(VpControllerLists::aux1), (std::vector<int>{7}));
}

TEST_F(Refresh, ThirtyTwoLayerProgramKeepsItsSectionsAtTheirOwnPlace)
{
    const std::vector<VpEntry> entries{{1, 1, 5, 70}, {1, 2, 6, 71}, {1, 1, 7, 72}, {1, 2, 8, 73}};
    store(300, makeProgram(32, {}, {{1, 0xFFFF, "Alpha"}, {2, 0xFFFF, "Beta"}}, entries));
    engine().SetVSTPROG(300, kChannel);
    EXPECT_EQ(list(VpControllerLists::synth), (std::vector<int>{70, 71, 72, 73}));
    EXPECT_EQ(table().getCaption(controllerRow(71)), "Beta");
    EXPECT_EQ(table().getValue(controllerRow(73)), 8);
}

// A program without an information block has no virtual parameters, whatever the
// channel's program before it had.
TEST_F(Refresh, ProgramWithoutAnInfoSectionListsNoControllers)
{
    store(300, makeProgram(2, {}, {{1, 0xFFFF, "Volume One"}},
                           {{1, 1, 5, 20}, {1, 1, 5, 21}, {1, 1, 5, 22}, {1, 1, 5, 23}}));
    store(301, makeProgram(2, {}, {}, {{1, 1, 9, 30}, {1, 1, 9, 31}, {1, 1, 9, 32}, {1, 1, 9, 33}}));
    engine().SetVSTPROG(300, kChannel);
    ASSERT_EQ(list(VpControllerLists::synth), (std::vector<int>{20, 21, 22, 23}));
    engine().SetVSTPROG(301, kChannel);
    EXPECT_EQ(list(VpControllerLists::synth), (std::vector<int>{}));
    EXPECT_EQ(holder().vpsCount, 0);
    EXPECT_TRUE(table().getCaption(controllerRow(30)).isEmpty());
}

// Counts and lengths that claim more than the program holds are never followed.
TEST_F(Refresh, DamagedSectionsAreCheckedAgainstTheProgramsData)
{
    const std::vector<VpEntry> good{{1, 1, 5, 20}, {1, 1, 5, 21}, {1, 1, 5, 22}, {1, 1, 5, 23}};
    store(300, makeProgram(2, {}, {{1, 0xFFFF, "Volume One"}}, good));
    engine().SetVSTPROG(300, kChannel);
    ASSERT_EQ(list(VpControllerLists::synth), (std::vector<int>{20, 21, 22, 23}));

    struct Case
    {
        const char* name;
        Bytes program;
        std::vector<int> synth;
    };
    auto cut = [](Bytes b, size_t keep)
    {
        b.resize(keep);
        return b;
    };
    const auto twoLayers = makeProgram(2, {}, {{1, 0xFFFF, "Ten"}, {2, 0xFFFF, "Eleven"}},
                                       {{1, 1, 1, 40}, {1, 2, 2, 41}, {1, 1, 3, 42}, {1, 2, 4, 43}});
    const size_t infoStart = 250 + 318 * 2;
    const Case cases[] = {
        // The section's last name runs past the end: the block is not used.
        {"NameRunsPastTheEnd", cut(twoLayers, infoStart + 4 + 11 + 8 + 2), {}},
        // The record count claims 200 records where two stand.
        {"CountBeyondTheRecords",
         [&]
         {
             auto b = cut(twoLayers, infoStart + 4 + 11 + 14);
             b[infoStart + 3] = 200;
             return b;
         }(),
         {}},
        // The VPSection claims 60000 entries: only the four it holds are read.
        {"EntryCountBeyondTheData",
         makeProgram(2, {}, {{1, 0xFFFF, "Ten"}, {2, 0xFFFF, "Eleven"}},
                     {{1, 1, 1, 40}, {1, 2, 2, 41}, {1, 1, 3, 42}, {1, 2, 4, 43}}, 60000),
         {40, 41, 42, 43}},
        // A layer count pointing far past the data.
        {"LayerCountPastTheData", cut(makeProgram(30, {}, {}, {}), 400), {}},
    };
    int id = 310;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        store(id, c.program);
        engine().SetVSTPROG(id, kChannel);
        EXPECT_EQ(list(VpControllerLists::synth), c.synth);
        EXPECT_LE(holder().vpsCount, 4);
        ++id;
    }
}

TEST_F(Refresh, FxChainInformationFillsItsPartOfTheHolder)
{
    storeChain(500, makeChain({{7, 0xFFFF, "Room Size"}, {8, 12, "Room Mix"}}));
    storeChain(502, kEmptyChain);
    store(300, makeProgram(1, chainBytes(500, 502, 502), {{1, 0xFFFF, "Own Level"}},
                           {{4, 8, 50, 90}, {4, 7, 20, 91}, {1, 1, 5, 92}, {0, 1, 0, 93}}));
    engine().SetVSTPROG(300, kChannel);
    const auto& insert = holder().sources[VinfoP_Class::prgInsert];
    EXPECT_EQ(insert.count, 2);
    EXPECT_EQ(insert.ids[1], 8);
    EXPECT_EQ(insert.controllers[0], -1);
    EXPECT_EQ(insert.controllers[1], 12);
    EXPECT_EQ(list(VpControllerLists::prgInsert), (std::vector<int>{90, 91}));
    EXPECT_EQ(table().getCaption(controllerRow(90)), "Room Mix");
    EXPECT_EQ(table().getCaption(controllerRow(91)), "Room Size");

    // A chain the store does not hold leaves the Insert part as it was; the lists are
    // rebuilt from the program's entries all the same.
    engine().Prepare_VP_mods(kChannel, 8100, mixer(3), mixer(6));
    EXPECT_EQ(holder().sources[VinfoP_Class::prgInsert].count, 2);
    EXPECT_EQ(holder().sources[VinfoP_Class::prgInsert].names[0], "Room Size");
    EXPECT_EQ(list(VpControllerLists::prgInsert), (std::vector<int>{90, 91}));
    EXPECT_EQ(list(VpControllerLists::synth), (std::vector<int>{92}));
}

TEST_F(Refresh, ChainSlotChangesFromTheInstrumentRebuildTheLists)
{
    storeChain(501, makeChain({{3, 0xFFFF, "Delay Time"}}));
    storeChain(502, kEmptyChain);
    store(300, makeProgram(1, chainBytes(502, 502, 502), {{1, 0xFFFF, "Own Level"}},
                           {{2, 3, 11, 95}, {1, 1, 5, 96}, {1, 1, 5, 97}, {1, 1, 5, 98}}));
    engine().SetVSTPROG(300, kChannel);
    EXPECT_TRUE(table().getCaption(controllerRow(95)).isEmpty());
    engine().PARAM_A_CHANGE(kChannel * 16 + 3, 501, false);
    EXPECT_EQ(table().getCaption(controllerRow(95)), "Delay Time");
    EXPECT_EQ(mixer(3), 501);
    EXPECT_EQ(queuedPairs(), (std::vector<std::pair<int, int>>{{kChannel * 16 + 3, 501}}));
}

// The program refresh (the input thread, under the engine's and the channel's locks) and the
// effect-category sort (the message thread) parse chains of one store at once: each reads the
// results of its own parse, and neither waits for the other for good.
TEST_F(Refresh, RefreshAndCategorySortParseChainsAtOnce)
{
    namespace T = FxAlgCategoryTable;
    storeChain(500,
               makeChain({{7, 0xFFFF, "Room Size"}, {8, 12, "Room Mix"}}, {4, 404})); // reverb, chorus-reverb
    storeChain(501, makeChain({{3, 0xFFFF, "Delay Time"}}, {150}));                   // delay
    store(300, makeProgram(1, chainBytes(500, 501, 501), {{1, 0xFFFF, "Own Level"}},
                           {{4, 8, 50, 90}, {4, 7, 20, 91}, {2, 3, 11, 95}, {1, 1, 5, 92}}));
    engine().SetVSTPROG(300, kChannel);
    // The chains' names reach the captions of the controllers the program assigns.
    const auto captions = [this]
    {
        return juce::StringArray{table().getCaption(controllerRow(90)), table().getCaption(controllerRow(91)),
                                 table().getCaption(controllerRow(95))};
    };
    const juce::StringArray named{"Room Mix", "Room Size", "Delay Time"};
    ASSERT_EQ(captions().joinIntoString("|"), named.joinIntoString("|"));

    auto& chains = engine().rl6().fxChainStore();
    const auto sorted = T::sortBank(chains);
    ASSERT_TRUE(sorted[T::Chorus].contains(500));
    ASSERT_TRUE(sorted[T::Delay].contains(501));

    std::atomic<bool> refreshing{true};
    std::atomic<int> wrongRefreshes{0};
    std::thread input(
        [&]
        {
            for (int i = 0; i < 300; ++i)
            {
                engine().Prepare_VP_mods(kChannel, 500, 501, 501);
                if (captions() != named) ++wrongRefreshes;
            }
            refreshing = false;
        });
    int sorts = 0, wrongSorts = 0;
    do
    {
        ++sorts;
        if (T::sortedLists(chains) != sorted) ++wrongSorts;
    } while (refreshing);
    input.join();
    EXPECT_EQ(wrongRefreshes.load(), 0);
    EXPECT_EQ(wrongSorts, 0) << "of " << sorts;
}
