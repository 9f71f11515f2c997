// The arrangement library file and its list: byte layout, items added, removed, renamed
// and read back, files that are no whole library, and the list under the mouse.
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/WidgetEvents.h"
#include "library/QelFile.h"
#include "library/QelFileLib.h"
#include "core/DataFileRead.h"
#include "core/DataFiles.h"
#include "core/PluginProcessor.h"
#include "core/PlugBank.h"

namespace
{
Bytes lengthField(juce::int64 value)
{
    Bytes b(QelFileLib::kLengthBytes);
    QelFileLib::writeLength(b.data(), value);
    return b;
}

// A preset chunk of this plug-in holding a factory arrangement's record.
juce::MemoryBlock presetChunk(int factoryIndex = 2)
{
    juce::MemoryBlock chunk("R5730PluginSettingsVersion100", 29);
    const auto record = PlugBank::factoryArrangement(factoryIndex);
    chunk.append(record.getData(), record.getSize());
    return chunk;
}

juce::MemoryBlock imageOf(const Bytes& b)
{
    return juce::MemoryBlock(b.data(), b.size());
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes r;
    for (const auto& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Picks a row as a click on it does.
void clickRow(QelFile& list, int row)
{
    press(list, 50, row * QelFile::kRowHeight + 5);
}

juce::StringArray namesOf(QelFile& list)
{
    juce::StringArray names;
    for (auto* item : list.items())
        names.add(item->NAME());
    return names;
}

struct LibraryFile : HomeTest
{
    juce::File file = home.path().getChildFile("test.r5730arrlib");
};
} // namespace

// --- the length field -------------------------------------------------------

struct LengthCase
{
    juce::int64 value;
    Bytes bytes;
};

TEST(LibraryLength, WrittenInSevenBitGroupsAndReadBack)
{
    const LengthCase cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {629, {0x75, 0x04, 0, 0, 0, 0, 0, 0, 0, 0}},
        {16383, {0x7F, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0}},
        {16384, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {(1 << 28) + 5, {5, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {0x7FFFFFFF, {0x7F, 0x7F, 0x7F, 0x7F, 0x07, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(lengthField(c.value), c.bytes) << c.value;
        EXPECT_EQ(QelFileLib::readLength(c.bytes.data()), c.value) << c.value;
    }
    // Bytes a writer never makes cannot wrap the value into a small or negative one.
    const Bytes hostile{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_GT(QelFileLib::readLength(hostile.data()), QelFileLib::kMaxLength);
}

// --- writing and reading ------------------------------------------------------

TEST_F(LibraryFile, ThreeItemsGiveTheBuiltInLibraryByteForByte)
{
    const auto builtIn = QelFileLib::builtIn();
    ASSERT_EQ(builtIn.getSize(), 1927u);

    QelFile list(file);
    ASSERT_TRUE(list.DistributeData(builtIn));
    EXPECT_EQ(namesOf(list), juce::StringArray({"EDM", "Hip Hop", "Rock"}));
    for (auto* item : list.items())
    {
        EXPECT_EQ(item->data().getSize(), 629u);
        const auto chunk = item->get_DATA();
        EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(chunk.getData()), 29),
                  "R6910PluginSettingsVersion100");
    }
    ASSERT_TRUE(list.Save_sFile(file));
    juce::MemoryBlock written;
    file.loadFileAsData(written);
    EXPECT_EQ(bytesOf(written), bytesOf(builtIn));
}

TEST_F(LibraryFile, ItemsAddedRemovedAndRenamedComeBackFromTheFile)
{
    QelFile list(file);
    const auto chunk = presetChunk();
    list.addItem("First", chunk);
    list.addItem("Second  ", chunk);
    list.addItem("Third", presetChunk(0));
    EXPECT_TRUE(list.modified());
    EXPECT_EQ(list.rowCount(), 3);

    clickRow(list, 1);
    list.removeItem();
    EXPECT_EQ(list.selectedIndex(), -1); // the refill forgets it with the highlight
    ASSERT_TRUE(list.items()[1]->rename("Third renamed"));
    ASSERT_TRUE(list.Save_sFile(file));
    EXPECT_FALSE(list.modified());

    // Layout: count, then each item's size and bytes.
    juce::MemoryBlock written;
    file.loadFileAsData(written);
    const auto b = bytesOf(written);
    ASSERT_EQ(b.size(), 10u + 2 * (10 + 629));
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 10), lengthField(2));
    EXPECT_EQ(Bytes(b.begin() + 10, b.begin() + 20), lengthField(629));
    EXPECT_EQ(Bytes(b.begin() + 20, b.begin() + 25), Bytes({'F', 'i', 'r', 's', 't'}));
    EXPECT_EQ(Bytes(b.begin() + 25, b.begin() + 320), Bytes(295, 0));
    EXPECT_EQ(Bytes(b.begin() + 320, b.begin() + 649), bytesOf(chunk));

    QelFile again(file);
    EXPECT_TRUE(again.Load_Lib_File(file));
    EXPECT_FALSE(again.modified());
    EXPECT_EQ(namesOf(again), juce::StringArray({"First", "Third renamed"}));
    EXPECT_EQ(bytesOf(again.items()[0]->get_DATA()), bytesOf(chunk));
    EXPECT_EQ(bytesOf(again.items()[1]->get_DATA()), bytesOf(presetChunk(0)));
    EXPECT_EQ(again.rowIds(), juce::Array<int>({0, 1}));
}

TEST_F(LibraryFile, LargeCountsAndSizesUseThreeGroups)
{
    // 20,000 items and one of 20,000 bytes: both numbers need a third 7-bit group.
    std::vector<juce::MemoryBlock> items(20000, juce::MemoryBlock(1, true));
    items[7] = juce::MemoryBlock(20000, true);
    static_cast<char*>(items[7].getData())[19999] = 42;
    const auto image = QelFileLib::build(items);
    EXPECT_EQ(Bytes(static_cast<const juce::uint8*>(image.getData()),
                    static_cast<const juce::uint8*>(image.getData()) + 10),
              lengthField(20000));
    const auto parsed = QelFileLib::parse(image);
    ASSERT_TRUE(parsed.whole);
    ASSERT_EQ(parsed.items.size(), 20000u);
    EXPECT_EQ(parsed.items[7], items[7]);
}

TEST_F(LibraryFile, AnEmptyListIsWrittenAsAnEmptyLibrary)
{
    QelFile list(file);
    list.addItem("Gone", presetChunk());
    ASSERT_TRUE(list.Save_sFile(file));
    clickRow(list, 0);
    list.removeItem();
    ASSERT_TRUE(list.Save_sFile(file));
    juce::MemoryBlock written;
    file.loadFileAsData(written);
    EXPECT_EQ(bytesOf(written), lengthField(0));

    // It holds no item, so loading it leaves a list as it was.
    QelFile again(file);
    again.addItem("Before", presetChunk());
    EXPECT_TRUE(again.Load_Lib_File(file));
    EXPECT_EQ(namesOf(again), juce::StringArray({"Before"}));
    EXPECT_TRUE(again.modified());
}

TEST_F(LibraryFile, AMissingFileOrAFolderIsNoLibrary)
{
    QelFile list(file);
    list.addItem("Kept", presetChunk());
    EXPECT_FALSE(list.Load_Lib_File(file));
    EXPECT_FALSE(list.Load_Lib_File(home.path()));
    EXPECT_FALSE(list.Load_Lib_File(juce::File()));
    EXPECT_EQ(namesOf(list), juce::StringArray({"Kept"}));
    EXPECT_FALSE(list.Save_sFile(home.path())); // a folder is not replaced
    EXPECT_TRUE(home.path().isDirectory());
}

// --- damaged files: the whole items they hold -----------------------------------------
// (Files with none are in the table after these.)

struct DamagedCase
{
    const char* what;
    Bytes image;
    int readable; // whole items, in order, before the first that is not
};

std::ostream& operator<<(std::ostream& os, const DamagedCase& c)
{
    return os << c.what;
}

const Bytes kItem(629, 'a');

const DamagedCase kDamaged[] = {
    {"five items announced, two held",
     cat({lengthField(5), lengthField(629), kItem, lengthField(629), kItem}), 2},
    {"count too low: one announced, two held",
     cat({lengthField(1), lengthField(629), kItem, lengthField(629), kItem}), 2},
    {"count of 0 before an item", cat({lengthField(0), lengthField(629), kItem}), 1},
    {"bytes after the last item", cat({lengthField(1), lengthField(3), {'a', 'b', 'c'}, {9, 9}}), 1},
    {"last item cut short", cat({lengthField(2), lengthField(629), kItem, lengthField(629), Bytes(628, 'b')}),
     1},
    {"size field cut short", cat({lengthField(2), lengthField(629), kItem, Bytes(5, 0)}), 1},
    {"size past the end", cat({lengthField(2), lengthField(629), kItem, lengthField(5000), kItem}), 1},
    {"count of 2^31 - 1", cat({lengthField(0x7FFFFFFF), lengthField(629), kItem}), 1},
    {"count over the limit", cat({lengthField(QelFileLib::kMaxItems + 1), lengthField(1), {1}}), 1},
    {"count with every bit set", cat({Bytes(10, 0xFF), lengthField(629), kItem}), 1},
    {"count that reads negative as 32 bits",
     cat({{0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0}, lengthField(629), kItem}), 1},
};

class DamagedLibrary : public LibraryFile, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedLibrary, ShowsTheWholeItemsAndLeavesTheFileAsItWas)
{
    const auto& c = GetParam();
    const auto parsed = QelFileLib::parse(imageOf(c.image));
    EXPECT_FALSE(parsed.whole);
    ASSERT_EQ((int)parsed.items.size(), c.readable);
    for (const auto& item : parsed.items)
        EXPECT_LE(item.getSize(), 629u);

    ASSERT_TRUE(file.replaceWithData(c.image.data(), c.image.size()) || c.image.empty());
    if (c.image.empty()) file.create();
    QelFile list(file);
    list.addItem("Replaced", presetChunk());
    EXPECT_FALSE(list.DistributeData(imageOf(c.image)));
    EXPECT_EQ(list.numItems(), c.readable);
    // Read from disk: the items that could be read, in order, and nothing changed yet.
    list.addItem("Replaced", presetChunk());
    EXPECT_TRUE(list.Load_Lib_File(file));
    EXPECT_EQ(list.numItems(), c.readable);
    EXPECT_EQ(list.rowCount(), c.readable);
    EXPECT_FALSE(list.modified());
    for (int i = 0; i < list.numItems(); ++i)
        EXPECT_EQ(bytesOf(list.items()[i]->data()), bytesOf(parsed.items[(size_t)i])) << i;

    juce::MemoryBlock after;
    file.loadFileAsData(after);
    EXPECT_EQ(bytesOf(after), c.image);
}

INSTANTIATE_TEST_SUITE_P(Library, DamagedLibrary, ::testing::ValuesIn(kDamaged));

// --- files with no whole library: what the list shows, what is reported and kept ---------

struct UnwholeCase
{
    const char* what;
    Bytes image;
    int readable;     // whole items; with none the list stays as it was
    const char* said; // what the report says after the path, or nothing
};

std::ostream& operator<<(std::ostream& os, const UnwholeCase& c)
{
    return os << c.what;
}

constexpr const char* kNoLibrary =
    " is damaged: 0 items could be read, so it holds no library and the list is "
    "left as it was";

const UnwholeCase kUnwhole[] = {
    {"nothing", {}, 0, kNoLibrary},
    {"shorter than a count", Bytes(9, 0), 0, kNoLibrary},
    {"header only: a count of 1 and no size", lengthField(1), 0, kNoLibrary},
    {"header only: a count of 3 and no size", lengthField(3), 0, kNoLibrary},
    {"eleven bytes announcing five items", cat({lengthField(5), {1}}), 0, kNoLibrary},
    {"eleven bytes with a count of 0", cat({lengthField(0), {1}}), 0, kNoLibrary},
    {"count of 0 and a size cut short", cat({lengthField(0), Bytes(5, 0)}), 0, kNoLibrary},
    {"size of 2^31 - 1", cat({lengthField(1), lengthField(0x7FFFFFFF), kItem}), 0, kNoLibrary},
    {"size over the limit", cat({lengthField(1), lengthField(QelFileLib::kMaxItemBytes + 1), kItem}), 0,
     kNoLibrary},
    {"size with every bit set", cat({lengthField(1), Bytes(10, 0xFF), kItem}), 0, kNoLibrary},
    // What a cleared list writes: whole, so nothing is reported or kept.
    {"count of 0 alone, the empty library", lengthField(0), 0, nullptr},
    {"damaged with readable items: five announced, two held",
     cat({lengthField(5), lengthField(629), kItem, lengthField(629), kItem}), 2,
     " is damaged: 2 items could be read"},
};

class UnwholeLibrary : public LibraryFile, public ::testing::WithParamInterface<UnwholeCase>
{
};

TEST_P(UnwholeLibrary, ShowsWhatCanBeReadOrLeavesTheListAndKeepsTheFile)
{
    const auto& c = GetParam();
    const auto parsed = QelFileLib::parse(imageOf(c.image));
    ASSERT_EQ((int)parsed.items.size(), c.readable);
    EXPECT_EQ(parsed.whole, c.said == nullptr);

    ASSERT_TRUE(file.replaceWithData(c.image.data(), c.image.size()) || c.image.empty());
    if (c.image.empty()) file.create();
    DataFiles files;
    QelFile list(file);
    list.setFiles(&files);
    list.addItem("First", presetChunk());
    list.addItem("Second", presetChunk(0));
    clickRow(list, 1);
    const auto before = list.itemImages();
    const auto expectUnchanged = [&]
    {
        EXPECT_EQ(list.itemImages(), before);
        EXPECT_EQ(list.rowIds(), juce::Array<int>({0, 1}));
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.selectedIndex(), 1);
        EXPECT_EQ(list.highlightedRow(), 1);
        EXPECT_TRUE(list.modified()); // a later LOAD still asks to save the unsaved items
    };
    if (c.readable == 0)
    {
        EXPECT_EQ(list.DistributeData(imageOf(c.image)), c.said == nullptr);
        expectUnchanged();
    }
    EXPECT_TRUE(list.Load_Lib_File(file));
    if (c.readable == 0)
        expectUnchanged();
    else
    {
        EXPECT_EQ(list.itemImages(), parsed.items);
        EXPECT_EQ(list.rowCount(), c.readable);
        EXPECT_FALSE(list.modified());
    }

    const auto said = files.report().last();
    EXPECT_TRUE(c.said != nullptr ? said.contains(file.getFullPathName() + c.said) : said.isEmpty()) << said;
    EXPECT_EQ(fileBytes(file), c.image);

    // A damaged one is kept: the first write in its place moves it aside.
    const auto shown = list.itemImages();
    const auto aside = DataFileRead::asideFileFor(file);
    ASSERT_TRUE(list.Save_sFile(file));
    EXPECT_EQ(aside.existsAsFile(), c.said != nullptr);
    if (c.said != nullptr)
    {
        EXPECT_EQ(fileBytes(aside), c.image);
    }
    EXPECT_EQ(fileBytes(file), bytesOf(QelFileLib::build(shown)));
}

INSTANTIATE_TEST_SUITE_P(Library, UnwholeLibrary, ::testing::ValuesIn(kUnwhole));

TEST_F(LibraryFile, AnOversizedFileIsNotRead)
{
    {
        juce::FileOutputStream out(file);
        out.setPosition(QelFileLib::kMaxFileBytes);
        out.writeByte(0);
    }
    ASSERT_GT(file.getSize(), QelFileLib::kMaxFileBytes);
    QelFile list(file);
    list.addItem("Replaced", presetChunk());
    EXPECT_TRUE(list.Load_Lib_File(file));
    EXPECT_EQ(list.numItems(), 0);
    EXPECT_FALSE(list.modified());
}

TEST_F(LibraryFile, EmptyItemsKeepTheirPlaceWhenWrittenAgain)
{
    // A size of 0 is an empty item: it shows as a row without a name and is written back
    // with its size field, so the count still matches what follows.
    const auto image = cat({lengthField(3), lengthField(0), lengthField(3), {'x', 'y', 'z'}, lengthField(0)});
    QelFile list(file);
    ASSERT_TRUE(list.DistributeData(imageOf(image)));
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.items()[0]->NAME(), "");
    EXPECT_EQ(list.items()[1]->get_DATA().getSize(), 0u);
    ASSERT_TRUE(list.Save_sFile(file));
    juce::MemoryBlock written;
    file.loadFileAsData(written);
    EXPECT_EQ(bytesOf(written), image);
}

