/*
 * Exercises how the engine's MIDIExclRec routes incoming system exclusive messages. Identity
 * replies set the instrument name. Maker messages go either to the transfer's hand-over slot or to
 * one of the receiving objects, depending on class, location, part, mode and whether an
 * ObjectTransfer is open. The Dispatch fixture feeds bytes straight into a MidiCntrState on the
 * test's thread. WithInstrument wires the engine to an InstrumentEmulator and waits for its
 * replies. EngineProbe gives the tests the hand-over slot and the queued host reports.
 */
#include "support/Bytes.h"
#include "support/WiredEngine.h"
#include "support/BankImages.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "objects/ObjectTransfer.h"
#include "objects/SysexMessage.h"
#include "objects/qelclass.h"

namespace
{
// One program, 5, in an image built once: a whole image takes long to grow in the
// sanitized build.
const juce::MemoryBlock& programImage()
{
    // Bank 138 holds only program 5. The function-local static is built on first use and shared by
    // both fixtures.
    static const auto image =
        BankImages::image(138, {{5, BankImages::program("Five", 1, 1, {{1, 74, "Cut"}}, {})}});
    return image;
}

struct Dispatch : HomeTest
{
    MidiCntrState engine;
    ObjectTransfer transfer{engine}; // open, a transfer runs
    // Each Dispatch case starts with this image in the program store, so program 5 exists and
    // program 6 does not.
    Dispatch() { engine.rl6().programStore().bank.LoadImage(138, programImage()); }
    void transferRunning(bool on)
    {
        if (on)
            transfer.open();
        else
            transfer.close();
    }
    // Hands the message straight to the receive routine, as if it came from the MIDI input.
    void dispatch(const Bytes& m) { engine.MIDIExclRec(arrayOf(m)); }
    juce::Array<juce::uint32> events()
    {
        juce::Array<juce::uint32> e;
        // takeMidiEvents moves the events out, so each call returns only what arrived since the
        // previous one.
        engine.takeMidiEvents(e);
        return e;
    }
    std::vector<std::pair<int, int>> queued()
    {
        // Returns the pending host reports and clears the automation changes, so the next call
        // starts empty.
        auto q = EngineProbe::pendingHostReports(engine);
        EngineProbe::autoParChanges(engine).clear();
        return q;
    }
};

// Builds master part 3 data of sixteen 8-byte channel slots, with each program in big-endian bytes
// 2 and 3 of its slot and program 1 for unlisted channels. For example, channel 5 with 300 gets 1
// and 44 at offsets 42 and 43.
Bytes masterPart3(const std::vector<std::pair<int, int>>& programs)
{
    Bytes data(128, 0);
    for (int c = 0; c < 16; ++c)
        data[(size_t)(c * 8 + 3)] = 1; // program 1 everywhere else
    for (auto [c, p] : programs)
    {
        data[(size_t)(c * 8 + 2)] = (juce::uint8)(p >> 8);
        data[(size_t)(c * 8 + 3)] = (juce::uint8)(p & 255);
    }
    return InstrumentEmulator::bufferData(4, 0, 0, 3, 0, data);
}
} // namespace

THREADED_SUITE(Dispatch);

