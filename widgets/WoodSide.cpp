#include "widgets/WoodSide.h"
#include "widgets/VelmRes.h"

WoodSide::WoodSide(bool) : edge_(loadArtwork("QelResor_RightEdge"))
{
    setOpaque(true);
}

void WoodSide::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black); // an opaque component must cover itself, image or not
    drawArtwork(g, edge_, 0, 0, getWidth(), getHeight(), 0, 0, edge_.getWidth(), 768);
}
