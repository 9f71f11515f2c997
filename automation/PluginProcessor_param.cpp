#include "core/PluginProcessor.h"
#include "automation/AutoParamCaptions.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

int TrelonAudioProcessor::getNumParameters()
{
    // Any thread may ask; the count never changes after construction, so only
    // the first call writes.
    const int count = midiState.autoParams.size();
    if (parameterCount != count) parameterCount = count;
    return count;
}

const juce::String TrelonAudioProcessor::getParameterName(int index)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return {};
    return autoParamRowName(midiState.autoParams, index, true);
}

float TrelonAudioProcessor::getParameter(int index)
{
    const auto& t = midiState.autoParams;
    if (!juce::isPositiveAndBelow(index, parameterCount)) return 0.0f;
    const int lo = t.getMin(index), hi = t.getMax(index);
    return hi != lo ? juce::jlimit(0.0f, 1.0f, (float)(t.getValue(index) - lo) / (float)(hi - lo)) : 0.0f;
}

const juce::String TrelonAudioProcessor::getParameterText(int index)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return {};
    return juce::String(midiState.autoParams.getValue(index));
}

void TrelonAudioProcessor::setParameter(int index, float newValue)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return;
    auto& t = midiState.autoParams;
    const int lo = t.getMin(index), hi = t.getMax(index);
    const double scaled = (double)(hi - lo) * (double)juce::jlimit(0.0f, 1.0f, newValue);
    t.setValue(index, lo + (int)std::nearbyint(scaled));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
