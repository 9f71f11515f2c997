/*
 * Implements the virtual devices: an output sorts each block's messages by due time into its own
 * queue, and a worker thread started by startBackgroundThread records each one into the device's
 * sent log when its time comes, while sendMessageNow records at once. Inputs hand what a test
 * delivers straight to the port's callback. One recursive mutex guards the device lists, logs,
 * onSend functions and the in-flight count, and the condition variable `changed` wakes the waits
 * after every change. Each device's `queued` counter is shared by pointer with its outputs, so an
 * output may outlive its device.
 */
#include "support/VirtualMidi.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include <juce_events/juce_events.h>
#include "support/WaitFor.h"
#include <algorithm>

namespace
{
// Input delivered from a thread other than the message thread comes as from the MIDI input
// thread.
void noteInputThread()
{
    // Deliveries made on the message thread start no thread; any other thread goes through
    // Threaded::startsThreads, which fails an unmarked test once the test program has set its
    // check.
    if (!juce::MessageManager::existsAndIsCurrentThread())
        Threaded::startsThreads("MIDI input on its own thread");
}
} // namespace

// `started` is atomic because start and stop take no lock, while deliver and isInputOpen read it
// under the devices' lock.
class VirtualInput final : public MidiInPort
{
public:
    VirtualInput(VirtualMidiDevices& d, juce::String i, juce::MidiInputCallback* c)
        : devices(d), id(std::move(i)), cb(c)
    {
    }
    ~VirtualInput() override
    {
        std::lock_guard<std::recursive_mutex> g(devices.mutex);
        // Cleared only if it still points here: a later input opened on the same device replaces
        // openIn, and closing the older one must leave the newer in place.
        if (auto* dev = devices.findId(devices.ins, id); dev != nullptr && dev->openIn == this)
            dev->openIn = nullptr;
    }
    void start() override { started = true; }
    void stop() override { started = false; }

    VirtualMidiDevices& devices;
    juce::String id;
    juce::MidiInputCallback* cb;
    std::atomic<bool> started{false};
};

class VirtualOutput final : public MidiOutPort
{
public:
    VirtualOutput(VirtualMidiDevices& d, juce::String i, std::shared_ptr<std::atomic<int>> q)
        : devices(d), id(std::move(i)), queued(std::move(q))
    {
    }
    // The worker is stopped and joined first, so no record runs afterwards. What is still pending
    // then never leaves, so it comes off the shared count; otherwise waitUntilDelivered would wait
    // for it until its deadline.
    ~VirtualOutput() override
    {
        {
            std::lock_guard<std::mutex> g(m);
            quit = true;
        }
        cv.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard<std::recursive_mutex> g(devices.mutex);
        *queued -= (int)pending.size(); // dropped with the output
        if (auto* dev = devices.findId(devices.outs, id)) --dev->openOuts;
    }

    void startBackgroundThread() override
    {
        // Until this runs, blocks only queue up; nothing scheduled leaves.
        if (!worker.joinable()) worker = std::thread([this] { run(); });
    }

    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double sampleRate) override
    {
        // Counted without the devices' lock: a sender may hold a lock the input's callback,
        // run under the devices' lock, is waiting for.
        *queued += buffer.getNumEvents();
        std::lock_guard<std::mutex> g(m);
        for (const auto meta : buffer)
        {
            SentMessage s;
            s.bytes.assign(meta.data, meta.data + meta.numBytes);
            // Example: startMs 1000 and sample 480 at 48000 Hz give 1000 + 1000 * 480 / 48000 =
            // 1010 ms.
            s.scheduledMs = startMs + 1000.0 * meta.samplePosition / sampleRate;
            // stable: equal times keep their order
            auto at = std::upper_bound(pending.begin(), pending.end(), s.scheduledMs,
                                       [](double t, const SentMessage& x) { return t < x.scheduledMs; });
            // Keeps pending sorted by due time, so run only ever needs to look at the front.
            pending.insert(at, std::move(s));
        }
        // Wakes the worker, which may be sleeping until a later front than the one just inserted.
        cv.notify_all();
    }

    void sendMessageNow(const juce::MidiMessage& msg) override
    {
        SentMessage s;
        s.bytes.assign(msg.getRawData(), msg.getRawData() + msg.getRawDataSize());
        // Recorded at once on the caller's thread and never counted in `queued`, so
        // waitUntilDelivered takes no account of it.
        s.scheduledMs = s.sentMs = juce::Time::getMillisecondCounterHiRes();
        devices.record(id, std::move(s));
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lk(m);
        while (!quit)
        {
            if (pending.empty())
            {
                // Every wake re-checks quit and the front: a new, earlier message or the
                // destructor may be the cause.
                cv.wait(lk);
                continue;
            }
            const double now = juce::Time::getMillisecondCounterHiRes();
            if (pending.front().scheduledMs > now)
            {
                cv.wait_for(lk, std::chrono::microseconds(
                                    (long long)((pending.front().scheduledMs - now) * 1000.0) + 1));
                continue;
            }
            auto s = std::move(pending.front());
            pending.erase(pending.begin());
            s.sentMs = juce::Time::getMillisecondCounterHiRes();
            // m is released around record, so sendBlockOfMessages, which takes m, is not held up
            // while the receiver and any onSend function run.
            lk.unlock();
            devices.record(id, std::move(s));
            {
                // Left once the receiver has it.
                std::lock_guard<std::recursive_mutex> g(devices.mutex);
                // The count drops only after record has put the message in the log, so a waiter
                // that sees zero also finds every message in sent.
                --*queued;
            }
            devices.changed.notify_all();
            lk.lock();
        }
    }

    VirtualMidiDevices& devices;
    juce::String id;
    std::mutex m;
    std::condition_variable cv;
    std::vector<SentMessage> pending;
    bool quit = false;
    std::thread worker;
    std::shared_ptr<std::atomic<int>> queued; // the device's count of what its outputs hold
};

