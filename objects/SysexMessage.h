#pragma once
#include <juce_core/juce_core.h>
#include <optional>

// The instrument's SysEx messages, byte for byte. Wire positions count from F0.
//
// Maker frame: F0 07 46 07 <device id> <command> <body> F7. Builders that return a
// "body" give what MidiCntrState::SEND_velm_SYSEX expects: four placeholder bytes where
// 07 46 07 <device id> go, then the command, the body and F7.
//
// Every builder refuses (std::nullopt) a field that does not fit the bytes it travels in
// rather than cutting it: a cut id or offset would address another object.
namespace SysexMessage
{
constexpr juce::uint8 kStart = 0xF0, kEnd = 0xF7;
constexpr juce::uint8 kMaker = 0x07, kFamily = 0x46, kMember = 0x07;
constexpr int kHeaderBytes = 5; // F0 07 46 07 <device id>
constexpr int kMaxDeviceId = 127;

// Universal non-real-time messages (identity request and reply).
constexpr juce::uint8 kUniversalNonRealTime = 0x7E, kAllDevices = 0x7F;
constexpr juce::uint8 kGeneralInformation = 0x06, kIdentityRequestSub = 0x01;
// Identity reply, as read: wire 1 kUniversalNonRealTime, wire 3 kGeneralInformation, then the
// family and member codes, each low byte first; a reply shorter than kShortestRead is not
// read for names, and bytes past its end read as 0.
namespace IdentityReply
{
constexpr int kUniversalAt = 1, kSubIdAt = 3;
constexpr int kFamilyLowAt = 6, kFamilyHighAt = 7, kMemberLowAt = 8, kMemberHighAt = 9;
constexpr int kShortestRead = 8;
} // namespace IdentityReply

// Commands (wire 5).
constexpr int kObjectCommand = 0x5A;
constexpr int kObjectCommandB = 0x5B;
constexpr int kProgramSelect = 0x20;
constexpr int kMultiSelect = 0x11;
constexpr int kChannelMessage = 0x40;

// ObjectMessage sub-commands (wire 6).
constexpr int kDataRequest = 0x00, kDataReply = 1, kAcknowledge = 2, kRefusal = 3, kInfoReply = 5,
              kInfoRequest = 0x20;

// BufferMessage classes (wire 5) and modes (wire 11).
constexpr int kClassProgram = 2, kClassMaster = 4, kClassSetup = 11, kClassFXChain = 13;
constexpr int kModeRequest = 0, kModeData = 1, kModePartialWrite = 3, kModeObjectWrite = 0x11;
// Parts (wire 9) of a program: the common part (what the record holds from
// ProgramLayout::commonFrom, then its name), the info section (kProgramInfoPart, below) and
// the virtual-parameter section.
constexpr int kProgramCommonPart = 0, kProgramVpsPart = 5;
// The master's part that holds the channels' programs (ObjMasterClass::channelProgram).
constexpr int kMasterProgramsPart = 3;
// The first FX chain part that carries one effect box; the boxes follow it.
constexpr int kFXChainFirstBoxPart = 16;
// The part of a stored setup that carries its info text.
constexpr int kSetupInfoPart = 0x33;
// That part's data, unpacked: an 8-byte header, the text's length (16 bits, high byte first),
// then the text, one byte a character; a text written holds at most kMostCharacters.
namespace SetupInfoBlock
{
constexpr int kLengthAt = 8, kTextAt = 10, kMostCharacters = 127;
}
constexpr int kStoredObject = 0x20; // location of a stored object
constexpr int kMaxPair = 16383, kMaxTriple = 2097151;
constexpr int kMaxDataRequest = 2048;

// Where the refusal reason code stands in an ObjectMessage (wire position).
constexpr int kRefusalReasonAt = 12;
// The refusal reason for "no such object".
constexpr int kRefusedBadTypeOrId = 3;
// The part of a program that carries its info section.
constexpr int kProgramInfoPart = 4;

bool fits7(int v) noexcept;
// Wire bytes of one value; false when it does not fit.
bool lowFirstPair(int v, juce::uint8* out) noexcept;
bool highFirstPair(int v, juce::uint8* out) noexcept;
bool lowFirstTriple(int v, juce::uint8* out) noexcept;
int readLowFirstPair(const juce::uint8* p) noexcept;
int readLowFirstTriple(const juce::uint8* p) noexcept;

// F0 7E 7F 06 01 F7.
juce::MemoryBlock identityRequest();

// ObjectMessage requests, as bodies for SEND_velm_SYSEX.
std::optional<juce::MemoryBlock> objectInfoRequest(int type, int id);
std::optional<juce::MemoryBlock> objectDataRequest(int type, int id, int offset, int length);

// BufferMessage request (13 bytes on the wire), as a body for SEND_velm_SYSEX.
std::optional<juce::MemoryBlock> bufferRequest(int objectClass, int id, int location, int part);

// Bare bodies (wire 5 onward, no F7) for MIDI_PORTS_Control::SEND_VLM_SYSEX.
std::optional<juce::MemoryBlock> programSelectBody(int channel, int combinedProgram);
std::optional<juce::MemoryBlock> multiSelectBody(int multi);
// The channel message: the editor's select of a channel (the mixer asking for the
// channel's program selector in program mode).
std::optional<juce::MemoryBlock> channelMessageBody(int channel);

// The one maker frame: F0 07 46 07 <device id>, the `size` bytes from wire 5 on, F7. Refuses
// a device id outside 0 to kMaxDeviceId and a body with a byte of 0x80 or above: such a
// byte would end the message early on the wire.
std::optional<juce::MemoryBlock> frame(int deviceId, const juce::uint8* fromCommand, size_t size);

// Whole 31-byte object write: the 16 name codes must already be 7-bit.
std::optional<juce::MemoryBlock> objectWrite(int deviceId, int objectClass, int id, int location,
                                             const juce::uint8 (&nameCodes)[16]);

// --- reading ---
// The dispatcher hands a maker message on without its F0, up to and including F7, and the
// hand-over and the receivers keep it so; a body built for SEND_velm_SYSEX has the same
// layout. Positions stay wire positions: byte k of such a kept message is wire byte k + 1.
constexpr int kept(int wirePosition) noexcept
{
    return wirePosition - 1;
}

// A BufferMessage's header, read from a kept message that holds all of it and F7.
struct BufferHeader
{
    static constexpr int kClassAt = 5, kIdAt = 6, kLocationAt = 8, kPartAt = 9, kElementAt = 10, kModeAt = 11;
    // The packed payload; setup part 0 and FX chain part 0 carry 20 plain bytes first.
    static constexpr int kPayloadAt = 12, kPlainBytes = 20, kPayloadAfterPlainAt = kPayloadAt + kPlainBytes;
    // The header's bytes in a kept message or a body; with F7 alone after them, the
    // shortest message read.
    static constexpr int kKeptHeaderBytes = kept(kPayloadAt), kKeptSize = kKeptHeaderBytes + 1;

