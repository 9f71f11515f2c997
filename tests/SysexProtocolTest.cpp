/*
 * Checks the SysEx layer byte for byte. The tests cover the message builders and the maker frame
 * against fixed hex strings, the refusal of fields too wide for their 7-bit bytes, and reply and
 * header views read at every truncated length. They also cover 7-bit packing against
 * InstrumentEmulator's independent packer, name codes, and the controller sequences a parameter
 * edit sends. The SysexSend fixture runs a wired engine and compares what actually reaches the
 * output port. It waits until a given number of messages is sent and all are delivered before
 * reading them.
 */
#include "support/Bytes.h"
#include <algorithm>
#include "support/WiredEngine.h"
#include "support/Threaded.h"
#include "objects/SysexMessage.h"
#include "objects/qelclass.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
// An empty result means Dump_Print refused the fields, as the out-of-range test relies on.
Bytes dump(int id, int objectClass, int location, int part, const Bytes& data, int mode)
{
    auto d = blockOf(data);
    juce::MemoryBlock out;
    RL6Class::Dump_Print(id, objectClass, location, part, d, mode, out);
    return bytesOf(out);
}

// A refused build becomes empty bytes, so it compares equal to hexBytes("") in the tables.
Bytes optionalBytes(const std::optional<juce::MemoryBlock>& b)
{
    return b ? bytesOf(*b) : Bytes{};
}
} // namespace

