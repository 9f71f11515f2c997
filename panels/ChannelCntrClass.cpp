/*
 * Draws a miniature of one channel's controls from a block of 100 signed-byte cells: nine slider
 * marks, nine knob frames, nine switch bars and two wheel thumbs. ChanCnt_Change stores a value
 * only for a cell that showsCell accepts, then repaints just that cell's cellArea clipped to the
 * component; paint reads every shown cell on each pass. The static helpers turn a value into a
 * position or frame at scale s, so paint and the partial repaints use the same geometry. A mouse
 * press only broadcasts a change message.
 */
#include "panels/ChannelCntrClass.h"
#include "widgets/VelmRes.h"
#include <cmath>

namespace
{
const juce::Colour kNumberColour{0xFFAAAAAA}, kSwitchOnColour{0xFF00FFFF}, kSwitchOffColour{0xFFEEEEEE},
    kWheelSlotColour{0xFF777777};
constexpr float kKnobFramesPerValue = 0.496f;
constexpr int kThumbMarkW = 6, kThumbMarkH = 15, kKnobDrawn = 12, kKnobTop = 6;
constexpr int kSwitchBarY = 63, kSwitchBarW = 7;
constexpr int kWheelThumbW = 13, kWheelThumbH = 17, kWheelSlotW = 6, kWheelSlotH = 36;

// Half-open range: first 20 and count 9 accept cells 20 to 28.
bool inRange(int cell, int first, int count) noexcept
{
    return cell >= first && cell < first + count;
}
} // namespace

ChannelCntrClass::ChannelCntrClass(int channel_) : channel(channel_)
{
    // The pitch cell starts at the centre so its thumb sits mid-travel before any value arrives;
    // every other cell starts at zero.
    cells[kPitchCell] = (juce::int8)kPitchCentre;
    wheelThumb = loadArtwork("ChannelCntrClass_wheel_thumb");
    setOpaque(true);
}

// The shown cells are 0 to 8 (sliders), 11 (pitch), 12 (modulation), 20 to 28 (knobs) and 30 to 38
// (switches); the rest of the 100 are stored by nobody.
bool ChannelCntrClass::showsCell(int cell) noexcept
{
    return inRange(cell, kFirstSliderCell, kColumns) || cell == kPitchCell || cell == kModCell ||
           inRange(cell, kFirstKnobCell, kColumns) || inRange(cell, kFirstSwitchCell, kColumns);
}

int ChannelCntrClass::cellValue(int cell) const noexcept
{
    // A cell outside 0 to 99 reads as 0 instead of indexing past the block.
    return juce::isPositiveAndBelow(cell, kNumCells) ? cells[(size_t)cell] : 0;
}

int ChannelCntrClass::sliderMarkY(int value, float s) noexcept
{
    // A higher value moves the mark up. At s = 1, value 0 gives y 104, value 127 gives 50, and
    // value 64 gives 104 - 27.2, truncated to 76.
    return (int)((float)(kSliderTravel + kSliderTop) * s - (float)value * (float)kSliderTravel * s / 127.0f);
}

int ChannelCntrClass::wheelThumbY(int value, float s) noexcept
{
    // Same mapping over the wheel's travel. At s = 1, value 0 gives y 122, value 127 gives 62, and
    // value 64 gives 122 - 30.2, truncated to 91.
    return (int)((float)(kWheelTravel + kWheelTop) * s - (float)value * (float)kWheelTravel * s / 127.0f);
}

// Value 64 gives 31.7, so frame 31; value 127 gives 62.99, so frame 62.
int ChannelCntrClass::knobFrame(int value) noexcept
{
    // A cell holds a signed byte: a stray negative value shows the first frame.
    return juce::jlimit(0, kLastKnobFrame, (int)((float)value * kKnobFramesPerValue));
}

