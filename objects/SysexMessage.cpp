/*
 * Encodes values into 7-bit SysEx fields, builds the instrument's request and select messages, and
 * reads replies. The builders rely on the pair and triple helpers for their range checks: a helper
 * returns false and the builder then returns std::nullopt. Request builders put four zero
 * placeholders ahead of the command for the sender to fill. frame wraps a body in the full maker
 * header and F7. BufferHeader and ObjectReply read kept messages, which lack F0, so each position
 * goes through kept().
 */
#include "objects/SysexMessage.h"

namespace SysexMessage
{
bool fits7(int v) noexcept
{
    return v >= 0 && v <= 127;
}

// 300 gives 44, 2: the low seven bits first, then the rest. kMaxPair is the largest value two
// 7-bit bytes hold.
bool lowFirstPair(int v, juce::uint8* out) noexcept
{
    if (v < 0 || v > kMaxPair) return false;
    out[0] = (juce::uint8)(v & 127);
    out[1] = (juce::uint8)(v >> 7);
    return true;
}

bool highFirstPair(int v, juce::uint8* out) noexcept
{
    if (v < 0 || v > kMaxPair) return false;
    out[0] = (juce::uint8)(v >> 7);
    out[1] = (juce::uint8)(v & 127);
    return true;
}

// 20000 gives 32, 28, 1, since 1*16384 + 28*128 + 32 = 20000.
bool lowFirstTriple(int v, juce::uint8* out) noexcept
{
    if (v < 0 || v > kMaxTriple) return false;
    out[0] = (juce::uint8)(v & 127);
    out[1] = (juce::uint8)((v >> 7) & 127);
    out[2] = (juce::uint8)(v >> 14);
    return true;
}

int readLowFirstPair(const juce::uint8* p) noexcept
{
    // Each byte is masked to seven bits, so a set top bit adds nothing to the value.
    return (p[0] & 127) | (p[1] & 127) << 7;
}

int readLowFirstTriple(const juce::uint8* p) noexcept
{
    return (p[0] & 127) | (p[1] & 127) << 7 | (p[2] & 127) << 14;
}

juce::MemoryBlock identityRequest()
{
    const juce::uint8 m[] = {
        kStart, kUniversalNonRealTime, kAllDevices, kGeneralInformation, kIdentityRequestSub, kEnd};
    return juce::MemoryBlock(m, sizeof(m));
}

namespace
{
juce::MemoryBlock withPlaceholders(std::initializer_list<juce::uint8> tail)
{
    // Four zeroed bytes stand where the sender writes 07 46 07 and the device id. The tail then
    // starts at kept index 4, which is wire 5, the command.
    juce::MemoryBlock b(4, true);
    for (auto v : tail)
        b.append(&v, 1);
    return b;
}
} // namespace

std::optional<juce::MemoryBlock> objectInfoRequest(int type, int id)
{
    juce::uint8 t[2], i[2];
    if (!lowFirstPair(type, t) || !lowFirstPair(id, i)) return std::nullopt;
    return withPlaceholders({kObjectCommand, kInfoRequest, 0, t[0], t[1], i[0], i[1], kEnd});
}

std::optional<juce::MemoryBlock> objectDataRequest(int type, int id, int offset, int length)
{
    juce::uint8 t[2], i[2], o[3], n[3];
    if (!lowFirstPair(type, t) || !lowFirstPair(id, i) || !lowFirstTriple(offset, o) ||
        !lowFirstTriple(length, n))
        return std::nullopt;
    return withPlaceholders(
        {kObjectCommand, kDataRequest, 0, t[0], t[1], i[0], i[1], o[0], o[1], o[2], n[0], n[1], n[2], kEnd});
}

std::optional<juce::MemoryBlock> bufferRequest(int objectClass, int id, int location, int part)
{
    juce::uint8 i[2];
    // Unlike the ObjectMessage requests, the id goes high first here, matching BufferHeader::read.
    if (!fits7(objectClass) || !highFirstPair(id, i) || !fits7(location) || !fits7(part)) return std::nullopt;
    return withPlaceholders({(juce::uint8)objectClass, i[0], i[1], (juce::uint8)location, (juce::uint8)part,
                             0, kModeRequest, kEnd});
}

std::optional<juce::MemoryBlock> programSelectBody(int channel, int combinedProgram)
{
    if (channel < 0 || channel > 15 || combinedProgram < 0 || combinedProgram > kMaxPair) return std::nullopt;
    // The combined program is split with the high seven bits first: 130 gives 1, 2.
    const juce::uint8 b[] = {kProgramSelect, (juce::uint8)channel, (juce::uint8)(combinedProgram >> 7),
                             (juce::uint8)(combinedProgram & 127)};
    return juce::MemoryBlock(b, sizeof(b));
}

std::optional<juce::MemoryBlock> multiSelectBody(int multi)
{
    juce::uint8 m[2];
    if (!highFirstPair(multi, m)) return std::nullopt;
    const juce::uint8 b[] = {kMultiSelect, m[0], m[1]};
    return juce::MemoryBlock(b, sizeof(b));
}

std::optional<juce::MemoryBlock> channelMessageBody(int channel)
{
    if (channel < 0 || channel > 15) return std::nullopt;
    const juce::uint8 b[] = {kChannelMessage, (juce::uint8)channel};
    return juce::MemoryBlock(b, sizeof(b));
}

std::optional<juce::MemoryBlock> frame(int deviceId, const juce::uint8* fromCommand, size_t size)
{
    // A null pointer is accepted only with size 0, which yields the six bytes F0 07 46 07 <id> F7.
    if (deviceId < 0 || deviceId > kMaxDeviceId || (fromCommand == nullptr && size > 0)) return std::nullopt;
    // Every body byte is checked, so one byte above 127 refuses the whole message.
    for (size_t i = 0; i < size; ++i)
        if (fromCommand[i] > 127) return std::nullopt;
    juce::MemoryBlock m(kHeaderBytes + size + 1, false);
    auto* o = static_cast<juce::uint8*>(m.getData());
    o[0] = kStart;
    o[1] = kMaker;
    o[2] = kFamily;
    o[3] = kMember;
    o[4] = (juce::uint8)deviceId;
    if (size > 0) std::memcpy(o + kHeaderBytes, fromCommand, size);
    o[kHeaderBytes + size] = kEnd;
    return m;
}

std::optional<juce::MemoryBlock> objectWrite(int deviceId, int objectClass, int id, int location,
                                             const juce::uint8 (&nameCodes)[16])
{
    juce::uint8 i[2];
    if (!fits7(objectClass) || !highFirstPair(id, i) || !fits7(location)) return std::nullopt;
    // A buffer message's header with part and element 0, the name codes, two zero bytes.
    constexpr size_t kHead = BufferHeader::kPayloadAt - BufferHeader::kClassAt, kNameCodes = 16, kZeros = 2;
    // kHead is 12 - 5 = 7 bytes. The 7 + 16 + 2 = 25 body bytes, plus the five header bytes and
    // F7, make 31. The two trailing bytes stay zero from aggregate initialisation.
    juce::uint8 body[kHead + kNameCodes + kZeros] = {
        (juce::uint8)objectClass, i[0], i[1], (juce::uint8)location, 0, 0, kModeObjectWrite};
    std::memcpy(body + kHead, nameCodes, kNameCodes);
    // The name codes are not checked here; frame refuses the message if any of them is above 127.
    return frame(deviceId, body, sizeof(body));
}

std::optional<BufferHeader> BufferHeader::read(const juce::uint8* m, size_t size) noexcept
{
    // kKeptSize is 12: the eleven header bytes plus one.
    if (m == nullptr || size < (size_t)kKeptSize) return std::nullopt;
    BufferHeader h;
    h.objectClass = m[kept(kClassAt)];
    // The id is read high byte first, the reverse of ObjectReply's ids.
    h.id = m[kept(kIdAt)] * 128 + m[kept(kIdAt) + 1];
    h.location = m[kept(kLocationAt)];
    h.part = m[kept(kPartAt)];
    h.element = m[kept(kElementAt)];
    h.mode = m[kept(kModeAt)];
    h.hasPayload = size > (size_t)kKeptSize;
    return h;
}

std::optional<BufferHeader> BufferHeader::read(const juce::MemoryBlock& message) noexcept
{
    return read(static_cast<const juce::uint8*>(message.getData()), message.getSize());
}

ObjectReply::ObjectReply(const juce::uint8* m, size_t n) noexcept
    : bytes(m), size(m == nullptr ? 0 : (int)juce::jmin(n, (size_t)std::numeric_limits<int>::max()))
{
}

ObjectReply::ObjectReply(const juce::MemoryBlock& message) noexcept
    : ObjectReply(static_cast<const juce::uint8*>(message.getData()), message.getSize())
{
}

std::optional<int> ObjectReply::command() const noexcept
{
    if (!holds(kCommandAt)) return std::nullopt;
    return at(kCommandAt);
}

std::optional<int> ObjectReply::subCommand() const noexcept
{
    if (!holds(kSubAt)) return std::nullopt;
    return at(kSubAt);
}

std::optional<ObjectReply::Info> ObjectReply::info() const noexcept
{
    // The size field and the F7 after it.
    if (!holds(kInfoSizeAt + 3)) return std::nullopt;
    // A kept message of 36 bytes gives nameBytes 20. One that ends right after the size field
    // gives nameBytes 0, with the pointer at its end.
    const int nameFrom = kept(kInfoNameAt);
    return Info{readLowFirstPair(bytes + kept(kTypeAt)), readLowFirstPair(bytes + kept(kIdAt)),
                readLowFirstTriple(bytes + kept(kInfoSizeAt)), bytes + juce::jmin(nameFrom, size),
                juce::jlimit(0, kNameLength, size - nameFrom)};
}

std::optional<ObjectReply::Data> ObjectReply::data() const noexcept
{
    const int packedFrom = kept(kDataPackedAt);
    // A kept message needs at least 17 + 3 = 20 bytes; with 30 bytes the packed data is 30 - 3 -
    // 17 = 10 bytes.
    if (size < packedFrom + kDataTrailer) return std::nullopt;
    return Data{readLowFirstPair(bytes + kept(kTypeAt)),
                readLowFirstPair(bytes + kept(kIdAt)),
                readLowFirstTriple(bytes + kept(kDataOffsetAt)),
                readLowFirstTriple(bytes + kept(kDataLengthAt)),
                bytes + packedFrom,
                size - kDataTrailer - packedFrom};
}

std::optional<ObjectReply::Refusal> ObjectReply::refusal() const noexcept
{
    // The reason and the F7 after it.
    if (!holds(kRefusalReasonAt + 1)) return std::nullopt;
    // The reason is a single byte at kept index 11, so 13 bytes is the least accepted.
    return Refusal{readLowFirstPair(bytes + kept(kTypeAt)), readLowFirstPair(bytes + kept(kIdAt)),
                   at(kRefusalReasonAt)};
}

juce::String refusalName(int code)
{
    // Codes 0, 1, 5 and any above 10 fall through to an empty string.
    switch (code)
    {
    case 2:
        return "Nack_bad_checksum";
    case 3:
        return "Nack_bad_type_or_id";
    case 4:
        return "Nack_object_not_found";
    case 6:
        return "Nack_object_not_prepared";
    case 7:
        return "Nack_size_or_offset_bad";
    case 8:
        return "Nack_no_mem_to_process";
    case 9:
        return "Nack_object_being_edited";
    case 10:
        return "Nack_mismatched_type_id";
    default:
        return {};
    }
}
} // namespace SysexMessage