// --- items ----------------------------------------------------------------------

TEST(LibraryItem, NamesAsStoredAndShown)
{
    const struct
    {
        const char* what;
        juce::String typed;
        juce::String shown;
    } cases[] = {
        {"plain", "Rock", "Rock"},
        {"trailing spaces", "Rock  ", "Rock"},
        {"300 characters keep 256", juce::String::repeatedString("ab", 150),
         juce::String::repeatedString("ab", 128)},
        {"control characters only", juce::String::charToString(1) + juce::String::charToString(13), ""},
        {"characters above 127 are lost", juce::String::fromUTF8("Caf\xc3\xa9 Bar"), "Caf Bar"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
    {
        const auto item = LibObj::make(c.typed, presetChunk());
        EXPECT_EQ(item.data().getSize(), 629u) << c.what;
        EXPECT_EQ(item.NAME(), c.shown) << c.what;
    }
    // The 256th character is kept, the 257th is not.
    const auto item = LibObj::make(juce::String::repeatedString("x", 255) + "yz", {});
    EXPECT_EQ(item.NAME(), juce::String::repeatedString("x", 255) + "y");
}

TEST(LibraryItem, ShortItemsHaveNoNameAndNoChunk)
{
    for (size_t size : {0u, 10u, 299u, 300u})
    {
        juce::MemoryBlock bytes(size, true);
        if (size > 0) static_cast<char*>(bytes.getData())[0] = 'N';
        LibObj item(bytes);
        EXPECT_EQ(item.get_DATA().getSize(), 0u) << size;
        EXPECT_EQ(item.NAME(), size == 300 ? "N" : "") << size;
        EXPECT_EQ(item.rename("New"), size == 300) << size;
    }
}

// --- the list under the mouse -----------------------------------------------------

namespace
{
struct ListUnderMouse : HomeTest
{
    QelFile list{home.path().getChildFile("l.r5730arrlib")};
    ChangeCounter changes{list};

    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list.addItem("Item " + juce::String(i + 1), presetChunk());
        list.Populate();
    }
    // 17 rows of 34 pixels, the scroll strip at 302.
    void place()
    {
        list.setBounds(20, 10, 334, 17 * QelFile::kRowHeight);
        list.setScrollStripX(302);
    }
};
} // namespace

TEST_F(ListUnderMouse, ARowClickHighlightsAndSelectsIt)
{
    place();
    fill(5);
    press(list, 50, 2 * QelFile::kRowHeight + 5);
    EXPECT_EQ(list.highlightedRow(), 2);
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(list.selectedItem()->NAME(), "Item 3");
    EXPECT_EQ(changes.deliver(), 1);

    // Below the last row: the last row.
    press(list, 50, 10 * QelFile::kRowHeight);
    EXPECT_EQ(list.highlightedRow(), 4);
    EXPECT_EQ(changes.deliver(), 2);

    // The scroll strip's side of the list is no row.
    press(list, 280, 5);
    EXPECT_EQ(list.highlightedRow(), 4);
    EXPECT_EQ(changes.deliver(), 2);
}

TEST_F(ListUnderMouse, AClickInAnEmptyListHighlightsNothing)
{
    place();
    press(list, 50, 5);
    EXPECT_EQ(list.highlightedRow(), -1);
    EXPECT_EQ(list.selectedItem(), nullptr);
    EXPECT_EQ(changes.deliver(), 0);
}

TEST_F(ListUnderMouse, AClickBelowTheThumbScrollsUntilReleased)
{
    place();
    fill(20);
    ASSERT_TRUE(list.scrollable());
    press(list, 320, 500);
    EXPECT_EQ(list.firstVisibleRow(), 1);
    // The repeat steps on while the button is held and stops at the last page.
    ASSERT_TRUE(waitFor([&] { return list.firstVisibleRow() == 3; }));
    EXPECT_TRUE(waitForTimerRound(2 * QelFile::kRepeatMs));
    EXPECT_EQ(list.firstVisibleRow(), 3);
    release(list, 320, 500);

    // Above the thumb, one step back per repeat.
    list.repaint();
    paintToImage(list); // places the thumb where it is drawn
    press(list, 320, 0);
    release(list, 320, 0);
    EXPECT_EQ(list.firstVisibleRow(), 2);
    EXPECT_TRUE(waitForTimerRound(2 * QelFile::kRepeatMs));
    EXPECT_EQ(list.firstVisibleRow(), 2); // released: no more steps
}

TEST_F(ListUnderMouse, TheWheelAndTheThumbScrollWithinTheRows)
{
    place();
    fill(20);
    wheel(list, -1.0f);
    EXPECT_EQ(list.firstVisibleRow(), 1);
    for (int i = 0; i < 10; ++i)
        wheel(list, -1.0f);
    EXPECT_EQ(list.firstVisibleRow(), 3);
    wheel(list, 1.0f);
    EXPECT_EQ(list.firstVisibleRow(), 2);

    // The thumb dragged to the bottom shows the last rows, to the top the first.
    paintToImage(list);
    press(list, 320, list.thumbY() + 5);
    ASSERT_TRUE(list.thumbDrag());
    drag(list, 320, 2000);
    EXPECT_EQ(list.firstVisibleRow(), 3);
    drag(list, 320, -500);
    EXPECT_EQ(list.firstVisibleRow(), 0);
}

// The thumb's rows run from its top to one above top + its height: a press on the top edge
// does nothing, one on the thumb grabs it, one just past its last row steps down.
TEST_F(ListUnderMouse, APressAtTheThumbsEdgesStepsOnlyOutsideIt)
{
    place();
    fill(20);
    const struct
    {
        int fromThumbTop, firstVisible;
        bool grabbed;
    } cases[] = {
        {-1, 0, false},
        {0, 1, false},
        {1, 1, true},
        {QelFile::kThumbHeight - 1, 1, true},
        {QelFile::kThumbHeight, 2, false},
    };
    for (const auto& c : cases)
    {
        list.Populate();
        wheel(list, -1.0f);
        ASSERT_EQ(list.firstVisibleRow(), 1);
        paintToImage(list); // places the thumb where it is drawn
        ASSERT_GT(list.thumbY(), 0);
        const int y = list.thumbY() + c.fromThumbTop;
        press(list, 320, y);
        release(list, 320, y);
        EXPECT_EQ(list.firstVisibleRow(), c.firstVisible) << c.fromThumbTop;
        EXPECT_EQ(list.thumbDrag(), c.grabbed) << c.fromThumbTop;
    }
}

TEST_F(ListUnderMouse, FewRowsDoNotScroll)
{
    place();
    fill(5);
    wheel(list, -1.0f);
    press(list, 320, 500);
    release(list, 320, 500);
    EXPECT_EQ(list.firstVisibleRow(), 0);
    EXPECT_EQ(list.highlightedRow(), -1);
}

TEST_F(ListUnderMouse, DraggingPastTheEdgeRollsTheRows)
{
    place();
    fill(20);
    press(list, 50, 5);
    for (int i = 0; i < 5; ++i)
        drag(list, 50, list.getHeight() + 10);
    EXPECT_EQ(list.firstVisibleRow(), 3);
    drag(list, 50, -10);
    EXPECT_EQ(list.firstVisibleRow(), 2);
}

TEST_F(ListUnderMouse, RowsAreDrawnWithTheirNumbersAndNames)
{
    place();
    fill(3);
    press(list, 50, QelFile::kRowHeight + 5);
    const auto plain = list.ROW_box(0, false);
    const auto lit = list.ROW_box(1, true);
    EXPECT_EQ(plain.getWidth(), 298);
    EXPECT_EQ(plain.getHeight(), QelFile::kRowHeight);
    EXPECT_EQ(plain.getPixelAt(150, 1), juce::Colour(0xff373535));
    EXPECT_EQ(plain.getPixelAt(150, 28), juce::Colour(0xff3b3b43)); // box, below the text
    EXPECT_EQ(lit.getPixelAt(150, 28), juce::Colour(0xff7b7f95));
    const auto image = paintToImage(list);
    EXPECT_EQ(image.getPixelAt(150, QelFile::kRowHeight + 28), juce::Colour(0xff7b7f95));
    EXPECT_EQ(image.getPixelAt(150, 3 * QelFile::kRowHeight + 5), juce::Colour(0xff373535));
}
