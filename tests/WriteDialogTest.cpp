// The write dialog, opened through the editor's show routine (nothing in the editor opens
// it yet): its layout and default destination, the store message and the read-back of the
// stored object, the category edits sent to the channel, renaming, and the part dumps.
#include "support/EditorProbe.h"
#include "support/EditorRig.h"
#include "support/BankImages.h"
#include "support/ProgramBytes.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "library/WriteSnd.h"
#include "objects/FIFO_Class.h"
#include "objects/ProgBar.h"
#include "objects/SysexMessage.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PopupList.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"
#include "widgets/QelGrid_Mlt.h"
#include "browsers/StpSelClass.h"

namespace
{
// The channel the dialog is opened on; a program's store message carries it as its location byte,
// while the setup store in the rename test carries 0 there.
constexpr int kChannel = 4;
constexpr int kSource = 4200; // the program the dialog is opened with

// Builds the 31-byte store message the tests expect: 12 header bytes, 16 name bytes, then 3
// closing bytes. The id is split into two 7-bit bytes, e.g. 4098 gives 4098 >> 7 = 32 and 4098 &
// 127 = 2. name16 must hold at least 16 characters.
Bytes storeMessage(int objectClass, int id, int location, const juce::String& name16)
{
    Bytes m{0xF0,
            0x07,
            0x46,
            0x07,
            0x00,
            (juce::uint8)objectClass,
            (juce::uint8)(id >> 7),
            (juce::uint8)(id & 127),
            (juce::uint8)location,
            0x00,
            0x00,
            0x11};
    for (int i = 0; i < 16; ++i)
        m.push_back((juce::uint8)name16[i]);
    for (juce::uint8 b : {0x00, 0x00, 0xF7})
        m.push_back(b);
    return m;
}

// Each test starts with one program at kSource whose first 20 record bytes hold the name
// "Harpsichord Bright" padded with spaces.
struct WriteDialog : EditorRig
{
    WriteDialog()
    {
        auto program = makeProgram(0, {{30, 3}, {31, 2}}, {{1, 0xFFFF, "Volume"}},
                                   {{1, 1, 5, 20}, {1, 7, 5, 21}, {1, 2, 5, 22}, {1, 3, 5, 23}});
        // The dialog shows this name trimmed, and a store sends only its first 16 characters,
        // "Harpsichord Brig".
        const juce::String name("Harpsichord Bright  ");
        for (int i = 0; i < 20; ++i)
            program[(size_t)i] = (juce::uint8)name[i];
        put(kSource, program);
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed replace does not stop
    // the test that called it.
    void put(int id, const Bytes& record)
    {
        ASSERT_TRUE(engine().rl6().programStore().bank.ReplaceItem(
            id, juce::MemoryBlock(record.data(), record.size())));
    }
    // Defaults to a program write (kind 11) in mode 20; the setup tests pass 114, and the dump
    // test passes mode 21. The result is dereferenced unchecked, so show_WRITE must create the
    // dialog before it returns.
    WriteSnd& open(int kind = 11, int mode = 20)
    {
        main().show_WRITE(true, kind, kChannel, kSource, mode);
        return *EditorProbe::writeDialog(main());
    }
    // Picks the store messages out of everything the instrument received, using the same length
    // (31) and marker byte at index 11 that storeMessage lays out.
    std::vector<Bytes> storesSent()
    {
        std::vector<Bytes> r;
        for (const auto& m : instrument->received())
            if (m.size() == 31 && m[11] == 0x11) r.push_back(m);
        return r;
    }
    // A received message counts when it is one byte longer than the request body and, past its
    // first five bytes, equals the body past its first four. The leading bytes of each are not
    // compared.
    size_t requestsFor(int type, int id)
    {
        const auto body = *SysexMessage::objectInfoRequest(type, id);
        const auto* b = static_cast<const juce::uint8*>(body.getData());
        size_t n = 0;
        for (const auto& m : instrument->received())
            if (m.size() == body.getSize() + 1 && std::equal(m.begin() + 5, m.end(), b + 4)) ++n;
        return n;
    }
};
} // namespace

THREADED_SUITE(WriteDialog);

TEST_F(WriteDialog, OpensOnTheProgramWithTheFirstEmptyUserNumber)
{
    // 4096 and 4097 are filled and 4098 is emptied, so 4098 is the first empty user number the
    // dialog should propose.
    put(4096, Bytes(300, 1));
    put(4097, Bytes(300, 2));
    engine().rl6().programStore().bank.RemoveItem(4098); // the built-in bank holds a program there
    auto& d = open();
    // The dialog is inset 16 px from each side of the editor and is 768 px high.
    EXPECT_EQ(d.getBounds(), juce::Rectangle<int>(16, 0, main().getWidth() - 32, 768));
    EXPECT_EQ(d.lcdName().trimEnd(), "Harpsichord Bright");
    EXPECT_EQ(d.lcd()->category(), 3);
    EXPECT_EQ(d.lcd()->subcategory(), 2);
    EXPECT_EQ(d.destination(), 4098);
    EXPECT_EQ(d.grid()->items().getFirst(), 4096);
    EXPECT_EQ(d.grid()->selectedValue(), 4098);

    // The exact layout is checked only when the editor is 1028 px wide, which gives a 996 px
    // dialog after the 32 px inset.
    if (d.getWidth() == 996)
    {
        const std::pair<juce::Component*, juce::Rectangle<int>> places[] = {
            {d.lcd(), {121, 120, 216, 48}},
            {d.grid(), {431, 88, 274, 612}},
            {d.writeButton(), {745, 464, 80, 36}},
            {d.cancelButton(), {745, 414, 80, 36}},
            {d.renameButton(), {135, 228, 76, 36}},
            {d.mainCategoryButton(), {245, 228, 106, 36}},
            {d.subCategoryButton(), {245, 268, 106, 36}}};
        for (auto [c, r] : places)
            EXPECT_EQ(c->getBounds(), r) << c->getName();
    }
    EXPECT_TRUE(Screenshot::save(d, "write-dialog.png"));

    // Closes the dialog and lets posted messages drain, so nothing it queued runs after the
    // fixture is torn down.
    main().show_WRITE(false, 11, 0, 0, 0);
    ASSERT_TRUE(waitForPostedMessages());
}

TEST(WriteDialogDestination, EveryUserNumberTakenProposesTheFirst)
{
    // Built as one image: thousands of single replaces are slow under a thread sanitizer.
    std::map<int, juce::MemoryBlock> records;
    // Every user number holds a non-empty 30-byte record, so no gap is left and defaultDestination
    // falls back to kFirstUserNumber. Removing 5000 then makes that number the only gap.
    for (int id = WriteSnd::kFirstUserNumber; id <= WriteSnd::kLastUserNumber; ++id)
        records[id] = juce::MemoryBlock(Bytes(30, 3).data(), 30);
    DataMBHolderClass bank;
    bank.LoadImage(kObjProgram, BankImages::image(kObjProgram, records));
    EXPECT_EQ(WriteSnd::defaultDestination(bank), WriteSnd::kFirstUserNumber);
    bank.RemoveItem(5000);
    EXPECT_EQ(WriteSnd::defaultDestination(bank), 5000);
}

TEST_F(WriteDialog, WriteStoresTheProgramAndReadsItBack)
{
    instrument->setBuffer(2, kChannel, 0, 0, Bytes(400, 0x21));
    auto& d = open();
    // A click on a row of the grid chooses the destination.
    const int proposed = d.destination();
    // The y offset of 2 * 34 + 10 lands 10 px inside the third row of 34 px rows, a row other than
    // the proposed one.
    click(*d.grid(), 60, 2 * 34 + 10);
    d.grid()->dispatchPendingMessages();
    const int dest = d.destination();
    EXPECT_EQ(dest, d.grid()->selectedValue());
    EXPECT_NE(dest, proposed);
    press(*d.writeButton(), 5, 5);
    press(*d.writeButton(), 5, 5); // twice within the delay: two stores, one read-back
    ASSERT_TRUE(waitFor([&] { return EditorProbe::writeDialog(main()) == nullptr; }));

    // The store carries object class 2, the chosen destination, the channel as its location, and
    // the name cut to 16 characters.
    const auto expected = storeMessage(2, dest, kChannel, "Harpsichord Brig");
    EXPECT_EQ(storesSent(), (std::vector<Bytes>{expected, expected}));
    // Two stores but only one info request for object 138 confirms that the second press did not
    // start a second read-back.
    EXPECT_EQ(requestsFor(138, dest), 1u);
    ASSERT_TRUE(instrument->object(138, dest).has_value());
    EXPECT_EQ(instrument->object(138, dest)->name, "Harpsichord Brig");
    // The read-back put the stored object into the local bank.
    EXPECT_EQ(engine().rl6().programStore().bank.GetObjName(dest).trimEnd(), "Harpsichord Brig");
    EXPECT_FALSE(EngineProbe::isTransferRunning(engine()));
}

// The read-back runs through one progress dialog, made at the first read-back as a hidden
// child in single mode; a press of its CANCEL cancels the transfer and gives the engine's
// flag back without closing the write dialog; the next WRITE reads back through the same one.
TEST_F(WriteDialog, TheReadBackRunsThroughOneHiddenProgressDialog)
{
    instrument->setBuffer(2, kChannel, 0, 0, Bytes(400, 0x21));
    // With no answer the read-back stalls, so the progress dialog and the transfer stay alive long
    // enough to be inspected.
    instrument->setAnswer(InstrumentEmulator::Answer::none);
    auto& d = open();
    EXPECT_EQ(d.progress(), nullptr);
    const int dest = d.destination();
    press(*d.writeButton(), 5, 5);
    ASSERT_TRUE(waitFor([&] { return d.progress() != nullptr; }));
    auto* progress = d.progress();
    EXPECT_EQ(progress->getParentComponent(), &d);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->getBounds(), juce::Rectangle<int>(0, 0, 300, 50));
    EXPECT_EQ(progress->single, 1);
    EXPECT_EQ(progress->firstId, 1);
    EXPECT_EQ(progress->lastId, 1);
    EXPECT_EQ(progress->stripFill.getWidth(), 1);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &progress->firstField, &progress->lastField, &progress->fromLabel, &progress->toLabel,
             progress->cancelButton.get(), progress->startButton.get()})
        EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(EngineProbe::isTransferRunning(engine()));
    auto transfer = engine().rl6().transfer().getTransfer();
    EXPECT_TRUE(transfer.active);
    EXPECT_EQ(transfer.mode, TransferState::kSingleReadBack);
    EXPECT_EQ(transfer.currentId, dest);

    // The button is hidden, so a click could not reach it; notifying its listeners directly
    // triggers the cancel path.
    progress->cancelButton->notifyListeners();
    EXPECT_FALSE(EngineProbe::isTransferRunning(engine()));
    EXPECT_FALSE(engine().rl6().transfer().getTransfer().active);
    EXPECT_FALSE(d.readBackRunning());
    bool flushed = false; // whatever the press posted has been delivered after this
    juce::MessageManager::callAsync([&flushed] { flushed = true; });
    ASSERT_TRUE(waitFor([&] { return flushed; }));
    ASSERT_EQ(EditorProbe::writeDialog(main()), &d); // cancelled, not written: it stays open

    // A slow answer keeps the second read-back running long enough for readBackRunning to be seen.
    instrument->setAnswer(InstrumentEmulator::Answer::slow, 300);
    press(*d.writeButton(), 5, 5);
    // Waiting for either a closed dialog or a running read-back keeps the wait from hanging if the
    // dialog closes first. The next assertion then requires that it was still open.
    ASSERT_TRUE(waitFor(
        [&]
        {
            const auto* w = EditorProbe::writeDialog(main());
            return w == nullptr || w->readBackRunning();
        }));
    ASSERT_EQ(EditorProbe::writeDialog(main()), &d);
    EXPECT_EQ(d.progress(), progress);
    EXPECT_TRUE(EngineProbe::isTransferRunning(engine()));
    ASSERT_TRUE(waitFor([&] { return EditorProbe::writeDialog(main()) == nullptr; }));
    // Two requests are expected: the cancelled one and the one that completed.
    EXPECT_EQ(requestsFor(138, dest), 2u);
    EXPECT_EQ(engine().rl6().programStore().bank.GetObjName(dest).trimEnd(), "Harpsichord Brig");
    EXPECT_FALSE(EngineProbe::isTransferRunning(engine()));
}

