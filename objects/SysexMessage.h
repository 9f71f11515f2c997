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
// The part of a stored setup that carries its info text.
constexpr int kSetupInfoPart = 0x33;
constexpr int kStoredObject = 0x20; // location of a stored object
constexpr int kMaxPair = 16383, kMaxTriple = 2097151;
constexpr int kMaxDataRequest = 2048;

// Where the refusal reason code stands in an ObjectMessage (wire position).
constexpr int kRefusalReasonAt = 12;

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
std::optional<juce::MemoryBlock> channelMessageBody(int channel);

// Whole 31-byte object write: the 16 name codes must already be 7-bit.
std::optional<juce::MemoryBlock> objectWrite(int deviceId, int objectClass, int id, int location,
                                             const juce::uint8 (&nameCodes)[16]);

// True when every byte from `from` up to, not including, the last is below 0x80.
bool dataBytesAre7Bit(const juce::MemoryBlock& m, size_t from) noexcept;

// The names the system gives the refusal reason codes; empty for other codes.
juce::String refusalName(int code);
} // namespace SysexMessage
