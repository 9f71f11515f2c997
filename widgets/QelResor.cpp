/*
 * Loads the fourteen shared widget images by name into slots and draws two small pieces with them.
 * artworkNames is listed in Slot order, so a name's index is its slot; image and setImage ignore
 * any slot outside 0 to numSlots - 1.
 */
#include "widgets/QelResor.h"
#include "widgets/VelmRes.h"

const char* const QelResor::artworkNames[numSlots] = {
    "Screenshadow",         "QelResor_r57_knob_25pix_",   "QelResor_thumb_sm",     "QelResor_kontrol_240",
    "QelResor_labelBoxL",   "QelResor_labelBoxR",         "LabelGlass_lableGlass", "QelResor_r57_knob_108",
    "knob_quibo_x4xshadow", "QelResor_r57_slid_v_thumbs", "QelResor_keyWhiteUp",   "QelResor_keyWhiteDn",
    "QelResor_keyBlackUp",  "QelResor_keyBlackDn"};

QelResor::QelResor()
{
    for (int i = 0; i < numSlots; ++i)
        images_[(size_t)i] = loadArtwork(artworkNames[i]);
}

QelResor::~QelResor()
{
    for (auto& im : images_)
        im = juce::Image();
}

const juce::Image& QelResor::image(int slot) const
{
    static const juce::Image none;
    // An out-of-range slot gets one shared empty image rather than an element of the array.
    return juce::isPositiveAndBelow(slot, (int)numSlots) ? images_[(size_t)slot] : none;
}

void QelResor::setImage(int slot, juce::Image image)
{
    if (juce::isPositiveAndBelow(slot, (int)numSlots)) images_[(size_t)slot] = std::move(image);
}

void QelResor::Draw_Sliders(juce::Graphics& g, int x, int y, bool pressed, float scale, int frame) const
{
    g.setColour(juce::Colour(0x33000000));
    // The shadow's y scales but its x does not; a press shifts it one pixel right.
    g.fillRoundedRectangle((float)(x + 1 + (pressed ? 1 : 0)), (float)y * scale + 2.0f * scale, 34.0f * scale,
                           15.0f * scale, 5.0f * scale);
    if (frame < 0 || frame > 2) return;
    g.setColour(juce::Colours::black);
    // Frames sit right to left in the strip: frame 0 reads from x 200, frame 2 from x 0. Each 86
    // by 44 cell is drawn at 1/2.6 size times scale, which is 33 by 16 at scale 1.
    drawArtwork(g, images_[sliderThumbs], x, (int)((float)y * scale), (int)(33.0769f * scale),
                (int)(16.923f * scale), 200 - 100 * frame, 0, 86, 44);
}

void QelResor::FrameIt(juce::Graphics& g, int x, int y, int w, int h, juce::String text) const
{
    juce::ignoreUnused(h);
    g.setColour(juce::Colour(0xFFFFFFFF));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    g.drawText(text, x, y, w, 18, juce::Justification::centred, true);
}
