/*
 * Tests DataMBHolderClass, which holds an object bank as one tagged image and indexes a slot
 * position for each id on load. GetItem, GetObjName, GetChunk, GetCategory_M and PopulateBanks
 * read through that index and are expected to stay inside the image for any id, offset or size.
 * ReplaceItem and RemoveItem rewrite one slot and leave every other record byte for byte, and the
 * edited image indexes the same when loaded again. Later tests load banks from files at start-up
 * with the factory image as fallback, save them at engine shutdown, and load setup 1 into the
 * multi edit.
 */
#include "support/EngineProbe.h"
#include "support/BankImages.h"
#include "support/TempHome.h"
#include "core/FileMan.h"
#include "core/MidiCntrState.h"
#include "objects/Factory_R5730_Banks.h"
#include "objects/RL6Class.h"
#include <gmock/gmock.h>

using namespace BankImages;

namespace
{
// A small program bank: a few named records of different sizes.
std::map<int, juce::MemoryBlock> sampleRecords()
{
    // Records 2 and 3 are 21 and 23 bytes, under the 24 that reads need. 4095 and 4096 straddle
    // the split between args 0 and 1 of PopulateBanks mode 1.
    std::map<int, juce::MemoryBlock> r;
    r[1] = program("First", 4, 1, {{10, 16, "Cutoff"}}, {{1, 10, 64, 16}});
    r[2] = named("Tiny", 21);
    r[3] = named("Short", 23);
    r[5] = named("Keys  ", 60);
    // Offset 30 holds the category, so record 5 reads as category 2, "E. PIANO".
    BankImages::put8(r[5], 30, 2);
    r[4095] = named("Edge Low", 80);
    r[4096] = named("Edge High", 80);
    r[8191] = named("Nearly Last", 100);
    return r;
}

// Returns the bank on the heap so a test can keep it as a reference or swap in another.
std::unique_ptr<DataMBHolderClass> loaded(int type, const juce::MemoryBlock& image)
{
    auto bank = std::make_unique<DataMBHolderClass>();
    bank->LoadImage(type, image);
    return bank;
}

// Converts to std::vector so gtest can compare and print the ids.
std::vector<int> toVector(const juce::Array<int>& a)
{
    return std::vector<int>(a.begin(), a.end());
}
} // namespace