TEST_F(Dispatch, IdentityReplies)
{
    const struct
    {
        const char* reply;
        const char* before;
        const char* after;
    } cases[] = {
        {"F0 7E 00 06 02 07 46 00 07 00 01 00 00 00 F7", "", "VELMARCK R5730/61"},
        {"F0 7E 00 06 02 07 00 40 00 0B 00 00 00 00 F7", "", "VELMARCK NQ2"},
        {"F0 7E 00 06 02 07 41 40 00 0A 00 00 00 00 F7", "", "Connected - Device Unknown"},
        {"F0 7E 00 06 02 07 41 00 03 00 00 00 00 00 F7", "", "RL8 SE"},
        {"F0 7E 00 06 02 07 46 00 02 00 00 00 00 00 F7", "", "VELMARCK R6910"},
        {"F0 7E 00 06 02 07 42 00 01 00 00 00 00 00 F7", "", "VELMARCK BRISO SE"},
        {"F0 7E 00 06 02 07 00 40 00 40 00 00 00 00 F7", "", "VELMARCK RL6"},
        {"F0 7E 00 06 02 07 00 40 00 63 00 00 00 00 F7", "old", "Connected - Device Unknown"},
        {"F0 7E 00 06 02 07 33 11 07 00 01 00 00 00 F7", "old", "old"},
        {"F0 7E 7F 06 01 F7", "old", "old"},                              // an echoed request names nothing
        {"F0 7E 00 06 02 07 46 F7", "old", "Connected - Device Unknown"}, // member byte past the end reads 0
        {"F0 7E 00 06 02 07 46 00 07 F7", "old", "VELMARCK R5730/61"},
    };
    // Every reply in this table yields exactly the one event 0x3000000, whether or not the name
    // changes.
    for (const auto& c : cases)
    {
        // The name is reset for each case, which shows which replies leave it alone.
        engine.setInstrumentName(c.before);
        dispatch(hexBytes(c.reply));
        EXPECT_EQ(engine.instrumentName(), c.after) << c.reply;
        EXPECT_EQ(events(), juce::Array<juce::uint32>{0x3000000u}) << c.reply;
    }
    // Not identity replies: wire 3 is 06 but wire 1 is not 7E, or too short.
    for (const char* other : {"F0 7D 00 06 02 07 46 00 07 00 F7", "F0 7E F7", "F0 F7"})
    {
        engine.setInstrumentName("kept");
        dispatch(hexBytes(other));
        EXPECT_EQ(engine.instrumentName(), "kept");
        EXPECT_TRUE(events().isEmpty()) << other;
    }
}