// Bodies and whole messages built without sending, against their exact bytes.
TEST(SysexCatalogue, BuiltMessagesAreExact)
{
    // Multi-byte fields differ in byte order. Object requests put the low septet first: 1000 = 7 *
    // 128 + 104 gives 68 07, and offset 2097151 gives 7F 7F 7F. Buffer requests and dumps put the
    // high septet first: 300 = 2 * 128 + 44 gives 02 2C, and 200 gives 01 48. The dump payload 61
    // 62 63 goes out packed as 61 44 0D 03.
    const struct
    {
        const char* what;
        Bytes built;
        const char* expected;
    } cases[] = {
        {"identity request", bytesOf(SysexMessage::identityRequest()), "F0 7E 7F 06 01 F7"},
        {"info request program 1000", optionalBytes(SysexMessage::objectInfoRequest(138, 1000)),
         "00 00 00 00 5A 20 00 0A 01 68 07 F7"},
        {"info request setup 3", optionalBytes(SysexMessage::objectInfoRequest(155, 3)),
         "00 00 00 00 5A 20 00 1B 01 03 00 F7"},
        {"data request", optionalBytes(SysexMessage::objectDataRequest(138, 5, 2048, 2048)),
         "00 00 00 00 5A 00 00 0A 01 05 00 00 10 00 00 10 00 F7"},
        {"data request, large offset", optionalBytes(SysexMessage::objectDataRequest(156, 8193, 2097151, 1)),
         "00 00 00 00 5A 00 00 1C 01 01 40 7F 7F 7F 01 00 00 F7"},
        {"buffer request", optionalBytes(SysexMessage::bufferRequest(2, 300, 0x20, 4)),
         "00 00 00 00 02 02 2C 20 04 00 00 F7"},
        {"program select ch 3 program 300", optionalBytes(SysexMessage::programSelectBody(3, 300)),
         "20 03 02 2C"},
        {"multi select 5", optionalBytes(SysexMessage::multiSelectBody(5)), "11 00 05"},
        {"multi select 133", optionalBytes(SysexMessage::multiSelectBody(133)), "11 01 05"},
        {"channel message 15", optionalBytes(SysexMessage::channelMessageBody(15)), "40 0F"},
        {"ASK_PROGRAM_INFO (0, 3)", bytesOf(FIFO_Class::ASK_PROGRAM_INFO(0, 3)),
         "00 00 00 00 02 00 00 03 04 00 00 F7"},
        {"ASK_PROGRAM_INFO (300, 0)", bytesOf(FIFO_Class::ASK_PROGRAM_INFO(300, 0)),
         "00 00 00 00 02 02 2C 20 04 00 00 F7"},
        {"ASK_SETUP_INFO (0)", bytesOf(FIFO_Class::ASK_SETUP_INFO(0)), "00 00 00 00 0B 00 00 00 33 00 00 F7"},
        {"ASK_SETUP_INFO (129)", bytesOf(FIFO_Class::ASK_SETUP_INFO(129)),
         "00 00 00 00 0B 01 01 20 33 00 00 F7"},
        {"ASK_FX_CHAINBOX (2)", bytesOf(FIFO_Class::ASK_FX_CHAINBOX(2)),
         "00 00 00 00 0D 00 02 20 10 00 00 F7"},
        {"ASK_FX_CHAINBOX (0)", bytesOf(FIFO_Class::ASK_FX_CHAINBOX(0)),
         "00 00 00 00 0D 00 00 00 10 00 00 F7"},
        {"empty dump", dump(0, 2, 5, 4, {}, 3), "F0 07 00 00 02 00 00 05 04 00 03 F7"},
        {"dump id 200 abc", dump(200, 11, 0x20, 0x33, {0x61, 0x62, 0x63}, 1),
         "F0 07 00 00 0B 01 48 20 33 00 01 61 44 0D 03 F7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, hexBytes(c.expected)) << c.what;
}

// Fields that do not fit their 7-bit bytes are refused, never cut into another address.
TEST(SysexCatalogue, OutOfRangeFieldsAreRefused)
{
    // The limits probed are 14 bits for ids (16383), 21 bits for offsets, 7 bits for channels as
    // far as 15, locations, parts and modes, and no negative values.
    EXPECT_FALSE(SysexMessage::objectInfoRequest(138, 16384));
    EXPECT_FALSE(SysexMessage::objectInfoRequest(138, -1));
    EXPECT_FALSE(SysexMessage::objectDataRequest(138, 1, 2097152, 1));
    EXPECT_FALSE(SysexMessage::objectDataRequest(138, 1, 0, -1));
    EXPECT_FALSE(SysexMessage::bufferRequest(2, 16384, 0x20, 4));
    EXPECT_FALSE(SysexMessage::bufferRequest(2, 1, 128, 4));
    EXPECT_FALSE(SysexMessage::programSelectBody(16, 1));
    EXPECT_FALSE(SysexMessage::programSelectBody(0, 16384));
    EXPECT_FALSE(SysexMessage::multiSelectBody(16384));
    EXPECT_FALSE(SysexMessage::channelMessageBody(-1));
    // The FIFO_Class builders signal refusal with an empty block rather than an empty optional.
    EXPECT_TRUE(FIFO_Class::ASK_PROGRAM_INFO(16384, 0).isEmpty());
    EXPECT_TRUE(FIFO_Class::ASK_PROGRAM_INFO(0, 128).isEmpty());
    EXPECT_TRUE(FIFO_Class::ASK_SETUP_INFO(20000).isEmpty());
    EXPECT_TRUE(FIFO_Class::ASK_FX_CHAINBOX(-2).isEmpty());
    EXPECT_TRUE(dump(16384, 2, 0, 4, {1, 2, 3}, 1).empty());
    EXPECT_TRUE(dump(1, 2, 0x80, 4, {1, 2, 3}, 1).empty());
    EXPECT_TRUE(dump(1, 2, 0, 4, {1, 2, 3}, 0x91).empty());
}

// The one maker frame round a body from the command on; a device id or a body byte that does
// not fit seven bits is refused whole, never cut.
TEST(SysexCatalogue, MakerFrame)
{
    // Wraps frame so a refusal shows up as empty bytes, like the other tables.
    const auto framed = [](int deviceId, const Bytes& body)
    { return optionalBytes(SysexMessage::frame(deviceId, body.data(), body.size())); };
    const struct
    {
        const char* what;
        Bytes built;
        const char* expected;
    } cases[] = {
        {"channel message", framed(0, hexBytes("40 0F")), "F0 07 46 07 00 40 0F F7"},
        {"highest device id", framed(127, hexBytes("11 00 05")), "F0 07 46 07 7F 11 00 05 F7"},
        {"empty body", framed(0, {}), "F0 07 46 07 00 F7"},
        {"8-bit body", framed(0, hexBytes("20 00 80 05")), ""},
        {"8-bit command", framed(0, hexBytes("F7")), ""},
        {"device id 128", framed(128, hexBytes("40 0F")), ""},
        {"negative device id", framed(-1, hexBytes("40 0F")), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, hexBytes(c.expected)) << c.what;

    // Sixteen spaces make a valid name. The first write is refused for its first argument of 128,
    // and the second for a name byte with its top bit set.
    juce::uint8 name[16];
    std::fill(std::begin(name), std::end(name), (juce::uint8)' ');
    EXPECT_FALSE(SysexMessage::objectWrite(128, 2, 200, 3, name));
    name[0] = 0x80;
    EXPECT_FALSE(SysexMessage::objectWrite(0, 2, 200, 3, name));
}

TEST(SysexCatalogue, RefusalNames)
{
    // Only codes 4 and 10 have names here; other codes give an empty string.
    EXPECT_EQ(SysexMessage::refusalName(4), "Nack_object_not_found");
    EXPECT_EQ(SysexMessage::refusalName(10), "Nack_mismatched_type_id");
    EXPECT_EQ(SysexMessage::refusalName(5), "");
    EXPECT_EQ(SysexMessage::refusalName(0), "");
}

// The views read what the builders write, by wire position, from messages kept without F0;
// a message one byte too short for a reading is refused, never read past.
TEST(SysexViews, BufferHeaderReadsWhatADumpCarries)
{
    // id 300 is split into two septets by the dump and must read back whole.
    const auto body = blockOf(dump(300, 11, 0x20, 0x33, {1, 2, 3}, 1));
    const auto h = SysexMessage::BufferHeader::read(body);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->objectClass, 11);
    EXPECT_EQ(h->id, 300);
    EXPECT_EQ(h->location, 0x20);
    EXPECT_EQ(h->part, 0x33);
    EXPECT_EQ(h->element, 0);
    EXPECT_EQ(h->mode, 1);
    EXPECT_TRUE(h->hasPayload);

    // With F0 removed and no payload, the header is exactly kKeptSize bytes, and hasPayload is
    // false.
    const auto kept = withoutStart(InstrumentEmulator::bufferData(2, 7, 0, 4, 3, {}));
    ASSERT_EQ(kept.getSize(), (size_t)SysexMessage::BufferHeader::kKeptSize);
    const auto bare = SysexMessage::BufferHeader::read(kept);
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->location, 7);
    EXPECT_EQ(bare->element, 3);
    EXPECT_FALSE(bare->hasPayload);
    // One byte short is refused rather than read past, and a null pointer is refused whatever
    // length comes with it.
    EXPECT_FALSE(SysexMessage::BufferHeader::read(static_cast<const juce::uint8*>(kept.getData()),
                                                  kept.getSize() - 1));
    EXPECT_FALSE(SysexMessage::BufferHeader::read(nullptr, 40));
}

TEST(SysexViews, ObjectRepliesAreReadOnlyAsFarAsTheyReach)
{
    const struct
    {
        const char* what;
        Bytes wire;
        // The length without F0 at which this case's own reading first succeeds.
        size_t shortestKept; // for the reading the reply is made for
    } cases[] = {
        {"info", InstrumentEmulator::objectInfoReply(138, 1000, 70000, "Pad Name"), 15},
        {"data", InstrumentEmulator::objectDataReply(156, 8193, 4096, {1, 2, 3, 200}), 20},
        {"refusal", InstrumentEmulator::objectRefusal(155, 7, 3), 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto whole = withoutStart(c.wire);
        const auto* bytes = static_cast<const juce::uint8*>(whole.getData());
        // Tries every prefix length from 0 to the whole reply. command needs 5 bytes and
        // subCommand needs 6, whatever the reply kind.
        for (size_t n = 0; n <= whole.getSize(); ++n)
        {
            const SysexMessage::ObjectReply reply(bytes, n);
            EXPECT_EQ(reply.command().has_value(), n >= 5) << n;
            EXPECT_EQ(reply.subCommand().has_value(), n >= 6) << n;
            const bool reads = c.what == juce::String("info")   ? reply.info().has_value()
                               : c.what == juce::String("data") ? reply.data().has_value()
                                                                : reply.refusal().has_value();
            EXPECT_EQ(reads, n >= c.shortestKept) << n;
        }
    }

    const auto infoKept = withoutStart(cases[0].wire);
    const SysexMessage::ObjectReply info(infoKept);
    ASSERT_TRUE(info.info().has_value());
    EXPECT_EQ(*info.command(), SysexMessage::kObjectCommand);
    EXPECT_EQ(*info.subCommand(), SysexMessage::kInfoReply);
    EXPECT_EQ(info.info()->type, 138);
    EXPECT_EQ(info.info()->id, 1000);
    EXPECT_EQ(info.info()->size, 70000);
    // The reply reserves 20 name bytes, but only the 8 that were given are compared.
    ASSERT_EQ(info.info()->nameBytes, 20);
    EXPECT_EQ(juce::String((const char*)info.info()->name, 8), "Pad Name");

    const auto dataKept = withoutStart(cases[1].wire);
    const auto data = SysexMessage::ObjectReply(dataKept).data();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->type, 156);
    EXPECT_EQ(data->id, 8193);
    EXPECT_EQ(data->offset, 4096);
    EXPECT_EQ(data->length, 4);
    // packed points into the reply itself, so it is unpacked by pointer and size rather than
    // copied first.
    EXPECT_EQ(qelclass::DATA_UN_PACK(data->packed, (size_t)data->packedSize), blockOf({1, 2, 3, 200}));

    const auto refusalKept = withoutStart(cases[2].wire);
    const auto refusal = SysexMessage::ObjectReply(refusalKept).refusal();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->type, 155);
    EXPECT_EQ(refusal->id, 7);
    EXPECT_EQ(refusal->reason, SysexMessage::kRefusedBadTypeOrId);
}

