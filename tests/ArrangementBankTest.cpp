/*
 * Checks PlugBank's 300-byte arrangement records: the embedded empty and factory records, the
 * 24-code name at the start, and the packing of a value column of rows into bytes 24-66 and back.
 * Pack_Patch takes bytes 67-299 from a scratch record that UnPack_Patch fills, or from the slot's
 * stored record before any unpack, and does not write the bank. EngineProbe reads the bank's
 * record store and its scratch record directly, so each test can see what a call left behind.
 * Slots 0-63 exist once buildDefaultBank has run; any other index, or any slot of an unbuilt bank,
 * reads as empty and takes no write.
 */
#include "support/Bytes.h"
#include "support/EngineProbe.h"
#include "support/TempHome.h"
#include "core/PlugBank.h"

namespace
{
// Starts from the empty record and overwrites each listed byte; values are cast to juce::uint8, so
// only their low 8 bits land.
juce::MemoryBlock recordWith(std::initializer_list<std::pair<int, int>> set)
{
    auto r = PlugBank::emptyRecord();
    for (auto [at, v] : set)
        static_cast<juce::uint8*>(r.getData())[at] = (juce::uint8)v;
    return r;
}

// A bank of 64 records, record i carrying i in its carried bytes 67-299.
void fillMarkedBank(PlugBank& bank)
{
    // putRecord needs a built bank; on an unbuilt one it returns false, as
    // IndexesOutsideTheBankChangeNothing shows.
    bank.buildDefaultBank();
    for (int i = 0; i < 64; ++i)
    {
        auto r = PlugBank::emptyRecord();
        // Bytes 67-299 are the 233 bytes that no row is packed into, so a pack that starts from
        // record i shows i there.
        for (int b = 67; b < 300; ++b)
            static_cast<juce::uint8*>(r.getData())[b] = (juce::uint8)i;
        ASSERT_TRUE(bank.putRecord(i, r.getData()));
    }
}
} // namespace

TEST(ArrangementRecord, EmbeddedEmptyRecordHoldsTheKnownBytes)
{
    const auto r = PlugBank::emptyRecord();
    ASSERT_EQ(r.getSize(), 300u);
    std::vector<int> expected(300, 0);
    // The name field is 24 dashes, byte 24 stays 0 and byte 25 + 2k is 1, so channel k's two-byte
    // program reads 0 * 256 + 1 = 1 for each of the 16 channels.
    for (int i = 0; i < 24; ++i)
        expected[(size_t)i] = '-';
    for (int k = 0; k < 16; ++k)
        expected[(size_t)(25 + 2 * k)] = 1;
    // The remaining nonzero bytes, by offset; every byte not named here must be 0.
    for (auto [at, v] : {std::pair{63, 127},
                         {66, 64},
                         {69, 64},
                         {78, 111},
                         {79, 34},
                         {80, 101},
                         {82, 31},
                         {84, 20},
                         {191, 127},
                         {194, 64},
                         {207, 2},
                         {210, 45},
                         {212, 49}})
        expected[(size_t)at] = v;
    // Compared byte by byte so that a failure names the offset.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(bytes(r)[i], expected[(size_t)i]) << "byte " << i;
}

TEST(ArrangementRecord, FactoryArrangementsArePlausible)
{
    const auto empty = PlugBank::emptyRecord();
    const char* names[] = {"EDM", "Hip Hop", "Rock"};
    for (int i = 0; i < 3; ++i)
    {
        // Factory arrangements exist only for indexes 0-2, each with its name stored space-padded
        // to 24 codes.
        const auto r = PlugBank::factoryArrangement(i);
        ASSERT_EQ(r.getSize(), 300u) << names[i];
        EXPECT_EQ(juce::String((const char*)r.getData(), 24), juce::String(names[i]).paddedRight(' ', 24));
        for (int k = 0; k < 16; ++k)
        {
            // Channel k's program is high byte first at bytes 24 + 2k and 25 + 2k; bytes 1 and 4,
            // for instance, would read as 260.
            const int program = bytes(r)[24 + 2 * k] * 256 + bytes(r)[25 + 2 * k];
            EXPECT_TRUE(program >= 1 && program <= 256) << names[i] << " channel " << k + 1;
        }
        // Bytes 56-57, read high byte first, and byte 58 must each give 1, and bytes 59-66 must be
        // zero.
        EXPECT_EQ(bytes(r)[56] * 256 + bytes(r)[57], 1) << "multi";
        EXPECT_EQ(bytes(r)[58], 1) << "playing mode";
        for (int b = 59; b <= 66; ++b)
            EXPECT_EQ(bytes(r)[b], 0) << b;
        // 233 = 300 - 67, so the factory records must carry the empty record's tail unchanged.
        EXPECT_EQ(std::memcmp(bytes(r) + 67, bytes(empty) + 67, 233), 0) << names[i];
    }
    // Indexes past either end give an empty block instead of a record.
    EXPECT_EQ(PlugBank::factoryArrangement(3).getSize(), 0u);
    EXPECT_EQ(PlugBank::factoryArrangement(-1).getSize(), 0u);
}

