/*
 * Feeds hand-built buffer-protocol messages to the model's receivers. For each message it checks
 * the receive state set, the bytes stored and the number of change messages sent. Other tests
 * cover the program info export, the FIFO hand-over slot, GetArray and the send spool. Each case
 * resets receiveState first, so a value left by an earlier case cannot pass for a hit. ChangeCount
 * listens to one broadcaster for its own lifetime. ofLength makes messages of exact sizes to probe
 * length rules, and bufferMessage makes well-formed ones.
 */
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/BankImages.h"
#include "support/EngineProbe.h"
#include "support/InstrumentEmulator.h"
#include "support/WiredEngine.h"
#include "support/Threaded.h"
#include "objects/RL6Class.h"
#include "objects/qelclass.h"

namespace
{
// Counts the change messages of one broadcaster.
struct ChangeCount : juce::ChangeListener
{
    // Registering here and unregistering in the destructor ties the subscription to this object,
    // so a counter made inside a loop iteration stops counting when that iteration ends.
    explicit ChangeCount(juce::ChangeBroadcaster& b) : source(b) { source.addChangeListener(this); }
    ~ChangeCount() override { source.removeChangeListener(this); }
    // Every callback adds one, whatever caused it; juce::ChangeBroadcaster may merge several
    // pending change messages into a single callback.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    // The count once the change messages sent so far are delivered.
    int settle()
    {
        // A timeout fails the test through EXPECT_TRUE, but the count reached so far is still
        // returned.
        EXPECT_TRUE(waitForPostedMessages());
        return count;
    }
    juce::ChangeBroadcaster& source;
    int count = 0;
};

// A buffer-protocol data message without its F0, as the receivers take it.
juce::MemoryBlock bufferMessage(int objectClass, int location, int id, int part, int element,
                                const Bytes& data)
{
    // withoutStart drops the leading F0, since the receivers are handed messages that begin after
    // it.
    return withoutStart(InstrumentEmulator::bufferData(objectClass, location, id, part, element, data));
}

// A message of exactly `length` bytes (without F0): header, filler septets, F7.
juce::MemoryBlock ofLength(int objectClass, int location, int part, int element, int length)
{
    // The eleven header bytes put the object class at index 4, the location at 7, the part at 8
    // and the element at 9, with bytes 5 and 6 left zero.
    Bytes b{0x07,
            0x46,
            0x07,
            0x00,
            (juce::uint8)objectClass,
            0,
            0,
            (juce::uint8)location,
            (juce::uint8)part,
            (juce::uint8)element,
            0x01};
    // Each filler byte is its own index masked to seven bits, so every byte stays below 0x80; for
    // length 50 this adds indices 11 to 48, and the F7 brings the total to 50.
    while ((int)b.size() < length - 1)
        b.push_back((juce::uint8)(b.size() & 0x7F));
    // Trims the header when length is 11 or less: length 11 keeps ten header bytes and drops the
    // trailing 0x01, one short of the 12 bytes of a bare header plus F7. jmax keeps a negative
    // length from wrapping the size.
    b.resize((size_t)juce::jmax(0, length - 1));
    b.push_back(0xF7);
    return blockOf(b);
}

// Returns n bytes counting up from `from`, wrapped to eight bits by the cast; counting(9, 200)
// gives 200 to 208, and counting(20, 'A') gives the letters A to T.
Bytes counting(size_t n, int from = 0)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = (juce::uint8)(from + (int)i);
    return b;
}

