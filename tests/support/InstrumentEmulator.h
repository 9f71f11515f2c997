#pragma once
// A virtual instrument behind the device seam. It listens on one virtual output (the
// plug-in's output port, the instrument's MIDI in), records every message it receives,
// and answers on one virtual input (the plug-in's input port) from its own thread, as
// the system's MIDI input thread would. Answers are scripted: responders keyed by a
// message pattern, each with an optional delay, packet splitting, or none at all.
#include "support/VirtualMidi.h"
#include <deque>

class InstrumentEmulator
{
public:
    using Bytes = std::vector<juce::uint8>;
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

    // Sends unsolicited bytes to the plug-in (as one packet, or split).
    void transmit(Reply reply);

    std::vector<Bytes> received();
    bool waitForReceived(size_t count, int timeoutMs);
    // Waits until every scheduled answer has been delivered.
    bool waitUntilIdle(int timeoutMs);

    // Universal identity reply with the given family and member codes.
    static Bytes identityReply(juce::uint8 familyLo, juce::uint8 familyHi, juce::uint8 memberLo,
                               juce::uint8 memberHi);
    static const Bytes identityRequest;

private:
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
    bool quit = false;
    std::thread worker;
};