// Where each kind of message goes, with and without a running transfer.
TEST_F(Dispatch, Routing)
{
    enum Target
    {
        fifo,
        programStore,
        setupStore,
        programEdit,
        multiInfo,
        master,
        nothing
    };
    // Nine known payload bytes that editData can be compared with afterwards.
    const Bytes payload{1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto buffer = [&](int cls, int loc, int id, int part)
    { return InstrumentEmulator::bufferData(cls, loc, id, part, 0, payload); };
    auto modeChanged = [&](Bytes b, int mode)
    {
        b[11] = (juce::uint8)mode;
        return b;
    };
    auto maker1 = [&](Bytes b)
    {
        b[1] = 0x41;
        return b;
    };
    const struct
    {
        const char* what;
        Bytes message;
        bool transfer;
        Target target;
    } cases[] = {
        {"object info reply", InstrumentEmulator::objectInfoReply(138, 5, 900, "Five"), false, fifo},
        {"object refusal", InstrumentEmulator::objectRefusal(138, 5, 4), false, fifo},
        {"short object message", hexBytes("F0 07 46 07 00 5A F7"), false, fifo},
        {"stored program info", buffer(2, 0x20, 5, 4), false, programStore},
        {"stored program info, absent program", buffer(2, 0x20, 6, 4), false, nothing},
        {"stored program info during a transfer", buffer(2, 0x20, 5, 4), true, fifo},
        {"stored setup info", buffer(11, 0x20, 9, 0x33), false, setupStore},
        {"stored setup, other part", buffer(11, 0x20, 9, 0x32), false, nothing},
        {"program edit part 4", buffer(2, 3, 0, 4), false, programEdit},
        {"program edit part 4, maker byte not 07", maker1(buffer(2, 3, 0, 4)), false, programEdit},
        {"program edit during a transfer", buffer(2, 3, 0, 4), true, fifo},
        {"setup info text", buffer(11, 0, 0, 0x33), false, multiInfo},
        {"master part 2", buffer(4, 0, 0, 2), false, master},
        {"master during a transfer", buffer(4, 0, 0, 2), true, fifo},
        {"class 5", buffer(5, 0, 0, 2), false, nothing},
        {"FX chain part 16", buffer(13, 0, 0, 16), false, nothing},
        {"request echoed (mode 0)", modeChanged(buffer(2, 3, 0, 4), 0), false, nothing},
        {"partial write (mode 3)", modeChanged(buffer(2, 3, 0, 4), 3), false, nothing},
        {"13-byte data message", hexBytes("F0 07 46 07 00 02 00 00 03 04 00 01 F7"), false, nothing},
        {"command 5B", hexBytes("F0 07 46 07 00 5B 00 00 03 04 00 01 01 02 F7"), false, nothing},
        {"other family", hexBytes("F0 07 47 07 00 02 00 00 03 04 00 01 01 02 F7"), false, nothing},
        {"other family during a transfer", hexBytes("F0 07 46 08 00 5A 01 F7"), true, nothing},
        {"any maker message during a transfer", hexBytes("F0 07 46 07 00 20 01 F7"), true, fifo},
        {"frame only during a transfer", hexBytes("F0 07 46 07"), true, fifo},
        {"program select echoed", hexBytes("F0 07 46 07 00 20 03 02 2C F7"), false, nothing},
    };
    // A marker message placed in the hand-over slot before each case; if it is still there
    // afterwards, nothing was handed over.
    auto sentinel = blockOf({0x07, 0x46, 0x07, 0x00, 0x5A, 0x7F, 0xF7});
    for (const auto& c : cases)
    {
        // Every receiver is reset, so each case is judged only by what it set itself.
        engine.rl6().transfer().RECEIVE_DATA(sentinel);
        engine.rl6().programStore().receiveState = ReceiveState::kNothing;
        engine.rl6().setupStore().receiveState = ReceiveState::kNothing;
        engine.rl6().programEdit(3)->receiveState = ReceiveState::kNothing;
        engine.rl6().multiEdit().receiveState = ReceiveState::kNothing;
        engine.rl6().masterObject().receiveState = ReceiveState::kNothing;
        transferRunning(c.transfer);
        dispatch(c.message);
        // The transfer is closed straight away, so no case leaves it open for the next one.
        transferRunning(false);

        const bool handedOver = EngineProbe::handOver(engine.rl6().transfer()).slot != sentinel;
        EXPECT_EQ(handedOver, c.target == fifo) << c.what;
        if (handedOver)
        {
            // A handed-over message is the whole message minus its leading F0.
            EXPECT_EQ(bytesOf(EngineProbe::handOver(engine.rl6().transfer()).slot),
                      Bytes(c.message.begin() + 1, c.message.end()))
                << c.what;
        }
        // The target receiver should hold its own state value, and every other receiver kNothing.
        const auto stateIf = [&](Target t, int state)
        { return c.target == t ? state : ReceiveState::kNothing; };
        EXPECT_EQ(engine.rl6().programStore().receiveState.load(), stateIf(programStore, ReceiveState::kInfo))
            << c.what;
        EXPECT_EQ(engine.rl6().setupStore().receiveState.load(), stateIf(setupStore, ReceiveState::kInfo))
            << c.what;
        EXPECT_EQ(engine.rl6().programEdit(3)->receiveState.load(), stateIf(programEdit, ReceiveState::kInfo))
            << c.what;
        EXPECT_EQ(engine.rl6().multiEdit().receiveState.load(), stateIf(multiInfo, ReceiveState::kSetupInfo))
            << c.what;
        EXPECT_EQ(engine.rl6().masterObject().receiveState.load(), stateIf(master, 1)) << c.what;
    }
    // The last stored infos to arrive were program 5 with the nine payload bytes and setup 9.
    EXPECT_EQ(engine.rl6().programStore().receiveId.load(), 5);
    EXPECT_EQ(bytesOf(engine.rl6().programStore().editData.getData()), payload);
    EXPECT_EQ(engine.rl6().setupStore().receiveId.load(), 9);
}

// A master part 3 brings the channels' program rows into line; a short master message of
// part 3 runs the same on the data already held; nothing of it during a transfer.
TEST_F(Dispatch, MasterProgramsReachTheProgramRows)
{
    queued();
    // Changed channels queue their program split into 7-bit halves on rows 16c + 14 and 16c + 15,
    // so 133 = 1 * 128 + 5 and 300 = 2 * 128 + 44. Channels already holding their program queue
    // nothing.
    dispatch(masterPart3({{0, 133}, {5, 300}}));
    EXPECT_EQ(engine.rl6().masterObject().receiveState.load(), 4);
    const std::vector<std::pair<int, int>> expected{{14, 1}, {15, 5}, {94, 2}, {95, 44}};
    EXPECT_EQ(queued(), expected);

    // The rows now hold those programs: the same programs again change nothing.
    EXPECT_EQ(engine.autoParams().getValue(11), 133);
    EXPECT_EQ(engine.autoParams().getValue(5 * 16 + 11), 300);
    dispatch(hexBytes("F0 07 46 07 00 04 00 00 00 03 00 F7"));
    EXPECT_TRUE(queued().empty());

    transferRunning(true);
    dispatch(masterPart3({{1, 7}}));
    transferRunning(false);
    EXPECT_TRUE(queued().empty());

    // A part 3 too short for sixteen channels is refused; the held programs stay.
    engine.rl6().masterObject().receiveState = ReceiveState::kNothing;
    // 100 bytes falls short of the 128 that sixteen 8-byte slots need.
    dispatch(InstrumentEmulator::bufferData(4, 0, 0, 3, 0, Bytes(100, 0)));
    EXPECT_EQ(engine.rl6().masterObject().receiveState.load(), ReceiveState::kNothing);
    EXPECT_EQ(engine.rl6().masterObject().channelProgram(5), std::optional<int>(300));
    EXPECT_TRUE(queued().empty());
}

// Truncated, oversized, unterminated and foreign messages: nothing crashes or reads out of
// bounds (the sanitized build checks), and none reaches a receiver.
TEST_F(Dispatch, MalformedMessages)
{
    // Each shape is dispatched first without a transfer and then with one open, so both routing
    // paths meet it.
    std::vector<Bytes> cases{
        {},
        {0xF0},
        {0xF0, 0xF7},
        {0xF0, 0x07, 0x46},
        {0xF0, 0x07, 0x46, 0x07},
        {0xF0, 0x07, 0x46, 0x07, 0xF7},
        hexBytes("F0 07 46 07 00 F7"),
        hexBytes("F0 07 46 07 00 04 00 00 00 03 F7"),
        hexBytes("F0 07 46 07 00 02 00 00 03 04 00 01"), // unterminated
        hexBytes("F0 43 10 4C 00 00 7E 00 F7"),          // another maker
        hexBytes("F0 7E 00 06"),                         // identity cut short
    };
    // Only the head bytes are set and the body is filler, so the message runs far past anything
    // the part expects.
    Bytes huge(200000, 0x55);
    huge[0] = 0xF0;
    huge[1] = 0x07;
    huge[2] = 0x46;
    huge[3] = 0x07;
    huge[4] = 0;
    huge[5] = 2;
    huge[8] = 3;
    huge[9] = 2;
    huge[11] = 1;
    huge.back() = 0xF7;
    cases.push_back(huge); // a program part 2 far longer than 118
    for (const auto& m : cases)
    {
        transferRunning(false);
        dispatch(m);
    }
    // After all the malformed messages, neither the program edit nor the master receiver has
    // moved.
    EXPECT_EQ(engine.rl6().programEdit(3)->receiveState.load(), ReceiveState::kNothing);
    EXPECT_EQ(engine.rl6().masterObject().receiveState.load(), ReceiveState::kNothing);
    for (const auto& m : cases)
    {
        // With a transfer open the same messages must still pass without crashing; where they land
        // is not checked.
        transferRunning(true);
        dispatch(m);
    }
    transferRunning(false);
}

// --- against the instrument emulator ---

struct WithInstrument : WiredEngine
{
    WithInstrument()
    {
        // Loads the same image as Dispatch before the link to the emulator is opened.
        engine->rl6().programStore().bank.LoadImage(138, programImage());
        open();
    }
    // Copies the bytes currently held in the transfer's hand-over slot.
    Bytes slot() { return bytesOf(EngineProbe::handOver(engine->rl6().transfer()).slot); }
};

THREADED_SUITE(WithInstrument);

TEST_F(WithInstrument, IdentifiesTheInstrument)
{
    // The poll makes the emulator answer with its identity, which the engine turns into a name.
    engine->getPOLL();
    ASSERT_TRUE(waitFor([&] { return engine->instrumentName() == "VELMARCK R5730/61"; }));
}

TEST_F(WithInstrument, BufferRepliesLandInTheirObjects)
{
    const Bytes programInfo{1, 2, 0, 1, 0, 0, 0, 5, 0, 74, 0, 3, 'C', 'u', 't'};
    // Four buffers are prepared, one for each request below: stored program info by number, a
    // program edit location, a stored setup, and the edit setup's text.
    instrument->setBuffer(2, 0x20, 5, 4, programInfo);
    instrument->setBuffer(2, 7, 0, 4, {9, 9, 9});
    instrument->setBuffer(11, 0x20, 40, 0x33, {'H', 'e', 'l', 'l', 'o'});
    instrument->setBuffer(11, 0, 0, 0x33, {'E', 'd', 'i', 't'});

    engine->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_INFO(5, 0));
    ASSERT_TRUE(
        waitFor([&] { return engine->rl6().programStore().receiveState.load() == ReceiveState::kInfo; }));
    EXPECT_EQ(bytesOf(engine->rl6().programStore().editData.getData()), programInfo);

    engine->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_INFO(0, 7));
    ASSERT_TRUE(
        waitFor([&] { return engine->rl6().programEdit(7)->receiveState.load() == ReceiveState::kInfo; }));
    EXPECT_EQ(bytesOf(engine->rl6().programEdit(7)->part4.getData()), (Bytes{9, 9, 9}));

    engine->SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_INFO(40));
    ASSERT_TRUE(waitFor([&] { return engine->rl6().setupStore().receiveId.load() == 40; }));
    EXPECT_EQ(bytesOf(engine->rl6().setupStore().editData.getData()), (Bytes{'H', 'e', 'l', 'l', 'o'}));

    engine->SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_INFO(0));
    ASSERT_TRUE(
        waitFor([&] { return engine->rl6().multiEdit().receiveState.load() == ReceiveState::kSetupInfo; }));
    EXPECT_EQ(bytesOf(engine->rl6().multiEdit().info.getData()), (Bytes{'E', 'd', 'i', 't'}));

    // A dump to the instrument's edit buffer reads back the same.
    auto data = blockOf({0x80, 0xFF, 0x01, 0x7F, 0x00, 0xAA, 0x55, 0xC3});
    juce::MemoryBlock body;
    // Dump_Print builds a dump of data into body, and waiting on the emulator's buffer proves that
    // the bytes arrive unchanged.
    RL6Class::Dump_Print(0, 2, 7, 4, data, 3, body);
    engine->SEND_velm_SYSEX(body);
    ASSERT_TRUE(waitFor([&] { return instrument->buffer(2, 7, 0, 4) == bytesOf(data); }));
}

