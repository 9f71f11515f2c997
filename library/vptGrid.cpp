/*
 * Draws and drives the virtual-parameter table. Each cell's text is read on demand from the
 * channel's program edit through getCaption, under the edit's lock, so every paint shows the
 * entries as they stand. Scrolling keeps three numbers: scrollPosition_, clamped to maxFirstRow;
 * firstVisibleRow_, the first row painted; and lastScrollPosition, which applyScroll records.
 * Wheel, strip steps and thumb drags all end in applyScroll. A press in the table selects a row
 * and a column, and on a controller or value cell of an existing entry it queues kEditCell and
 * sends a change message; the owner reads the codes and clears them.
 */
#include "library/vptGrid.h"
#include "core/MidiCntrState.h"
#include "widgets/VelmRes.h"

namespace
{
const juce::Colour kSelectedFill(0x22606060), kSelectedText(0xffffffff), kText(0xffaaaaaa);
constexpr float kCellFontSize = 15.0f;
// The background is drawn twice: under the table at 230/255 (about 0.90), and again over
// everything at 64/255 (about 0.25) as a veil.
constexpr float kBackgroundOpacity = (float)0xe6 / 255.0f, kVeilOpacity = (float)0x40 / 255.0f;
// The table ends at kTableWidth 775. The strip's track starts at 778, and the thumb is drawn one
// pixel to its left.
constexpr int kStripX = 778, kThumbX = 777;
// A controller value that means "the entry's own parameter id, taken as a controller".
constexpr int kControllerIsId = 127;

// Maps a controller number to its front-panel name for controllerName. The search is linear, and
// the first match wins.
struct NamedController
{
    int number;
    const char* name;
};
constexpr NamedController kControllerNames[] = {
    {1, "MOD WHEEL"},    {2, "BREATH"},       {3, "KNOB 8"},    {4, "CC PEDAL 2"}, {9, "KNOB 9"},
    {11, "CC PEDAL 1"},  {12, "SLIDER 1"},    {13, "SLIDER 2"}, {14, "KNOB 5"},    {17, "KNOB 6"},
    {18, "KNOB 7"},      {22, "SLIDER 3"},    {23, "SLIDER 4"}, {24, "SLIDER 5"},  {25, "SLIDER 6"},
    {26, "SLIDER 7"},    {27, "SLIDER 8"},    {28, "SLIDER 9"}, {29, "VARIATION"}, {64, "SW.PEDAL 1a"},
    {66, "SW.PEDAL 2a"}, {67, "SW.PEDAL 2b"}, {69, "SWITCH 4"}, {71, "KNOB 1"},    {72, "KNOB 3"},
    {73, "KNOB 2"},      {79, "KNOB 4"},      {80, "SWITCH 1"}, {81, "SWITCH 2"},  {82, "SWITCH 3"},
    {83, "SWITCH 4"},    {85, "SWITCH 5"},    {86, "SWITCH 6"}, {87, "SWITCH 7"},  {89, "SWITCH 8"},
    {90, "SWITCH 9"},
};
// Indexed by an entry's subsystem number. Outside 0 to 12, subSystemName gives empty text.
const char* const kSubSystems[] = {"Global",         "Synth",          "Aux 1",          "Aux 2",
                                   "Prg Insert",     "Layer Insert 1", "Layer Insert 2", "Layer Insert 3",
                                   "Layer Insert 4", "Layer Insert 5", "Layer Insert 6", "Layer Insert 7",
                                   "Layer Insert 8"};

// Gives 0 for a row past the list's end, so a list shorter than the entry count shows 0 instead of
// reading out of range.
int at(const juce::Array<int>& list, int row)
{
    return juce::isPositiveAndBelow(row, list.size()) ? list[row] : 0;
}
} // namespace

// Each column starts where the one before it ends (45, 45+340=385, 385+100=485 and so on). The
// last column, at 765 with width 0, only places the final vertical line; it gets no text, and a
// press never matches it.
const vptGrid::Column vptGrid::columns[kColumns] = {{0, 45, true},     {45, 340, false}, {385, 100, true},
                                                    {485, 160, false}, {645, 60, true},  {705, 60, true},
                                                    {765, 0, false}};

// Keyboard focus is wanted so that mouseDown can grab it.
vptGrid::vptGrid(MidiCntrState& e) : engine(e)
{
    background = loadArtwork("VelmRes_bankBkgrnd");
    thumb = loadArtwork("QelResor_suvGridTmb");
    setWantsKeyboardFocus(true);
}