// Packing reads the data as a little-endian bit stream cut into 7-bit pieces. For 61 62 63 the
// value 0x636261 gives 61, 44, 0D and 03. A lone AA gives 2A 01, and the top bit of 80 lands in
// the second septet.
TEST(SevenBitPacking, KnownGroups)
{
    const struct
    {
        Bytes data;
        Bytes septets;
    } cases[] = {
        {{0x61, 0x62, 0x63}, {0x61, 0x44, 0x0D, 0x03}},
        {Bytes(7, 0xFF), Bytes(8, 0x7F)},
        {{0x80, 0, 0, 0, 0, 0, 0, 0x01}, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}},
        {{}, {}},
        {{0xAA}, {0x2A, 0x01}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(bytesOf(qelclass::DATA_PACK(blockOf(c.data))), c.septets);
        EXPECT_EQ(InstrumentEmulator::pack(c.data), c.septets);
        auto packed = blockOf(c.septets);
        EXPECT_EQ(bytesOf(qelclass::DATA_UN_PACK(packed)), c.data);
    }
    // Fourteen bytes are two whole groups of seven, giving 2 * 8 = 16 septets.
    EXPECT_EQ(qelclass::DATA_PACK(juce::MemoryBlock(14, true)).getSize(), 16u);
}

TEST(SevenBitPacking, RoundTripsEveryShortLengthAndRandomData)
{
    // A fixed seed keeps each failing length reproducible.
    juce::Random random(0x5eed);
    for (int n = 0; n <= 30; ++n)
        for (int trial = 0; trial < 20; ++trial)
        {
            Bytes data((size_t)n);
            for (auto& b : data)
                b = (juce::uint8)random.nextInt(256);
            auto packed = qelclass::DATA_PACK(blockOf(data));
            ASSERT_EQ(packed.getSize(), qelclass::packedSize((size_t)n));
            const auto septets = bytesOf(packed);
            ASSERT_TRUE(std::all_of(septets.begin(), septets.end(), [](juce::uint8 b) { return b < 0x80; }));
            // The independent packer agrees, and a closing F7 is not a septet.
            ASSERT_EQ(bytesOf(packed), InstrumentEmulator::pack(data)) << n;
            packed.append("\xF7", 1);
            ASSERT_EQ(bytesOf(qelclass::DATA_UN_PACK(packed)), data) << n;
        }
    // Random lengths as far as 4999 cover many whole groups plus a partial one.
    for (int trial = 0; trial < 50; ++trial)
    {
        Bytes data((size_t)random.nextInt(5000));
        for (auto& b : data)
            b = (juce::uint8)random.nextInt(256);
        auto packed = qelclass::DATA_PACK(blockOf(data));
        ASSERT_EQ(bytesOf(qelclass::DATA_UN_PACK(packed)), data);
        ASSERT_EQ(InstrumentEmulator::unpack(bytesOf(packed)), data);
    }
}

