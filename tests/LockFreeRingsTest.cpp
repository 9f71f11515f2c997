// The audio thread's record ring: records come out whole and in order wherever they
// wrap around the storage's end, a full ring refuses without touching what it holds, and
// one producer and one consumer on their own threads hand every record over intact.
#include <gtest/gtest.h>
#include "support/Threaded.h"
#include "core/LockFreeRings.h"
#include <thread>
#include <vector>

namespace
{
struct Head
{
    double at;
    juce::int32 tag;
};
constexpr int kBytes = 256;
using Ring = RecordRing<Head, kBytes>;

std::vector<juce::uint8> payload(int size, int seed)
{
    std::vector<juce::uint8> v((size_t)size);
    for (int i = 0; i < size; ++i)
        v[(size_t)i] = (juce::uint8)(seed * 31 + i);
    return v;
}
} // namespace

THREADED_SUITE(LockFreeRings);

// Every split of a record across the end: inside the head, inside the length, inside the
// payload, and exactly at each boundary.
TEST(LockFreeRings, RecordsWrapAroundTheEndWhole)
{
    std::array<juce::uint8, kBytes> out{};
    for (int lead = 0; lead <= Ring::kRecordOverhead + 8; ++lead)
    {
        SCOPED_TRACE(lead);
        Ring ring;
        // Move both positions to `lead` bytes before the storage's end.
        const int filler = kBytes - Ring::kRecordOverhead - lead;
        const auto first = payload(filler, 1);
        ASSERT_TRUE(ring.push(Head{1.0, 1}, first.data(), filler));
        Head h{};
        int size = -1;
        ASSERT_TRUE(ring.pop(h, out.data(), size));
        ASSERT_EQ(size, filler);

        const auto second = payload(20, lead);
        ASSERT_TRUE(ring.push(Head{2.5, lead}, second.data(), 20));
        ASSERT_TRUE(ring.pop(h, out.data(), size));
        EXPECT_EQ(h.at, 2.5);
        EXPECT_EQ(h.tag, lead);
        ASSERT_EQ(size, 20);
        EXPECT_TRUE(std::equal(second.begin(), second.end(), out.begin()));
        EXPECT_TRUE(ring.isEmpty());
    }
}

TEST(LockFreeRings, AFullRingRefusesAndKeepsWhatItHolds)
{
    Ring ring;
    std::array<juce::uint8, kBytes> out{};
    constexpr int kSize = 90; // two records leave room for a head alone, not a third
    static_assert(3 * (kSize + Ring::kRecordOverhead) > kBytes &&
                  2 * (kSize + Ring::kRecordOverhead) + Ring::kRecordOverhead <= kBytes);
    const auto a = payload(kSize, 1), b = payload(kSize, 2), c = payload(kBytes, 3);
    ASSERT_TRUE(ring.push(Head{1, 1}, a.data(), kSize));
    ASSERT_TRUE(ring.push(Head{2, 2}, b.data(), kSize));
    EXPECT_FALSE(ring.push(Head{3, 3}, a.data(), kSize));  // no room left
    EXPECT_FALSE(ring.push(Head{4, 4}, c.data(), kBytes)); // never fits
    EXPECT_FALSE(ring.push(Head{5, 5}, a.data(), -1));     // no such length
    EXPECT_TRUE(ring.push(Head{6, 6}, nullptr, 0));        // a head alone fits
    Head h{};
    int size = 0;
    ASSERT_TRUE(ring.pop(h, out.data(), size));
    EXPECT_EQ(h.tag, 1);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin()));
    ASSERT_TRUE(ring.pop(h, out.data(), size));
    EXPECT_EQ(h.tag, 2);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), out.begin()));
    ASSERT_TRUE(ring.pop(h, out.data(), size));
    EXPECT_EQ(h.tag, 6);
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(ring.pop(h, out.data(), size));
    // Room again once the consumer moved on.
    EXPECT_TRUE(ring.push(Head{7, 7}, a.data(), kSize));
}

// One producer and one consumer on their own threads: records of every length come out
// in order with their own bytes; a refused record is offered again, as a caller may.
TEST(LockFreeRings, OneProducerOneConsumerHandOverEveryRecord)
{
    auto ring = std::make_unique<Ring>();
    constexpr int kRecords = 20000;
    std::thread producer(
        [&]
        {
            for (int i = 0; i < kRecords; ++i)
            {
                const int size = (i * 7) % 120;
                const auto bytes = payload(size, i);
                while (!ring->push(Head{(double)i, i}, bytes.data(), size))
                    std::this_thread::yield();
            }
        });
    std::array<juce::uint8, kBytes> out{};
    int next = 0, wrong = 0;
    while (next < kRecords)
    {
        Head h{};
        int size = 0;
        if (!ring->pop(h, out.data(), size))
        {
            std::this_thread::yield();
            continue;
        }
        const auto expected = payload((next * 7) % 120, next);
        if (h.tag != next || h.at != (double)next || size != (int)expected.size() ||
            !std::equal(expected.begin(), expected.end(), out.begin()))
            ++wrong;
        ++next;
    }
    producer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(ring->isEmpty());
}
