/*
 * Checks how the object stores find sections inside raw records: program info and VP sections,
 * setup zones and the zone walk, FX chain boxes and info, master parts, and the container of
 * stores. The helpers build synthetic records byte by byte and load them into a store's bank image
 * through load. The tests then compare the computed offsets with hand-derived numbers and with the
 * factory banks. Damaged or oversized counts must keep every read inside its record, and readers
 * must tolerate empty slots and zones that were never loaded.
 */
#include "support/EngineProbe.h"
#include "support/BankImages.h"
#include "support/TempHome.h"
#include "objects/Factory_R5730_Banks.h"
#include "objects/ObjBytes.h"
#include "objects/RL6Class.h"
#include <gmock/gmock.h>

using namespace BankImages;

namespace
{
// Wraps the records, keyed by id, into an image of the store's own object type and loads it. The
// bank is returned so callers can read back from it.
DataMBHolderClass& load(ObjStoreBase& store, const std::map<int, juce::MemoryBlock>& records)
{
    store.bank.LoadImage(store.objectType, image(store.objectType, records));
    return store.bank;
}

// A zone laid out as the zone walk reads it. Each list entry is written so that the
// walk's "position" is the entry's last byte before it.
struct ZoneShape
{
    std::vector<bool> controls{true, false, true};
    std::vector<bool> switches{true, false};
    std::vector<int> blockKinds{0, 1, 2, 3, 4, 0, 1, 2};
    std::vector<int> controllers{16, 12, 74};
    int tagged = 900; // body bytes of the first tagged block
    // -1 writes controls.size() as the count. Any non-negative value is written instead, so a
    // count can claim entries the bytes do not hold.
    juce::int64 controlCountOverride = -1;
};

// Builds the layout in this order: 40 seeded header bytes, a 4-byte count written high byte first,
// 53-byte full or 3-byte empty controls, four zero bytes, then two words with the switch count
// second. These are followed by 157-byte full or 4-byte empty switches, the kind blocks, 56 bytes,
// three tagged blocks, 51 bytes, the controller list and a final zero word.
juce::MemoryBlock zone(const ZoneShape& s, juce::uint8 seed = 1)
{
    juce::MemoryBlock z(40);
    for (int i = 0; i < 40; ++i)
        z[i] = (char)((seed * 7 + i) & 0x7F);
    const auto c1 = s.controlCountOverride >= 0 ? s.controlCountOverride : (juce::int64)s.controls.size();
    for (int shift : {24, 16, 8, 0})
        append8(z, (int)(c1 >> shift));
    int n = 0;
    for (bool full : s.controls)
    {
        if (full)
        {
            // A full control's value word reads (1 << 8) + n + seed, because byte 3 is 0x01 and
            // byte 4 is n + seed.
            juce::MemoryBlock c(53);
            c.fillWith((juce::uint8)(seed + n));
            c[2] = 5;    // e+3: type, not 255
            c[3] = 0x01; // e+4, e+5: 16-bit value
            c[4] = (char)(n + seed);
            c[20] = (char)-3; // e+21
            z.append(c.getData(), 53);
        }
        else
        {
            append8(z, 0);
            append8(z, 0);
            append8(z, 255);
        }
        ++n;
    }
    for (int i = 0; i < 4; ++i)
        append8(z, 0);
    append16(z, 0);
    append16(z, (int)s.switches.size());
    n = 0;
    for (bool full : s.switches)
    {
        if (full)
        {
            juce::MemoryBlock w(157);
            w.fillWith((juce::uint8)(0x20 + n + seed));
            w[3] = 9;               // e+4, not 255
            w[53] = (char)(40 + n); // e+54
            z.append(w.getData(), 157);
        }
        else
        {
            for (int i = 0; i < 3; ++i)
                append8(z, 0);
            append8(z, 255);
        }
        ++n;
    }
    // Block sizes indexed by kind 0 to 4. Each block records its own kind at byte 5 so the walk
    // can step by the matching size.
    static const int steps[] = {10, 12, 21, 39, 9};
    for (int kind : s.blockKinds)
    {
        juce::MemoryBlock b((size_t)steps[kind], true);
        b[5] = (char)kind; // t+3..t+6 holds the kind
        z.append(b.getData(), b.getSize());
    }
    juce::MemoryBlock pre(56);
    pre.fillWith(0x33);
    pre[45] = 0; // u+46: not 1
    pre[52] = 0; // u+53
    z.append(pre.getData(), 56);
    for (int len : {s.tagged, 10, 0})
    {
        juce::MemoryBlock t((size_t)(6 + len));
        t.fillWith(0x44);
        // Byte 2 flags a block with a body, and bytes 4 and 5 hold the body length high byte
        // first. The lengths tagged, 10 and 0 make the last block a bare 6-byte header.
        t[2] = (char)(len > 0 ? 1 : 0);
        t[3] = 0;
        t[4] = (char)(len >> 8);
        t[5] = (char)(len & 0xFF);
        z.append(t.getData(), t.getSize());
    }
    juce::MemoryBlock tail(51);
    tail.fillWith(0x55);
    z.append(tail.getData(), 51);
    append16(z, (int)s.controllers.size());
    for (size_t i = 0; i < s.controllers.size(); ++i)
    {
        // Each controller entry is the status byte 0xB0, the controller number, the entry's index
        // and 100 plus the index. The index byte is what lets a rotation of the entries be seen.
        append8(z, 0xB0);
        append8(z, s.controllers[i]);
        append8(z, (int)i);
        append8(z, 100 + (int)i);
    }
    append16(z, 0);
    return z;
}

// Lays the zones after a 462-byte named common block whose byte 67 holds the zone count (or the
// override). The 4-byte "TAIL" means the last zone is never the end of the record.
juce::MemoryBlock setup(const juce::String& name, const std::vector<juce::MemoryBlock>& zones,
                        int zoneCountByte = -1)
{
    auto s = named(name, 462, 0);
    put8(s, 67, zoneCountByte >= 0 ? zoneCountByte : (int)zones.size());
    for (const auto& z : zones)
        s.append(z.getData(), z.getSize());
    s.append("TAIL", 4);
    return s;
}

// The controller numbers of a zone's first three entries (walks a copy).
std::vector<int> firstControllers(juce::MemoryBlock zoneBytes)
{
    auto* d = static_cast<juce::uint8*>(zoneBytes.getData());
    const auto size = (juce::int64)zoneBytes.getSize();
    // Find the anchor without rotating: walk a copy and undo nothing, just read.
    juce::MemoryBlock copy(zoneBytes);
    const auto w = ZoneWalk::walk(static_cast<juce::uint8*>(copy.getData()), size, 0);
    const ObjBytes b(d, (size_t)size);
    // The walk may rotate the entries of the bytes it walks, so the controller numbers are read
    // from the unwalked zoneBytes. They sit at anchor + 55, + 59 and + 63, four bytes apart.
    return {b.u8(w.anchor + 55), b.u8(w.anchor + 59), b.u8(w.anchor + 63)};
}

// An FX chain with its header marker at k, boxes of the given parameter word counts (numbered
// from 4) and its info section.
juce::MemoryBlock chain(int k, const std::vector<int>& boxWords, const std::vector<InfoEntry>& info,
                        int boxCountByte = -1)
{
    // The name block is k + 1 bytes, and its last three bytes are 0, 0, 0x14, which form the
    // header marker at k. With 348 settings bytes and the count byte, the boxes begin at k + 350,
    // for example 380 when k is 30.
    auto c = named("Chain", (size_t)k + 1, 0x22);
    put8(c, (size_t)k - 2, 0);
    put8(c, (size_t)k - 1, 0);
    put8(c, (size_t)k, 0x14);
    juce::MemoryBlock settings(348);
    settings.fillWith(0x30);
    c.append(settings.getData(), 348);
    append8(c, boxCountByte >= 0 ? boxCountByte : (int)boxWords.size());
    int boxId = 4;
    for (int w : boxWords)
    {
        // Each box takes 8 + 2 × words bytes: the id, four bytes, the word count and the words. A
        // 13-word box is therefore 34 bytes.
        append16(c, boxId++);
        for (int i = 0; i < 4; ++i)
            append8(c, 0x10);
        append16(c, w);
        for (int i = 0; i < w; ++i)
            append16(c, 100 + i);
    }
    appendInfo(c, info);
    return c;
}
} // namespace