TEST(ArrangementRecord, NamesAreEncodedIntoTwentyFourCodes)
{
    struct Case
    {
        juce::String name;
        juce::String stored; // as read back
    };
    // Each name is stored as exactly 24 codes: longer names are cut, shorter ones padded with
    // spaces, and a character outside codes 20-159 becomes a space, as the cases for 19, 160, 233
    // and a character beyond Latin-1 show.
    const Case cases[] = {
        {"Bas", "Bas                     "},
        {"A name of exactly thirty chars", "A name of exactly thirty"},
        {"", "                        "},
        {juce::String::fromUTF8("Caf\xc3\xa9"), "Caf                     "}, // 233 is outside
        {"a~b", "a~b                     "},                                 // 126 kept
        {juce::String::charToString(19) + "x", " x                      "},  // below 20
        {juce::String::charToString(20) + "x", juce::String::charToString(20) + "x                      "},
        {juce::String::charToString(159), juce::String::charToString(159).paddedRight(' ', 24)},
        {juce::String::charToString(160), "                        "},
        {juce::String::fromUTF8("\xe2\x98\x83 snow"), "  snow                  "}, // beyond Latin-1
    };
    PlugBank bank;
    bank.buildDefaultBank();
    for (auto& c : cases)
    {
        bank.Set_Program_Name(5, c.name);
        EXPECT_EQ(bank.Get_Program_Name(5), c.stored) << c.name;
        // The read-back length stays 24 even for an empty name.
        EXPECT_EQ(bank.Get_Program_Name(5).length(), 24);
    }
    // Zero codes are skipped when read; nothing else of the record changes on a rename.
    juce::MemoryBlock before, after;
    // A rename writes only bytes 0-23, so the other 276 bytes must match.
    bank.get_Program_MB(5, before);
    bank.Set_Program_Name(5, "New");
    bank.get_Program_MB(5, after);
    EXPECT_EQ(std::memcmp(bytes(before) + 24, bytes(after) + 24, 276), 0);
    // Zeroing byte 1, the 'e' of "New", and storing the record shows that a zero code is dropped
    // from the name read back instead of read as a character.
    static_cast<juce::uint8*>(after.getData())[1] = 0;
    ASSERT_TRUE(bank.putRecord(5, after.getData()));
    EXPECT_EQ(bank.Get_Program_Name(5), "Nw                     ");
}

TEST(ArrangementRecord, FromAscGivesTheCodeOrSpace)
{
    // fromASC gives a one-character string's code when it lies in 20-159; anything else, whether
    // empty, two characters, code 10 or code 233, gives 32, the space code.
    const std::pair<juce::String, int> cases[] = {
        {"A", 65},
        {"~", 126},
        {juce::String::charToString(20), 20},
        {juce::String::charToString(159), 159},
        {juce::String::charToString(233), 32},
        {"", 32},
        {"AB", 32},
        {juce::String::charToString(10), 32},
    };
    for (auto& [text, code] : cases)
        EXPECT_EQ(PlugBank::fromASC(text), code) << text;
}