juce::Rectangle<int> ChannelCntrClass::cellArea(int cell, float s)
{
    if (inRange(cell, kFirstSliderCell, kColumns))
        return {columnX(cell - kFirstSliderCell), (int)(kSliderTop * s), (int)(14 * s) + 4,
                (int)((kSliderTop + kSliderTravel) * s)};
    // The height covers the whole travel plus the thumb, rounded up with one extra pixel, so the
    // thumb at either end lies inside. At s = 1 this is 77 + 1 = 78.
    if (cell == kPitchCell || cell == kModCell)
        return {(int)((cell == kPitchCell ? kPitchX : kModX) * s), (int)(kWheelTop * s),
                (int)(kWheelThumbW * s), (int)std::ceil((float)(kWheelTravel + kWheelThumbH) * s) + 1};
    // The knob is drawn from three pixels left of its column.
    if (inRange(cell, kFirstKnobCell, kColumns)) return {columnX(cell - kFirstKnobCell) - 3, 0, 22, 22};
    // Knob and switch areas stay unscaled, as paint draws knobs and switch bars at unscaled
    // coordinates.
    if (inRange(cell, kFirstSwitchCell, kColumns)) return {columnX(cell - kFirstSwitchCell) - 2, 62, 14, 14};
    // Any other cell yields an empty rectangle, so nothing is repainted.
    return {};
}

void ChannelCntrClass::ChanCnt_Change(int cell, int value)
{
    if (!showsCell(cell)) return;
    // The value is narrowed to a signed byte, so only -128 to 127 are kept as given.
    cells[(size_t)cell] = (juce::int8)value;
    // The clip keeps a wheel or slider area that reaches past the component inside its bounds.
    repaint(cellArea(cell, scale).getIntersection(getLocalBounds()));
}

void ChannelCntrClass::mouseDown(const juce::MouseEvent&)
{
    // The press carries no data; a listener tells which miniature was clicked from the
    // broadcaster, whose channel is public.
    sendChangeMessage();
}

void ChannelCntrClass::paint(juce::Graphics& g)
{
    const float s = scale;
    const auto& resor = artwork->resor;
    g.setColour(juce::Colours::black);
    g.fillAll(juce::Colours::black); // under an image that failed to load
    drawArtwork(g, resor.image(QelResor::kontrolPiece), 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight);

    g.setColour(kNumberColour);
    g.setFont(juce::Font("Arial", 24.0f * s, juce::Font::plain));
    // Channels are shown counted from one: channel 0 is labelled "1".
    g.drawText(juce::String(channel + 1), (int)(12 * s), (int)(20 * s), 20, (int)(16 * s),
               juce::Justification::topLeft, false);

    const auto& thumb = resor.image(QelResor::thumbSmall);
    const auto& knobs = resor.image(QelResor::knobSmallStrip);
    for (int k = 0; k < kColumns; ++k)
    {
        const int x = columnX(k);
        g.setColour(juce::Colours::black);
        // The slider mark's x is unscaled while its y follows the scale.
        drawArtwork(g, thumb, x, sliderMarkY(cells[(size_t)(kFirstSliderCell + k)], s), kThumbMarkW,
                    kThumbMarkH, 0, 0, kThumbMarkW, kThumbMarkH);
        const int f = knobFrame(cells[(size_t)(kFirstKnobCell + k)]);
        drawArtwork(g, knobs, x - 3, kKnobTop, kKnobDrawn, kKnobDrawn, kKnobFrameSize * f, 0, kKnobFrameSize,
                    kKnobFrameSize);
        // Only a positive value lights the bar; zero or a negative byte shows the off colour.
        g.setColour(cells[(size_t)(kFirstSwitchCell + k)] > 0 ? kSwitchOnColour : kSwitchOffColour);
        g.drawRect(x - 1, kSwitchBarY, kSwitchBarW, 1, 1);
    }

    // The slot outline keeps a fixed pixel size while the thumb image is scaled.
    const auto wheel = [&](int cell, int wheelX)
    {
        const int y = wheelThumbY(cells[(size_t)cell], s);
        g.setColour(kWheelSlotColour);
        g.drawRect((int)(wheelX * s), (int)(kWheelTop * s), kWheelSlotW, kWheelSlotH, 1);
        drawArtwork(g, wheelThumb, (int)(wheelX * s), y, (int)(kWheelThumbW * s), (int)(kWheelThumbH * s), 0,
                    0, kWheelThumbW, kWheelThumbH);
    };
    wheel(kPitchCell, kPitchX);
    wheel(kModCell, kModX);
}