// A lone septet, with or without F7, carries fewer than eight bits and so yields nothing.
TEST(SevenBitPacking, UnpackEdges)
{
    const struct
    {
        Bytes in;
        Bytes out;
    } cases[] = {
        {{}, {}},
        {{0xF7}, {}},
        {{0x05}, {}},
        {{0x05, 0xF7}, {}},
        {{0x61, 0x44, 0x0D, 0x03, 0xF7}, {0x61, 0x62, 0x63}},
        // a single septet after whole groups carries nothing
        {{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x11}, Bytes(7, 0xFF)},
    };
    for (const auto& c : cases)
    {
        auto in = blockOf(c.in);
        EXPECT_EQ(bytesOf(qelclass::DATA_UN_PACK(in)), c.out);
    }
}

// memTrimLeft drops the first n bytes. An n at or past the size gives an empty block, and a
// negative n keeps the block as is.
TEST(SevenBitPacking, TrimLeft)
{
    auto block = blockOf({1, 2, 3, 4});
    EXPECT_EQ(bytesOf(qelclass::memTrimLeft(0, block)), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(bytesOf(qelclass::memTrimLeft(3, block)), (Bytes{4}));
    EXPECT_TRUE(qelclass::memTrimLeft(4, block).isEmpty());
    EXPECT_TRUE(qelclass::memTrimLeft(40, block).isEmpty());
    EXPECT_EQ(bytesOf(qelclass::memTrimLeft(-2, block)), (Bytes{1, 2, 3, 4}));
}

// In this table a single character from 20 to 159 keeps its code. An empty string, two characters,
// 19, 160 and 233 all give 32, a blank.
TEST(SysexCatalogue, NameCodes)
{
    const struct
    {
        juce::String text;
        int code;
    } cases[] = {{"", 32},
                 {"ab", 32},
                 {juce::String::charToString((juce::juce_wchar)19), 32},
                 {juce::String::charToString((juce::juce_wchar)20), 20},
                 {"A", 65},
                 {juce::String::charToString((juce::juce_wchar)159), 159},
                 {juce::String::charToString((juce::juce_wchar)160), 32},
                 {juce::String::charToString((juce::juce_wchar)233), 32}};
    for (const auto& c : cases)
        EXPECT_EQ(RL6Class::fromASC(c.text), c.code) << c.text;
}

// Send_XPN yields seven (channel, controller, value) triples. Controllers 110 to 114 carry a[0] to
// a[4], and 118 and 119 carry value + 8192 split into high and low septets. For value 2, 8194
// gives 64 and 2; -8192 gives 0 and 0; 8191 gives 127 and 127.
TEST(ParameterEdit, ControllerTriples)
{
    const struct
    {
        int channel, value;
        int a[5];
        Bytes expected;
    } cases[] = {
        {0, 2, {12, 0, 0, 0, 11}, {0, 110, 12,  0,  111, 0,   0,  112, 0,   0, 113,
                                   0, 0,   114, 11, 0,   118, 64, 0,   119, 2}},
        {3, -8192, {1, 0, 1, 0, 22}, {3, 110, 1,   3,  111, 0,   3, 112, 1,   3, 113,
                                      0, 3,   114, 22, 3,   118, 0, 3,   119, 0}},
        {3, 8191, {1, 0, 1, 0, 22}, {3, 110, 1,   3,  111, 0,   3,   112, 1,   3,  113,
                                     0, 3,   114, 22, 3,   118, 127, 3,   119, 127}},
        {3, 0, {1, 0, 1, 0, 22}, {3, 110, 1,   3,  111, 0,   3,  112, 1,   3, 113,
                                  0, 3,   114, 22, 3,   118, 64, 3,   119, 0}},
        // out of range: cut to 7 bits, never a byte with its top bit set
        {3, 10000, {200, 0, 1, 0, 22}, {3, 110, 72,  3,  111, 0,   3,  112, 1,   3, 113,
                                        0, 3,   114, 22, 3,   118, 14, 3,   119, 16}},
    };
    for (const auto& c : cases)
    {
        // In the out-of-range case 10000 + 8192 = 18192 splits into 142 and 16, and 142 is masked
        // to 14. Likewise a[0] = 200 becomes 72.
        const auto got = MidiCntrState::Send_XPN(c.channel, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.value);
        EXPECT_EQ(Bytes(got.begin(), got.end()), c.expected) << c.value;
    }
}

// --- what leaves through the output port ---

struct SysexSend : WiredEngine
{
    // Results may be shorter than n when a wait fails, because the expectations record the failure
    // without stopping the test.
    SysexSend() { open(false); }
    // At least n messages, and all handed to the output by then.
    std::vector<Bytes> sentAfter(size_t n)
    {
        EXPECT_TRUE(midi.devices.waitForSent(kOut, n, kWaitDeadlineMs)) << n << " messages";
        EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
        return sentBytes();
    }
};

THREADED_SUITE(SysexSend);

// SEND_velm_SYSEX replaces the block's first four bytes with the frame header and device id.
// SEND_VLM_SYSEX frames a bare body. Get_Written_Obj(11, 3) sends the info request for type 155,
// id 3, and opens a transfer over that single id.
TEST_F(SysexSend, FramingSenders)
{
    // The placeholders are never sent.
    engine->SEND_velm_SYSEX(
        blockOf({0x11, 0x22, 0x33, 0x44, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x68, 0x07, 0xF7}));
    engine->ports()->SEND_VLM_SYSEX(blockOf({0x11, 0x00, 0x05}));
    engine->Get_Written_Obj(11, 3);
    const auto sent = sentAfter(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], hexBytes("F0 07 46 07 00 5A 20 00 0A 01 68 07 F7"));
    EXPECT_EQ(sent[1], hexBytes("F0 07 46 07 00 11 00 05 F7"));
    EXPECT_EQ(sent[2], hexBytes("F0 07 46 07 00 5A 20 00 1B 01 03 00 F7"));
    const auto t = engine->rl6().transfer().getTransfer();
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.mode, 787);
    EXPECT_EQ(t.type, 155);
    EXPECT_EQ(t.firstId, 3);
    EXPECT_EQ(t.currentId, 3);
    EXPECT_EQ(t.lastId, 3);
}