TEST(ObjectStores, RecordReadsFromTheIndex)
{
    const auto records = sampleRecords();
    DataMBHolderClass bank;
    bank.LoadImage(kObjProgram, image(kObjProgram, records));

    // Every payload comes back exactly; the framing never leaks into a record.
    for (const auto& [id, payload] : records)
    {
        // Records under 24 bytes are skipped here; the table below shows that they read back
        // empty.
        if (payload.getSize() >= 24)
        {
            EXPECT_TRUE(BankImages::same(bank.GetItem(id), payload)) << id;
        }
    }

    struct Case
    {
        int id;
        size_t itemSize;
        const char* name;
    };
    // Ids that are 0, negative or past 8192 give nothing, and so do empty slots and records
    // shorter than 24 bytes, even though those records are listed. The name of id 5 comes back
    // padded with spaces to 20 characters.
    const Case cases[] = {
        {0, 0, ""}, // id 0 has no slot
        {2, 0, ""}, // 21 bytes: listed, but too short to copy or name
        {3, 0, ""}, // 23 bytes
        {5, 60, "Keys                "},
        {6, 0, ""},    // empty slot
        {8192, 0, ""}, // the last slot, empty
        {8193, 0, ""}, // past the slots
        {-1, 0, ""},
        {100000, 0, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(bank.GetItem(c.id).getSize(), c.itemSize) << c.id;
        EXPECT_EQ(bank.GetObjName(c.id), c.name) << c.id;
    }
    // recordLength still reports the 21 bytes that GetItem refuses to return.
    EXPECT_EQ(bank.recordLength(2), 21);
    // measure gives a slot's extent in the image even when the slot holds no record; id 6's tags
    // alone take 48 bytes.
    EXPECT_EQ(bank.measure(6).span, 48);
}

TEST(ObjectStores, IdListsAndCategories)
{
    DataMBHolderClass programs;
    programs.LoadImage(kObjProgram, image(kObjProgram, sampleRecords()));
    DataMBHolderClass chains;
    chains.LoadImage(kObjFXChain, image(kObjFXChain, sampleRecords()));
    DataMBHolderClass setups;
    setups.LoadImage(kObjSetup, image(kObjSetup, sampleRecords()));

    struct Case
    {
        const DataMBHolderClass* bank;
        int mode, arg;
        std::vector<int> expected; // empty with a size check below when large
        int expectedSize;
    };
    // Mode 1 lists one bank of ids chosen by arg, mode 4 every present record, mode 2 one
    // category, and mode 0 every slot id (8192 for programs, 8193 for FX chains). Modes 3 and 9,
    // and mode 1 with arg 7, list nothing, while arg 100 gives 4097 ids.
    const Case cases[] = {
        {&programs, 1, 0, {1, 2, 3, 5, 4095}, -1},
        {&programs, 1, 1, {4096, 8191}, -1},
        {&programs, 4, 0, {1, 2, 3, 5, 4095, 4096, 8191}, -1},
        {&programs, 2, 1, {1}, -1},
        {&programs, 2, 2, {5}, -1},
        {&programs, 1, 7, {}, 0},
        {&programs, 3, 0, {}, 0},
        {&programs, 9, 0, {}, 0},
        {&programs, 1, 100, {}, 4097},
        {&programs, 0, 0, {}, 8192},
        {&chains, 0, 0, {}, 8193},
        {&chains, 4, 0, {1, 2, 3, 5, 4095, 4096, 8191}, -1},
    };
    for (const auto& c : cases)
    {
        const auto ids = toVector(c.bank->PopulateBanks(c.mode, c.arg));
        if (c.expectedSize >= 0)
        {
            EXPECT_EQ((int)ids.size(), c.expectedSize) << c.mode << "/" << c.arg;
        }
        else
        {
            EXPECT_EQ(ids, c.expected) << c.mode << "/" << c.arg;
        }
    }

    // Category 0 lists id 0, every empty slot and short records; not the categorised ones.
    const auto zero = toVector(programs.PopulateBanks(2, 0));
    EXPECT_EQ(zero.front(), 0);
    EXPECT_THAT(zero, ::testing::Contains(6));
    EXPECT_THAT(zero, ::testing::Not(::testing::Contains(1)));
    // 8192 stays out even though its slot is empty.
    EXPECT_THAT(zero, ::testing::Not(::testing::Contains(8192)));

    EXPECT_EQ(programs.GetCategory_M(1), "PIANO");
    EXPECT_EQ(programs.GetCategory_M(5), "E. PIANO");
    EXPECT_EQ(programs.GetCategory_M(2), ""); // shorter than 24
    EXPECT_EQ(programs.GetCategory_M(6), ""); // absent
    EXPECT_EQ(setups.GetCategory_M(1), "");   // not a program bank
    EXPECT_EQ(DataMBHolderClass().GetCategory_M(1), "");

    // Numbers without a category text come back as their decimal value, negative ones included.
    const std::pair<int, const char*> texts[] = {
        {0, "-----------"},    {1, "PIANO"}, {7, "SYNTH"}, {8, "BRASS / WIND"},
        {11, "GUITAR / BASS"}, {14, "FM"},   {15, "15"},   {-3, "-3"}};
    for (const auto& [n, text] : texts)
        EXPECT_EQ(DataMBHolderClass::CategoryPrg_M(n), text) << n;
}

TEST(ObjectStores, ReplaceAndRemoveKeepEveryOtherRecord)
{
    const auto records = sampleRecords();
    const auto original = image(kObjFXChain, records);
    // An untouched copy to compare every other id against.
    const auto reference = loaded(kObjFXChain, original);

    struct Case
    {
        int id;
        size_t newSize; // 0: remove
    };
    // The cases grow, shrink, remove and fill records at the start, middle and end of the id
    // range, including removing the already empty slot 8192.
    const Case cases[] = {{1, 3000}, {1, 30},     {5, 0},     {6, 200},
                          {4095, 0}, {8191, 500}, {8192, 64}, {8192, 0}};
    for (const auto& c : cases)
    {
        // Each case starts from a fresh copy of the original image, so the cases do not build on
        // each other.
        DataMBHolderClass bank;
        bank.LoadImage(kObjFXChain, original);
        const auto payload = named("New " + juce::String(c.id), c.newSize, 0x5A);
        if (c.newSize == 0)
        {
            bank.RemoveItem(c.id);
        }
        else
        {
            ASSERT_TRUE(bank.ReplaceItem(c.id, payload)) << c.id;
        }

        // A removed record, like any record under 24 bytes, reads back empty.
        EXPECT_TRUE(BankImages::same(bank.GetItem(c.id), c.newSize >= 24 ? payload : juce::MemoryBlock()))
            << c.id;
        // Checking all the other ids proves that the rewrite kept every following slot's bytes
        // intact, not only those near the change.
        for (int id = 1; id <= 8192; ++id)
        {
            if (id != c.id)
            {
                ASSERT_TRUE(BankImages::same(bank.GetItem(id), reference->GetItem(id)))
                    << c.id << " changed " << id;
            }
        }

        // The changed image indexes the same way when loaded again.
        const auto saved = EngineProbe::image(bank);
        const auto again = loaded(kObjFXChain, saved);
        for (int id : {1, 5, 6, 4095, 4096, 8191, 8192})
            EXPECT_TRUE(BankImages::same(again->GetItem(id), bank.GetItem(id))) << c.id << "/" << id;
    }
}

TEST(ObjectStores, RemoveOfAnIdWithoutTagChangesNothing)
{
    auto records = sampleRecords();
    // Build an image whose slot for id 5 is missing altogether.
    const auto& t = *BankTags::forType(kObjProgram);
    juce::MemoryOutputStream imgOut;
    putTag(imgOut, t.bankOpen);
    for (int id = 1; id <= 8192; ++id)
        if (id != 5) putSlot(imgOut, t, id, records.count(id) ? records[id] : juce::MemoryBlock());
    putTag(imgOut, t.bankClose);
    const auto img = imgOut.getMemoryBlock();

    DataMBHolderClass bank;
    bank.LoadImage(kObjProgram, img);
    // With no slot, the index entry is 0, the value that marks an absent id.
    EXPECT_EQ(EngineProbe::indexEntry(bank, 5), 0);
    EXPECT_EQ(bank.GetItem(5).getSize(), 0u);
    EXPECT_TRUE(BankImages::same(bank.GetItem(4),
                                 juce::MemoryBlock())); // the missing slot never reads from the image start

    // For a missing, zero, negative or out-of-range id, RemoveItem and ReplaceItem must leave the
    // image byte for byte, and ReplaceItem reports false.
    for (int id : {5, 0, -4, 9000})
    {
        bank.RemoveItem(id);
        EXPECT_TRUE(BankImages::same(EngineProbe::image(bank), img)) << id;
        EXPECT_FALSE(bank.ReplaceItem(id, named("X", 40))) << id;
        EXPECT_TRUE(BankImages::same(EngineProbe::image(bank), img)) << id;
    }
    // Id 1 still reads back after all the refused calls.
    EXPECT_TRUE(BankImages::same(bank.GetItem(1), records[1]));
}

TEST(ObjectStores, SlotsOutOfOrderAndOddImages)
{
    const auto& t = *BankTags::forType(kObjProgram);
    const auto p1 = named("One", 40), p2 = named("Two", 40);

    // Ids 2 and 1 in that order: the search for 2 starts after the slot of 1.
    juce::MemoryOutputStream swapped;
    putTag(swapped, t.bankOpen);
    putSlot(swapped, t, 2, p2);
    putSlot(swapped, t, 1, p1);
    for (int id = 3; id <= 8192; ++id)
        putSlot(swapped, t, id, id == 3 ? p2 : juce::MemoryBlock());
    putTag(swapped, t.bankClose);
    auto bank = loaded(kObjProgram, swapped.getMemoryBlock());
    // Ids 1 and 3 are found, but 2, written before 1, is not.
    EXPECT_GT(EngineProbe::indexEntry(*bank, 1), 0);
    EXPECT_EQ(EngineProbe::indexEntry(*bank, 2), 0);
    EXPECT_GT(EngineProbe::indexEntry(*bank, 3), 0);
    EXPECT_TRUE(bank->GetItem(1).isEmpty()); // its end is unknown without the next id's slot
    EXPECT_TRUE(BankImages::same(bank->GetItem(3), p2));

    // Bank tags alone: every id absent.
    juce::MemoryOutputStream tagsOnly;
    putTag(tagsOnly, t.bankOpen);
    putTag(tagsOnly, t.bankClose);
    bank = loaded(kObjProgram, tagsOnly.getMemoryBlock());
    EXPECT_TRUE(bank->PopulateBanks(4, 0).isEmpty());

    // A slot tag at the very end of the image: its payload would start past the end.
    juce::MemoryOutputStream dangling;
    putTag(dangling, t.outerOpen);
    // An outer opening tag and an id with nothing after them.
    putId(dangling, 1);
    bank = loaded(kObjProgram, dangling.getMemoryBlock());
    // Neither the dangling id nor the one after it may read past the end.
    for (int id : {1, 2})
    {
        EXPECT_EQ(bank->GetItem(id).getSize(), 0u);
        EXPECT_EQ(bank->GetChunk(id, 0, 4).getSize(), 0u);
        EXPECT_EQ(bank->GetObjName(id), "");
    }
}

TEST(ObjectStores, ChunksStayInsideTheImage)
{
    auto records = sampleRecords();
    const auto bank = loaded(kObjFXChain, image(kObjFXChain, records));
    // size and start let the cases aim a chunk exactly at the image's end.
    const auto size = (int)EngineProbe::imageSize(*bank);
    const auto start = bank->measure(8191).start;

    struct Case
    {
        int id, offset, size;
        size_t expected;
    };
    // Chunks are bounded by the image, not by the record: id 6 has no record yet yields 20 bytes
    // of its tags, and id 8191 reads up to the last byte. One byte more, a negative offset or
    // size, or an offset near INT_MAX yields nothing rather than a shorter chunk.
    const Case cases[] = {
        {1, 0, 20, 20},
        {1, 250, 4, 4},
        {5, 0, 0, 0},
        {5, -1, 4, 0},
        {5, 0, -4, 0},
        {6, 0, 20, 20}, // an empty slot spans 48 bytes of tags
        {8191, size - start - 10, 10, 10},
        {8191, size - start - 10, 11, 0},
        {8191, std::numeric_limits<int>::max(), 10, 0},
        {0, 0, 4, 0},
        {8194, 0, 4, 0},
    };
    for (const auto& c : cases)
    {
        const auto chunk = bank->GetChunk(c.id, c.offset, c.size);
        EXPECT_EQ(chunk.getSize(), c.expected) << c.id << "/" << c.offset << "/" << c.size;
    }
    // The first 20 bytes of record 1 come back at offset 0, so offsets count from the record's
    // payload, not from its tags.
    EXPECT_EQ(bank->GetChunk(1, 0, 20), juce::MemoryBlock(records[1].getData(), 20));
}

TEST(ObjectStores, LastFxChainSlotReadsBackAndSavingDoesNotGrow)
{
    // An image with no records at all.
    auto bank = loaded(kObjFXChain, image(kObjFXChain, {}));
    const auto emptySize = EngineProbe::imageSize(*bank);
    const auto first = named("Chain Last", 600, 0x21), second = named("Chain Last 2", 420, 0x22);

    ASSERT_TRUE(bank->ReplaceItem(8192, first));
    EXPECT_TRUE(BankImages::same(bank->GetItem(8192), first));
    ASSERT_TRUE(bank->ReplaceItem(8192, second));
    EXPECT_TRUE(BankImages::same(bank->GetItem(8192), second));
    // The image grows by the second payload only, so the second replace overwrote the first rather
    // than adding to it.
    EXPECT_EQ(EngineProbe::imageSize(*bank), emptySize + second.getSize());
    // Id 8193 reads nothing, even in an FX chain bank.
    EXPECT_EQ(bank->GetItem(8193).getSize(), 0u);

    // Through a save and a load, again and again: the same bytes each time.
    auto saved = EngineProbe::image(*bank);
    // Each round loads the last saved image and saves again; equality every time shows that saving
    // neither grows nor changes it.
    for (int round = 0; round < 3; ++round)
    {
        const auto again = loaded(kObjFXChain, saved);
        EXPECT_TRUE(BankImages::same(again->GetItem(8192), second));
        EXPECT_TRUE(BankImages::same(EngineProbe::image(*again), saved));
        saved = EngineProbe::image(*again);
    }
}

TEST(ObjectStores, FactoryImagesHoldTheBanks)
{
    const auto programs = loaded(kObjProgram, Factory_R5730_Banks::imageFor(kObjProgram));
    const auto setups = loaded(kObjSetup, Factory_R5730_Banks::imageFor(kObjSetup));
    const auto chains = loaded(kObjFXChain, Factory_R5730_Banks::imageFor(kObjFXChain));

    // Two full banks of programs, every category, a bank of setups and of chains->
    for (int id = 1; id <= 256; ++id)
        ASSERT_GE(programs->recordLength(id), 250) << id;
    for (int category = 1; category <= 14; ++category)
        EXPECT_FALSE(programs->PopulateBanks(2, category).isEmpty()) << category;
    for (int id = 1; id <= 128; ++id)
    {
        // 462 bytes is the size of a setup's common block, which the multi edit needs from setup
        // 1.
        EXPECT_GE(setups->recordLength(id), 462) << id;
        EXPECT_GE(chains->recordLength(id), 379) << id;
        EXPECT_EQ(setups->GetObjName(id).length(), 20) << id;
    }
    EXPECT_EQ(programs->GetObjName(1).trimEnd(), "Concert Grand RL");
    EXPECT_EQ(programs->GetCategory_M(1), "PIANO");

    // Every slot of each image is indexed, and the image is kept byte for byte.
    for (const auto* bank : {programs.get(), setups.get(), chains.get()})
    {
        // Every slot 1 to 8192 is indexed, and LoadImage keeps the image unchanged.
        for (int id = 1; id <= 8192; ++id)
            ASSERT_GT(EngineProbe::indexEntry(*bank, id), 0) << id;
        EXPECT_TRUE(BankImages::same(EngineProbe::image(*bank),
                                     Factory_R5730_Banks::imageFor(EngineProbe::bankType(*bank))));
    }
    // The factory chain image has no slot for 8193, unlike the hand-built image in the last test.
    EXPECT_EQ(EngineProbe::indexEntry(*chains, 8193), 0);
}

// ----------------------------------------------------------------- start-up files

using ObjectBankFiles = HomeTest;

TEST_F(ObjectBankFiles, StartUpLoadsSavedFileElseFactory)
{
    const auto factory = Factory_R5730_Banks::imageFor(kObjProgram);
    const auto own = image(kObjProgram, sampleRecords());
    // Half the factory image; only the records before the cut are to be read.
    juce::MemoryBlock truncated(factory.getData(), factory.getSize() / 2);
    juce::MemoryOutputStream tagsOut;
    putTag(tagsOut, BankTags::forType(kObjProgram)->bankOpen);
    putTag(tagsOut, BankTags::forType(kObjProgram)->bankClose);
    const auto tagsOnly = tagsOut.getMemoryBlock();
    juce::MemoryBlock garbage(100000);
    // A fixed seed, so the garbage is the same on every run.
    juce::Random rng(7);
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[(int)i] = (char)rng.nextInt(256);

    // Whether the program store ends up holding the factory image, the saved one, no records, or
    // only the records before a cut.
    enum Expect
    {
        factoryBank,
        ownBank,
        allAbsent,
        readablePart
    };
    struct Case
    {
        const char* what;
        std::function<void(const juce::File&)> prepare;
        Expect expect;
    };
    // An empty or missing file, a directory, random bytes and a setup image in the program file's
    // place all fall back to the factory bank. A file with bank tags only is taken as it is, with
    // no records.
    const Case cases[] = {
        {"no file", [](const juce::File&) {}, factoryBank},
        {"empty file", [](const juce::File& f) { f.replaceWithData(nullptr, 0); }, factoryBank},
        {"directory", [](const juce::File& f) { f.createDirectory(); }, factoryBank},
        {"saved bank", [&](const juce::File& f) { f.replaceWithData(own.getData(), own.getSize()); },
         ownBank},
        {"bank tags only",
         [&](const juce::File& f) { f.replaceWithData(tagsOnly.getData(), tagsOnly.getSize()); }, allAbsent},
        {"setup bank in its place",
         [&](const juce::File& f)
         {
             const auto s = Factory_R5730_Banks::imageFor(kObjSetup);
             f.replaceWithData(s.getData(), s.getSize());
         },
         factoryBank},
        {"garbage", [&](const juce::File& f) { f.replaceWithData(garbage.getData(), garbage.getSize()); },
         factoryBank},
        {"truncated",
         [&](const juce::File& f) { f.replaceWithData(truncated.getData(), truncated.getSize()); },
         readablePart},
    };
    const auto reference = loaded(kObjProgram, factory);
    for (const auto& c : cases)
    {
        // Whatever an earlier case left at the path is removed and the folder recreated, so each
        // case starts from exactly what prepare writes.
        const auto file = FileMan::DataFileProgram();
        file.deleteRecursively();
        file.getParentDirectory().createDirectory();
        c.prepare(file);

        // A fresh model for each case, so no bank survives from the case before.
        RL6Class rl6;
        rl6.Preload_Factory_Objects(kObjProgram);
        const auto& bank = rl6.programStore().bank;
        switch (c.expect)
        {
        case factoryBank:
            EXPECT_TRUE(BankImages::same(EngineProbe::image(bank), factory)) << c.what;
            break;
        case ownBank:
            EXPECT_TRUE(BankImages::same(EngineProbe::image(bank), own)) << c.what;
            break;
        case allAbsent:
            EXPECT_TRUE(bank.PopulateBanks(4, 0).isEmpty()) << c.what;
            break;
        case readablePart:
        {
            const auto present = bank.PopulateBanks(4, 0);
            EXPECT_FALSE(present.isEmpty()) << c.what;
            // What is read is exactly the factory's record, and the cut one is not read at all.
            for (int id : present)
                ASSERT_TRUE(BankImages::same(bank.GetItem(id), reference->GetItem(id)))
                    << c.what << " " << id;
            // The cut image must list fewer records than the whole factory bank.
            EXPECT_LT(present.size(), reference->PopulateBanks(4, 0).size());
            break;
        }
        }
        // Every query on every id answers without reading outside the image.
        for (int id = 0; id <= 8193; id += 1)
        {
            // The results are discarded; only the calls on ids 0 to 8193 matter.
            bank.GetItem(id);
            bank.GetObjName(id);
            bank.GetCategory_M(id);
            bank.GetChunk(id, 10, 40);
            rl6.programStore().GETNAME(id);
            rl6.programStore().OF_VPS(id);
        }
        file.deleteRecursively();
    }
    // Types without a bank load nothing.
    RL6Class rl6;
    // Loading any of these types must leave the program store empty too, so none falls through to
    // the program bank.
    for (int type : {103, 112, 133, 149, 151, 158, 0, -1})
        rl6.Preload_Factory_Objects(type);
    EXPECT_EQ(EngineProbe::imageSize(rl6.keyMapStore().bank), 0u);
    EXPECT_EQ(EngineProbe::imageSize(rl6.programStore().bank), 0u);
    EXPECT_TRUE(rl6.algorithmStore().bank.PopulateBanks(0, 0).isEmpty());
}

TEST_F(ObjectBankFiles, EngineSavesTheBanksAtShutdownAndReadsThemBack)
{
    {
        // Leaving this scope shuts the engine down, which writes the three bank files checked
        // below.
        MidiCntrState engine;
        // Setup 1 is in the multi edit object, program banks are the factory's.
        EXPECT_EQ(engine.rl6().multiEdit().common.zoneCount(), 4);
        EXPECT_TRUE(engine.rl6().multiEdit().common.loaded.load());
        ASSERT_TRUE(engine.rl6().fxChainStore().bank.ReplaceItem(8192, named("Kept Chain", 500, 0x33)));
        ASSERT_TRUE(engine.rl6().programStore().bank.ReplaceItem(7, named("Replaced", 700, 0x44)));
    }
    juce::MemoryBlock first[3];
    const juce::File files[] = {FileMan::DataFileProgram(), FileMan::DataFileSetup(),
                                FileMan::DataFileFXChain()};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(files[i].existsAsFile());
        files[i].loadFileAsData(first[i]);
    }
    // The setups were not changed, so the saved setup file equals the factory image.
    EXPECT_EQ(first[1], Factory_R5730_Banks::imageFor(kObjSetup));

    // The next start reads the files; its shutdown writes the same bytes again.
    {
        // The second engine loads the files written above, so both changed records are back;
        // leaving its scope saves again.
        MidiCntrState engine;
        EXPECT_TRUE(
            BankImages::same(engine.rl6().fxChainStore().bank.GetItem(8192), named("Kept Chain", 500, 0x33)));
        EXPECT_TRUE(
            BankImages::same(engine.rl6().programStore().bank.GetItem(7), named("Replaced", 700, 0x44)));
    }
    for (int i = 0; i < 3; ++i)
    {
        juce::MemoryBlock again;
        files[i].loadFileAsData(again);
        // The files must be byte-identical after the second load and save.
        EXPECT_EQ(again, first[i]) << files[i].getFileName();
    }
}

