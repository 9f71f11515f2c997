#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/SharedArtwork.h"
#include <array>

// A small picture of one channel's front-panel controls: its nine sliders, nine knobs,
// nine switches and both wheels. It shows only what its panel tells it; a click asks the
// panel (through a change message) to switch to this channel. Message thread only.
class ChannelCntrClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // Cells of the value block.
    static constexpr int kFirstSliderCell = 0, kPitchCell = 11, kModCell = 12, kFirstKnobCell = 20,
                         kFirstSwitchCell = 30, kColumns = 9, kNumCells = 100;
    static constexpr int kPitchCentre = 64;
    static constexpr int kWidth = 240, kHeight = 79;
    // Unscaled geometry.
    static constexpr int kFirstColumnX = 47, kColumnStep = 15;
    static constexpr int kSliderTop = 50, kSliderTravel = 54;
    static constexpr int kPitchX = 32, kModX = 60, kWheelTop = 62, kWheelTravel = 60;
    static constexpr int kKnobFrameSize = 25, kLastKnobFrame = 63;

    explicit ChannelCntrClass(int channel);
    ~ChannelCntrClass() override = default;

    // Stores the value in the cell (as a signed byte) and repaints only that cell's area;
    // a cell that shows nothing is ignored.
    void ChanCnt_Change(int cell, int value);
    int cellValue(int cell) const noexcept;

    // The part of the miniature a cell's value can touch at scale s; empty for a cell that
    // shows nothing.
    static juce::Rectangle<int> cellArea(int cell, float s);
    static bool showsCell(int cell) noexcept;
    // The column of a slider, knob or switch cell's mark, unscaled.
    static constexpr int columnX(int column) noexcept { return kFirstColumnX + kColumnStep * column; }
    // Where the marks stand for a value, at scale s.
    static int sliderMarkY(int value, float s) noexcept;
    static int wheelThumbY(int value, float s) noexcept;
    static int knobFrame(int value) noexcept;

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    const int channel;
    float scale = 1.0f;

private:
    std::array<juce::int8, kNumCells> cells{};
    Artwork artwork;
    juce::Image wheelThumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelCntrClass)
};
