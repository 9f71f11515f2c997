#pragma once
// Tests wait for the state they then check, never for a fixed time.
#include <juce_events/juce_events.h>
#include <atomic>
#include <memory>
#include <thread>

// How long a test waits for a state it expects before calling it missing. Generous, so a
// run on two loaded cores still gets there; a passing test never waits it out.
inline constexpr int kWaitDeadlineMs = 20000;

// Waits until done() holds, running the message loop in small slices on the message thread
// (elsewhere it sleeps a millisecond at a time); false when it still does not hold at the
// deadline.
template <typename F> bool waitFor(F&& done, int deadlineMs = kWaitDeadlineMs)
{
    const auto until = juce::Time::getMillisecondCounterHiRes() + deadlineMs;
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    const bool pump = messages != nullptr && messages->isThisTheMessageThread();
    while (!done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > until) return false;
        if (pump)
            messages->runDispatchLoopUntil(0); // one message, or a millisecond's rest
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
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
