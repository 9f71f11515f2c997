/*
 * Plays an instrument on virtual MIDI devices. Each message the plug-in sends on one port is
 * logged and checked against rules, newest first, and the matching rule's replies are put into a
 * time-ordered queue. A worker thread empties that queue and feeds the bytes through a MIDI
 * concatenator into the plug-in's input port, optionally paced at a byte rate. The protocol half
 * keeps stored objects and buffers and answers object info and data requests, buffer reads, buffer
 * writes and store commands, shaped by the chosen Answer mode. `mutex` guards rules, log and
 * queue; `protocolMutex` guards objects, buffers and answer settings.
 */
#include "support/InstrumentEmulator.h"
#include "support/Threaded.h"
#include "support/DeviceBytes.h"
#include <algorithm>

namespace
{
// Where JUCE's reading of the packets (support/DeviceBytes.h) hands them: the plug-in's input.
struct DeliveryToPlugin
{
    // Both are references: the devices and the input name must outlive the delivery, and `run`
    // holds it only while the emulator's own `toPlugin` lives.
    VirtualMidiDevices& devices;
    const juce::String& input;
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
    {
        devices.deliver(input, message);
    }
    void handlePartialSysexMessage(juce::MidiInput*, const juce::uint8* data, int size, double)
    {
        devices.deliverPartial(input, data, size);
    }
};
} // namespace