// Every test gets a fresh model whose program store holds the shared image, so receivers that look
// up stored programs find ids 3, 7 and 8 filled.
struct Receivers : HomeTest
{
    RL6Class model;
    Receivers()
    {
        // Built once: a whole image takes long to grow in the sanitized build.
        static const auto image = []
        {
            // ProgramInfoExport reads these entries back: id 3 yields two entries, the first named
            // "Cutoff"; id 7 yields one entry; id 8 yields none.
            const auto prog = BankImages::program("Stored", 2, 1, {{5, 74, "Cutoff"}, {6, 71, "Reso"}}, {});
            auto prog32 = BankImages::program("Wide", 32, 1, {{9, 1, "Mod"}}, {});
            const auto noInfo = BankImages::program("Bare", 0, 1, {}, {});
            return BankImages::image(138, {{3, prog}, {7, prog32}, {8, noInfo}});
        }();
        model.programStore().bank.LoadImage(138, image);
    }
};
} // namespace

THREADED_SUITE(Receivers);

TEST_F(Receivers, ProgramEditParts)
{
    // Each case sends one message to a channel and names the state expected on edit 4. Part 2 is
    // taken only at exactly 118 bytes, and parts 0, 1, 3 and 5 are refused. Part 6 is taken even
    // with an empty payload (12 bytes), but an 11-byte part 4 message, cut inside its header, is
    // refused. The channel-16 case checks only that edit 4 stays untouched.
    const struct
    {
        const char* what;
        int channel, part, length, state;
    } cases[] = {
        {"part 2 of 118", 4, 2, 118, ReceiveState::kProgramPart2},
        {"part 2 of 117", 4, 2, 117, ReceiveState::kNothing},
        {"part 2 of 119", 4, 2, 119, ReceiveState::kNothing},
        {"part 0 of 184", 4, 0, 184, ReceiveState::kNothing},
        {"part 1 of 376", 4, 1, 376, ReceiveState::kNothing},
        {"part 3", 4, 3, 50, ReceiveState::kNothing},
        {"part 5", 4, 5, 50, ReceiveState::kNothing},
        {"part 4", 4, 4, 50, ReceiveState::kInfo},
        {"part 6", 4, 6, 50, ReceiveState::kProgramPart6},
        {"channel 16", 16, 4, 50, ReceiveState::kNothing},
        {"header only", 4, 4, 11, ReceiveState::kNothing},
        {"empty payload", 4, 6, 12, ReceiveState::kProgramPart6},
    };
    for (const auto& c : cases)
    {
        // Every edit is reset, not only edit 4, so the state seen afterwards can only come from
        // this case's message.
        for (int ch = 0; ch < model.numProgramEdits(); ++ch)
            model.programEdit(ch)->receiveState = ReceiveState::kNothing;
        auto& edit = *model.programEdit(4);
        // Made inside the loop so each case counts from zero and unsubscribes when the iteration
        // ends.
        ChangeCount changes(edit);
        auto m = ofLength(2, c.channel, c.part, 0, c.length);
        model.ReceiveBUFR_Program(m, c.channel, c.part, 0);
        EXPECT_EQ(edit.receiveState.load(), c.state) << c.what;
        // A change message goes out exactly when a state is set, and never for a refused message.
        EXPECT_EQ(changes.settle(), c.state != ReceiveState::kNothing ? 1 : 0) << c.what;
    }

    // After the length rules, checks where payloads land: part 4 data goes to part4 and part 6
    // data to part6, equal to the bytes bufferMessage was given.
    auto m = bufferMessage(2, 4, 0, 4, 0, counting(40));
    model.ReceiveBUFR_Program(m, 4, 4, 0);
    EXPECT_EQ(bytesOf(model.programEdit(4)->part4.getData()), counting(40));
    m = bufferMessage(2, 4, 0, 6, 0, counting(9, 200));
    model.ReceiveBUFR_Program(m, 4, 6, 0);
    EXPECT_EQ(bytesOf(model.programEdit(4)->part6.getData()), counting(9, 200));
}