// A channel with no program edit counts 0 entries, so a press on it never queues an edit.
int vptGrid::entryCount(MidiCntrState& engine, int channel)
{
    auto* edit = juce::isPositiveAndBelow(channel, engine.stores().numProgramEdits())
                     ? engine.stores().programEdit(channel)
                     : nullptr;
    return edit != nullptr ? edit->get_Item_Count_VP() : 0;
}

juce::String vptGrid::subSystemName(int subSystem)
{
    return juce::isPositiveAndBelow(subSystem, (int)std::size(kSubSystems)) ? kSubSystems[subSystem] : "";
}

juce::String vptGrid::controllerName(int controller)
{
    if (controller < 0) return "NONE";
    for (const auto& c : kControllerNames)
        if (c.number == controller) return c.name;
    return "CONTROLLER #" + juce::String(controller);
}

juce::String vptGrid::getCaption(MidiCntrState& engine, int channel, int row, int column)
{
    // Column 6 and negative rows give empty text without touching the edit.
    if (column < 0 || column > kValueColumn || row < 0) return {};
    auto* edit = juce::isPositiveAndBelow(channel, engine.stores().numProgramEdits())
                     ? engine.stores().programEdit(channel)
                     : nullptr;
    if (edit == nullptr) return {};
    const juce::ScopedLock sl(edit->getLock());
    // The entry count and vinfo are read under the same lock as the lists below, so the row check
    // holds while the text is built.
    if (row >= edit->get_Item_Count_VP() || edit->vinfo == nullptr) return {};
    const auto& info = *edit->vinfo;
    switch (column)
    {
    case 0:
        return juce::String(at(info.vpIds, row));
    case 1:
        return info.Description_Info(row);
    case 2:
        // An entry past the end of vpSubSystems shows "Global" rather than empty text.
        return row < info.vpSubSystems.size() ? subSystemName(info.vpSubSystems[row])
                                              : juce::String(kSubSystems[0]);
    case 3:
    {
        const int c = at(info.vpControllers, row);
        // For example, an entry with id 11 and controller 127 shows "CC PEDAL 1" here, while
        // column 4 still shows "# 127".
        return controllerName(c == kControllerIsId ? at(info.vpIds, row) : c);
    }
    case 4:
        return "# " + juce::String(at(info.vpControllers, row));
    default:
    {
        const int v = at(info.vpValues, row);
        // A negative value means the entry has none, and it shows "---".
        return v < 0 ? juce::String("---") : juce::String(v);
    }
    }
}

// Only records the size; paint and the scroll maths read getHeight directly.
void vptGrid::resized()
{
    gridWidth = getWidth();
    gridHeight = getHeight();
}

// Maps scrollPosition_ onto the thumb's travel. For a height of 720, v is 20, so 19 positions
// spread over 720-43=677 pixels; position 19 puts the thumb at y 677, flush with the bottom. When
// nothing scrolls, the early return keeps scale from being zero.
int vptGrid::thumbY() const
{
    const int v = visibleRows();
    const int travel = getHeight() - kThumbHeight;
    if (travel <= 0 || kRows == v) return 0;
    const float scale = (float)(kRows - v) / (float)travel;
    return (int)((float)scrollPosition_ / scale);
}

void vptGrid::paint(juce::Graphics& g)
{
    const int h = getHeight();
    const int v = visibleRows();
    if (background.isValid())
    {
        g.setOpacity(kBackgroundOpacity);
        g.drawImage(background, getLocalBounds().toFloat());
    }
    g.setColour(juce::Colours::white);
    for (const auto& c : columns)
        g.drawVerticalLine(c.x, 0.0f, (float)h);
    // All 39 row lines are drawn; those below the height are clipped.
    for (int i = 0; i < kRows; ++i)
        g.drawHorizontalLine(i * kRowHeight, 0.0f, (float)kLinesEnd);

    g.setFont(juce::Font("Arial", kCellFontSize, juce::Font::bold));
    for (int i = 0; i < v; ++i)
    {
        const int y = kRowHeight * i, row = firstVisibleRow_ + i;
        // The selection is compared with the absolute row, so it stays on its entry while the
        // table scrolls.
        const bool selected = row == selectedRow_;
        if (selected)
        {
            g.setColour(kSelectedFill);
            g.fillRect(0, y, kTableWidth, kRowHeight + 2);
        }
        g.setColour(selected ? kSelectedText : kText);
        for (int c = 0; c <= kValueColumn; ++c)
        {
            const auto& col = columns[c];
            const auto text = getCaption(engine, channel_, row, c);
            // Left-aligned columns are inset by 7 pixels from their line.
            if (col.centred)
                g.drawText(text, col.x, y, col.width, kRowHeight, juce::Justification::centred, true);
            else
                g.drawText(text, col.x + 7, y, col.width, kRowHeight, juce::Justification::centredLeft, true);
        }
    }

    paintStripTrack(g, {(float)kStripX, 0.0f, 24.0f, (float)h});
    // The thumb is drawn only when some rows are hidden.
    if (v < kRows && thumb.isValid())
    {
        g.setOpacity(1.0f);
        g.drawImage(thumb, kThumbX, thumbY(), kStripWidth, kThumbHeight, 0, 0, thumb.getWidth(),
                    thumb.getHeight());
    }
    if (background.isValid())
    {
        g.setOpacity(kVeilOpacity);
        g.drawImage(background, getLocalBounds().toFloat());
    }
}