TEST_F(SysexSend, ProgramSelectFromThePortManager)
{
    // Program 300 is passed as high 2 and low 44, which reappear as 02 2C in the body.
    engine->ports()->send_Program_Change(3, 300 >> 7, 300 & 127);
    const auto sent = sentAfter(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], hexBytes("F0 07 46 07 00 20 03 02 2C F7"));
}

TEST_F(SysexSend, WriteObjectAndName)
{
    // The name field is 16 bytes padded with spaces. "Biosphere" gets seven blanks, and id 200
    // goes out as 01 48.
    engine->Write_Obj(2, 200, 3, "Biosphere");
    engine->Write_Obj(11, 7, 0, "A name much longer than sixteen");
    juce::String odd;
    odd << "x" << juce::String::charToString((juce::juce_wchar)150)
        << juce::String::charToString((juce::juce_wchar)233);
    engine->Write_Obj(2, 1, 0, odd);
    const auto sent = sentAfter(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(
        sent[0],
        hexBytes(
            "F0 07 46 07 00 02 01 48 03 00 00 11 42 69 6F 73 70 68 65 72 65 20 20 20 20 20 20 20 00 00 F7"));
    ASSERT_EQ(sent[1].size(), 31u);
    // The long name is cut to 16 characters at byte 12 of the message.
    EXPECT_EQ(juce::String((const char*)sent[1].data() + 12, 16), "A name much long");
    // 150 has no 7-bit form and 233 is no name code: both go out as blanks.
    ASSERT_EQ(sent[2].size(), 31u);
    EXPECT_EQ(Bytes(sent[2].begin() + 12, sent[2].begin() + 15), (Bytes{'x', 32, 32}));
    // Every byte between F0 and F7 must be a valid data byte.
    for (const auto& m : sent)
        for (size_t i = 1; i + 1 < m.size(); ++i)
            EXPECT_LT(m[i], 0x80);
}

TEST_F(SysexSend, IdentityRequestQueuesItsEventWithOrWithoutAnOutput)
{
    // getPOLL sends the identity request and also queues an event, so two calls queue two events.
    // After the device is closed, the second call adds an event but no message.
    engine->getPOLL();
    const auto sent = sentAfter(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], InstrumentEmulator::identityRequest);
    engine->ports()->closeOpenDevice(false);
    engine->getPOLL();
    juce::Array<juce::uint32> events;
    engine->takeMidiEvents(events);
    EXPECT_EQ(events, (juce::Array<juce::uint32>{0x4000000u, 0x4000000u}));
    EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
    EXPECT_EQ(sentBytes().size(), 1u);
}