TEST_F(Receivers, MasterParts)
{
    // The accepted parts map to states as follows: part 2 to 1, part 1 to 2, part 0 to 3 and part
    // 3 to 4. Part 4 has no rule. Part 3 needs at least 128 bytes, since 127 and an empty part are
    // refused. Part 0 takes 40 bytes but refuses 24.
    const struct
    {
        const char* what;
        int part;
        size_t bytes;
        int state;
    } cases[] = {
        {"part 2", 2, 10, 1},           {"part 1", 1, 10, 2},      {"part 0", 0, 40, 3},
        {"part 3", 3, 128, 4},          {"part 4", 4, 200, 0},     {"part 3 too short", 3, 127, 0},
        {"part 0 too short", 0, 24, 0}, {"part 3 empty", 3, 0, 0},
    };
    for (const auto& c : cases)
    {
        model.masterObject().receiveState = ReceiveState::kNothing;
        // The snapshot lets a refused case prove that the stored part was left as it was.
        const auto before = EngineProbe::masterPart(model.masterObject(), c.part);
        ChangeCount changes(model.masterObject());
        auto m = bufferMessage(4, 0, 0, c.part, 0, counting(c.bytes, 1));
        model.ReceiveBUFR_Master(m, c.part);
        EXPECT_EQ(model.masterObject().receiveState.load(), c.state) << c.what;
        EXPECT_EQ(changes.settle(), c.state != 0 ? 1 : 0) << c.what;
        EXPECT_EQ(bytesOf(EngineProbe::masterPart(model.masterObject(), c.part)),
                  c.state != 0 ? counting(c.bytes, 1) : bytesOf(before))
            << c.what;
    }
    // Every accepted case stored counting bytes from 1, so the byte at index i holds i + 1; 11 *
    // 256 + 12 = 2828 is bytes 11 and 12 read high byte first.
    EXPECT_EQ(model.masterObject().channelProgram(1), std::optional<int>(11 * 256 + 12));
}