    int objectClass = 0, id = 0, location = 0, part = 0, element = 0, mode = 0;
    bool hasPayload = false; // something between the header and F7

    // Refuses a message too short to hold the header and F7.
    static std::optional<BufferHeader> read(const juce::uint8* keptBytes, size_t size) noexcept;
    static std::optional<BufferHeader> read(const juce::MemoryBlock& message) noexcept;
};

// The one route of a BufferMessage by its object class, for the model's receivers and the
// transfer hand-over's alike: a program part to ReceiveBUFR_Program (location, part,
// element), a master part to ReceiveBUFR_Master (part), a setup part to ReceiveBUFR_Setup
// (part, element), an FX chain part to fxChain(), any other class to other().
template <typename Receivers, typename FXChain, typename Other>
void routeByClass(juce::MemoryBlock& message, const BufferHeader& h, Receivers& to, FXChain&& fxChain,
                  Other&& other)
{
    switch (h.objectClass)
    {
    case kClassProgram:
        to.ReceiveBUFR_Program(message, h.location, h.part, h.element);
        break;
    case kClassMaster:
        to.ReceiveBUFR_Master(message, h.part);
        break;
    case kClassSetup:
        to.ReceiveBUFR_Setup(message, h.part, h.element);
        break;
    case kClassFXChain:
        fxChain();
        break;
    default:
        other();
        break;
    }
}

// An ObjectMessage reply, read from a kept message: command (wire 5), sub-command (6), a 0,
// type (8, 9) and id (10, 11) low first, then by sub-command. Each reading refuses a
// message too short for every field it reads and the F7 after them.
class ObjectReply
{
public:
    static constexpr int kCommandAt = 5, kSubAt = 6, kTypeAt = 8, kIdAt = 10;
    // Info reply: the size as a low-first triple, the 20-character name.
    static constexpr int kInfoSizeAt = 12, kInfoNameAt = 16, kNameLength = 20;
    // Data reply: offset and length as low-first triples; the packed data runs from
    // kDataPackedAt to the last kDataTrailer bytes.
    static constexpr int kDataOffsetAt = 12, kDataLengthAt = 15, kDataPackedAt = 18, kDataTrailer = 3;

    struct Info
    {
        int type, id, size;
        const juce::uint8* name; // nameBytes of the 20 name bytes are in the message
        int nameBytes;
    };
    struct Data
    {
        int type, id, offset, length;
        const juce::uint8* packed;
        int packedSize;
    };
    struct Refusal
    {
        int type, id, reason;
    };

    // A view: the bytes must outlive it.
    ObjectReply(const juce::uint8* keptBytes, size_t size) noexcept;
    explicit ObjectReply(const juce::MemoryBlock& message) noexcept;
    explicit ObjectReply(juce::MemoryBlock&&) = delete;

    std::optional<int> command() const noexcept;
    std::optional<int> subCommand() const noexcept;
    std::optional<Info> info() const noexcept;
    std::optional<Data> data() const noexcept;
    std::optional<Refusal> refusal() const noexcept;

private:
    bool holds(int wirePosition) const noexcept { return kept(wirePosition) < size; }
    int at(int wirePosition) const noexcept { return bytes[kept(wirePosition)]; }

    const juce::uint8* bytes;
    int size;
};

// The names the system gives the refusal reason codes; empty for other codes.
juce::String refusalName(int code);
} // namespace SysexMessage
