#include "HostChecks.h"
#include <atomic>
#include <thread>

using host::ownParameters;

HOST_CHECK(parameterNames, "parameters carry their row names")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    const auto own = ownParameters(*p);
    if (own.size() != 2314)
    {
        result.fail("expected 2314 own parameters, got " + juce::String(own.size()));
        return;
    }
    const struct
    {
        int row;
        const char* name;
    } rows[] = {{9, "Pan Ch.1"},
                {251, "Program Ch.16"},
                {263, "MIDI 7 Ch.1"},
                {2303, "MIDI 127 Ch.16"},
                {2305, "Playing Mode"}};
    for (auto& r : rows)
        result.expectEqual(own[r.row]->getName(64), juce::String(r.name),
                           "name of row " + juce::String(r.row));
}

// Hosts read and write parameters from their audio thread while the message thread does
// the same: values stay within 0..1, what is set reads back, nothing crashes.
HOST_CHECK(parametersFromTwoThreads, "parameters set and read from the audio and message threads at once")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    const auto own = ownParameters(*p);
    if (own.size() != 2314)
    {
        result.fail("expected 2314 own parameters");
        return;
    }

    std::atomic<bool> outOfRange{false}, stop{false};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, host::Session::blockSize);
            juce::MidiBuffer midi;
            juce::Random random(7);
            for (int block = 0; block < 200 && !stop; ++block)
            {
                for (int i = 0; i < 40; ++i)
                {
                    auto* param = own[random.nextInt(own.size())];
                    param->setValue(random.nextFloat());
                    const float v = param->getValue();
                    if (!(v >= 0.0f && v <= 1.0f)) outOfRange = true;
                }
                buffer.clear();
                midi.clear();
                p->processBlock(buffer, midi);
            }
        });
    juce::Random random(11);
    for (int i = 0; i < 4000; ++i)
    {
        auto* param = own[random.nextInt(own.size())];
        param->setValueNotifyingHost(random.nextFloat());
        const float v = param->getValue();
        if (!(v >= 0.0f && v <= 1.0f)) outOfRange = true;
        juce::ignoreUnused(param->getCurrentValueAsText());
        // The host's message loop takes its turns in between, as a host's does.
        if (i % 200 == 0) result.expect(waitForPostedMessages(), "the host's messages during the sets");
    }
    audio.join();
    // None of the audio thread's sets may land after the set below.
    result.expect(host::waitForHandOverOfSets(), "the host's hand-over of the audio thread's sets");
    result.expect(!outOfRange, "every value read back lies within 0..1");

    // Quiet again, a value set on a controller row reads back once the plug-in holds it (rows
    // 256.. hold 0..127): whatever it tells the host of the row from then on is that value.
    auto* controller = own[263];
    controller->setValueNotifyingHost(100.0f / 127.0f);
    {
        // A host's set reaches the plug-in with the next block.
        juce::AudioBuffer<float> buffer(2, host::Session::blockSize);
        juce::MidiBuffer midi;
        buffer.clear();
        p->processBlock(buffer, midi);
    }
    result.expect(waitFor(
                      [&]
                      {
                          const auto rows = host::pluginRows(*p);
                          return rows.size() > 263 && rows[263] == 100;
                      }),
                  "the plug-in does not take the controller row's value");
    result.expect(std::abs(controller->getValue() * 127.0f - 100.0f) < 0.51f,
                  "a controller row reads back what was set: " +
                      juce::String(controller->getValue() * 127.0f));
}