TEST_F(Receivers, SetupParts)
{
    // A zeroed 1200-byte setup gives the multi a known common block; the zone count is byte 67
    // plus one.
    juce::MemoryBlock setup(1200, true);
    static_cast<juce::uint8*>(setup.getData())[67] = 2; // three zones
    model.multiEdit().loadSetup(setup);
    auto common = [&] { return bytesOf(model.multiEdit().common.getCommon()); };
    // Counts every change of the multi edit through the whole test, so later checks compare
    // against a running total.
    ChangeCount changes(model.multiEdit());

    // Part 0: 20 plain name bytes, then 45 packed bytes for 23 to 67.
    Bytes part0{0x07, 0x46, 0x07, 0x00, 11, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 20; ++i)
        part0.push_back((juce::uint8)('A' + i));
    auto rest = counting(45, 100);
    // Index 44 of data that starts at byte 23 is byte 67, so this message also raises the zone
    // count to four, which the part 2 checks below rely on.
    rest[44] = 3; // byte 67: four zones
    const auto packed = InstrumentEmulator::pack(rest);
    part0.insert(part0.end(), packed.begin(), packed.end());
    part0.push_back(0xF7);
    // The 84 bytes are 11 header bytes, 20 name bytes and the F7, plus the 52 septets that pack
    // made of the 45 bytes.
    ASSERT_EQ(part0.size(), 84u);
    auto m = blockOf(part0);
    model.ReceiveBUFR_Setup(m, 0, 0);
    EXPECT_EQ(model.multiEdit().receiveState.load(), ReceiveState::kSetupCommon);
    auto c0 = common();
    // The common block is 462 bytes: the name fills bytes 0 to 19 and the packed data bytes 23 to
    // 67, while bytes 20 to 22 are not checked.
    ASSERT_EQ(c0.size(), 462u);
    EXPECT_EQ(Bytes(c0.begin(), c0.begin() + 20), counting(20, 'A'));
    EXPECT_EQ(Bytes(c0.begin() + 23, c0.begin() + 68), rest);
    EXPECT_EQ(changes.settle(), 1);

    // Wrong lengths change nothing.
    model.multiEdit().receiveState = ReceiveState::kNothing;
    auto before = common();
    // 83 and 85 sit either side of part 0's 84 bytes, and 462 and 464 either side of part 1's 463.
    // Each length is tried as both parts, and none may write, set a state or send a change, so the
    // count stays at 1.
    for (int length : {83, 85, 462, 464})
        for (int part : {0, 1})
        {
            auto w = ofLength(11, 0, part, 0, length);
            model.ReceiveBUFR_Setup(w, part, 0);
        }
    EXPECT_EQ(common(), before);
    EXPECT_EQ(model.multiEdit().receiveState.load(), ReceiveState::kNothing);
    EXPECT_EQ(changes.settle(), 1);

    // Part 1: 394 bytes from 68.
    m = bufferMessage(11, 0, 0, 1, 0, counting(394, 7));
    // The 394 data bytes become 451 septets, so 11 header bytes, 451 and the F7 make 463; 68 + 394
    // ends exactly at the block's 462 bytes.
    ASSERT_EQ(m.getSize(), 463u);
    model.ReceiveBUFR_Setup(m, 1, 0);
    EXPECT_EQ(model.multiEdit().receiveState.load(), ReceiveState::kSetupCommonRest);
    const auto c1 = common();
    EXPECT_EQ(Bytes(c1.begin() + 68, c1.begin() + 462), counting(394, 7));
    // A 463-byte part 1 whose septets give another size sets the state, writes nothing.
    model.multiEdit().receiveState = ReceiveState::kNothing;
    before = common();
    // Index 462 is the closing F7; replacing it keeps the length at 463 but changes what the
    // septets decode to.
    static_cast<juce::uint8*>(m.getData())[462] = 0x01;
    model.ReceiveBUFR_Setup(m, 1, 0);
    EXPECT_EQ(model.multiEdit().receiveState.load(), ReceiveState::kSetupCommonRest);
    EXPECT_EQ(common(), before);

    // Part 2: zones up to the count (byte 67 + 1 = 4), and only zones the multi holds.
    const struct
    {
        int element;
        bool taken;
    } zones[] = {{0, true}, {3, true}, {4, true}, {5, false}, {16, false}, {127, false}};
    for (const auto& z : zones)
    {
        // 99 is a value no zone sets, so a refused zone leaves it and an accepted one replaces it
        // with its element number.
        model.multiEdit().receiveState = 99;
        // Each zone gets a different length (30 + element), so a payload stored under the wrong
        // element would not compare equal.
        const auto zone = counting((size_t)(30 + z.element));
        auto zm = bufferMessage(11, 0, 0, 2, z.element, zone);
        model.ReceiveBUFR_Setup(zm, 2, z.element);
        EXPECT_EQ(model.multiEdit().receiveState.load(), z.taken ? z.element : 99) << z.element;
        if (z.taken)
        {
            EXPECT_EQ(bytesOf(model.multiEdit().zones[z.element]->getBytes()), zone);
        }
    }

    // Part 0x33: the info text.
    m = bufferMessage(11, 0, 0, 0x33, 0, counting(60, 32));
    model.ReceiveBUFR_Setup(m, 0x33, 0);
    EXPECT_EQ(model.multiEdit().receiveState.load(), ReceiveState::kSetupInfo);
    EXPECT_EQ(bytesOf(model.multiEdit().info.getData()), counting(60, 32));

    // Parts without a rule.
    model.multiEdit().receiveState = ReceiveState::kNothing;
    // None of these parts has a rule, so the state reset above must survive all four.
    for (int part : {3, 4, 5, 0x34})
    {
        auto pm = bufferMessage(11, 0, 0, part, 0, counting(60));
        model.ReceiveBUFR_Setup(pm, part, 0);
    }
    EXPECT_EQ(model.multiEdit().receiveState.load(), ReceiveState::kNothing);
}

