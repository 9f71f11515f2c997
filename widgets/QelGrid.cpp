#include "widgets/QelGrid.h"
#include "widgets/VelmRes.h"
#include <cmath>

QelGrid::QelGrid(std::unique_ptr<GridStore> owned, bool loadImages)
    : ownedStore(std::move(owned)), store(*ownedStore)
{
    if (loadImages)
    {
        background = loadArtwork(VelmRes::bankBackground);
        thumb = loadArtwork("QelResor_suvGridTmb");
    }
    setOpaque(true);
}

QelGrid::QelGrid(GridStore& bank, bool loadImages) : store(bank)
{
    if (loadImages)
    {
        background = loadArtwork(VelmRes::bankBackground);
        thumb = loadArtwork("QelResor_suvGridTmb");
    }
    setOpaque(true);
}

QelGrid::~QelGrid()
{
    stopTimer();
}

EventWord QelGrid::wordFor(int command, int value) const
{
    return makeEventWord(command, kind, kind, channel, value);
}

void QelGrid::queue(int command, int value)
{
    events.add(wordFor(command, value));
    sendChangeMessage();
}

void QelGrid::Initialize(const juce::Array<int>& widths)
{
    selectedIndex = -1;
    topRow = 0;
    columnCount = widths.size();
    columnWidths = widths;
}

void QelGrid::applyStandardLook(int gridHeight, int midiChannel, int selectorKind)
{
    Initialize({50, 180, 0, 0});
    columnCount = 2;
    rowCount = 128;
    rowHeight = 34;
    numberFontSize = 14;
    nameFontSize = 15;
    categoryFontSize = 11;
    rowFill = juce::Colour(0u);
    selectedRowFill = juce::Colour(0x22606060);
    numberColour = juce::Colour(0xFFAAAAAA);
    nameColour = juce::Colour(0xFFCCCCCC);
    categoryColour = juce::Colour(0xFFBBBBBB);
    selectedNumberColour = juce::Colour(0xFFEEEEEE);
    selectedNameColour = juce::Colour(0xFFFFFFFF);
    selectedCategoryColour = juce::Colour(0xFFFFFFFF);
    setVisible(true);
    setBounds(0, 0, 274, gridHeight);
    homeBounds = getBounds();
    channel = midiChannel;
    kind = selectorKind;
}

void QelGrid::Populate(int mode, int param)
{
    populateMode = mode;
    populateParam = param;
    selectedIndex = -1;
    topRow = 0;
    items = store.PopulateBanks(mode, param);
    rowCount = items.size();
    repaint();
}

void QelGrid::SetIndex(int index, bool)
{
    if (rowCount <= 0 || index < 0 || index >= rowCount) return;
    selectedIndex = index;
    selectedValue = itemAt(index);
    topRow = juce::jmax(0, juce::jmin(index, maxTop()));
    repaint();
    queue(14, selectedValue);
}

void QelGrid::Increment(int step)
{
    SetIndex(selectedIndex + step, true);
    queue(7, selectedValue);
}

void QelGrid::SelectItem(int value, bool notify)
{
    for (int r = 0; r < items.size(); ++r)
        if (items.getUnchecked(r) == value)
        {
            SetIndex(r, true);
            if (notify) queue(7, selectedValue);
        }
}

void QelGrid::SetToNone()
{
    queue(7, 0);
}

juce::String QelGrid::FormatBANK(int row) const
{
    const int id = itemAt(row);
    const auto digits = juce::String(id);
    if (id < 10) return "000" + digits;
    if (id < 100) return "00" + digits;
    if (id < 1000) return "0" + digits;
    return digits;
}

void QelGrid::requestScroll(int position)
{
    // A repeated request leaves everything as it is (no repaint).
    if (position == lastScrollPos) return;
    lastScrollPos = position;
    scrollPos = topRow = juce::jlimit(0, juce::jmax(0, maxTop()), position);
    repaint();
}

void QelGrid::mouseDown(const juce::MouseEvent& e)
{
    rowDrag = thumbDrag = false;
    grabKeyboardFocus();
    pressY = e.y;
    pressX = e.x;
    const int x = e.x, y = e.y;

    if (x > 0 && x < stripX - 30)
    {
        rowDrag = true;
        int row = juce::jmax(0, (rowHeight > 0 ? y / rowHeight : 0) + topRow);
        if (row >= rowCount) row = rowCount - 1;
        selectedIndex = row;
        if (rowCount > 0)
        {
            selectedValue = itemAt(row);
            repaint();
            queue(7, selectedValue);
        }
        repaint();
        if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
        {
            int column = columnCount, left = 0;
            for (int c = 0; c < columnCount; ++c)
            {
                const int w = columnWidths[c];
                if (x >= left && x < left + w)
                {
                    column = c;
                    break;
                }
                left += w;
            }
            queue(column == 2 ? 0x58 : 0x5b, selectedValue);
        }
    }
    else if (x > stripX - 30 && rowCount * rowHeight > height)
    {
        if (y > thumbY && y < thumbY + thumbHeight)
            thumbDrag = true;
        else if (y < thumbY)
        {
            scrollDir = 1;
            requestScroll(scrollPos - 1);
            startTimer(200);
        }
        else if (y > thumbY + thumbHeight)
        {
            scrollDir = 0;
            requestScroll(scrollPos + 1);
            startTimer(200);
        }
    }
}