TEST_F(WithInstrument, WrittenNameReadsBack)
{
    instrument->setBuffer(2, 3, 0, 0, Bytes(300, 0x42));
    // Writes location 3's data, 300 bytes of 0x42 in the emulator, into object 200 under a new
    // name.
    engine->Write_Obj(2, 200, 3, "Biosphere");
    ASSERT_TRUE(waitFor([&] { return instrument->object(138, 200).has_value(); }));
    EXPECT_EQ(instrument->object(138, 200)->name, "Biosphere");
    EXPECT_EQ(instrument->object(138, 200)->data, Bytes(300, 0x42));

    engine->Get_Written_Obj(2, 200);
    // The size is checked before the index, and byte 5 of the slot tells the reply's kind.
    ASSERT_TRUE(waitFor([&] { return slot().size() > 6 && slot()[5] == 5; }));
    const auto reply = slot();
    ASSERT_GE(reply.size(), 35u);
    // The object size is a low-first three-byte value at 11, here the 300 written bytes, and the
    // name takes 20 space-padded bytes from 15.
    EXPECT_EQ(SysexMessage::readLowFirstTriple(reply.data() + 11), 300);
    EXPECT_EQ(juce::String((const char*)reply.data() + 15, 20).trimEnd(), "Biosphere");
    // Once handed over, the transfer's state word shows a message waiting for the reader.
    EXPECT_EQ(EngineProbe::handOver(engine->rl6().transfer()).stateWord, FIFO_Class::kMessageWaiting);
}

