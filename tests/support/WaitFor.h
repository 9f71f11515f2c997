#pragma once
// Tests wait for the state they then check, never for a fixed time.
#include <juce_events/juce_events.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

// How long a test waits for a state it expects before calling it missing. Generous, so a
// run on two loaded cores still gets there; a passing test never waits it out.
inline constexpr int kWaitDeadlineMs = 20000;

// The message loop this thread runs, or null when it runs none.
inline juce::MessageManager* messageLoopHere()
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->isThisTheMessageThread() ? messages : nullptr;
}

// Waits until done() holds, running the message loop in small slices on the message thread
// (elsewhere it sleeps a millisecond at a time); false when it still does not hold at the
// deadline. A deadline of 0 only looks.
template <typename F> bool waitFor(F&& done, int deadlineMs = kWaitDeadlineMs)
{
    const auto until = juce::Time::getMillisecondCounterHiRes() + deadlineMs;
    auto* messages = messageLoopHere();
    while (!done())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= until) return false;
        if (messages != nullptr)
            messages->runDispatchLoopUntil(0); // one message, or a millisecond's rest
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits until done() holds, where done reads what `mutex` guards and `changed` is told of each
// change. Off the message thread it sleeps on `changed`; on it, it runs the message loop as
// waitFor does, since what it waits for may need that thread (a timer, a posted message).
template <typename Mutex, typename Changed, typename F>
bool waitForUnder(Mutex& mutex, Changed& changed, F&& done, int deadlineMs = kWaitDeadlineMs)
{
    if (messageLoopHere() != nullptr)
        return waitFor(
            [&]
            {
                const std::lock_guard<Mutex> g(mutex);
                return done();
            },
            deadlineMs);
    std::unique_lock<Mutex> lk(mutex);
    return changed.wait_for(lk, std::chrono::milliseconds(deadlineMs), done);
}

// Waits until every message posted before the call has been delivered: a marker posted now
// comes after them.
inline bool waitForPostedMessages()
{
    auto delivered = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([delivered] { *delivered = true; });
    return waitFor([&] { return delivered->load(); });
}

// Waits until a timer started now with this interval has fired: by then every timer due as
// soon or sooner, started before it, has fired too. For checks that a timer did nothing.
inline bool waitForTimerRound(int intervalMs)
{
    struct Marker : juce::Timer
    {
        std::atomic<bool> fired{false};
        void timerCallback() override
        {
            fired = true;
            stopTimer();
        }
    } marker;
    marker.startTimer(intervalMs);
    return waitFor([&] { return marker.fired.load(); });
}