// The universal non-realtime device inquiry, sent to every device.
const InstrumentEmulator::Bytes InstrumentEmulator::identityRequest{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

// Universal identity reply layout: after the header come a one-byte manufacturer ID, then family
// and member as two bytes each, low byte first, then four version bytes.
InstrumentEmulator::Bytes InstrumentEmulator::identityReply(juce::uint8 familyLo, juce::uint8 familyHi,
                                                            juce::uint8 memberLo, juce::uint8 memberHi)
{
    return {0xF0,     0x7E,     0x00, 0x06, 0x02, 0x07, familyLo, familyHi,
            memberLo, memberHi, 0x01, 0x00, 0x00, 0x00, 0xF7};
}

// Rules are tried newest first, so any rule a test adds later overrides these two. The second rule
// takes every message beginning F0, any byte, 0x46, 0x07 to answerProtocol.
InstrumentEmulator::InstrumentEmulator(VirtualMidiDevices& d, juce::String from, juce::String to)
    : devices(d), fromPlugin(std::move(from)), toPlugin(std::move(to))
{
    // The instrument this plug-in is made for answers the identity request.
    respondWith(std::vector<int>(identityRequest.begin(), identityRequest.end()),
                {identityReply(0x46, 0x00, 0x07, 0x00)}, true);
    respond({0xF0, kAny, 0x46, 0x07}, [this](const Bytes& request) { return answerProtocol(request); });
    devices.onSend(fromPlugin, [this](const SentMessage& m) { onMessage(m); });
    // It answers from its own thread, as the system's MIDI input thread would.
    Threaded::startsThreads("the instrument emulator");
    worker = std::thread([this] { run(); });
}

// The callback is unhooked before the worker stops, so no new request can schedule into a queue
// nobody reads. Replies still queued are dropped.
InstrumentEmulator::~InstrumentEmulator()
{
    devices.onSend(fromPlugin, nullptr);
    {
        std::lock_guard<std::mutex> g(mutex);
        quit = true;
    }
    cv.notify_all();
    worker.join();
}

// Appended last, so it wins over every earlier rule that matches the same message.
void InstrumentEmulator::respond(std::vector<int> pattern, Responder responder, bool exact)
{
    std::lock_guard<std::mutex> g(mutex);
    rules.push_back({std::move(pattern), exact, std::move(responder)});
}

void InstrumentEmulator::respondWith(std::vector<int> pattern, Reply reply, bool exact)
{
    respond(
        std::move(pattern), [reply](const Bytes&) { return std::vector<Reply>{reply}; }, exact);
}

// A matching message gets no reply, and older rules are no longer tried for it.
void InstrumentEmulator::ignore(std::vector<int> pattern, bool exact)
{
    respond(std::move(pattern), nullptr, exact);
}

// kAny matches any byte. Without `exact` the pattern is a prefix: {F0, kAny, 46, 07} matches F0 10
// 46 07 followed by any bytes, but not F0 10 46.
bool InstrumentEmulator::matches(const Rule& r, const Bytes& m)
{
    if (m.size() < r.pattern.size() || (r.exact && m.size() != r.pattern.size())) return false;
    for (size_t i = 0; i < r.pattern.size(); ++i)
        if (r.pattern[i] != kAny && r.pattern[i] != m[i]) return false;
    return true;
}

// Runs on the plug-in's sending thread. The responder is copied under the lock and called outside
// it, so a responder may call respond or schedule, which take the same lock. `answering` stays
// raised while it runs, so waitUntilIdle cannot see an empty queue between the match and the
// schedule.
void InstrumentEmulator::onMessage(const SentMessage& m)
{
    Responder responder;
    {
        std::lock_guard<std::mutex> g(mutex);
        log.push_back(m.bytes);
        for (auto it = rules.rbegin(); it != rules.rend(); ++it)
            if (matches(*it, m.bytes))
            {
                responder = it->responder;
                ++answering;
                break;
            }
    }
    cv.notify_all();
    if (!responder) return;
    double now = juce::Time::getMillisecondCounterHiRes();
    if (const int rate = linkRate.load(); rate > 0)
        now += (double)m.bytes.size() * 1000.0 / rate; // the request's way in
    for (auto& reply : responder(m.bytes))
        schedule(reply, now + reply.delayMs);
    {
        std::lock_guard<std::mutex> g(mutex);
        --answering;
    }
    cv.notify_all();
}

void InstrumentEmulator::setLinkRate(int bytesPerSecond)
{
    // Zero, or any negative rate clamped to zero, turns pacing off.
    linkRate = std::max(0, bytesPerSecond);
}

void InstrumentEmulator::transmit(Reply reply)
{
    // An unsolicited message: it is not logged and matches no rule.
    schedule(std::move(reply), juce::Time::getMillisecondCounterHiRes() + reply.delayMs);
}

void InstrumentEmulator::schedule(Reply reply, double atMs)
{
    {
        std::lock_guard<std::mutex> g(mutex);
        // upper_bound places a reply after those due at the same time, so equal times leave in the
        // order they were scheduled. The notify lets the worker shorten its wait when a reply is
        // due sooner than the current front.
        auto at = std::upper_bound(pending.begin(), pending.end(), atMs,
                                   [](double t, const Pending& p) { return t < p.atMs; });
        pending.insert(at, {atMs, std::move(reply)});
    }
    cv.notify_all();
}

std::vector<InstrumentEmulator::Bytes> InstrumentEmulator::received()
{
    std::lock_guard<std::mutex> g(mutex);
    return log;
}

// Counts every logged message since construction, whether or not a rule matched it.
bool InstrumentEmulator::waitForReceived(size_t count, int timeoutMs)
{
    return waitForUnder(
        mutex, cv, [&] { return log.size() >= count; }, timeoutMs);
}

bool InstrumentEmulator::waitUntilIdle(int timeoutMs)
{
    // Idle means nothing queued, nothing being delivered and no responder running.
    return waitForUnder(
        mutex, cv, [&] { return pending.empty() && !delivering && answering == 0; }, timeoutMs);
}

// The lock is held except during delivery. Releasing it lets requests and new schedules go on
// while bytes are paced out, and `delivering` covers that gap for waitUntilIdle.
void InstrumentEmulator::run()
{
    // A message may span packets: the reading lives as long as the link.
    juce::MidiDataConcatenator midiIn(DeviceBytes::kReaderBytes);
    DeliveryToPlugin toInput{devices, toPlugin};
    std::unique_lock<std::mutex> lk(mutex);
    while (!quit)
    {
        if (pending.empty())
        {
            cv.wait(lk);
            continue;
        }
        const double now = juce::Time::getMillisecondCounterHiRes();
        if (pending.front().atMs > now)
        {
            // The extra microsecond keeps the wait from ending just short of the due time and
            // spinning.
            cv.wait_for(lk,
                        std::chrono::microseconds((long long)((pending.front().atMs - now) * 1000.0) + 1));
            continue;
        }
        auto reply = std::move(pending.front().reply);
        pending.pop_front();
        delivering = true;
        lk.unlock();
        const auto& b = reply.bytes;
        const int rate = linkRate.load();
        // A packet is the reply's packetSize, or else the whole message. With a link rate and no
        // packetSize, packets are 32 bytes: a 100-byte reply goes as 32, 32, 32 and 4.
        size_t step = reply.packetSize > 0 ? (size_t)reply.packetSize : b.size();
        if (rate > 0 && reply.packetSize <= 0) step = 32;
        for (size_t at = 0; at < b.size(); at += step)
        {
            const size_t n = std::min(step, b.size() - at);
            if (rate > 0)
            {
                // The packet arrives once its last byte has crossed the link.
                const double start = std::max(juce::Time::getMillisecondCounterHiRes(), linkFreeAtMs);
                // linkFreeAtMs carries over between packets and replies, so back-to-back packets
                // queue behind each other: 32 bytes at 3125 bytes per second hold the link for
                // 10.24 ms.
                linkFreeAtMs = start + (double)n * 1000.0 / rate;
                const double wait = linkFreeAtMs - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0)
                    std::this_thread::sleep_for(std::chrono::microseconds((long long)(wait * 1000.0)));
            }
            // The concatenator takes its timestamp in seconds.
            midiIn.pushMidiData(b.data() + at, (int)n, juce::Time::getMillisecondCounterHiRes() * 0.001,
                                (juce::MidiInput*)nullptr, toInput);
        }
        lk.lock();
        delivering = false;
        cv.notify_all();
    }
}