TEST_F(Receivers, ZoneCountOfAShortCommonBlock)
{
    // The 40-byte block ends before byte 67, so no zone count can be read from it; the loop shows
    // elements 0 and 1 still taken and 2 refused.
    model.multiEdit().common.setCommon(juce::MemoryBlock(40, true)); // does not reach byte 67
    for (int element : {0, 1, 2})
    {
        model.multiEdit().receiveState = 99;
        auto zm = bufferMessage(11, 0, 0, 2, element, counting(20));
        model.ReceiveBUFR_Setup(zm, 2, element);
        EXPECT_EQ(model.multiEdit().receiveState.load(), element <= 1 ? element : 99) << element;
    }
}

TEST_F(Receivers, StoredInfo)
{
    // Separate counters keep the change counts of the two stores apart.
    ChangeCount programChanges(model.programStore()), setupChanges(model.setupStore());
    // The header carries location 0x20 and id 3, and id 3 is also passed; id 3 is one of the
    // programs in the fixture's image.
    auto info = bufferMessage(2, 0x20, 3, 4, 0, counting(33));
    model.Receive_ROM_ProgramInfo(info, 3);
    EXPECT_EQ(model.programStore().receiveState.load(), ReceiveState::kInfo);
    EXPECT_EQ(model.programStore().receiveId.load(), 3);
    EXPECT_EQ(bytesOf(model.programStore().editData.getData()), counting(33));
    EXPECT_EQ(programChanges.settle(), 1);

    // An absent program: nothing changes.
    auto other = bufferMessage(2, 0x20, 4, 4, 0, counting(10));
    // None of 4, 0 and 9000 is filled in the image, since 0 has no slot and 9000 is past the
    // slots. Each call must leave the id, the data and the change count as they were.
    model.Receive_ROM_ProgramInfo(other, 4);
    model.Receive_ROM_ProgramInfo(other, 0);
    model.Receive_ROM_ProgramInfo(other, 9000);
    EXPECT_EQ(model.programStore().receiveId.load(), 3);
    EXPECT_EQ(bytesOf(model.programStore().editData.getData()), counting(33));
    EXPECT_EQ(programChanges.settle(), 1);

    // Setup info is stored whether or not the store holds the setup.
    auto setupInfo = bufferMessage(11, 0x20, 77, 0x33, 0, counting(12));
    // The fixture loads no setup image, yet the info is kept and the id recorded.
    model.Receive_ROM_SetupInfo(setupInfo, 77);
    EXPECT_EQ(model.setupStore().receiveState.load(), ReceiveState::kInfo);
    EXPECT_EQ(model.setupStore().receiveId.load(), 77);
    EXPECT_EQ(bytesOf(model.setupStore().editData.getData()), counting(12));
    EXPECT_EQ(setupChanges.settle(), 1);

    // Blocks too short for the header are dropped.
    for (int n : {0, 5, 11})
    {
        // Blocks of 0, 5 and 11 bytes of 0x20 are no longer than the 11-byte header. Each receiver
        // must return without touching state, so the setup id stays 77 and no change is sent.
        auto shortBlock = blockOf(Bytes((size_t)n, 0x20));
        model.Receive_ROM_SetupInfo(shortBlock, 1);
        model.ReceiveBUFR_FX_Chain(shortBlock, 0);
        model.ReceiveBUFR_FX_Chain(shortBlock, 16);
        model.ReceiveBUFR_Master(shortBlock, 3);
    }
    EXPECT_EQ(model.setupStore().receiveId.load(), 77);
    EXPECT_EQ(setupChanges.settle(), 1);
}

