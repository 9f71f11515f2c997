#include "widgets/WoodSide.h"
#include "widgets/VelmRes.h"

WoodSide::WoodSide(bool) : edge(loadArtwork("QelResor_RightEdge"))
{
    setOpaque(true);
}

void WoodSide::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black); // an opaque component must cover itself, image or not
    drawArtwork(g, edge, 0, 0, getWidth(), getHeight(), 0, 0, edge.getWidth(), 768);
}