// --- the instrument's object and buffer protocols ---

namespace
{
// Seven bits per byte, low group first: 300 with count 2 gives 44, 2. Bits beyond 7*count are cut
// off. readLowFirst is the inverse and does no bounds check; callers check the length first.
void lowFirst(InstrumentEmulator::Bytes& b, int v, int count)
{
    for (int i = 0; i < count; ++i)
        b.push_back((juce::uint8)((v >> (7 * i)) & 127));
}
int readLowFirst(const InstrumentEmulator::Bytes& b, size_t at, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i)
        v |= (b[at + (size_t)i] & 127) << (7 * i);
    return v;
}
} // namespace

// Each group of 7 bytes becomes 8 septets, with the bits running low first across the group. A
// trailing group of r bytes gives r+1 septets, so 10 bytes pack to 8 + 4 = 12.
InstrumentEmulator::Bytes InstrumentEmulator::pack(const Bytes& d)
{
    Bytes s;
    for (size_t at = 0; at < d.size(); at += 7)
    {
        const size_t r = std::min<size_t>(7, d.size() - at);
        int x[7] = {};
        for (size_t i = 0; i < r; ++i)
            x[i] = d[at + i];
        const int septets[8] = {x[0] & 0x7F,
                                (x[0] >> 7) | ((x[1] & 0x3F) << 1),
                                (x[1] >> 6) | ((x[2] & 0x1F) << 2),
                                (x[2] >> 5) | ((x[3] & 0x0F) << 3),
                                (x[3] >> 4) | ((x[4] & 0x07) << 4),
                                (x[4] >> 3) | ((x[5] & 0x03) << 5),
                                (x[5] >> 2) | ((x[6] & 0x01) << 6),
                                x[6] >> 1};
        for (size_t i = 0; i < (r == 7 ? 8 : r + 1); ++i)
            s.push_back((juce::uint8)septets[i]);
    }
    return s;
}

// The inverse of pack, with a trailing F7 dropped first. Each group of up to 8 septets gives one
// byte fewer, and a lone last septet gives none: 12 septets unpack to 7 + 3 = 10 bytes. The mask
// drops the spare high bits of a short group's last byte.
InstrumentEmulator::Bytes InstrumentEmulator::unpack(const Bytes& in)
{
    size_t n = in.size();
    if (n > 0 && in[n - 1] == 0xF7) --n;
    Bytes d;
    for (size_t at = 0; at + 1 < n; at += 8)
    {
        const size_t r = std::min<size_t>(8, n - at);
        int s[8] = {};
        for (size_t i = 0; i < r; ++i)
            s[i] = in[at + i];
        const int bytes[7] = {s[0] + 128 * (s[1] & 1),       (s[1] >> 1) + 64 * (s[2] & 3),
                              (s[2] >> 2) + 32 * (s[3] & 7), (s[3] >> 3) + 16 * (s[4] & 15),
                              (s[4] >> 4) + 8 * (s[5] & 31), (s[5] >> 5) + 4 * (s[6] & 63),
                              (s[6] >> 6) + 2 * s[7]};
        for (size_t i = 0; i + 1 < r; ++i)
            d.push_back((juce::uint8)(bytes[i] & 255));
    }
    return d;
}