TEST_F(WithInstrument, ObjectDataInChunks)
{
    Bytes object(5000);
    // Each byte is i * 7 cut to 8 bits, so a misplaced chunk would show.
    for (size_t i = 0; i < object.size(); ++i)
        object[i] = (juce::uint8)(i * 7);
    instrument->storeObject(138, 12, "Chunky", object);
    Bytes got;
    // Reads in steps of 2048, so 5000 bytes take three requests, the last of 904 bytes.
    for (int offset = 0; offset < (int)object.size(); offset += 2048)
    {
        const int length = std::min(2048, (int)object.size() - offset);
        engine->SEND_velm_SYSEX(*SysexMessage::objectDataRequest(138, 12, offset, length));
        ASSERT_TRUE(waitFor(
            [&]
            {
                // Waits for the data reply whose low-first offset at 11 matches this request, so a
                // reply left from the previous chunk is not taken.
                const auto s = slot();
                return s.size() > 17 && s[5] == 1 &&
                       SysexMessage::readLowFirstTriple(s.data() + 11) == offset;
            }));
        const auto s = slot();
        // The length sits at 14. The packed data runs from 17 up to the last three bytes, which
        // are left off before DATA_UN_PACK restores the raw bytes.
        EXPECT_EQ(SysexMessage::readLowFirstTriple(s.data() + 14), length);
        auto packed = juce::MemoryBlock(s.data() + 17, s.size() - 17 - 3);
        const auto chunk = bytesOf(qelclass::DATA_UN_PACK(packed));
        got.insert(got.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(got, object);
}

TEST_F(WithInstrument, SlowSilentRefusingAndMalformedAnswers)
{
    instrument->storeObject(138, 1000, "Kept", Bytes(10, 1));
    instrument->setBuffer(2, 2, 0, 4, Bytes(30, 3));

    // With no answers, both requests reach the emulator and get nothing back. After it goes idle
    // and posted messages drain, the slot is still empty.
    instrument->setAnswer(InstrumentEmulator::Answer::none);
    engine->Get_Written_Obj(2, 1000);
    engine->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_INFO(0, 2));
    ASSERT_TRUE(instrument->waitForReceived(2, kWaitDeadlineMs));
    ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ASSERT_TRUE(waitForPostedMessages());
    EXPECT_TRUE(slot().empty());
    EXPECT_EQ(engine->rl6().programEdit(2)->receiveState.load(), ReceiveState::kNothing);

    // A refusal with reason 9 comes back with kind 3. The index is one below kRefusalReasonAt
    // because the slot lacks the leading F0.
    instrument->setAnswer(InstrumentEmulator::Answer::refuse, 0, 9);
    engine->Get_Written_Obj(2, 1000);
    ASSERT_TRUE(waitFor([&] { return slot().size() > 12 && slot()[5] == 3; }));
    EXPECT_EQ(SysexMessage::refusalName(slot()[SysexMessage::kRefusalReasonAt - 1]),
              "Nack_object_being_edited");

    instrument->setAnswer(InstrumentEmulator::Answer::normal);
    engine->Get_Written_Obj(2, 999); // not in the instrument's bank
    // The same refusal kind, with 4 at byte 11.
    ASSERT_TRUE(waitFor([&] { return slot().size() > 12 && slot()[5] == 3 && slot()[11] == 4; }));

    // A malformed (cut short) answer reaches the hand-over as it is and no receiver.
    instrument->setAnswer(InstrumentEmulator::Answer::malformed);
    engine->Get_Written_Obj(2, 1000);
    // The cut-short answer reaches the slot as 10 bytes.
    ASSERT_TRUE(waitFor([&] { return slot().size() == 10; }));
    engine->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_INFO(0, 2));
    ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ASSERT_TRUE(waitForPostedMessages());
    EXPECT_EQ(engine->rl6().programEdit(2)->receiveState.load(), ReceiveState::kNothing);

    // An answer delayed by 150 still lands in the program edit receiver once it comes.
    instrument->setAnswer(InstrumentEmulator::Answer::slow, 150);
    engine->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_INFO(0, 2));
    ASSERT_TRUE(
        waitFor([&] { return engine->rl6().programEdit(2)->receiveState.load() == ReceiveState::kInfo; }));
    EXPECT_EQ(bytesOf(engine->rl6().programEdit(2)->part4.getData()), Bytes(30, 3));
}