void QelGrid::timerCallback()
{
    requestScroll(scrollDir == 0 ? scrollPos + 1 : scrollPos - 1);
}

void QelGrid::mouseDrag(const juce::MouseEvent& e)
{
    if (thumbDrag)
    {
        // Before the rows fill more than the thumb there is no travel to scroll over.
        const int span = visibleRows() * rowHeight - thumbHeight;
        if (span > 0)
        {
            scrollRatio = (float)maxTop() / (float)span;
            int pos = juce::jmax(0, e.y - thumbHeight + 20);
            if (pos > span) pos = span + 1;
            requestScroll((int)((float)pos * scrollRatio));
        }
    }
    if (rowDrag)
    {
        const int before = topRow;
        if (e.y > height)
            topRow = juce::jmin(topRow + 1, maxTop());
        else if (e.y < 0 && topRow > 0)
            topRow = topRow - 1;
        topRow = juce::jmax(0, topRow);
        if (topRow != before) repaint();
    }
}

void QelGrid::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void QelGrid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0)
        requestScroll(scrollPos - 1);
    else if (wheel.deltaY < 0)
        requestScroll(scrollPos + 1);
    else
        requestScroll(scrollPos);
}

void QelGrid::resized()
{
    width = getWidth();
    height = getHeight();
    buffer = width > 0 && height > 0 ? juce::Image(juce::Image::ARGB, width, height, true) : juce::Image();
}

void QelGrid::paintStrip(juce::Graphics& g)
{
    const int x0 = stripX + thumbWidth / 18;
    const juce::Rectangle<float> track((float)(x0 + 1), 0.0f, (float)(thumbWidth - 12), (float)height);
    g.setColour(juce::Colour(0x50323030));
    g.fillRoundedRectangle(track, 3.0f);
    g.setColour(juce::Colour(0x5A4B4F57));
    g.drawRoundedRectangle(track, 3.0f, 2.1f);

    const int shown = visibleRows();
    const int travel = height - thumbHeight;
    scrollRatio = travel > 0 ? (float)(rowCount - shown) / (float)travel : 0.0f;

    if (rowFill.getARGB() != 0)
    {
        g.setColour(rowFill);
        g.fillRect(stripX, 0, thumbWidth - 2, shown * rowHeight);
    }
    if (rowCount * rowHeight > shown * rowHeight)
    {
        thumbY = scrollRatio > 0.0f ? (int)((float)scrollPos / scrollRatio) : 0;
        if (thumb.isValid())
        {
            g.setOpacity(1.0f);
            g.drawImage(thumb, x0, thumbY, juce::jmin(thumbWidth, thumb.getWidth()),
                        juce::jmin(thumbHeight, thumb.getHeight()), 0, 0,
                        juce::jmin(thumbWidth, thumb.getWidth()), juce::jmin(thumbHeight, thumb.getHeight()));
        }
    }
}

void QelGrid::paint(juce::Graphics& screen)
{
    if (!buffer.isValid() || screen.getClipBounds().isEmpty()) return;
    {
        juce::Graphics g(buffer);
        g.fillAll(juce::Colours::black);
        if (background.isValid())
        {
            g.setOpacity(0xE6 / 255.0f);
            g.drawImage(background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());
        }

        const int n = juce::jmin(rowCount, visibleRows());
        auto column = [this](int k) { return k < columnWidths.size() ? columnWidths[k] : 0; };
        const int rightEdge = column(0) + column(1) + column(2) + 4;
        for (int i = 0; i < n; ++i)
        {
            const int r = topRow + i, id = itemAt(r), y = i * rowHeight;
            g.setColour(juce::Colour(0xFF555555));
            g.drawRect(0, y, rightEdge, 1, 1);
            const bool selected = r == selectedIndex;
            if (selected && selectedRowFill.getARGB() != 0)
            {
                g.setColour(selectedRowFill);
                g.fillRect(0, y, rightEdge, rowHeight + 3);
            }
            else if (!selected && rowFill.getARGB() != 0)
            {
                g.setColour(rowFill);
                g.fillRect(0, y, rightEdge, rowHeight - 1);
            }
            const int style = selected ? juce::Font::bold : juce::Font::plain;
            const int baseline = y + numberFontSize + 3;
            g.setColour(selected ? selectedNumberColour : numberColour);
            g.setFont(juce::Font("Arial", (float)numberFontSize, style));
            g.drawSingleLineText(FormatBANK(r), 7, baseline);
            g.setColour(selected ? selectedNameColour : nameColour);
            g.setFont(juce::Font("Arial", (float)nameFontSize, style));
            g.drawSingleLineText(store.GetObjName(id), column(0) + 6, baseline);
            g.setColour(selected ? selectedCategoryColour : categoryColour);
            g.setFont(juce::Font("Arial", (float)categoryFontSize, style));
            g.drawText(store.GetCategory_M(id), 0, y + numberFontSize - 3, stripX - 8, 20,
                       juce::Justification::bottomRight, true);
        }

        paintStrip(g);

        if (background.isValid())
        {
            g.setOpacity(0x33 / 255.0f);
            g.drawImage(background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());
        }
    }
    screen.drawImageAt(buffer, 0, 0);
}
