/*
 * Paints a strip's background image and turns each control change into a queued event word.
 */
#include "panels/Mixer_Channel_BSN.h"

Mixer_Channel::Mixer_Channel(TrelonAudioProcessor* processor_) : processor(processor_)
{
    setOpaque(true);
}

void Mixer_Channel::paint(juce::Graphics& g)
{
    if (background.isValid() && !g.getClipBounds().isEmpty()) g.drawImageAt(background, 0, 0);
}

void Mixer_Channel::Value_Changed(QelCont*, unsigned long long word)
{
    // The word is queued first because change messages arrive later and may merge, so one callback
    // can find several words waiting.
    eventQueue.add(word);
    sendChangeMessage();
}