using ObjectModel = HomeTest;

// ------------------------------------------------------------------- programs

TEST(ProgramObjects, InfoSectionFollowsTheLayers)
{
    struct Case
    {
        int layers;
        int infoStart;
    };
    // Layers 1 to 31 put the info section at 250 + 318 per layer, so 4 layers give 250 + 1272 =
    // 1522. 32 layers give 10425, and 0 layers leave it at 250.
    const Case cases[] = {{1, 568}, {4, 1522}, {8, 2794}, {31, 10108}, {32, 10425}, {0, 250}};
    for (const auto& c : cases)
    {
        const auto p = program("P", c.layers, 1, {{5, 16, "Cutoff"}, {6, 0xFFFF, "Tone", 1}},
                               {{1, 5, 64, 16}, {1, 6, 0xFF, 0xFF}});
        EXPECT_EQ(ProgramLayout::infoStart(ObjBytes(p)), c.infoStart) << c.layers;
        const int V = ProgramLayout::vpsStart(ObjBytes(p));
        // The VP section follows the 4-byte info header and two entries of 8 fixed bytes plus the
        // name: 6 for "Cutoff" and 5 for "Tone".
        EXPECT_EQ(V, c.infoStart + 4 + (8 + 6) + (8 + 5)) << c.layers;
        EXPECT_EQ(ObjBytes(p).u16(V), 3) << c.layers;
    }

    // Layer counts that outside data may hold: clamped, never before the layers.
    const std::pair<int, int> odd[] = {{-1, 250}, {-128, 250}, {33, 10425}, {127, 10425}};
    for (const auto& [byte, start] : odd)
    {
        auto p = named("Odd", 300);
        put8(p, 60, byte);
        EXPECT_EQ(ProgramLayout::infoStart(ObjBytes(p)), start) << byte;
    }
    // A 40-byte object does not reach the layer byte at 60, so it is treated like zero layers.
    EXPECT_EQ(ProgramLayout::infoStart(ObjBytes(named("Tiny", 40))), 250);
}