TEST_F(ObjectBankFiles, SetupOneMissingOrShortLeavesTheMultiAlone)
{
    struct Case
    {
        const char* what;
        std::map<int, juce::MemoryBlock> records;
    };
    // Setup 1 is either missing entirely or 461 bytes long, one short of the 462-byte common
    // block.
    const Case cases[] = {
        {"absent", {{2, named("Other", 600)}}},
        {"short", {{1, named("Short", 461)}}},
    };
    for (const auto& c : cases)
    {
        const auto img = image(kObjSetup, c.records);
        FileMan::DataFileSetup().getParentDirectory().createDirectory();
        FileMan::DataFileSetup().replaceWithData(img.getData(), img.getSize());
        RL6Class rl6;
        rl6.Preload_Factory_Objects(kObjSetup);
        // Loading setup 1 into the multi reports failure, leaves the multi unloaded and keeps its
        // edit buffer empty.
        EXPECT_FALSE(rl6.setupStore().LoadFromRomToEdit(1, &rl6.multiEdit())) << c.what;
        EXPECT_FALSE(rl6.multiEdit().common.loaded.load()) << c.what;
        EXPECT_EQ(rl6.multiEdit().editBuffer.getData().getSize(), 0u) << c.what;
        // And the engine starts all the same.
        MidiCntrState engine;
        // With no usable setup 1, the multi has no zones, against the four it gets from the
        // factory setup.
        EXPECT_EQ(engine.rl6().multiEdit().common.zoneCount(), 0) << c.what;
    }
}