// Nothing with a data byte of 0x80 or above ever reaches the port: each of these is refused.
TEST_F(SysexSend, TopBitDataIsNeverSent)
{
    // Each call below must be dropped before the port, so the output stays empty after all of
    // them.
    engine->Write_Obj(2, 16384, 0, "X"); // id does not fit
    engine->Write_Obj(2, 5, 200, "X");   // location does not fit
    engine->Write_Obj(2, 0, 0, "X");     // no id
    engine->Get_Written_Obj(2, 16384);   // request cannot carry the id
    engine->Get_Written_Obj(5, 3);       // not a program or setup
    engine->SEND_velm_SYSEX(blockOf({0, 0, 0, 0, 0x02, 0x80, 0x00, 0x20, 0x04, 0x00, 0x00, 0xF7}));
    engine->SEND_velm_SYSEX(juce::MemoryBlock());
    engine->SEND_velm_SYSEX(blockOf({0, 0, 0, 0, 0x5A}));             // too short
    engine->SEND_velm_SYSEX(blockOf({0, 0, 0, 0, 0x5A, 0x20, 0x00})); // no F7
    engine->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_INFO(16384, 0));
    engine->ports()->SEND_VLM_SYSEX(blockOf({0x20, 0x00, 0x80, 0x05}));
    engine->ports()->send_Program_Change(0, 0, 200);
    // Each refused before it reached the output, which holds nothing.
    EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
    EXPECT_TRUE(sentBytes().empty());
    // The refused Get_Written_Obj calls must not leave a transfer open.
    EXPECT_FALSE(engine->rl6().transfer().getTransfer().active);
}