TEST(ProgramObjects, BankReadersAndEditObject)
{
    ObjProgramBankClass programs;
    auto none = program("No Info", 2, 7, {}, {});
    load(programs, {{1, program("Four", 4, 1, {{1, 16, "A"}}, {{1, 1, 0, 16}, {2, 1, 0, 17}, {1, 1, 0, 18}})},
                    {2, program("ThirtyTwo", 32, 9, {{1, 16, "Layer Mix"}},
                                {{1, 1, 5, 16}, {1, 1, 5, 17}, {3, 1, 5, 18}, {4, 1, 5, 19}})},
                    {3, none}});
    // One entry named "A" puts the VP section at 1522 + 4 + (8 + 1). "Layer Mix" makes it 10425 +
    // 4 + (8 + 9), and an info section with no entries takes only its 4 header bytes. An empty
    // slot reads as 250 + 4.
    EXPECT_EQ(programs.OF_VPS(1), 1522 + 4 + 9);
    EXPECT_EQ(programs.OF_VPS(2), 10425 + 4 + 17);
    EXPECT_EQ(programs.OF_VPS(3), 250 + 318 * 2 + 4);
    EXPECT_EQ(programs.OF_VPS(4), 254); // empty slot
    // Stored names come back padded to 20 characters, while an empty slot gives an empty name.
    EXPECT_EQ(programs.GETNAME(1), "Four                ");
    EXPECT_EQ(programs.GETNAME(4), "");

    struct Case
    {
        int id, lenVps, itemCount;
    };
    // Len_VPS is 4 plus 4 per VP entry: 3 entries give 16, 4 give 20 and none give 4.
    const Case cases[] = {{1, 16, 0}, {2, 20, 4}, {3, 4, 0}};
    for (const auto& c : cases)
    {
        ObjProgramEditClass edit;
        ASSERT_TRUE(edit.LoadFromBank(programs.bank, c.id));
        EXPECT_EQ(edit.Len_VPS(), c.lenVps) << c.id;
        EXPECT_EQ(edit.get_Item_Count_VP(), c.itemCount) << c.id;
    }
    ObjProgramEditClass edit;
    // A failed load leaves the edit object reading an empty VP section: length 4, no items.
    EXPECT_FALSE(edit.LoadFromBank(programs.bank, 4));
    EXPECT_EQ(edit.Len_VPS(), 4);
    EXPECT_EQ(edit.get_Item_Count_VP(), 0);
    // A VPSection cut off after its count field still reads without overrun.
    auto cut =
        program("Cut", 1, 1, {}, {{1, 1, 1, 1}, {1, 2, 2, 2}, {1, 3, 3, 3}, {1, 4, 4, 4}, {1, 5, 5, 5}});
    // The cut keeps the 4-byte info header, the 4-byte VP count field and 3 bytes of the first
    // entry. Len_VPS still reports 4 + 4 × 5 = 24 from the count alone.
    cut.setSize(568 + 4 + 4 + 3);
    edit.setProgram(cut);
    EXPECT_EQ(edit.Len_VPS(), 24);
    EXPECT_EQ(edit.get_Item_Count_VP(), 5);
}

// The info section is walked in one place for every reader, a program's and an FX chain's. A
// damaged record's count or name lengths never lead a reader outside it: a section that does
// not lie whole inside the object counts as none, so a program has no VP section and exports
// nothing, and a chain measures a bare header and gives no section.
TEST(InfoSections, DamagedSectionsCountAsNone)
{
    const int S = 250 + 318 * 2, I = 414;
    const int infoBytes = 4 + (8 + 6) + (8 + 4);
    const std::vector<InfoEntry> entries{{5, 16, "Cutoff"}, {6, 17, "Reso"}};
    const std::vector<VpEntry> vps{{1, 5, 0, 16}, {1, 6, 0, 17}, {2, 5, 0, 18}, {4, 6, 0, 19}};
    // The damage, counted from the section's start: the object cut there, or one byte set.
    const struct
    {
        const char* what;
        bool noEntries;
        int cutAt, byteAt, value;
        // Cases with no valid section expect no section at all, and the VP section then starts at
        // the record's end.
        int count, length; // -1: no section
    } cases[] = {
        {"whole", false, -1, -1, 0, 2, infoBytes},
        {"no entries", true, -1, -1, 0, 0, 4},
        {"cut in its header", false, 3, -1, 0, -1, -1},
        {"cut after its header", false, 4, -1, 0, -1, -1},
        {"cut in an entry's fixed bytes", false, 4 + 14 + 5, -1, 0, -1, -1},
        {"cut in a name", false, 4 + 14 + 8 + 2, -1, 0, -1, -1},
        {"a count past its entries", false, -1, 3, 200, -1, -1},
        {"a name length past the end", false, -1, 4 + 14 + 7, 255, -1, -1},
    };
    for (const auto& c : cases)
    {
        const auto damaged = [&](juce::MemoryBlock whole, int section)
        {
            if (c.cutAt >= 0) whole.setSize((size_t)(section + c.cutAt));
            if (c.byteAt >= 0) put8(whole, (size_t)(section + c.byteAt), c.value);
            return whole;
        };
        const auto info = c.noEntries ? std::vector<InfoEntry>{} : entries;
        const auto bytes = damaged(program("Sound", 2, 1, info, vps), S);
        const auto chainBytes = damaged(chain(30, {13}, info), I);
        const auto sectionOf = [&](const juce::MemoryBlock& whole, int at) {
            return c.length >= 0 ? juce::MemoryBlock(whole.begin() + at, (size_t)c.length)
                                 : juce::MemoryBlock();
        };

        const auto section = ProgramLayout::infoSection(ObjBytes(bytes), S);
        ASSERT_EQ(section.has_value(), c.length >= 0) << c.what;
        if (section)
        {
            EXPECT_EQ(section->count, c.count) << c.what;
            EXPECT_EQ(section->length, c.length) << c.what;
        }
        // Without a valid info section, vpsStart lands on the object's size, so Len_VPS falls back
        // to 4 and no items.
        const int vpsAt = c.length >= 0 ? S + c.length : (int)bytes.getSize();
        EXPECT_EQ(ProgramLayout::vpsStart(ObjBytes(bytes)), vpsAt) << c.what;

        ObjProgramEditClass edit;
        edit.setProgram(bytes);
        const bool vpsFollows = c.length >= 0;
        EXPECT_EQ(edit.Len_VPS(), vpsFollows ? 4 + 4 * 4 : 4) << c.what;
        EXPECT_EQ(edit.get_Item_Count_VP(), vpsFollows ? 4 : 0) << c.what;

        // As stored records, each followed by another: nothing of the neighbour is read.
        RL6Class model;
        const auto neighbour = named("Neighbour", 600, 0x7E);
        // Record 1 is followed by a 600-byte neighbour, so a reader that ran past record 1's end
        // would pick up neighbour bytes and fail the exact comparisons.
        load(model.programStore(), {{1, bytes}, {2, neighbour}});
        EXPECT_EQ(model.programStore().OF_VPS(1), vpsAt) << c.what;
        juce::MemoryBlock exported;
        model.PROGRAM_exportINFO(1, exported);
        EXPECT_TRUE(same(exported, sectionOf(bytes, S))) << c.what << ": " << exported.getSize() << " bytes";

        auto& chains = model.fxChainStore();
        load(chains, {{1, chainBytes}, {2, neighbour}});
        // Set_Par_Obj parses the chosen chain, and the values read through chainResults and
        // Len_Info come from that parse.
        chains.Set_Par_Obj(1);
        ASSERT_EQ(EngineProbe::chainResults(chains).infoOffset, I) << c.what;
        // A chain with no valid section still measures its bare 4-byte header, yet InfoSection
        // returns nothing.
        EXPECT_EQ(chains.Len_Info(1), c.length >= 0 ? c.length : 4) << c.what;
        const auto chainSection = chains.InfoSection(1);
        EXPECT_TRUE(same(chainSection, sectionOf(chainBytes, I)))
            << c.what << ": " << chainSection.getSize() << " bytes";
    }
}