TEST_F(Receivers, ProgramInfoExport)
{
    juce::MemoryBlock out;
    // Id 3 exports 30 bytes: a 4-byte header ending in 2, matching its two entries, then each
    // entry as 8 bytes followed by its name, "Cutoff" (6) and "Reso" (4). The first name therefore
    // starts at 4 + 8 = 12.
    model.PROGRAM_exportINFO(3, out);
    // Header 01 02 00 02, then two entries of 8 + name bytes.
    const auto two = bytesOf(out);
    ASSERT_EQ(two.size(), 4u + 8 + 6 + 8 + 4);
    EXPECT_EQ(Bytes(two.begin(), two.begin() + 4), (Bytes{1, 2, 0, 2}));
    EXPECT_EQ(juce::String((const char*)two.data() + 12, 6), "Cutoff");

    // One entry named "Mod" gives 4 + 8 + 3 = 15 bytes, taken verbatim from the stored record.
    model.PROGRAM_exportINFO(7, out); // 32 layers: the section starts at 10425
    const auto item = model.programStore().bank.GetItem(7);
    ASSERT_EQ(out.getSize(), 4u + 8 + 3);
    EXPECT_EQ(0, std::memcmp(out.getData(), static_cast<const char*>(item.getData()) + 10425, out.getSize()));

    model.PROGRAM_exportINFO(8, out); // no entries: exactly the 4 header bytes
    EXPECT_EQ(bytesOf(out), (Bytes{1, 2, 0, 0}));

    for (int id : {0, 4, -1, 9000})
    {
        // Pre-sizing to 3 bytes means an empty result proves the call cleared the block rather
        // than leaving it alone.
        out.setSize(3);
        model.PROGRAM_exportINFO(id, out);
        EXPECT_TRUE(out.isEmpty()) << id;
    }
}

// --- the hand-over ---

THREADED_SUITE(TransferHandOver);

TEST(TransferHandOver, LatestMessageAndOneCallback)
{
    FIFO_Class fifo;
    // Reads the slot once per callback and keeps only reads whose word says a message is waiting.
    struct Seen : juce::ChangeListener
    {
        FIFO_Class& f;
        std::vector<Bytes> messages;
        explicit Seen(FIFO_Class& x) : f(x) {}
        void changeListenerCallback(juce::ChangeBroadcaster*) override
        {
            juce::MemoryBlock m;
            int word = 0;
            juce::uint64 sequence = 0;
            f.readSlot(m, word, sequence);
            if (word == FIFO_Class::kMessageWaiting) messages.push_back(bytesOf(m));
        }
    } seen(fifo);
    fifo.addChangeListener(&seen);
    auto first = blockOf({0x07, 0x46, 0x07, 0x00, 0x5A, 0x01, 0xF7});
    auto second = blockOf({0x07, 0x46, 0x07, 0x00, 0x5A, 0x02, 0xF7});
    // Both messages arrive before any posted message is delivered, yet the listener records just
    // one message, the second, because the slot holds only the latest.
    fifo.RECEIVE_DATA(first);
    fifo.RECEIVE_DATA(second);
    ASSERT_TRUE(waitForPostedMessages());
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0], bytesOf(second));

    fifo.armTransfer(TransferState::kRangeReceive, 138, 5, 9);
    auto t = fifo.getTransfer();
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.currentId, 5);
    EXPECT_EQ(t.lastId, 9);
    // Ending the transfer both clears active and leaves kTransferEnded in the hand-over's state
    // word.
    fifo.endTransfer();
    EXPECT_FALSE(fifo.getTransfer().active);
    EXPECT_EQ(EngineProbe::handOver(fifo).stateWord, FIFO_Class::kTransferEnded);
    fifo.removeChangeListener(&seen);
}

