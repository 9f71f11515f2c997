#include "panels/ChMixerComp.h"
#include "core/PluginProcessor.h"
#include "widgets/Vu_Meter.h"

Mixer_Channel::Mixer_Channel(int channel_) : channel(channel_)
{
    meter = std::make_unique<Vu_Meter>();
    addAndMakeVisible(*meter);
}

Mixer_Channel::~Mixer_Channel()
{
    meter->stopTimer();
}

void Mixer_Channel::resized()
{
    meter->setBounds(getWidth() - 12, 30, 8, juce::jmax(0, getHeight() - 40));
}

void Mixer_Channel::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFF222222));
    g.fillRect(getLocalBounds().reduced(1, 0));
    g.setColour(juce::Colour(0xFF3A3A3A));
    g.drawRect(getLocalBounds().reduced(1, 0));
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    g.drawText(juce::String(channel + 1), 0, 4, getWidth(), 16, juce::Justification::centred, false);
    g.setFont(juce::Font("Arial", 10.0f, juce::Font::plain));
    g.drawFittedText(programText, 2, 22, getWidth() - 4, 28, juce::Justification::centredTop, 2);
}

ChMixerComp::ChMixerComp(TrelonAudioProcessor* processor_) : processor(processor_)
{
    for (int c = 0; c < 16; ++c)
        addAndMakeVisible(strips.add(new Mixer_Channel(c)));
    setSize(944, 678);
}

ChMixerComp::~ChMixerComp() = default;

void ChMixerComp::SetPosition(int x, int y, int w, int h)
{
    lastX = x;
    lastY = y;
    lastW = w;
    lastH = h;
    setBounds(x, y, w, h);
    for (int c = 0; c < strips.size(); ++c)
        strips[c]->setBounds(c * w / 16, 0, (c + 1) * w / 16 - c * w / 16, h);
}

void ChMixerComp::Program_Changing(int row, int value)
{
    auto& engine = processor->engine();
    const int channel = engine.autoParams.getChannel(row);
    auto* strip = strips[channel];
    if (strip == nullptr || engine.autoParams.getSubIndex(row) > strip->highestIndex) return;
    strip->programText = engine.rl6.GetParDes(engine.autoParams.getDisplayId(row), value);
    strip->repaint();
}

void ChMixerComp::Parameter_Changing(int, int) {}
