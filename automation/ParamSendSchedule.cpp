/*
 * Stamps each row change with its start time and queues it on the lock-free ring, lets callers
 * wait for the sender thread to run what was queued, and logs drops as their count grows.
 */
#include "automation/ParamSendSchedule.h"

ParamSendSchedule::Send ParamSendSchedule::startingNow(int row, int value, int delayMs,
                                                       double sampleRate) noexcept
{
    if (delayMs > 0) return {row, value, juce::Time::getMillisecondCounterHiRes() + delayMs, sampleRate};
    return {row, value, (double)juce::Time::getMillisecondCounter(), 1000.0};
}

bool ParamSendSchedule::queue(const Send& send) noexcept
{
    if (!ring.push(send)) return false;
    // Counted only after a successful push, so waitForQueued never waits on a dropped send.
    queued.fetch_add(1);
    return true;
}

bool ParamSendSchedule::waitForQueued(int timeoutMs) const
{
    const auto target = queued.load();
    return waitUntil([&] { return done.load() >= target; }, timeoutMs);
}

void ParamSendSchedule::logDrops()
{
    if (const auto d = ring.droppedCount(); d != dropsLogged)
    {
        DBG("Trelon: the automation ring was full; " << (d - dropsLogged) << " sends dropped");
        dropsLogged = d;
    }
}
