#pragma once
#include <juce_core/juce_core.h>
#include <array>

// The virtual-parameter controller lists: for each channel, the controllers its program
// and its three FX chains assign to virtual parameters.
//
// Threads: the program refresh replaces a channel's lists (the input or the message
// thread), the program browser reads them on the message thread. Guard: `lock` covers the
// lists; nothing else is taken under it (see the lock table in ARCHITECTURE.md).
class VpControllerLists
{
public:
    // The lists of a channel, in this order.
    enum List
    {
        synth = 0,
        prgInsert,
        aux1,
        aux2,
        kLists
    };
    static constexpr int kChannels = 16;
    static constexpr int kMaxControllers = 128;

    // A channel's four lists as the refresh builds them.
    struct Channel
    {
        std::array<std::array<juce::uint8, kMaxControllers>, kLists> controllers{};
        std::array<int, kLists> counts{};
        // False, and nothing added, when the list is full or not a list.
        bool add(int list, juce::uint8 controller) noexcept;
    };

    // Empty for out-of-range channels and lists.
    juce::Array<int> get(int channel, int list) const;
    // Replaces a channel's four lists in one step.
    void setChannel(int channel, const Channel& lists);

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // Replaces one list (at most kMaxControllers kept); out-of-range channels and lists do nothing.
    void set(int channel, int list, const juce::Array<int>& controllers);

    mutable juce::CriticalSection lock; // channels (see the lock table in ARCHITECTURE.md)
    std::array<Channel, kChannels> channels{};
};