TEST_F(WriteDialog, ARenamedSetupIsStoredAndTheEditorGoesToMultiMode)
{
    // The LCD starts from the setup last loaded, then shows the proposed destination.
    Bytes setup(120, 0);
    const juce::String setupName("Stage Split         ");
    for (int i = 0; i < 20; ++i)
        setup[(size_t)i] = (juce::uint8)setupName[i];
    setup[26] = 4;
    ASSERT_TRUE(
        engine().rl6().setupStore().bank.ReplaceItem(3, juce::MemoryBlock(setup.data(), setup.size())));
    engine().rl6().setCurrentSetup(3);
    auto& d = open(114, 20);
    // A setup write has no category buttons, so both are null.
    EXPECT_EQ(d.mainCategoryButton(), nullptr);
    EXPECT_EQ(d.subCategoryButton(), nullptr);
    EXPECT_EQ(d.lcdName().trimEnd(), "Stage Split");
    EXPECT_EQ(d.lcd()->category(), 4);
    EXPECT_EQ(d.lcd()->subcategory(), 4);
    // The LCD number is the proposed destination in the setup bank, and it lies in the user range
    // from 4096 upward.
    EXPECT_EQ(d.lcd()->number(), WriteSnd::defaultDestination(engine().rl6().setupStore().bank));
    EXPECT_GE(d.lcd()->number(), 4096);

    // A click on the LCD's name area opens the editor too; Cancel keeps the name.
    click(*d.lcd(), 100, 40);
    d.lcd()->dispatchPendingMessages();
    ASSERT_TRUE(d.renameOpen());
    ASSERT_NE(d.renameEditor(), nullptr);
    d.renameEditor()->setText("Not kept");
    press(*d.renameCancel(), 5, 5);
    EXPECT_FALSE(d.renameOpen());
    EXPECT_EQ(d.lcdName().trimEnd(), "Stage Split");

    press(*d.renameButton(), 5, 5);
    ASSERT_TRUE(d.renameOpen());
    ASSERT_NE(d.renameEditor(), nullptr);
    d.renameEditor()->setText("");
    // The editor accepts at most 16 characters, so the inserted text is cut to "A name longer th".
    d.renameEditor()->insertTextAtCaret("A name longer than sixteen");
    EXPECT_EQ(d.renameEditor()->getText(), "A name longer th");
    press(*d.renameOk(), 5, 5);
    EXPECT_FALSE(d.renameOpen());
    // The name is exactly 16 characters with no padding, so it is compared untrimmed.
    EXPECT_EQ(d.lcdName(), "A name longer th");

    const int dest = d.destination();
    press(*d.writeButton(), 5, 5);
    ASSERT_TRUE(waitFor([&] { return EditorProbe::writeDialog(main()) == nullptr; }));
    // A setup store uses object class 11 and location 0, unlike a program's class 2 and channel.
    EXPECT_EQ(storesSent(), (std::vector<Bytes>{storeMessage(11, dest, 0, "A name longer th")}));
    // Playing mode 2 is the multi mode named in the test title.
    EXPECT_EQ(p->getPlayingMode(), 2);
}

