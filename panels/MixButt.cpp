/*
 * Creates one program NameSlot per mixer channel, each spaced one strip pitch to the right of the
 * last, and paints the separators and the channel titles around them.
 */
#include "panels/MixButt.h"
#include "panels/Mixer_Channel_BSN.h"

MixButt::MixButt()
{
    for (int c = 0; c < Mixer_Channel::kChannels; ++c)
    {
        auto* slot = slots.add(new NameSlot(NameSlot::programKind, c));
        slot->setBounds(Mixer_Channel::kPitch * c, kSlotY, NameSlot::kProgramW, NameSlot::kProgramH);
        addAndMakeVisible(slot);
    }
    setSize(kWidth, kHeight);
}

void MixButt::paint(juce::Graphics& g)
{
    const int pitch = Mixer_Channel::kPitch;
    g.setColour(juce::Colour(0xFF5B5B5B));
    g.drawLine(0.0f, 0.5f, (float)getWidth(), 0.5f);
    for (int k = 0; k < Mixer_Channel::kChannels; ++k)
    {
        // The extra half pixel centres each line on a pixel: k = 1 gives x 60.5, one pixel left of
        // strip 1.
        const float x = (float)(pitch * k - 1) + 0.5f;
        g.drawLine(x, 0.0f, x, (float)kHeight);
    }
    g.setColour(juce::Colour(0xFFCCCCCC));
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    for (int k = 1; k <= Mixer_Channel::kChannels; ++k)
        g.drawText("Chn. " + juce::String(k), pitch * (k - 1) - 1, 2, Mixer_Channel::kWidth, 14,
                   juce::Justification::centred, true);
}