TEST(ProgramObjects, FactoryWorkedExamples)
{
    ObjProgramBankClass programs;
    programs.bank.LoadImage(kObjProgram, Factory_R5730_Banks::imageFor(kObjProgram));
    const auto four = programs.bank.GetItem(1);
    EXPECT_EQ(ObjBytes(four).s8(60), 4);
    EXPECT_EQ(ProgramLayout::infoStart(ObjBytes(four)), 1522);
    // The same word, 0x0102, opens the info sections of both the four-layer and the 32-layer
    // factory programs.
    EXPECT_EQ(ObjBytes(four).u16(1522), 0x0102);

    const auto big = programs.bank.GetItem(2);
    EXPECT_EQ(ObjBytes(big).s8(60), 32);
    EXPECT_EQ(ObjBytes(big).u16(10425), 0x0102);
    const int V = programs.OF_VPS(2);
    EXPECT_EQ(ObjBytes(big).u16(V), 3);
    // A program ends exactly after its VP section: the start V, the 4 header bytes and 4 bytes for
    // each entry counted at V + 2.
    EXPECT_EQ((int)big.getSize(), V + 4 + 4 * ObjBytes(big).u16(V + 2));

    // Every factory program's sections end exactly at its end.
    for (int id : programs.bank.PopulateBanks(4, 0))
    {
        const auto p = programs.bank.GetItem(id);
        const int v = programs.OF_VPS(id);
        ASSERT_EQ((int)p.getSize(), v + 4 + 4 * ObjBytes(p).u16(v + 2)) << id;
    }
}