TEST_F(SysexSend, ParameterEditsOnTheWire)
{
    engine->EditParameter(0, 12, 0, 0, 0, 0, 11, 2);
    engine->SEND_NRPN_ANY(15, 1, 5);
    // Each call sends seven controllers, so three calls give 21. On channel 15 the value 5 is sent
    // as 8197, whose low septet 5 is in sent[13]. The value -1 becomes 8191, whose low septet is
    // 127.
    engine->SEND_NRPN_ANY(20, 0, -1); // a channel past 15 goes out on status BF
    const auto sent = sentAfter(21);
    ASSERT_EQ(sent.size(), 21u);
    const std::vector<Bytes> playingMode{{0xB0, 0x6E, 0x0C}, {0xB0, 0x6F, 0x00}, {0xB0, 0x70, 0x00},
                                         {0xB0, 0x71, 0x00}, {0xB0, 0x72, 0x0B}, {0xB0, 0x76, 0x40},
                                         {0xB0, 0x77, 0x02}};
    EXPECT_EQ(std::vector<Bytes>(sent.begin(), sent.begin() + 7), playingMode);
    EXPECT_EQ(sent[7], (Bytes{0xBF, 110, 1}));
    EXPECT_EQ(sent[11], (Bytes{0xBF, 114, 1}));
    EXPECT_EQ(sent[13], (Bytes{0xBF, 119, 5}));
    EXPECT_EQ(sent[14][0], 0xBF);
    EXPECT_EQ(sent[20], (Bytes{0xBF, 119, 127}));
}

