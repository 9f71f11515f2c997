/*
 * Builds 127 PianoKey children from per-index type and black-offset tables, with a KeyOverlay on
 * top that points at the same keys, while the pad owns them. ScaleMe lays the whites edge to edge,
 * then puts the blacks over them and moves the next key's hit edge. setPosition hides keys beyond
 * the last whole white-key width.
 */
#include "panels/PianoPad.h"
#include "panels/KeyOverlay.h"
#include "panels/PianoKey.h"

namespace
{
// Type by semitone from C; 1 marks the five black keys.
constexpr int kOctaveTypes[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
// A black key's left edge from its octave's left edge, at scale 1; white keys' entries unused.
constexpr int kOctaveOffsets[12] = {25, 15, 25, 44, 25, 25, 90, 25, 116, 25, 144, 25};
constexpr int kWhitesPerOctave = 7;
} // namespace

PianoPad::PianoPad(MidiCntrState& engine_, const int& octave, const int& fixedVelocity, float scale_)
    : engine(engine_), scale(scale_)
{
    setOpaque(true);
    for (int i = 0; i < kTableSize; ++i)
    {
        keyType[(size_t)i] = kOctaveTypes[i % 12];
        blackOffset[(size_t)i] = kOctaveOffsets[i % 12];
    }
    overlay = std::make_unique<KeyOverlay>();
    for (int i = 0; i < kKeyCount; ++i)
    {
        // Keys are built at scale 1; ScaleMe gives them their pixel bounds.
        auto* key = keys.add(new PianoKey(engine, octave, fixedVelocity, 1.0f, keyType[(size_t)i], i));
        addAndMakeVisible(key);
        overlay->keys.add(key);
    }
    addAndMakeVisible(*overlay);
    setPosition(848, 1000, 151);
    ScaleMe(scale);
}

PianoPad::~PianoPad()
{
    // Keys are released while the overlay and keys still exist; a released key's NoteOFF returns
    // at once, so the keys' own destructors send no second note-off.
    releaseAll();
    overlay.reset();
}

void PianoPad::ScaleMe(float s)
{
    scale = s;
    setBounds((int)(rectX * s), (int)(rectY * s), (int)(rectW * s), (int)(rectH * s));

    const float ww = (float)PianoKey::kWhiteWidth * s, wh = (float)PianoKey::kWhiteHeight * s;
    float runningX = 0;
    for (auto* key : keys)
    {
        if (key->type != PianoKey::white) continue;
        key->rectX = runningX;
        key->rectY = 0;
        key->rectW = ww;
        key->rectH = wh;
        key->hitLeft = runningX;
        key->setBounds((int)key->rectX, 0, (int)ww, (int)wh);
        runningX += ww;
    }

    const float bw = (float)PianoKey::kBlackWidth * s, bh = (float)PianoKey::kBlackHeight * s;
    for (int i = 0; i < keys.size(); ++i)
    {
        auto* key = keys[i];
        if (key->type != PianoKey::black) continue;
        // Example at s = 1: key 13, the C# of octave 1, sits at 15 + 7 * 25 = 190.
        const int x = (int)((float)blackOffset[(size_t)i] * s + (float)(i / 12 * kWhitesPerOctave) * ww);
        key->rectX = (float)x;
        key->rectY = 0;
        key->rectW = bw;
        key->rectH = bh;
        key->hitLeft = (float)x;
        key->setBounds(x, 0, (int)bw, (int)bh);
        // The black key's zone reaches 2 pixels past its right edge.
        if (i + 1 < keys.size()) keys[i + 1]->hitLeft = (float)x + bw + 2.0f * s;
        // At s = 1, key 2 then takes hits from 15 + 16 + 2 = 33, overwriting its white-pass value
        // of 25, so the whites must be placed first. toFront keeps each black key above the whites
        // it overlaps.
        key->toFront(false);
    }

    overlay->setBounds(0, 0, getWidth(), (int)wh);
    // The overlay is raised last so it lies over every key.
    overlay->toFront(false);
    overlay->keyCount = keys.size();
}

void PianoPad::setPosition(int y, int width, int height, int)
{
    rectX = (float)kLeft;
    rectY = (float)y;
    rectW = (float)(width - 30);
    rectH = (float)height;
    // Width 1000 leaves 970, rounded down to 38 whole white keys, a limit of 950.
    const int limit = PianoKey::kWhiteWidth * (int)((width - 30) / PianoKey::kWhiteWidth);
    int highestShown = -1;
    for (auto* key : keys)
    {
        const bool shown = key->rectX < (float)limit;
        key->setVisible(shown);
        if (shown) highestShown = key->index;
    }
    // A black key never ends the row.
    if (highestShown >= 0 && keys[highestShown]->type == PianoKey::black)
        keys[highestShown]->setVisible(false);
    setBounds((int)rectX, (int)rectY, (int)rectW, (int)rectH);
}

void PianoPad::releaseAll()
{
    for (auto* key : keys)
        key->NoteOFF();
}

void PianoPad::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF111111));
}