TEST(ProgramObjects, NamesOfParameters)
{
    juce::MemoryBlock block;
    const char raw[] = {0x01, 'C', 'u', 't', 0x00, 0x00, 'Z'};
    block.append(raw, sizeof(raw));
    struct Case
    {
        int offset, length;
        const char* text;
    };
    // Offsets outside the block (-1 and 50) give an empty string, and a length of 100 stops at the
    // block's end, giving "CutZ".
    const Case cases[] = {{0, 3, "Cut"},    {0, 4, "Cut"}, {1, 3, "Cut"}, {0, 0, ""},
                          {0, 100, "CutZ"}, {-1, 3, ""},   {50, 3, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(VinfoP_Class::getString(block, c.offset, c.length), c.text) << c.offset << "/" << c.length;
    const char high[] = {(char)0x90, 'A', 'B'};
    // The byte 0x90 at the offset is left out of the result, so a length of 2 still yields "AB".
    EXPECT_EQ(VinfoP_Class::getString(juce::MemoryBlock(high, 3), 0, 2), "AB");

    VinfoP_Class v;
    // VP index 0 holds id 7 and index 1 holds id 9. A source name is found by matching the id
    // against that source's ids up to its count.
    v.vpsCount = 2;
    v.vpIds.addArray({7, 9});
    v.sources[VinfoP_Class::aux1].ids.set(0, 7);
    v.sources[VinfoP_Class::aux1].names.set(0, "Aux Seven");
    v.sources[VinfoP_Class::aux1].count = 1;
    EXPECT_EQ(v.Description_Info(0), "Aux Seven");
    v.sources[VinfoP_Class::synth].ids.set(2, 7);
    v.sources[VinfoP_Class::synth].names.set(2, "Synth Seven");
    v.sources[VinfoP_Class::synth].count = 3;
    // Once the synth source also names id 7, it wins over aux1 for the same id.
    EXPECT_EQ(v.Description_Info(0), "Synth Seven");
    EXPECT_EQ(v.Description_Info(1), "");
    EXPECT_EQ(v.Description_Info(40), ""); // id 0 matches the padded entries, which carry no name
    // With no VP entries counted, every index reads an empty description.
    v.vpsCount = 0;
    EXPECT_EQ(v.Description_Info(0), "");
}

// ------------------------------------------------------------------- setups

TEST(SetupObjects, FactorySetupOne)
{
    ObjSetupBankClass setups;
    setups.bank.LoadImage(kObjSetup, Factory_R5730_Banks::imageFor(kObjSetup));
    ObjMultiClass multi;
    ASSERT_TRUE(setups.LoadFromRomToEdit(1, &multi));
    EXPECT_EQ(multi.common.zoneCount(), 4);
    const auto offsets = EngineProbe::zoneOffsets(multi), lengths = EngineProbe::zoneLengths(multi);
    // Each zone starts where the previous one ends: 462 + 3642 = 4104, + 3632 = 7736, + 3632 =
    // 11368.
    const int expectedOffsets[] = {462, 4104, 7736, 11368}, expectedLengths[] = {3642, 3632, 3632, 3624};
    for (int z = 0; z < 4; ++z)
    {
        EXPECT_EQ(offsets[z], expectedOffsets[z]) << z;
        EXPECT_EQ(lengths[z], expectedLengths[z]) << z;
        EXPECT_EQ((int)multi.zones[z]->getBytes().getSize(), expectedLengths[z]) << z;
    }

    // Zone 4 began with controller 1: both copies now read B, C, A, and walking again changes nothing.
    const auto zone4 = multi.zones[3]->getBytes();
    const auto a = EngineProbe::anchor(*(multi.zones[3]));
    EXPECT_EQ(ObjBytes(zone4).u8(a + 55), 12);
    EXPECT_EQ(ObjBytes(zone4).u8(a + 63), 1);
    const auto before = multi.editBuffer.getData();
    // The edit buffer's copy of zone 4, at 11368 + a + 55, also holds 12, so the rotated order is
    // present in the edit buffer as well as in the zone object.
    EXPECT_EQ(ObjBytes(before).u8(11368 + a + 55), 12);
    multi.Calculate_ZoneOffsets_OB();
    EXPECT_TRUE(BankImages::same(multi.editBuffer.getData(), before));
}

TEST(SetupObjects, ZoneWalkAndRotation)
{
    ZoneShape plain;
    ZoneShape one;
    one.controllers = {1, 12, 7};
    ZoneShape allOne;
    allOne.controllers = {1, 1, 1, 9};
    allOne.tagged = 1200;
    // Two zones; the loader walks 1 + 2 x (Z - 1) = 3 times.
    for (const auto& [shape, expectedMulti] : std::vector<std::pair<ZoneShape, std::vector<int>>>{
             {plain, {16, 12, 74}}, {one, {12, 7, 1}}, {allOne, {1, 1, 1}}})
    {
        ObjSetupBankClass setups;
        const auto z0 = zone(plain, 1), z1 = zone(shape, 2);
        load(setups, {{1, setup("Two", {z0, z1})}});
        ObjMultiClass multi;
        ASSERT_TRUE(setups.LoadFromRomToEdit(1, &multi));
        // Zone 1 starts right after the 462-byte common block and zone 0, and spans exactly the
        // bytes built for it.
        EXPECT_EQ(EngineProbe::zoneOffsets(multi)[1], 462 + (int)z0.getSize());
        EXPECT_EQ(EngineProbe::zoneLengths(multi)[1], (int)z1.getSize());
        EXPECT_EQ(firstControllers(multi.zones[1]->getBytes()), expectedMulti);
    }

    // Entries all naming controller 1 rotate on every walk: A B C -> B C A -> C A B.
    ZoneShape marked;
    marked.controllers = {1, 1, 1};
    auto z = zone(marked);
    // Make the entries distinguishable by their third byte.
    auto* d = static_cast<juce::uint8*>(z.getData());
    // The walk reports the anchor and whether it rotated. The index bytes at a + 56, + 60 and + 64
    // show A B C has become B C A, so a second walk begins with index 2.
    auto w = ZoneWalk::walk(d, (juce::int64)z.getSize(), 0);
    const auto a = w.anchor;
    EXPECT_TRUE(w.rotated);
    const int afterOne[] = {d[a + 56], d[a + 60], d[a + 64]};
    EXPECT_EQ(afterOne[0], 1);
    EXPECT_EQ(afterOne[1], 2);
    EXPECT_EQ(afterOne[2], 0);
    w = ZoneWalk::walk(d, (juce::int64)z.getSize(), 0);
    EXPECT_EQ(d[a + 56], 2);
}

TEST(SetupObjects, ZoneAndCommonReaders)
{
    ZoneShape shape;
    shape.controls = {true, false, true, true};
    shape.switches = {true, false, true};
    auto bytes = zone(shape, 3);
    subObjZone zoneObj;
    zoneObj.SetZone(bytes);
    EXPECT_EQ(EngineProbe::controlCount(zoneObj), 4);
    EXPECT_EQ(EngineProbe::switchCount(zoneObj), 3);
    // With four controls (three full, one empty) and three switches, the zone object reports these
    // counts and its control base.
    EXPECT_EQ(EngineProbe::controlBase(zoneObj), 35);

    struct Case
    {
        int id, expected;
    };
    // Control n: 16-bit value (1 << 8) + n + seed at e + 4, -3 at e + 21; the empty control reads its own
    // bytes.
    const Case controls[] = {
        {0, 256 + 3}, {20, 256 + 2 + 3}, {30, 256 + 3 + 3}, {4, -3}, {7, 5}, {1, 0}, {8, 0}, {9, 0}, {40, 0},
        {-5, 0}};
    for (const auto& c : controls)
        EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Control(c.id), c.expected) << c.id;
    // Switch ids are n × 100 plus a field. For full switches 0 and 2, fields 8 and 19 both read
    // byte 54 (40 + n), field 7 reads the 9 at byte 4, and fields 1 and 20 read 0.
    for (int n : {0, 2})
    {
        EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Switch(n * 100 + 8), 40 + n) << n;
        EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Switch(n * 100 + 19), 40 + n) << n;
        EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Switch(n * 100 + 7), 9) << n;
        EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Switch(n * 100 + 1), 0) << n;
        EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Switch(n * 100 + 20), 0) << n;
    }
    // Switch 3 does not exist among the three switches, so any of its ids reads 0.
    EXPECT_EQ(zoneObj.r_MULTI_PAR_VALUE_Zone_Switch(300), 0);

    subObjMltCommon common;
    auto block = named("Common", 462, 0);
    put8(block, 70, 0);
    put8(block, 86, 9);
    put8(block, 71, 3);
    put8(block, 87, 4);
    // Each value written here is used for only one field, so the expected results tie an fx id to
    // its place: 3115 reads 77 at 229, 3300 the signed word -20 at 102, 3401 the 300 at 136, 3162
    // the -2 at 294, and 3175 the 200 at 313.
    put8(block, 199 + 2 * 15, 77);
    put16(block, 102, -20);
    put16(block, 134 + 2, 300);
    put16(block, 294, -2);
    put8(block, 313, 200);
    common.setCommon(block);
    const Case fx[] = {{3000, 0},  {3001, 7},   {3115, 77}, {3300, -20}, {3401, 300},
                       {3162, -2}, {3175, 200}, {3016, 0},  {3163, 0},   {0, 0}};
    for (const auto& c : fx)
        EXPECT_EQ(common.r_MULTI_PAR_VALUE_fx(c.id), c.expected) << c.id;
    // A common block shorter than its offsets reads 0.
    common.setCommon(named("Short", 60, 5));
    EXPECT_EQ(common.r_MULTI_PAR_VALUE_fx(3175), 0);
    // The zone count byte at 67 lies past a 60-byte block, so the count also reads 0.
    EXPECT_EQ(common.zoneCount(), 0);
}

