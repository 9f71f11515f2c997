#include "panels/KeyBrd.h"
#include "widgets/VelmRes.h"
#include "widgets/WheelCnt.h"

OctaveKeyClass::OctaveKeyClass(int startNote_, float scale_)
    : scale(scale_), startNote(startNote_), strip(loadArtwork("OctaveKeyClass_uOct127"))
{
    setOpaque(true);
    setSize((int)(269 * scale), (int)(16 * scale));
}

void OctaveKeyClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    drawArtwork(g, strip, 0, 0, getWidth(), getHeight(), 0, 0, strip.getWidth(), strip.getHeight());
}

KeyBrd::KeyBrd(MidiCntrState& engine_)
    : engine(engine_), header(loadArtwork("KeyBrd_pianoFrame")),
      wheelShadow(loadArtwork("KeyBrd_wheelShadow_bevel"))
{
    setOpaque(true);
    octaveStrip = std::make_unique<OctaveKeyClass>(36, kOctaveStripScale * scale);
    addAndMakeVisible(*octaveStrip);
    pitchWheel = std::make_unique<WheelCnt>(64, 1);
    pitchWheel->setBounds(86, 45, 31, 112);
    addAndMakeVisible(*pitchWheel);
    modWheel = std::make_unique<WheelCnt>(0, 0);
    modWheel->setBounds(136, 45, 31, 112);
    addAndMakeVisible(*modWheel);
}

KeyBrd::~KeyBrd() = default;

void KeyBrd::placeAt(juce::Rectangle<float> area)
{
    areaX = area.getX();
    areaY = area.getY();
    areaW = area.getWidth();
    areaH = area.getHeight();
    octaveStrip->setTopLeftPosition((int)((areaW - (float)octaveStrip->getWidth()) / 2), octaveStrip->getY());
    setBounds(area.toNearestIntEdges());
}

void KeyBrd::rescaleToOne()
{
    scale = 1.0f;
    placeAt({areaX, areaY, areaW, areaH});
    octaveStrip->setBounds(juce::Rectangle<float>(610, 11, 269, 16)
                               .transformedBy(juce::AffineTransform::scale(kOctaveStripScale))
                               .toNearestIntEdges());
    pitchWheel->setBounds(86, 45, 31, 112);
    modWheel->setBounds(136, 45, 31, 112);
}

void KeyBrd::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF111111));
    drawArtwork(g, header, 0, 0, getWidth(), 20, 0, 0, header.getWidth(), header.getHeight());
    for (int x : {85, 135})
        drawArtwork(g, wheelShadow, x, 43, 43, 116, 0, 0, wheelShadow.getWidth(), wheelShadow.getHeight());
}