void vptGrid::applyScroll()
{
    // Records the position this call started with; a later step or drag that lands on the same
    // number skips the repaint.
    lastScrollPosition = scrollPosition_;
    scrollPosition_ = juce::jlimit(0, juce::jmax(0, maxFirstRow()), scrollPosition_);
    // The first painted row follows the clamped position.
    firstVisibleRow_ = juce::jmin(scrollPosition_, kRows - 1);
    repaint();
}

void vptGrid::scrollStep(int direction)
{
    // For example, at position 0 a step of -1 clamps back to 0 and returns.
    const int wanted = juce::jlimit(0, juce::jmax(0, maxFirstRow()), scrollPosition_ + direction);
    // At an end the position stays, so the first step back moves at once.
    if (wanted == scrollPosition_) return;
    scrollPosition_ = wanted;
    if (scrollPosition_ != lastScrollPosition) applyScroll();
}

void vptGrid::mouseDown(const juce::MouseEvent& e)
{
    tablePress = thumbGrabbed = false;
    const int x = e.x, y = e.y;
    // The table's cells take x from 1 to 774; x of exactly 775 is ignored below.
    if (x > 0 && x < kTableWidth)
    {
        tablePress = true;
        // The row is clamped to the 39 rows, not to the entries, so a row without an entry can be
        // selected but not edited.
        selectedRow_ = juce::jlimit(0, kRows - 1, y / kRowHeight + firstVisibleRow_);
        selectedColumn_ = 0;
        // A press in the gap from 765 to 775 matches no column and keeps column 0. For example, x
        // 700 falls in 645 to 705, which is column 4, the controller cell.
        for (int c = 0; c < kColumns; ++c)
            if (x >= columns[c].x && x < columns[c].x + columns[c].width) selectedColumn_ = c;
        if (selectedRow_ < entryCount(engine, channel_) &&
            (selectedColumn_ == kControllerColumn || selectedColumn_ == kValueColumn))
        {
            codes_.add(kEditCell);
            sendChangeMessage();
        }
        repaint();
        if (isShowing()) grabKeyboardFocus();
        return;
    }
    if (x <= kTableWidth) return;
    // On the strip, a press that pressStripOutsideThumb does not take marks the thumb as grabbed
    // for the next drags.
    if (!pressStripOutsideThumb(y, thumbY(), kThumbHeight)) thumbGrabbed = true;
}

void vptGrid::mouseDrag(const juce::MouseEvent& e)
{
    const int v = visibleRows(), most = maxFirstRow();
    if (thumbGrabbed)
    {
        // The travel is the painted rows' height minus the thumb's, so dragging needs more room
        // than the thumb itself.
        const int travel = kRowHeight * v - kThumbHeight;
        if (travel <= 0) return;
        scrollPosition_ = draggedPosition(e.y, kThumbHeight, travel, most);
        if (scrollPosition_ != lastScrollPosition) applyScroll();
        return;
    }
    if (!tablePress) return;
    // Dragging a table press past the top or bottom moves firstVisibleRow_ by one row for each
    // drag event. It leaves scrollPosition_ unchanged until the next applyScroll.
    if (e.y > getHeight() && firstVisibleRow_ < most)
        ++firstVisibleRow_;
    else if (e.y < 0 && firstVisibleRow_ > 0)
        --firstVisibleRow_;
    else
        return;
    repaint();
}

void vptGrid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The wheel step is negated before it reaches scrollStep, where +1 moves down.
    if (const int step = -wheelStep(wheel); step != 0) scrollStep(step);
}