// Type and id take two septets each and the size takes three, followed by a zero byte. The name is
// cut or space-padded to 20 characters, with each character's high bit cleared.
InstrumentEmulator::Bytes InstrumentEmulator::objectInfoReply(int type, int id, int size,
                                                              const juce::String& name)
{
    Bytes b{0xF0, 0x07, 0x46, 0x07, 0x00, 0x5A, 0x05, 0x00};
    lowFirst(b, type, 2);
    lowFirst(b, id, 2);
    lowFirst(b, size, 3);
    b.push_back(0);
    for (int i = 0; i < 20; ++i)
        b.push_back((juce::uint8)(i < name.length() ? (name[i] & 127) : ' '));
    b.push_back(0xF7);
    return b;
}

InstrumentEmulator::Bytes InstrumentEmulator::objectDataReply(int type, int id, int offset,
                                                              const Bytes& chunk)
{
    Bytes b{0xF0, 0x07, 0x46, 0x07, 0x00, 0x5A, 0x01, 0x00};
    lowFirst(b, type, 2);
    lowFirst(b, id, 2);
    lowFirst(b, offset, 3);
    // The length is that of the unpacked chunk, not of the packed bytes that follow.
    lowFirst(b, (int)chunk.size(), 3);
    const auto packed = pack(chunk);
    b.insert(b.end(), packed.begin(), packed.end());
    b.push_back(0); // two bytes the receiver does not read
    b.push_back(0);
    b.push_back(0xF7);
    return b;
}

InstrumentEmulator::Bytes InstrumentEmulator::objectRefusal(int type, int id, int code)
{
    Bytes b{0xF0, 0x07, 0x46, 0x07, 0x00, 0x5A, 0x03, 0x00};
    lowFirst(b, type, 2);
    lowFirst(b, id, 2);
    b.push_back((juce::uint8)code);
    b.push_back(0xF7);
    return b;
}

// Unlike the object protocol, the id goes high septet first, so ids above 16383 wrap. The last
// header byte sits where answerProtocol reads the mode.
InstrumentEmulator::Bytes InstrumentEmulator::bufferData(int objectClass, int location, int id, int part,
                                                         int element, const Bytes& data)
{
    Bytes b{0xF0,
            0x07,
            0x46,
            0x07,
            0x00,
            (juce::uint8)objectClass,
            (juce::uint8)((id >> 7) & 127),
            (juce::uint8)(id & 127),
            (juce::uint8)location,
            (juce::uint8)part,
            (juce::uint8)element,
            0x01};
    const auto packed = pack(data);
    b.insert(b.end(), packed.begin(), packed.end());
    b.push_back(0xF7);
    return b;
}

// Applies to every answerProtocol call made after it.
void InstrumentEmulator::setAnswer(Answer a, int delayMs, int refusalCode)
{
    std::lock_guard<std::mutex> g(protocolMutex);
    answer = a;
    answerDelayMs = delayMs;
    refusal = refusalCode;
}

void InstrumentEmulator::storeObject(int type, int id, const juce::String& name, Bytes data)
{
    std::lock_guard<std::mutex> g(protocolMutex);
    objects[{type, id}] = {name, std::move(data)};
}

std::optional<InstrumentEmulator::StoredObject> InstrumentEmulator::object(int type, int id)
{
    std::lock_guard<std::mutex> g(protocolMutex);
    auto it = objects.find({type, id});
    if (it == objects.end()) return std::nullopt;
    return it->second;
}

void InstrumentEmulator::setBuffer(int objectClass, int location, int id, int part, Bytes data)
{
    std::lock_guard<std::mutex> g(protocolMutex);
    buffers[{objectClass, bufferKey(location, id), part}] = std::move(data);
}

std::optional<InstrumentEmulator::Bytes> InstrumentEmulator::buffer(int objectClass, int location, int id,
                                                                    int part)
{
    std::lock_guard<std::mutex> g(protocolMutex);
    auto it = buffers.find({objectClass, bufferKey(location, id), part});
    if (it == buffers.end()) return std::nullopt;
    return it->second;
}