TEST(SetupObjects, LaterSetupKeepsEarlierZonesPastItsCount)
{
    std::vector<juce::MemoryBlock> six, four;
    for (int z = 0; z < 6; ++z)
        six.push_back(zone({}, (juce::uint8)(10 + z)));
    for (int z = 0; z < 4; ++z)
        four.push_back(zone({}, (juce::uint8)(20 + z)));
    ObjSetupBankClass setups;
    load(setups, {{1, setup("Six", six)}, {2, setup("Four", four)}});
    ObjMultiClass multi;
    ASSERT_TRUE(setups.LoadFromRomToEdit(1, &multi));
    ASSERT_TRUE(setups.LoadFromRomToEdit(2, &multi));
    // Loading the four-zone setup after the six-zone one replaces only zones 0 to 3. Zones 4 and 5
    // still hold the first setup's bytes.
    EXPECT_TRUE(BankImages::same(multi.zones[3]->getBytes(), four[3]));
    EXPECT_TRUE(BankImages::same(multi.zones[4]->getBytes(), six[4]));
    EXPECT_TRUE(BankImages::same(multi.zones[5]->getBytes(), six[5]));
}

TEST(SetupObjects, OutsideDataStopsAtItsEnd)
{
    ZoneShape huge;
    huge.controlCountOverride = 0xFFFFFFFFll;
    ZoneShape plain;
    std::vector<juce::MemoryBlock> many;
    for (int z = 0; z < 20; ++z)
        many.push_back(zone(plain, (juce::uint8)z));
    auto cut = setup("Cut", {zone(plain, 1), zone(plain, 2)});
    cut.setSize(462 + zone(plain, 1).getSize() + 500);

    struct Case
    {
        const char* what;
        juce::MemoryBlock setupBytes;
        int zonesLoaded;
    };
    // The number of loaded zones is capped at 16, whether 20 are present or the count byte claims
    // 255. A control count of 2^32 - 1 and a cut second zone still leave two zones. A count of 3
    // with no zone bytes still marks three zones as loaded.
    const Case cases[] = {
        {"20 zones", setup("Many", many), 16},
        {"zone count 255, two zones", setup("Liar", {zone(plain), zone(plain)}, 255), 16},
        {"control count 2^32 - 1", setup("Huge", {zone(huge), zone(plain)}), 2},
        {"cut in its second zone", cut, 2},
        {"common block only", setup("Empty", {}, 3), 3},
    };
    for (const auto& c : cases)
    {
        ObjSetupBankClass setups;
        load(setups, {{1, c.setupBytes}});
        ObjMultiClass multi;
        ASSERT_TRUE(setups.LoadFromRomToEdit(1, &multi)) << c.what;
        const auto size = (int)multi.editBuffer.getData().getSize();
        const auto offsets = EngineProbe::zoneOffsets(multi), lengths = EngineProbe::zoneLengths(multi);
        // Every zone slot, loaded or not, must lie inside the edit buffer and have a non-negative
        // length.
        for (int z = 0; z < 16; ++z)
        {
            EXPECT_LE(offsets[z] + lengths[z], size) << c.what << " " << z;
            EXPECT_GE(lengths[z], 0) << c.what << " " << z;
        }
        for (int z = 0; z < c.zonesLoaded; ++z)
            EXPECT_TRUE(EngineProbe::isLoaded(*(multi.zones[z])))
                << c.what << " " << z << " " << offsets[z] << " " << lengths[z] << " " << size;
        // The readers' results are not checked here. Each call must simply return on every slot,
        // including empty and truncated zones.
        for (int z = 0; z < 16; ++z)
            for (int id : {0, 7, 10, 2000, 108})
            {
                multi.zones[z]->r_MULTI_PAR_VALUE_Zone_Control(id);
                multi.zones[z]->r_MULTI_PAR_VALUE_Zone_Switch(id);
            }
    }
    // Even with no bytes, the walk's end advances over its fixed minimum steps: 43 + 8 + 80 + 56 +
    // 18 + 56 = 261.
    EXPECT_EQ(ZoneWalk::walk(nullptr, 0, 0).end, 43 + 8 + 8 * 10 + 56 + 18 + 56);
}