TEST(ObjectStores, EachIdIsIndexedAtItsFirstSlotAfterTheIdBefore)
{
    // Pieces of an image: a whole slot of an id, or raw bytes. The expected entries are
    // the slot positions (plus the 24 header bytes) that a search for each id in turn,
    // from where the id before it was found, would give.
    struct Piece
    {
        int id;          // 0: the text below instead of a slot
        const char* raw; // written after the outer opening tag when `tagged`
        bool tagged = false;
        bool expected = false; // this slot is where its id is indexed
    };
    struct Case
    {
        const char* name;
        int type;
        std::vector<Piece> pieces;
        std::vector<int> absent; // ids with no entry
    };
    // An id written twice is indexed at its first slot, even when it recurs after the next id. A
    // slot of 2 written before 1 is passed over. Raw tags that hold no digits, name id 0, name an
    // id past the bank or stop inside the digits index nothing.
    const Case cases[] = {
        {"in order",
         kObjProgram,
         {{1, nullptr, false, true}, {2, nullptr, false, true}, {3, nullptr, false, true}},
         {4}},
        {"an id twice",
         kObjProgram,
         {{1, nullptr, false, true}, {1, nullptr}, {2, nullptr, false, true}},
         {3}},
        {"an id again after the next",
         kObjProgram,
         {{1, nullptr, false, true}, {2, nullptr, false, true}, {1, nullptr}, {3, nullptr, false, true}},
         {}},
        {"an id before and after the one below it",
         kObjProgram,
         {{2, nullptr}, {1, nullptr, false, true}, {2, nullptr, false, true}},
         {}},
        {"a tag without digits", kObjProgram, {{0, "00a1", true}, {1, nullptr, false, true}}, {2}},
        {"an id beyond the bank", kObjProgram, {{1, nullptr, false, true}, {0, "9000", true}}, {8192}},
        {"id 0 is no slot", kObjProgram, {{0, "0000", true}, {1, nullptr, false, true}}, {0}},
        {"the last FX chain slot",
         kObjFXChain,
         {{1, nullptr, false, true}, {8193, nullptr, false, true}},
         {2}},
        {"an image ending inside the digits", kObjProgram, {{1, nullptr, false, true}, {0, "00", true}}, {2}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto& t = *BankTags::forType(c.type);
        juce::MemoryOutputStream out;
        putTag(out, t.bankOpen);
        std::map<int, int> expected;
        for (auto& p : c.pieces)
        {
            // The position is taken before the piece is written, so it is where the slot begins.
            if (p.expected) expected[p.id] = (int)out.getPosition() + 24;
            if (p.id > 0)
                putSlot(out, t, p.id, named("Slot", 30));
            else
            {
                if (p.tagged) putTag(out, t.outerOpen);
                out.write(p.raw, std::strlen(p.raw));
            }
        }
        auto bank = loaded(c.type, out.getMemoryBlock());
        // One index entry per slot of the bank type plus one more, the entry for id 0.
        EXPECT_EQ(EngineProbe::indexCount(*bank), EngineProbe::slotCount(*bank) + 1);
        for (auto& [id, at] : expected)
            EXPECT_EQ(EngineProbe::indexEntry(*bank, id), at) << id;
        for (int id : c.absent)
            EXPECT_EQ(EngineProbe::indexEntry(*bank, id), 0) << id;
    }
}