TEST(ArrangementRecord, PackAndUnpackTheValueColumn)
{
    struct Case
    {
        int row, value;
        int offset, width;
        int unpacked; // what the record holds and what comes back
    };
    // Each case gives the row, the byte offset and width it packs into, and what comes back. Rows
    // 11, 27 up to 251 step by 16 onto offsets 24 + 2k, so (251 - 11) / 16 = 15 gives offset 54;
    // rows 2304-2311 fill bytes 56-66. Values wrap to their field: 70000 in two bytes is 70000 -
    // 65536 = 4464, 300 in one byte is 44, -1 in one byte is 255.
    const Case cases[] = {
        {11, 300, 24, 2, 300},       {27, 8191, 26, 2, 8191}, {251, 1, 54, 2, 1},
        {2304, 70000, 56, 2, 4464},  {2305, 2, 58, 1, 2},     {2305, -1, 58, 1, 255},
        {2306, 1000, 59, 2, 1000},   {2307, 1, 61, 1, 1},     {2308, 300, 62, 1, 44},
        {2309, 65535, 63, 2, 65535}, {2310, 1, 65, 1, 1},     {2311, 127, 66, 1, 127},
    };
    for (auto& c : cases)
    {
        PlugBank bank;
        bank.buildDefaultBank();
        juce::Array<int> values;
        // 2314 rows, all zero but the one under test, so every other packed byte must come out as
        // zero.
        values.insertMultiple(0, 0, 2314);
        values.set(c.row, c.value);
        juce::MemoryBlock out;
        bank.Pack_Patch(out, values, "Packed", 3);
        ASSERT_EQ(out.getSize(), 300u);
        // Two-byte fields are read high byte first.
        const int stored =
            c.width == 2 ? bytes(out)[c.offset] * 256 + bytes(out)[c.offset + 1] : bytes(out)[c.offset];
        EXPECT_EQ(stored, c.unpacked) << "row " << c.row;
        EXPECT_EQ(juce::String((const char*)out.getData(), 24), juce::String("Packed").paddedRight(' ', 24));

        juce::Array<int> back;
        // Filling with -7 shows that unpack writes only the rows the record holds: row 12 falls
        // between program rows and 2312 lies past the last packed row, 2311.
        back.insertMultiple(0, -7, 2314);
        bank.UnPack_Patch(out, back);
        EXPECT_EQ(back[c.row], c.unpacked) << "row " << c.row;
        EXPECT_EQ(back[2312], -7) << "rows past the record stay";
        EXPECT_EQ(back[12], -7) << "rows outside the record stay";
    }
}

TEST(ArrangementRecord, PackStartsFromTheScratchRecord)
{
    PlugBank bank;
    fillMarkedBank(bank);
    juce::Array<int> values;
    values.insertMultiple(0, 0, 2314);

    // Before any unpack, the first pack starts from the stored record of its slot.
    juce::MemoryBlock first;
    // The last argument is the slot; with no scratch record yet, the pack copies slot 7's bytes
    // 67-299, all holding 7.
    bank.Pack_Patch(first, values, "x", 7);
    EXPECT_EQ(bytes(first)[67], 7);
    EXPECT_EQ(bytes(first)[299], 7);

    // After an unpack, the carried bytes are those of the unpacked record.
    juce::MemoryBlock slot2, packed;
    bank.get_Program_MB(2, slot2);
    // Unpacking slot 2 fills the scratch record, which the next pack for slot 7 starts from
    // instead of slot 7's record.
    bank.UnPack_Patch(slot2, values);
    bank.Pack_Patch(packed, values, "y", 7);
    EXPECT_EQ(std::memcmp(bytes(packed) + 67, bytes(slot2) + 67, 233), 0);

    // The bank itself is not written by a pack.
    juce::MemoryBlock stored7;
    bank.get_Program_MB(7, stored7);
    // Slot 7 still has its dashed name rather than "x" or "y", so neither pack stored its result.
    EXPECT_EQ(stored7.toString().substring(0, 1), "-");
}

TEST(ArrangementRecord, PackWithAShortValueColumnCountsMissingRowsAsZero)
{
    PlugBank bank;
    bank.buildDefaultBank();
    // Only 12 rows are given; row 11 holds 513 = 2 * 256 + 1, so bytes 24-25 come out as 2 and 1,
    // and every row past the array packs as 0.
    juce::Array<int> values{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 513};
    juce::MemoryBlock out;
    bank.Pack_Patch(out, values, "", 0);
    EXPECT_EQ(bytes(out)[24], 2);
    EXPECT_EQ(bytes(out)[25], 1);
    for (int b = 26; b <= 66; ++b)
        EXPECT_EQ(bytes(out)[b], 0) << b;
    // An empty name packs as 24 spaces.
    EXPECT_EQ(juce::String((const char*)out.getData(), 24), juce::String().paddedRight(' ', 24));
}