// ------------------------------------------------------------------- FX chains

TEST(FxChainObjects, ParserFindsBoxesAndInfo)
{
    ObjFXChainClass chains;
    load(chains, {{1, chain(30, {13}, {{20, 16, "Room Mix"}})},
                  {2, chain(42, {}, {})},
                  {3, chain(38, {2, 5, 1}, {{1, 2, "A"}, {2, 0xFFFF, "Bee", 1}})},
                  {4, chain(58, {3}, {})},
                  {5, named("No Marker", 600, 0x22)},
                  {6,
                   []
                   {
                       // box counts and sizes beyond the record
                       auto c = chain(30, {3}, {}, 120);
                       // Offset 386 is the first box's word count (380 + 2 id bytes + 4 bytes), so
                       // the box claims 0x7FFF words, far past the record.
                       put16(c, 386, 0x7FFF);
                       return c;
                   }()},
                  {7, chain(30, {}, {}, 0xFF)}});
    struct Case
    {
        int id, base, boxes, info, lenInfo, countByte;
    };
    // Chain 3's boxes start at 38 + 350 = 388 and take 12, 18 and 10 bytes before the info. Chain
    // 4's single 3-word box takes 14 bytes from 408. Id 8 is not in the bank, and chain 5 has no
    // marker, so both read base -1 and info offset 0.
    const Case cases[] = {
        {1, 30, 1, 414, 20, 1},
        {2, 42, 0, 392, 4, 0},
        {3, 38, 3, 388 + 12 + 18 + 10, 4 + 9 + 12, 3},
        {4, 58, 1, 408 + 14, 4, 1},
        {5, -1, 0, 0, 4, 0},
        {8, -1, 0, 0, 4, 0},
        {7, 30, 0, 380, 4, -1},
        {6, 30, 1, 380 + 8 + 2 * 0x7FFF, 4, 120},
    };
    for (const auto& c : cases)
    {
        chains.Set_Par_Obj(c.id);
        EXPECT_EQ(chains.OFS_BASE(c.id), c.base) << c.id;
        EXPECT_EQ(EngineProbe::chainResults(chains).boxCount, c.boxes) << c.id;
        EXPECT_EQ(EngineProbe::chainResults(chains).infoOffset, c.info) << c.id;
        if (c.base >= 0) // without a marker the info section is not asked for
        {
            EXPECT_EQ(chains.Len_Info(c.id), c.lenInfo) << c.id;
        }
        // What the category sort reads: the byte as stored, the boxes the record holds (the
        // builder numbers them from 4).
        juce::Array<int> numbered;
        for (int b = 0; b < c.boxes; ++b)
            numbered.add(4 + b);
        const auto boxes = chains.boxesOf(c.id);
        EXPECT_EQ(boxes.countByte, c.countByte) << c.id;
        EXPECT_EQ(boxes.algorithms, numbered) << c.id;
    }
    chains.Set_Par_Obj(1);
    // The 13-word box sits at 380 with id 4 and takes 8 + 26 = 34 bytes, which puts the info at
    // 414. Its 20 bytes are 4 for the header, 8 fixed and 8 for "Room Mix", whose name starts at
    // byte 12.
    EXPECT_EQ(EngineProbe::chainResults(chains).boxOffsets[0], 380);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxIds[0], 4);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxLengths[0], 34);
    const auto info = chains.InfoSection(1);
    ASSERT_EQ(info.getSize(), 20u);
    EXPECT_EQ(VinfoP_Class::getString(info, 12, 8), "Room Mix");

    // Three boxes, then one: the later entries stay from the first chain.
    chains.Set_Par_Obj(3);
    const int second = EngineProbe::chainResults(chains).boxOffsets[1],
              third = EngineProbe::chainResults(chains).boxOffsets[2];
    chains.Set_Par_Obj(1);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxCount, 1);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxOffsets[1], second);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxOffsets[2], third);

    // A chain whose boxes run past its record stops at the record's end.
    chains.Set_Par_Obj(6);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxCount, 1);
    // The info offset lies past the record's end, so only the bare header length is reported and
    // no section is returned.
    EXPECT_EQ(chains.Len_Info(6), 4);
    EXPECT_TRUE(chains.InfoSection(6).isEmpty());
}