// While a transfer runs, bursts of split maker messages from the instrument's thread all
// reach the hand-over; the message thread reads whole messages, and the last one stays.
TEST_F(WithInstrument, HandOverOfBurstsDuringATransfer)
{
    // While this transfer is open, every maker message goes to the hand-over, as Routing shows.
    ObjectTransfer transfer(*engine);
    transfer.open();
    struct Reader : juce::ChangeListener
    {
        FIFO_Class& f;
        int calls = 0, torn = 0;
        explicit Reader(FIFO_Class& x) : f(x) {}
        void changeListenerCallback(juce::ChangeBroadcaster*) override
        {
            ++calls;
            const auto m = bytesOf(EngineProbe::handOver(f).slot);
            // A message counts as torn if it is short, lacks its closing F7, or has body bytes
            // that differ, since each sent message repeats a single value.
            if (m.size() < 8 || m.back() != 0xF7) ++torn;
            for (size_t i = 6; i + 1 < m.size(); ++i)
                if (m[i] != m[6]) ++torn;
        }
    } reader(engine->rl6().transfer());
    engine->rl6().transfer().addChangeListener(&reader);
    constexpr int kMessages = 300;
    for (int i = 0; i < kMessages; ++i)
    {
        Bytes m{0xF0, 0x07, 0x46, 0x07, 0x00, 0x5A};
        // Bodies run from 4 to 93 bytes of i & 0x7F, and every third message carries 5 rather than
        // 0 in its last transmit field.
        m.insert(m.end(), (size_t)(4 + i % 90), (juce::uint8)(i & 0x7F));
        m.push_back(0xF7);
        instrument->transmit({m, 0, i % 3 == 0 ? 5 : 0});
    }
    ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ASSERT_TRUE(waitForPostedMessages());
    engine->rl6().transfer().removeChangeListener(&reader);
    // Callbacks may cover several messages, so at least one is required, and none may see a torn
    // message.
    EXPECT_GE(reader.calls, 1);
    EXPECT_EQ(reader.torn, 0);
    const auto last = slot();
    // The last message has 4 + 299 % 90 = 33 filler bytes, so with the five head bytes and F7 the
    // slot holds 39 bytes and byte 6 is 299 & 0x7F.
    ASSERT_EQ(last.size(), (size_t)(5 + 4 + (kMessages - 1) % 90 + 1));
    EXPECT_EQ(last[6], (kMessages - 1) & 0x7F);
}