// The receivers a transfer hands buffer replies to keep their own bookkeeping alone: program
// and setup parts flip the resend toggle, SendAgain turns it off, a master message is kept
// whole, an FX chain reply leaves its box number (a message too short for it, none).
TEST(TransferHandOver, ReplyReceiversKeepTheirBookkeeping)
{
    FIFO_Class fifo;
    // A fresh FIFO starts with the toggle off, no kept master message and box 0.
    EXPECT_FALSE(EngineProbe::handOver(fifo).resendToggle);
    EXPECT_TRUE(EngineProbe::handOver(fifo).lastMasterMessage.isEmpty());
    EXPECT_EQ(EngineProbe::handOver(fifo).fxChainBox, 0);

    auto program = bufferMessage(2, 3, 0, 4, 0, counting(40));
    auto setup = bufferMessage(11, 0, 0, 2, 1, counting(20));
    // The program reply turns the toggle on and the setup reply turns it off, so each program or
    // setup part flips it.
    fifo.ReceiveBUFR_Program(program, 3, 4, 0);
    EXPECT_TRUE(EngineProbe::handOver(fifo).resendToggle);
    fifo.ReceiveBUFR_Setup(setup, 2, 1);
    EXPECT_FALSE(EngineProbe::handOver(fifo).resendToggle);
    fifo.ReceiveBUFR_Program(program, 3, 4, 0);
    ASSERT_TRUE(EngineProbe::handOver(fifo).resendToggle);
    // SendAgain clears the toggle, and a second call keeps it cleared, unlike a reply part, which
    // would flip it.
    fifo.SendAgain();
    EXPECT_FALSE(EngineProbe::handOver(fifo).resendToggle);
    fifo.SendAgain();
    EXPECT_FALSE(EngineProbe::handOver(fifo).resendToggle); // off stays off

    auto master = bufferMessage(4, 0, 0, 3, 0, counting(24, 9));
    // The whole message, header included, is kept, not only its data.
    fifo.ReceiveBUFR_Master(master, 3);
    EXPECT_EQ(bytesOf(EngineProbe::handOver(fifo).lastMasterMessage), bytesOf(master));
    // Class 13 with 17 in the part byte; the box number read back is that byte.
    auto chain = bufferMessage(13, 0x20, 4100, 17, 0, counting(8));
    fifo.ReceiveROMCur(chain);
    EXPECT_EQ(EngineProbe::handOver(fifo).fxChainBox, 17);
    // Ten bytes ending in F7 with 22 at the part position are too short, so the box from the
    // earlier chain reply stays 17.
    auto cut = blockOf({0x07, 0x46, 0x07, 0x00, 13, 0x00, 0x00, 0x20, 22, 0xF7});
    fifo.ReceiveROMCur(cut);
    EXPECT_EQ(EngineProbe::handOver(fifo).fxChainBox, 17);
    // These receivers must not touch the transfer, the state word or the slot.
    EXPECT_FALSE(fifo.getTransfer().active); // nothing else moved
    EXPECT_EQ(EngineProbe::handOver(fifo).stateWord, 0);
    EXPECT_TRUE(EngineProbe::handOver(fifo).slot.isEmpty());
}

// GetArray copies from `from` up to but not including `to`, clamped to the source. An empty or
// reversed range gives nothing, -4 starts at 0, and 99 stops at the end of the five bytes.
TEST(TransferHandOver, GetArray)
{
    auto source = blockOf({1, 2, 3, 4, 5});
    const struct
    {
        int from, to;
        Bytes expected;
    } cases[] = {{0, 5, {1, 2, 3, 4, 5}}, {1, 3, {2, 3}}, {2, 2, {}}, {3, 1, {}},
                 {-4, 2, {1, 2}},         {4, 99, {5}}};
    for (const auto& c : cases)
        EXPECT_EQ(bytesOf(FIFO_Class::GetArray(source, c.from, c.to)), c.expected) << c.from << " " << c.to;
}