// The cached program bytes that some controls edit, and the value each edit sends.
TEST_F(SysexSend, EditParameterCachedBytes)
{
    // Program edit slot 2 gets a 300-byte zeroed program, so every byte index used below exists.
    auto& edit = *engine->rl6().programEdit(2);
    juce::MemoryBlock program(300, true);
    edit.setProgram(program);
    auto byteAt = [&](int n) { return (int)static_cast<const juce::uint8*>(edit.getProgram().getData())[n]; };
    auto setByte = [&](int n, int v)
    {
        edit.editBuffer.modify([&](juce::MemoryBlock& b)
                               { static_cast<juce::uint8*>(b.getData())[n] = (juce::uint8)v; });
    };
    // The value that an edit sends: the last two controllers carry it plus 8192.
    auto lastValue = [&]()
    {
        EXPECT_TRUE(midi.devices.waitForSent(kOut, 7, kWaitDeadlineMs));
        const auto s = sentBytes();
        midi.devices.clearSent(kOut);
        if (s.size() < 7) return -99999;
        // Controllers 118 and 119 are the sixth and seventh messages of an edit. Clearing the sent
        // list makes the next case start from an empty port, and -99999 marks a case in which
        // fewer than seven messages arrived.
        return s[5][2] * 128 + s[6][2] - 8192;
    };

    const struct
    {
        const char* what;
        int F, a[5], value, byteIndex, before, after, sent;
    } cases[] = {
        {"F1 into bits 0-6 of 111", 1, {1, 0, 5, 0, 2}, 100, 111, 0x80, 0xE4, 0xE4},
        {"F2 into bit 7 of 111", 2, {1, 0, 5, 0, 2}, 0, 111, 0xE4, 0x64, 0x64},
        {"F1 into bits 0-6 of 112", 1, {1, 7, 5, 0, 3}, 5, 112, 0xFF, 0x85, 0x85},
        {"F3 leaves 111, sends it", 3, {1, 0, 5, 0, 2}, 9, 111, 0x12, 0x12, 0x12},
        {"press flips bit 0 of 108", 1, {1, 0, 5, 0, 0}, 1, 108, 0x04, 0x05, 0x05},
        {"press with F4 sends 108 unchanged", 4, {1, 0, 5, 0, 0}, 1, 108, 0x04, 0x04, 0x04},
        {"press flips bit 4 of 61", 5, {1, 0, 1, 0, 2}, 1, 61, 0x01, 0x11, 0x11},
        {"F6 negates", 6, {1, 0, 1, 0, 19}, 7, 61, 0, 0, -7},
        {"F0 touches nothing", 0, {1, 0, 5, 0, 2}, 100, 111, 0x80, 0x80, 100},
    };
    for (const auto& c : cases)
    {
        setByte(c.byteIndex, c.before);
        engine->EditParameter((unsigned char)c.F, (unsigned char)c.a[0], 2, (unsigned char)c.a[1],
                              (unsigned char)c.a[2], (unsigned char)c.a[3], (unsigned char)c.a[4], c.value);
        EXPECT_EQ(lastValue(), c.sent) << c.what;
        EXPECT_EQ(byteAt(c.byteIndex), c.after) << c.what;
    }

    // Tempo edit: 0 reads the master's part-0 tempo / 100, 120 below 100; others send 0.
    auto tempo = [&](int t)
    {
        juce::MemoryBlock part0(40, true);
        // The tempo is stored big-endian in bytes 23 and 24 of master part 0. 12000 / 100 = 120
        // and 9000 gives 90, while 50 gives 0, which is below 100 and so is sent as 120.
        static_cast<juce::uint8*>(part0.getData())[23] = (juce::uint8)(t >> 8);
        static_cast<juce::uint8*>(part0.getData())[24] = (juce::uint8)(t & 255);
        ASSERT_TRUE(engine->rl6().masterObject().setPart(0, part0));
    };
    tempo(12000);
    engine->EditParameter(1, 5, 0, 0, 5, 0, 24, 0);
    EXPECT_EQ(lastValue(), 120);
    tempo(9000);
    engine->EditParameter(1, 5, 0, 0, 5, 0, 24, 0);
    EXPECT_EQ(lastValue(), 90);
    tempo(50);
    engine->EditParameter(1, 5, 0, 0, 5, 0, 24, 0);
    EXPECT_EQ(lastValue(), 120);
    // A nonzero value makes the same tempo edit send 0 instead of reading the master.
    engine->EditParameter(1, 5, 0, 0, 5, 0, 24, 33);
    EXPECT_EQ(lastValue(), 0);

    // A buffer too short for the byte: nothing cached changes, the byte reads 0.
    edit.setProgram(juce::MemoryBlock(50, true));
    // Byte 111 lies past the end of a 50-byte program, so the edit reads 0 and leaves the cached
    // size unchanged.
    engine->EditParameter(1, 1, 2, 0, 5, 0, 2, 100);
    EXPECT_EQ(lastValue(), 0);
    EXPECT_EQ(edit.getProgram().getSize(), 50u);
}