VirtualMidiDevices::VirtualMidiDevices() = default;
VirtualMidiDevices::~VirtualMidiDevices() = default;

void VirtualMidiDevices::addInput(const juce::String& name, const juce::String& identifier)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    // Without an identifier the id is "in:" plus the name. Adding the same name twice leaves two
    // entries, and find returns the first.
    ins.push_back(
        {juce::MidiDeviceInfo(name, identifier.isEmpty() ? "in:" + name : identifier), {}, {}, nullptr, 0});
}

void VirtualMidiDevices::addOutput(const juce::String& name, const juce::String& identifier)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    outs.push_back(
        {juce::MidiDeviceInfo(name, identifier.isEmpty() ? "out:" + name : identifier), {}, {}, nullptr, 0});
}

void VirtualMidiDevices::removeInput(const juce::String& name)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    // Ports still open on a removed device stay alive: their later lookups by id find nothing and
    // do nothing, and what an output sends is dropped.
    ins.erase(std::remove_if(ins.begin(), ins.end(), [&](auto& d) { return d.info.name == name; }),
              ins.end());
}

void VirtualMidiDevices::removeOutput(const juce::String& name)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    outs.erase(std::remove_if(outs.begin(), outs.end(), [&](auto& d) { return d.info.name == name; }),
               outs.end());
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiDevices::inputs()
{
    return listing(true);
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiDevices::outputs()
{
    return listing(false);
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiDevices::listing(bool inputs)
{
    juce::Array<juce::MidiDeviceInfo> r;
    // The hook is copied under the lock and called after it is released, so onListing may replace
    // it meanwhile.
    std::function<void(bool)> hook;
    {
        std::lock_guard<std::recursive_mutex> g(mutex);
        for (auto& d : inputs ? ins : outs)
            r.add(d.info);
        hook = afterListing;
    }
    if (hook) hook(inputs);
    return r;
}

void VirtualMidiDevices::onListing(std::function<void(bool inputs)> fn)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    afterListing = std::move(fn);
}

// Looks up by name for the test-facing calls, while findId looks up by identifier for the port
// side. The pointer returned points into the vector, so it holds only while the mutex is held and
// nothing is added or removed.
VirtualMidiDevices::Device* VirtualMidiDevices::find(std::vector<Device>& list, const juce::String& name)
{
    for (auto& d : list)
        if (d.info.name == name) return &d;
    return nullptr;
}

VirtualMidiDevices::Device* VirtualMidiDevices::findId(std::vector<Device>& list, const juce::String& id)
{
    for (auto& d : list)
        if (d.info.identifier == id) return &d;
    return nullptr;
}

std::unique_ptr<MidiInPort> VirtualMidiDevices::openInput(const juce::String& identifier,
                                                          juce::MidiInputCallback* cb)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = findId(ins, identifier);
    // A null callback or an empty identifier is refused in the same way as an unknown device.
    if (dev == nullptr || identifier.isEmpty() || cb == nullptr) return nullptr;
    auto in = std::make_unique<VirtualInput>(*this, identifier, cb);
    dev->openIn = in.get();
    return in;
}