TEST_F(WriteDialog, CategoryEditsGoToTheChannelAtOnce)
{
    auto& d = open();
    int pick = 0;
    // Counts the menu's items and answers with pick only when there is at least one, so an empty
    // menu answers -1 like a dismissed one.
    const PopupList::ScopedShower seam{[&](const juce::PopupMenu& m, PopupList::Answer answer)
                                       {
                                           juce::PopupMenu::MenuItemIterator it(m);
                                           int n = 0;
                                           while (it.next())
                                               ++n;
                                           answer(n > 0 ? pick : -1);
                                       }};
    midi.devices.clearSent(kOut);

    // Each menu answer is one more than the value it sets: 12 gives category 11, 3 gives
    // subcategory 2, 6 gives 5, and 2 gives 1.
    pick = 12; // "GUITAR / BASS"
    press(*d.mainCategoryButton(), 5, 5);
    EXPECT_EQ(d.lcd()->category(), 11);
    EXPECT_EQ(d.lcd()->line2(), "GUITAR / BASS");
    pick = 3; // "Electric"
    press(*d.subCategoryButton(), 5, 5);
    EXPECT_EQ(d.lcd()->subcategory(), 2);
    // Each edit is sent at once as its own message, the main category first and then the
    // subcategory.
    EXPECT_EQ(sent(14), join({xpn(kChannel, {1, 0, 0, 0, 0}, 11), xpn(kChannel, {1, 0, 0, 0, 1}, 2)}));

    // A category without sub-categories opens no menu; a dismissed menu changes nothing.
    midi.devices.clearSent(kOut);
    // STRINGS has an empty sub-category menu, so the next press answers -1 and subcategory stays
    // 2. The pick of 0 after that is a dismissal and leaves category at 5, so only one message
    // goes out.
    pick = 6; // "STRINGS"
    press(*d.mainCategoryButton(), 5, 5);
    pick = 2;
    press(*d.subCategoryButton(), 5, 5);
    EXPECT_EQ(d.lcd()->subcategory(), 2);
    pick = 0;
    press(*d.mainCategoryButton(), 5, 5);
    EXPECT_EQ(d.lcd()->category(), 5);
    EXPECT_EQ(sent(7), xpn(kChannel, {1, 0, 0, 0, 0}, 5));

    // A click on the LCD's category area opens the same menu.
    midi.devices.clearSent(kOut);
    pick = 2; // "PIANO"
    click(*d.lcd(), 150, 10);
    d.lcd()->dispatchPendingMessages();
    EXPECT_EQ(d.lcd()->category(), 1);
    EXPECT_EQ(sent(7), xpn(kChannel, {1, 0, 0, 0, 0}, 1));
}