TEST(FxChainObjects, FactoryChainOne)
{
    ObjFXChainClass chains;
    chains.bank.LoadImage(kObjFXChain, Factory_R5730_Banks::imageFor(kObjFXChain));
    chains.Set_Par_Obj(1);
    // Factory chain 1 matches the synthetic chain with its marker at 30 and one 13-word box in
    // every offset. An id missing from the bank has base -1.
    EXPECT_EQ(chains.OFS_BASE(1), 30);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxCount, 1);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxOffsets[0], 380);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxIds[0], 4);
    EXPECT_EQ(EngineProbe::chainResults(chains).boxLengths[0], 34);
    EXPECT_EQ(EngineProbe::chainResults(chains).infoOffset, 414);
    EXPECT_EQ(chains.Len_Info(1), 20);
    EXPECT_EQ(chains.OFS_BASE(8000), -1);
    // Every factory chain's info section ends its record.
    for (int id : chains.bank.PopulateBanks(4, 0))
    {
        chains.Set_Par_Obj(id);
        // Each factory record ends exactly where its info section ends.
        ASSERT_EQ(EngineProbe::chainResults(chains).infoOffset + chains.Len_Info(id),
                  chains.bank.recordLength(id))
            << id;
    }
}

// ------------------------------------------------------------------- master

TEST(MasterObject, PartsAndFixedOffsets)
{
    ObjMasterClass master;
    // Before any part is set, part 0 reads 200 bytes and channel 15's program reads 0.
    EXPECT_EQ(EngineProbe::masterPart(master, 0).getSize(), 200u);
    EXPECT_EQ(master.channelProgram(15).value_or(-1), 0);

    juce::MemoryBlock part3(128, true);
    for (int c = 0; c < 16; ++c)
        put16(part3, (size_t)c * 8 + 2, 1000 + c);
    juce::MemoryBlock part0(25, true);
    put16(part0, 23, 12000);

    struct Case
    {
        int part;
        juce::MemoryBlock data;
        bool accepted;
    };
    // Part 3 needs at least 128 bytes, one 8-byte slot per channel. Part 0 needs 25, enough for
    // its word at 23. Parts 1 and 2 take any size, including empty, and parts 4 and -1 are
    // refused. A refused part leaves the earlier bytes in place.
    const Case cases[] = {
        {3, part3, true},
        {3, juce::MemoryBlock(127, true), false},
        {3, juce::MemoryBlock(), false},
        {0, juce::MemoryBlock(24, true), false},
        {0, part0, true},
        {1, juce::MemoryBlock(3, true), true},
        {2, juce::MemoryBlock(), true},
        {4, part3, false},
        {-1, part3, false},
    };
    for (const auto& c : cases)
    {
        const auto before = EngineProbe::masterPart(master, c.part);
        EXPECT_EQ(master.setPart(c.part, c.data), c.accepted) << c.part << "/" << c.data.getSize();
        EXPECT_TRUE(BankImages::same(EngineProbe::masterPart(master, c.part), c.accepted ? c.data : before))
            << c.part;
    }
    // Channel c reads the word at c × 8 + 2 of part 3, and channel 16 has no slot. part0Word reads
    // the 12000 stored at 23 of part 0.
    EXPECT_EQ(master.channelProgram(0).value_or(-1), 1000);
    EXPECT_EQ(master.channelProgram(15).value_or(-1), 1015);
    EXPECT_FALSE(master.channelProgram(16).has_value());
    EXPECT_EQ(master.part0Word().value_or(-1), 12000);
}

// ------------------------------------------------------------------- container

TEST_F(ObjectModel, ContainerHoldsEveryStore)
{
    RL6Class rl6;
    EXPECT_EQ(rl6.numProgramEdits(), 16);
    // Every listed type has a store of that type whose bank starts with no record and no name at
    // id 1, while type 151 has no store.
    for (int type : {103, 112, 133, 138, 149, 155, 156, 158, 163, 164, 168})
    {
        ASSERT_NE(rl6.storeFor(type), nullptr) << type;
        EXPECT_EQ(rl6.storeFor(type)->objectType, type);
        EXPECT_TRUE(rl6.storeFor(type)->bank.GetItem(1).isEmpty()) << type;
        EXPECT_EQ(rl6.storeFor(type)->bank.GetObjName(1), "") << type;
    }
    EXPECT_EQ(rl6.storeFor(151), nullptr);
    EXPECT_EQ(rl6.getCurrentSetup(), 1);
}