std::unique_ptr<MidiOutPort> VirtualMidiDevices::openOutput(const juce::String& identifier)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = findId(outs, identifier);
    if (dev == nullptr || identifier.isEmpty()) return nullptr;
    ++dev->openOuts;
    // Several outputs opened on one device share its sent log and its queued counter; openOuts
    // counts them.
    return std::make_unique<VirtualOutput>(*this, identifier, dev->queued);
}

void VirtualMidiDevices::record(const juce::String& id, SentMessage m)
{
    std::function<void(const SentMessage&)> fn;
    {
        std::lock_guard<std::recursive_mutex> g(mutex);
        auto* dev = findId(outs, id);
        if (dev == nullptr) return;
        dev->sent.push_back(m);
        fn = dev->onSend;
        // The function is copied and counted as in flight under the lock, then called outside it.
        // `changed` is notified after the push and again after the call, waking both waitForSent
        // and onSend's wait for in-flight calls.
        if (fn) ++sendCallsInFlight;
    }
    changed.notify_all();
    if (fn)
    {
        fn(m);
        {
            std::lock_guard<std::recursive_mutex> g(mutex);
            --sendCallsInFlight;
        }
        changed.notify_all();
    }
}

std::vector<SentMessage> VirtualMidiDevices::sent(const juce::String& outputName)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = find(outs, outputName);
    return dev != nullptr ? dev->sent : std::vector<SentMessage>{};
}

void VirtualMidiDevices::clearSent(const juce::String& outputName)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    if (auto* dev = find(outs, outputName)) dev->sent.clear();
}

bool VirtualMidiDevices::waitForSent(const juce::String& outputName, size_t n, int timeoutMs)
{
    return waitForUnder(
        mutex, changed,
        [&]
        {
            auto* dev = find(outs, outputName);
            // A device that does not exist never satisfies the wait, so it runs until the timeout.
            return dev != nullptr && dev->sent.size() >= n;
        },
        timeoutMs);
}

bool VirtualMidiDevices::waitUntilDelivered(const juce::String& outputName, int timeoutMs)
{
    return waitForUnder(
        mutex, changed,
        [&]
        {
            auto* dev = find(outs, outputName);
            // A device that does not exist counts as delivered.
            return dev == nullptr || dev->queued->load() <= 0;
        },
        timeoutMs);
}

void VirtualMidiDevices::onSend(const juce::String& outputName, std::function<void(const SentMessage&)> fn)
{
    std::unique_lock<std::recursive_mutex> lk(mutex);
    if (auto* dev = find(outs, outputName)) dev->onSend = std::move(fn);
    // A call that took the old function before it was replaced may still be running it:
    // whoever owns that function may go only once it has returned.
    changed.wait(lk, [this] { return sendCallsInFlight == 0; });
}

bool VirtualMidiDevices::deliver(const juce::String& inputName, const juce::MidiMessage& message)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = find(ins, inputName);
    // The callback runs under the devices' lock, which is why senders count their messages without
    // that lock.
    if (dev == nullptr || dev->openIn == nullptr || !dev->openIn->started) return false;
    noteInputThread();
    dev->openIn->cb->handleIncomingMidiMessage(nullptr, message);
    return true;
}

bool VirtualMidiDevices::deliverPartial(const juce::String& inputName, const juce::uint8* data, int size)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = find(ins, inputName);
    if (dev == nullptr || dev->openIn == nullptr || !dev->openIn->started) return false;
    noteInputThread();
    // The timestamp passed here is in seconds: the millisecond clock times 0.001.
    dev->openIn->cb->handlePartialSysexMessage(nullptr, data, size,
                                               juce::Time::getMillisecondCounterHiRes() * 0.001);
    return true;
}

bool VirtualMidiDevices::isInputOpen(const juce::String& inputName)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = find(ins, inputName);
    return dev != nullptr && dev->openIn != nullptr && dev->openIn->started;
}

int VirtualMidiDevices::openOutputCount(const juce::String& outputName)
{
    std::lock_guard<std::recursive_mutex> g(mutex);
    auto* dev = find(outs, outputName);
    return dev != nullptr ? dev->openOuts : 0;
}

ScopedVirtualMidi::ScopedVirtualMidi()
{
    EngineProbe::installPortDevices(&devices);
}

ScopedVirtualMidi::~ScopedVirtualMidi()
{
    // Runs before the devices member is destroyed, so the seam never points at a destroyed object.
    EngineProbe::installPortDevices(nullptr);
}
