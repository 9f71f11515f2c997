#pragma once
// A virtual instrument behind the device seam. It listens on one virtual output (the
// plug-in's output port, the instrument's MIDI in), records every message it receives,
// and answers on one virtual input (the plug-in's input port) from its own thread, as
// the system's MIDI input thread would. Answers are scripted: responders keyed by a
// message pattern, each with an optional delay, packet splitting, or none at all.
#include "support/Bytes.h"
#include "support/VirtualMidi.h"
#include "support/WaitFor.h"
#include <atomic>
#include <deque>
#include <map>
#include <optional>

class InstrumentEmulator
{
public:
    using Bytes = ::Bytes;
    static constexpr int kAny = -1; // pattern wildcard

    struct Reply
    {
        Bytes bytes;
        int delayMs = 0;    // after the request arrived
        int packetSize = 0; // > 0: delivered in packets of this many bytes, as split SysEx
    };
    using Responder = std::function<std::vector<Reply>(const Bytes& request)>;

    // fromPlugin: the output the plug-in sends to; toPlugin: the input it listens on.
    InstrumentEmulator(VirtualMidiDevices& devices, juce::String fromPlugin, juce::String toPlugin);
    ~InstrumentEmulator();

    // A responder for requests matching the pattern (prefix, or whole message when
    // exact). The latest added that matches wins.
    void respond(std::vector<int> pattern, Responder responder, bool exact = false);
    void respondWith(std::vector<int> pattern, Reply reply, bool exact = false);
    // Requests matching the pattern are recorded and never answered.
    void ignore(std::vector<int> pattern, bool exact = false);

    // Paces the link like a MIDI cable: with a rate above 0, every message takes its size
    // divided by the rate to travel, each way, and answers go out in small packets at
    // that rate one after another. 0 (the default) delivers at once.
    void setLinkRate(int bytesPerSecond);

    // Sends unsolicited bytes to the plug-in (as one packet, or split).
    void transmit(Reply reply);

    std::vector<Bytes> received();
    // On the message thread both waits run its loop meanwhile, as waitFor does.
    bool waitForReceived(size_t count, int timeoutMs);
    // Waits until every answer to what it received, and all it was told to transmit, has
    // been delivered (0: only looks).
    bool waitUntilIdle(int timeoutMs);

    // Universal identity reply with the given family and member codes.
    static Bytes identityReply(juce::uint8 familyLo, juce::uint8 familyHi, juce::uint8 memberLo,
                               juce::uint8 memberHi);
    static const Bytes identityRequest;

    // --- the instrument's object and buffer protocols ---
    // Installed at construction: object info and data requests are answered from the
    // emulator's own bank, buffer requests from its buffers, buffer data and partial
    // writes are kept, and an object write stores the addressed edit buffer under its id
    // with the written name (so an info request reads the name back).
    enum class Answer
    {
        normal,
        slow,     // every protocol answer after the delay given
        none,     // protocol requests are recorded and never answered
        refuse,   // every protocol request is answered with a refusal
        malformed // answers are cut short after their tenth byte, then F7
    };
    void setAnswer(Answer answer, int delayMs = 0, int refusalCode = 9);

    struct StoredObject
    {
        juce::String name;
        Bytes data;
    };
    void storeObject(int type, int id, const juce::String& name, Bytes data);
    std::optional<StoredObject> object(int type, int id);
    // location 0x20 addresses stored object `id`; any other location an edit buffer.
    void setBuffer(int objectClass, int location, int id, int part, Bytes data);
    std::optional<Bytes> buffer(int objectClass, int location, int id, int part);

    // Independent 7-bit packing, by the bit table, for building and reading answers.
    static Bytes pack(const Bytes& data);
    static Bytes unpack(const Bytes& septets);

    // Builders of the instrument's own messages.
    static Bytes objectInfoReply(int type, int id, int size, const juce::String& name);
    static Bytes objectDataReply(int type, int id, int offset, const Bytes& chunk);
    static Bytes objectRefusal(int type, int id, int code);
    static Bytes bufferData(int objectClass, int location, int id, int part, int element, const Bytes& data);

private:
    std::vector<Reply> answerProtocol(const Bytes& request);
    std::vector<Reply> shaped(std::vector<Bytes> answers);
    static int bufferKey(int location, int id) { return location == 0x20 ? 0x10000 + id : location; }

    std::mutex protocolMutex;                            // the bank, the buffers and the answer mode
    std::map<std::pair<int, int>, StoredObject> objects; // (type, id)
    std::map<std::tuple<int, int, int>, Bytes> buffers;  // (class, key, part)
    Answer answer = Answer::normal;
    int answerDelayMs = 0;
    int refusal = 9;

    struct Rule
    {
        std::vector<int> pattern;
        bool exact;
        Responder responder; // empty: ignore
    };
    struct Pending
    {
        double atMs;
        Reply reply;
    };
    static bool matches(const Rule& r, const Bytes& m);
    void onMessage(const SentMessage& m);
    void schedule(Reply reply, double atMs);
    void run();

    VirtualMidiDevices& devices;
    juce::String fromPlugin, toPlugin;
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Rule> rules;
    std::vector<Bytes> log;
    std::deque<Pending> pending;
    bool delivering = false;
    int answering = 0; // messages received whose answers are not scheduled yet
    bool quit = false;
    std::atomic<int> linkRate{0};
    double linkFreeAtMs = 0; // worker thread: when the paced link is free again
    std::thread worker;
};

// Until what the plug-in sent to this output has reached the instrument, the instrument's
// answers are back (when there is one), and the messages posted by then are delivered.
inline bool settleWire(VirtualMidiDevices& devices, const juce::String& output,
                       InstrumentEmulator* instrument)
{
    return devices.waitUntilDelivered(output, kWaitDeadlineMs) &&
           (instrument == nullptr || instrument->waitUntilIdle(kWaitDeadlineMs)) && waitForPostedMessages();
}