TEST(SendSpool, CursorRules)
{
    // A spool never started keeps cursor -1, and Send takes nothing from it.
    SpoolClass idle;
    idle.Send();
    EXPECT_EQ(idle.cursor, -1);
    EXPECT_TRUE(EngineProbe::spoolTaken(idle).isEmpty());

    // Two messages laid out by offsets: bytes 0 to 2 and bytes 2 to 6 of the six-byte block.
    SpoolClass spool;
    spool.messages = blockOf({1, 2, 3, 4, 5, 6});
    spool.messageCount = 2;
    spool.startOffsets = {0, 2};
    spool.endOffsets = {2, 6};
    spool.cursor = 0;
    spool.active = true;
    spool.hold = true;
    // With hold set, Send hands over the message at the cursor without moving on.
    spool.Send();
    EXPECT_EQ(bytesOf(EngineProbe::spoolTaken(spool)), (Bytes{1, 2}));
    EXPECT_EQ(spool.cursor, 0);
    spool.hold = false;
    // Once hold is released, Send moves the cursor to 1.
    spool.Send();
    EXPECT_EQ(spool.cursor, 1);
    // Sending the last message resets the spool: cursor 0, count 0, no messages and inactive.
    spool.Send();
    EXPECT_EQ(bytesOf(EngineProbe::spoolTaken(spool)), (Bytes{3, 4, 5, 6}));
    EXPECT_EQ(spool.cursor, 0);
    EXPECT_EQ(spool.messageCount, 0);
    EXPECT_FALSE(spool.active);
    EXPECT_TRUE(spool.messages.isEmpty());

    // Offsets outside the spool take what lies inside it.
    spool.messages = blockOf({9, 8});
    spool.messageCount = 1;
    spool.startOffsets = {-5};
    spool.endOffsets = {50};
    spool.Send();
    EXPECT_EQ(bytesOf(EngineProbe::spoolTaken(spool)), (Bytes{9, 8}));
}

// Bursts from the input thread while the message thread reads: every read is one whole
// message with its word, and the last message handed over is the one left in the slot.
TEST(TransferHandOver, BurstsAgainstAReader)
{
    FIFO_Class fifo;
    constexpr int kMessages = 4000;
    std::atomic<bool> done{false};
    std::thread input(
        [&]
        {
            // Message i has 3 + i % 300 bytes filled with i & 0x7F and ends in F7, so a read
            // mixing two messages shows a differing fill byte or a missing F7.
            for (int i = 0; i < kMessages; ++i)
            {
                const auto v = (juce::uint8)(i & 0x7F);
                Bytes b((size_t)(3 + i % 300), v);
                b.back() = 0xF7;
                auto m = blockOf(b);
                fifo.RECEIVE_DATA(m);
            }
            done = true;
        });
    int reads = 0, torn = 0;
    juce::uint64 lastSequence = 0;
    // Keeps reading until the writer is done, and at least once, so a writer that finishes before
    // the first read is still checked.
    while (!done.load() || reads == 0)
    {
        juce::MemoryBlock m;
        int word = 0;
        juce::uint64 sequence = 0;
        fifo.readSlot(m, word, sequence);
        ++reads;
        // A sequence number that goes backwards means a read saw an older hand-over after a newer
        // one.
        if (sequence < lastSequence) ++torn;
        lastSequence = sequence;
        // An empty slot means nothing has been handed over yet.
        if (m.isEmpty()) continue;
        const auto b = bytesOf(m);
        if (word != FIFO_Class::kMessageWaiting || b.back() != 0xF7) ++torn;
        // Every byte before the F7 must match the first one.
        for (size_t i = 0; i + 1 < b.size(); ++i)
            if (b[i] != b[0]) ++torn;
        // Every 64 reads, lets posted change messages run so they do not pile up while this loop
        // spins.
        if (reads % 64 == 0)
        {
            EXPECT_TRUE(waitForPostedMessages());
        }
    }
    input.join();
    EXPECT_EQ(torn, 0);
    juce::MemoryBlock lastMessage;
    int word = 0;
    juce::uint64 sequence = 0;
    fifo.readSlot(lastMessage, word, sequence);
    EXPECT_EQ(sequence, (juce::uint64)kMessages); // one step a message handed over
    const auto last = bytesOf(lastMessage);
    // The last message is i = 3999: 3 + 3999 % 300 = 102 bytes, filled with 3999 & 0x7F = 31.
    ASSERT_EQ(last.size(), (size_t)(3 + (kMessages - 1) % 300));
    EXPECT_EQ(last[0], (kMessages - 1) & 0x7F);
    EXPECT_TRUE(waitForPostedMessages());
}
