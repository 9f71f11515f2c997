/*
 * Keeps four fixed-capacity lists of controller numbers for each of 16 channels, guarded by one
 * lock. A refresh fills a Channel off-lock with add and swaps it in whole with setChannel. get
 * copies one list out under the lock, so a caller never holds a reference into the shared arrays.
 */
#include "automation/VpControllerLists.h"

bool VpControllerLists::Channel::add(int list, juce::uint8 controller) noexcept
{
    if (!juce::isPositiveAndBelow(list, (int)kLists)) return false;
    // A reference, so the increment below stores the new count in the Channel itself.
    auto& count = counts[(size_t)list];
    // The 129th add onto a list is refused and leaves it unchanged.
    if (count >= kMaxControllers) return false;
    controllers[(size_t)list][(size_t)count++] = controller;
    return true;
}

juce::Array<int> VpControllerLists::get(int channel, int list) const
{
    juce::Array<int> out;
    if (!juce::isPositiveAndBelow(channel, kChannels) || !juce::isPositiveAndBelow(list, (int)kLists))
        return out;
    // The range checks run before the lock, so a bad channel or list returns empty without
    // locking.
    const juce::ScopedLock sl(lock);
    const auto& c = channels[(size_t)channel];
    for (int i = 0; i < c.counts[(size_t)list]; ++i)
        out.add(c.controllers[(size_t)list][(size_t)i]);
    return out;
}

void VpControllerLists::set(int channel, int list, const juce::Array<int>& controllers)
{
    if (!juce::isPositiveAndBelow(channel, kChannels) || !juce::isPositiveAndBelow(list, (int)kLists)) return;
    const juce::ScopedLock sl(lock);
    auto& c = channels[(size_t)channel];
    // A longer input keeps only its first kMaxControllers entries.
    const int n = juce::jmin(kMaxControllers, controllers.size());
    c.counts[(size_t)list] = n;
    for (int i = 0; i < n; ++i)
        c.controllers[(size_t)list][(size_t)i] = (juce::uint8)controllers[i];
}

void VpControllerLists::setChannel(int channel, const Channel& lists)
{
    if (!juce::isPositiveAndBelow(channel, kChannels)) return;
    const juce::ScopedLock sl(lock);
    // A whole-struct copy under the lock, so a reader never pairs counts from one refresh with
    // controllers from another.
    channels[(size_t)channel] = lists;
}