// Called with protocolMutex held, since it reads the answer settings. In malformed mode, a reply
// longer than 10 bytes is cut to 10 and closed with F7, making 11 bytes. In slow mode each reply
// is delayed by answerDelayMs. A packetSize of 0 sends each reply whole, or in 32-byte packets
// under a link rate.
std::vector<InstrumentEmulator::Reply> InstrumentEmulator::shaped(std::vector<Bytes> answers)
{
    std::vector<Reply> out;
    for (auto& a : answers)
    {
        if (answer == Answer::malformed && a.size() > 10)
        {
            a.resize(10);
            a.push_back(0xF7);
        }
        out.push_back({std::move(a), answer == Answer::slow ? answerDelayMs : 0, 0});
    }
    return out;
}

// Byte 5 picks the protocol. 0x5A is the object protocol, with sub-command 0x20 for info and 0x00
// for data.
std::vector<InstrumentEmulator::Reply> InstrumentEmulator::answerProtocol(const Bytes& m)
{
    std::lock_guard<std::mutex> g(protocolMutex);
    if (m.size() < 7 || m.back() != 0xF7) return {};
    const int command = m[5];
    if (command == 0x5A)
    {
        if (m.size() < 13) return {};
        const int sub = m[6], type = readLowFirst(m, 8, 2), id = readLowFirst(m, 10, 2);
        if (sub != 0x20 && sub != 0x00) return {};
        if (answer == Answer::none) return {};
        if (answer == Answer::refuse) return shaped({objectRefusal(type, id, refusal)});
        const auto it = objects.find({type, id});
        if (it == objects.end()) return shaped({objectRefusal(type, id, 4)});
        const auto& object = it->second;
        if (sub == 0x20) return shaped({objectInfoReply(type, id, (int)object.data.size(), object.name)});
        if (m.size() < 19) return {};
        const int offset = readLowFirst(m, 12, 3), length = readLowFirst(m, 15, 3);
        // An unknown object is refused with code 4. An offset past the end, or a length over 2048,
        // is refused with 7. A short read is not refused: 100 stored bytes at offset 96 with
        // length 10 give a 4-byte chunk.
        if (offset > (int)object.data.size() || length > 2048) return shaped({objectRefusal(type, id, 7)});
        const auto n = std::min<size_t>((size_t)length, object.data.size() - (size_t)offset);
        const Bytes chunk(object.data.begin() + offset, object.data.begin() + offset + (long)n);
        return shaped({objectDataReply(type, id, offset, chunk)});
    }
    // Every other command byte is a buffer protocol object class. Its id is read high septet first
    // from bytes 6 and 7, and its mode from byte 11.
    if (command == 0x20 || command == 0x11 || command == 0x40 || command == 0x5B || m.size() < 13) return {};

    // The buffer protocol.
    const int objectClass = command, id = m[6] * 128 + m[7], location = m[8], part = m[9], mode = m[11];
    const int key = bufferKey(location, id);
    if (mode == 0x00)
    {
        if (answer == Answer::none) return {};
        if (answer == Answer::refuse) return shaped({objectRefusal(objectClass, id, refusal)});
        const auto it = buffers.find({objectClass, key, part});
        // A buffer never written is answered with empty data rather than a refusal.
        const Bytes data = it == buffers.end() ? Bytes{} : it->second;
        return shaped({bufferData(objectClass, location, id, part, 0, data)});
    }
    if (mode == 0x01 || mode == 0x03)
    {
        // Writes replace the buffer with the unpacked payload from byte 12 on, and get no reply.
        buffers[{objectClass, key, part}] = unpack(Bytes(m.begin() + 12, m.end()));
        return {};
    }
    // Store takes exactly 31 bytes and a 16-character name from bytes 12 to 27. Classes 2 and 11
    // map to object types 138 and 155; any other class is ignored. Data comes from the buffer at
    // part 0 with id 0 at the same location; with no such buffer, an existing object keeps its
    // data and a new one stays empty.
    if (mode == 0x11 && m.size() == 31)
    {
        juce::String name;
        for (size_t i = 12; i < 28; ++i)
            name += (juce::juce_wchar)m[i];
        const int type = objectClass == 2 ? 138 : objectClass == 11 ? 155 : 0;
        if (type == 0) return {};
        auto& stored = objects[{type, id}];
        stored.name = name.trimEnd();
        if (const auto it = buffers.find({objectClass, bufferKey(location, 0), 0}); it != buffers.end())
            stored.data = it->second;
        return {};
    }
    return {};
}
