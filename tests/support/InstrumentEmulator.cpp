#include "support/InstrumentEmulator.h"
#include <algorithm>

const InstrumentEmulator::Bytes InstrumentEmulator::identityRequest{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

InstrumentEmulator::Bytes InstrumentEmulator::identityReply(juce::uint8 familyLo, juce::uint8 familyHi,
                                                            juce::uint8 memberLo, juce::uint8 memberHi)
{
    return {0xF0,     0x7E,     0x00, 0x06, 0x02, 0x07, familyLo, familyHi,
            memberLo, memberHi, 0x01, 0x00, 0x00, 0x00, 0xF7};
}

InstrumentEmulator::InstrumentEmulator(VirtualMidiDevices& d, juce::String from, juce::String to)
    : devices(d), fromPlugin(std::move(from)), toPlugin(std::move(to))
{
    // The instrument this plug-in is made for answers the identity request.
    respondWith(std::vector<int>(identityRequest.begin(), identityRequest.end()),
                {identityReply(0x46, 0x00, 0x07, 0x00)}, true);
    devices.onSend(fromPlugin, [this](const SentMessage& m) { onMessage(m); });
    worker = std::thread([this] { run(); });
}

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

void InstrumentEmulator::ignore(std::vector<int> pattern, bool exact)
{
    respond(std::move(pattern), nullptr, exact);
}

bool InstrumentEmulator::matches(const Rule& r, const Bytes& m)
{
    if (m.size() < r.pattern.size() || (r.exact && m.size() != r.pattern.size())) return false;
    for (size_t i = 0; i < r.pattern.size(); ++i)
        if (r.pattern[i] != kAny && r.pattern[i] != m[i]) return false;
    return true;
}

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
                break;
            }
    }
    cv.notify_all();
    if (!responder) return;
    const double now = juce::Time::getMillisecondCounterHiRes();
    for (auto& reply : responder(m.bytes))
        schedule(reply, now + reply.delayMs);
}

void InstrumentEmulator::transmit(Reply reply)
{
    schedule(std::move(reply), juce::Time::getMillisecondCounterHiRes() + reply.delayMs);
}

void InstrumentEmulator::schedule(Reply reply, double atMs)
{
    {
        std::lock_guard<std::mutex> g(mutex);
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

bool InstrumentEmulator::waitForReceived(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lk(mutex);
    return cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return log.size() >= count; });
}

bool InstrumentEmulator::waitUntilIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lk(mutex);
    return cv.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                       [&] { return pending.empty() && !delivering; });
}

void InstrumentEmulator::run()
{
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
            cv.wait_for(lk,
                        std::chrono::microseconds((long long)((pending.front().atMs - now) * 1000.0) + 1));
            continue;
        }
        auto reply = std::move(pending.front().reply);
        pending.pop_front();
        delivering = true;
        lk.unlock();
        const auto& b = reply.bytes;
        const size_t step = reply.packetSize > 0 ? (size_t)reply.packetSize : b.size();
        for (size_t at = 0; at < b.size(); at += step)
        {
            const size_t n = std::min(step, b.size() - at);
            devices.deliver(toPlugin, juce::MidiMessage(b.data() + at, (int)n));
        }
        lk.lock();
        delivering = false;
        cv.notify_all();
    }
}