TEST(ArrangementRecord, UnpackIntoAShorterArrayGrowsIt)
{
    // Arrays of 0, 12, 2305 and 2311 entries are all shorter than 2312, the size that unpack grows
    // them to.
    for (int size : {0, 12, 2305, 2311})
    {
        PlugBank bank;
        // Bytes 54-55 (1, 2) give row 251 = 1 * 256 + 2 = 258, bytes 56-57 give row 2304 = 9, and
        // row 11 reads the empty record's program, 1, from bytes 24-25.
        const auto record = recordWith({{56, 0}, {57, 9}, {58, 2}, {66, 77}, {54, 1}, {55, 2}});
        juce::Array<int> values;
        values.insertMultiple(0, 5, size);
        bank.UnPack_Patch(record, values);
        ASSERT_GE(values.size(), 2312) << size;
        EXPECT_EQ(values[11], 1);
        EXPECT_EQ(values[251], 258);
        EXPECT_EQ(values[2304], 9);
        EXPECT_EQ(values[2305], 2);
        EXPECT_EQ(values[2311], 77);
        // An empty array had no row 0 to keep.
        if (size > 0)
        {
            EXPECT_EQ(values[0], 5) << "rows before stay";
        }
    }
}

TEST(ArrangementRecord, UnpackOfShortOrLongRecords)
{
    PlugBank bank;
    juce::Array<int> values;
    values.insertMultiple(0, 3, 2314);

    // Under 67 bytes nothing changes.
    bank.UnPack_Patch(juce::MemoryBlock(66, true), values);
    EXPECT_EQ(values[11], 3);
    // A block under 67 bytes is ignored whole, so the scratch record stays empty.
    EXPECT_EQ(EngineProbe::scratch(bank).getSize(), 0u);

    // 67 bytes are enough; the scratch record is still a whole record.
    juce::MemoryBlock shortRecord(67, true);
    // Byte 25 is the low byte of row 11, so row 11 reads 0 * 256 + 42 = 42.
    static_cast<juce::uint8*>(shortRecord.getData())[25] = 42;
    bank.UnPack_Patch(shortRecord, values);
    EXPECT_EQ(values[11], 42);
    // A 67-byte block still leaves a full 300-byte scratch record.
    EXPECT_EQ(EngineProbe::scratch(bank).getSize(), 300u);

    // A longer block is cut to one record.
    juce::MemoryBlock longRecord(1000, true);
    static_cast<juce::uint8*>(longRecord.getData())[25] = 43;
    // Only the first 300 of the 1000 bytes are taken.
    bank.UnPack_Patch(longRecord, values);
    EXPECT_EQ(values[11], 43);
    EXPECT_EQ(EngineProbe::scratch(bank).getSize(), 300u);

    // Unpacking the scratch record itself reads it whole.
    values.set(11, 0);
    // Passing the scratch record itself as the source must still read it whole and give back 43.
    bank.UnPack_Patch(EngineProbe::scratch(bank), values);
    EXPECT_EQ(values[11], 43);
}

TEST(ArrangementRecord, IndexesOutsideTheBankChangeNothing)
{
    PlugBank bank;
    juce::MemoryBlock out("keep", 4);
    // The bank was never built, so it has no records, and get_Program_MB empties the block that
    // held "keep".
    bank.get_Program_MB(0, out); // empty bank
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(bank.Get_Program_Name(0), "");
    bank.Set_Program_Name(0, "x");
    const auto record = PlugBank::emptyRecord();
    EXPECT_FALSE(bank.putRecord(0, record.getData()));
    EXPECT_EQ(EngineProbe::records(bank).getSize(), 0u);

    bank.buildDefaultBank();
    const auto before = EngineProbe::records(bank);
    // -1, 64 and 1000 lie outside slots 0-63; each read gives an empty result and each write is
    // refused.
    for (int index : {-1, 64, 1000})
    {
        EXPECT_FALSE(bank.putRecord(index, record.getData())) << index;
        bank.Set_Program_Name(index, "Nowhere");
        EXPECT_EQ(bank.Get_Program_Name(index), "") << index;
        bank.get_Program_MB(index, out);
        EXPECT_EQ(out.getSize(), 0u) << index;
    }
    // Comparing the whole store shows that the refused puts and renames left the built records as
    // they were.
    EXPECT_EQ(EngineProbe::records(bank), before);
}
