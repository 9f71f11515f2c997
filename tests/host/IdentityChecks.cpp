/*
 * Checks that the scanned VST3 bundle and a live instance present the expected identity: the
 * scan's description fields, the instance's name, MIDI, editor and stereo buses, a 64-entry
 * program list with the default bank's names, and the count of the plug-in's own parameters. Each
 * check returns early once it has no description or instance, so later expectations never touch a
 * null pointer.
 */
#include "HostChecks.h"

namespace
{
juce::String expectedProgramName(int index)
{
    // Program names come back padded to 24 characters, so the expected text is padded too: index 1
    // gives "Hip Hop" plus 17 spaces. Indexes 3 and up expect 24 dashes.
    static const char* const factory[] = {"EDM", "Hip Hop", "Rock"};
    if (index < 3) return juce::String(factory[index]).paddedRight(' ', 24);
    return "------------------------";
}
} // namespace

HOST_CHECK(describesTheBundle, "the scan describes the plug-in")
{
    const auto* d = session.description();
    if (d == nullptr) return result.fail("no VST3 class found in the bundle");
    result.expectEqual(d->pluginFormatName, "VST3", "format");
    result.expectEqual(d->name, "R5730-61 Trelon", "name");
    result.expectEqual(d->manufacturerName, "Velmarck", "vendor");
    result.expectEqual(d->version, "1.0.0", "version");
    result.expect(d->isInstrument, "not listed as an instrument");
    result.expect(d->category.contains("Instrument"), "category has no Instrument: " + d->category);
    result.expect(d->category.contains("Synth"), "category has no Synth: " + d->category);
    result.expectEqual(d->numInputChannels, 2, "input channels");
    result.expectEqual(d->numOutputChannels, 2, "output channels");
}

HOST_CHECK(instanceIdentity, "an instance answers name, MIDI and buses")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    result.expectEqual(p->getName(), "R5730-61 Trelon", "instance name");
    result.expect(p->acceptsMidi(), "does not accept MIDI");
    result.expect(p->producesMidi(), "does not produce MIDI");
    result.expect(p->hasEditor(), "has no editor");

    struct Bus
    {
        bool isInput;
        const char* what;
    };
    // Runs the same checks for the input and the output side. The layout is only checked when bus
    // 0 exists, so a missing bus shows up only as a wrong count.
    for (const Bus bus : {Bus{true, "input"}, Bus{false, "output"}})
    {
        result.expectEqual(p->getBusCount(bus.isInput), 1, juce::String(bus.what) + " bus count");
        if (auto* b = p->getBus(bus.isInput, 0))
            result.expect(b->getCurrentLayout() == juce::AudioChannelSet::stereo(),
                          juce::String(bus.what) + " bus is " + b->getCurrentLayout().getDescription());
    }
}

HOST_CHECK(programList, "64 programs with the default bank's names")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    result.expectEqual(p->getNumPrograms(), 64, "program count");
    // jmin limits the names compared to the first 64 and to as many programs as the instance
    // reports.
    for (int i = 0; i < juce::jmin(64, p->getNumPrograms()); ++i)
        result.expectEqual(p->getProgramName(i), expectedProgramName(i), "program " + juce::String(i));
}

HOST_CHECK(parameterCount, "the plug-in's own parameters")
{
    auto p = host::instanceOrFail(session, result);
    if (p == nullptr) return;
    int own = 0;
    // Parameters the wrapper adds are left out of the count. The program and bypass parameters are
    // checked on their own just below.
    for (auto* param : p->getParameters())
        if (!host::isWrapperParameter(*p, *param)) ++own;
    result.expect(host::programParameter(*p) != nullptr, "no program parameter");
    result.expect(p->getBypassParameter() != nullptr, "no bypass parameter");
    result.expectEqual(own, 2314, "parameters apart from the wrapper's own");
}