TEST_F(WriteDialog, DumpModeSendsTheStoredProgramsThreeParts)
{
    auto& d = open(11, 21);
    // The proposed destination is empty: its info records, and no data in the other parts.
    const int empty = d.destination();
    // A record shorter than 21 bytes counts as empty here.
    ASSERT_LT(engine().rl6().programStore().bank.recordLength(empty), 21);
    press(*d.writeButton(), 5, 5);
    // The wait is for part 0 to have any value, even an empty one, because an empty destination
    // sends empty data parts.
    ASSERT_TRUE(waitFor([&] { return instrument->buffer(2, kChannel, 0, 0).has_value(); }));
    juce::MemoryBlock emptyInfo;
    engine().rl6().PROGRAM_exportINFO(empty, emptyInfo);
    const auto* eb = static_cast<const juce::uint8*>(emptyInfo.getData());
    EXPECT_EQ(instrument->buffer(2, kChannel, 0, 4), Bytes(eb, eb + emptyInfo.getSize()));
    EXPECT_EQ(instrument->buffer(2, kChannel, 0, 5), Bytes());
    EXPECT_EQ(instrument->buffer(2, kChannel, 0, 0), Bytes());

    d.grid()->SelectItem(kSource, true);
    d.grid()->dispatchPendingMessages();
    ASSERT_EQ(d.destination(), kSource);
    press(*d.writeButton(), 5, 5);
    // This time part 0 must be non-empty, since kSource holds a full program.
    ASSERT_TRUE(waitFor([&] { return !instrument->buffer(2, kChannel, 0, 0).value_or(Bytes()).empty(); }));

    const auto record = engine().rl6().programStore().bank.GetItem(kSource);
    const auto* r = static_cast<const juce::uint8*>(record.getData());
    juce::MemoryBlock info;
    engine().rl6().PROGRAM_exportINFO(kSource, info);
    const auto* ib = static_cast<const juce::uint8*>(info.getData());
    EXPECT_EQ(instrument->buffer(2, kChannel, 0, 4), Bytes(ib, ib + info.getSize()));
    const int vps = engine().rl6().programStore().OF_VPS(kSource);
    // Part 5 is 4 + 4 * 4 = 20 bytes, taken from the record at the offset OF_VPS gives.
    EXPECT_EQ(instrument->buffer(2, kChannel, 0, 5), Bytes(r + vps, r + vps + 4 + 4 * 4));
    // Part 0 is record bytes 25 to 157 (133 bytes) followed by the 20 name bytes, 153 bytes in
    // all.
    Bytes common(r + 25, r + 158);
    common.insert(common.end(), r, r + 20);
    EXPECT_EQ(instrument->buffer(2, kChannel, 0, 0), common);
    EXPECT_NE(EditorProbe::writeDialog(main()), nullptr); // the dialog stays open
    // A dump sends no store message and leaves the dialog open.
    EXPECT_TRUE(storesSent().empty());

    // CANCEL closes it.
    press(*d.cancelButton(), 5, 5);
    ASSERT_TRUE(waitFor([&] { return EditorProbe::writeDialog(main()) == nullptr; }));
}

// A setup written while the setup selector exists becomes its choice in the user bank.
TEST_F(WriteDialog, AWrittenSetupIsChosenInTheSetupSelectorsUserBank)
{
    constexpr int written = 4100;
    Bytes setup(120, 0);
    ASSERT_TRUE(
        engine().rl6().setupStore().bank.ReplaceItem(written, juce::MemoryBlock(setup.data(), setup.size())));
    // The setup selector panel must already exist for the written setup to reach its grid.
    main().show_STPSEL(true, 0);
    ASSERT_NE(main().getPanel<StpSelClass>(PanelId::Setup), nullptr);
    open(114, 20);
    // The dialog is closed with setup kind 114 and id 4100; the selector then lists the user bank
    // and selects 4100, and the editor switches to multi mode.
    main().show_WRITE(false, 114, 0, written, 0);
    auto& grid = *main().getPanel<StpSelClass>(PanelId::Setup)->grid();
    EXPECT_EQ(grid.selectedValue(), written);
    EXPECT_TRUE(grid.items().contains(written));
    EXPECT_FALSE(grid.items().contains(1)) << "the user bank is listed, not the factory one";
    EXPECT_EQ(p->getPlayingMode(), 2);
}
