/*
 * Shows a scrollable list of item ids from a GridStore as numbered rows with name and category,
 * and reports selections and context clicks as event words. Populate or showItems fill items_;
 * SetIndex and the mouse move the selection; requestScroll, the thumb and the wheel move topRow_.
 * queue appends a word to events_ and sends a change message, so listeners act on a later turn of
 * the message loop and may find several words waiting. Painting goes through a buffer sized in
 * resized, and paintStrip stores the thumb position that mouseDown tests against.
 */
#include "widgets/QelGrid.h"
#include "widgets/VelmRes.h"
#include <cmath>

// The delegated constructor binds store_ to the object the pointer owns; moving the pointer into
// ownedStore leaves that object in place, so the reference stays valid.
QelGrid::QelGrid(std::unique_ptr<GridStore> owned, bool loadImages) : QelGrid(*owned, loadImages)
{
    ownedStore = std::move(owned);
}

QelGrid::QelGrid(GridStore& bank, bool loadImages) : store_(bank)
{
    // Without images the grid paints black with no thumb, because both images are checked for
    // validity before use.
    if (loadImages)
    {
        background_ = loadArtwork(VelmRes::bankBackground);
        thumb_ = loadArtwork("QelResor_suvGridTmb");
    }
    setOpaque(true);
}

EventWord QelGrid::wordFor(int command, int value) const
{
    // kind_ fills both the id and the group fields of the word.
    return makeEventWord(command, kind_, kind_, channel_, value);
}

void QelGrid::queue(int command, int value)
{
    events_.add(wordFor(command, value));
    sendChangeMessage();
}

void QelGrid::Initialize(const juce::Array<int>& widths)
{
    selectedIndex_ = -1;
    topRow_ = 0;
    columnCount_ = widths.size();
    columnWidths_ = widths;
}

void QelGrid::applyRowLook(const juce::Array<int>& widths, int newRowHeight)
{
    Initialize(widths);
    // Only two columns take part in mouseDown's column search, although four widths are given; a
    // click to the right of both leaves the column at 2.
    columnCount_ = 2;
    rowCount_ = 128;
    rowHeight_ = newRowHeight;
    numberFontSize_ = 14;
    nameFontSize_ = 15;
    categoryFontSize_ = 11;
    // A fill with ARGB 0 is skipped in paint, so unselected rows get no fill.
    rowFill_ = juce::Colour(0u);
    selectedRowFill_ = juce::Colour(0x22606060);
    numberColour_ = juce::Colour(0xFFAAAAAA);
    nameColour_ = juce::Colour(0xFFCCCCCC);
    categoryColour_ = juce::Colour(0xFFBBBBBB);
    selectedNumberColour_ = juce::Colour(0xFFEEEEEE);
    selectedNameColour_ = juce::Colour(0xFFFFFFFF);
    selectedCategoryColour_ = juce::Colour(0xFFFFFFFF);
}

void QelGrid::applyStandardLook(int gridHeight, int midiChannel, int selectorKind)
{
    applyRowLook({50, 180, 0, 0}, 34);
    setVisible(true);
    setBounds(0, 0, 274, gridHeight);
    homeBounds_ = getBounds();
    channel_ = midiChannel;
    kind_ = selectorKind;
}

void QelGrid::showItems(const juce::Array<int>& ids)
{
    // Selection and scroll are cleared so that an old index never points into the new list.
    items_ = ids;
    rowCount_ = items_.size();
    selectedIndex_ = -1;
    topRow_ = 0;
    scrollPos_ = 0;
    repaint();
}

void QelGrid::Populate(int mode, int param)
{
    populateMode_ = mode;
    populateParam_ = param;
    selectedIndex_ = -1;
    topRow_ = 0;
    items_ = store_.PopulateBanks(mode, param);
    rowCount_ = items_.size();
    repaint();
}

void QelGrid::SetIndex(int index, bool)
{
    // An index outside the list is ignored and sends no event; the second argument is unused. The
    // top row moves to the index, held back to maxTop.
    if (rowCount_ <= 0 || index < 0 || index >= rowCount_) return;
    selectedIndex_ = index;
    selectedValue_ = itemAt(index);
    topRow_ = juce::jmax(0, juce::jmin(index, maxTop()));
    repaint();
    queue(14, selectedValue_);
}

void QelGrid::Increment(int step)
{
    SetIndex(selectedIndex_ + step, true);
    // 7 is queued even when the step left the list and SetIndex did nothing, so the previous value
    // is sent again.
    queue(7, selectedValue_);
}

void QelGrid::SelectItem(int value, bool notify)
{
    // Every match is selected in turn, so the last one wins and each queues 14 (plus 7 when notify
    // is set); an id not in the list changes nothing.
    for (int r = 0; r < items_.size(); ++r)
        if (items_.getUnchecked(r) == value)
        {
            SetIndex(r, true);
            if (notify) queue(7, selectedValue_);
        }
}

void QelGrid::SetToNone()
{
    // Only the event is sent; the selection and rows stay as they are.
    queue(7, 0);
}

juce::String QelGrid::FormatBANK(int row) const
{
    const int id = itemAt(row);
    const auto digits = juce::String(id);
    // Pads to four digits: 7 gives 0007, 42 gives 0042, and 12345 stays as it is.
    if (id < 10) return "000" + digits;
    if (id < 100) return "00" + digits;
    if (id < 1000) return "0" + digits;
    return digits;
}

void QelGrid::requestScroll(int position)
{
    // A repeated request leaves everything as it is (no repaint).
    if (position == lastScrollPos_) return;
    // The raw request is remembered but the clamped row is used: with maxTop 100, a request of 150
    // scrolls to 100 and a second 150 is ignored.
    lastScrollPos_ = position;
    scrollPos_ = topRow_ = juce::jlimit(0, juce::jmax(0, maxTop()), position);
    repaint();
}

void QelGrid::mouseDown(const juce::MouseEvent& e)
{
    rowDrag_ = thumbDrag_ = false;
    if (isShowing()) grabKeyboardFocus(); // only a grid on screen can take the keys
    pressY_ = e.y;
    pressX_ = e.x;
    const int x = e.x, y = e.y;

    // Rows end 30 px left of stripX_ and the strip starts there; a press exactly on that x does
    // nothing.
    if (x > 0 && x < stripX_ - 30)
    {
        rowDrag_ = true;
        // With rowHeight 34 and topRow 10, y 80 gives row 12; a press below the last row picks the
        // last row. An empty grid gives -1 and queues nothing.
        int row = juce::jmax(0, (rowHeight_ > 0 ? y / rowHeight_ : 0) + topRow_);
        if (row >= rowCount_) row = rowCount_ - 1;
        selectedIndex_ = row;
        if (rowCount_ > 0)
        {
            selectedValue_ = itemAt(row);
            repaint();
            queue(7, selectedValue_);
        }
        repaint();
        // A right-click or ctrl-click also asks for the column's menu: column index 2, or no
        // column found, sends 0x58; the others send 0x5b; both carry the selected value.
        if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
        {
            int column = columnCount_, left = 0;
            for (int c = 0; c < columnCount_; ++c)
            {
                const int w = columnWidths_[c];
                if (x >= left && x < left + w)
                {
                    column = c;
                    break;
                }
                left += w;
            }
            queue(column == 2 ? 0x58 : 0x5b, selectedValue_);
        }
    }
    else if (x > stripX_ - 30 && rowCount_ * rowHeight_ > height_)
    {
        if (y > thumbY_ && y < thumbY_ + thumbHeight_)
            thumbDrag_ = true;
        else
            pressStripOutsideThumb(y, thumbY_, thumbHeight_);
    }
}

void QelGrid::mouseDrag(const juce::MouseEvent& e)
{
    if (thumbDrag_)
    {
        // Before the rows fill more than the thumb there is no travel to scroll over.
        const int span = visibleRows() * rowHeight_ - thumbHeight_;
        if (span > 0)
        {
            // Thumb travel is scaled to rows: maxTop 100 over a 200 px span gives 0.5, so a thumb
            // top of 80 asks for row 40.
            scrollRatio_ = (float)maxTop() / (float)span;
            requestScroll((int)((float)draggedThumbTop(e.y, thumbHeight_, span) * scrollRatio_));
        }
    }
    if (rowDrag_)
    {
        const int before = topRow_;
        // Dragging a row past the bottom or top edge scrolls one row per drag event, kept between
        // 0 and maxTop.
        if (e.y > height_)
            topRow_ = juce::jmin(topRow_ + 1, maxTop());
        else if (e.y < 0 && topRow_ > 0)
            topRow_ = topRow_ - 1;
        topRow_ = juce::jmax(0, topRow_);
        if (topRow_ != before) repaint();
    }
}

void QelGrid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A positive wheel step moves toward earlier rows.
    requestScroll(scrollPos_ - wheelStep(wheel));
}

void QelGrid::storeSize() noexcept
{
    width_ = getWidth();
    height_ = getHeight();
}

void QelGrid::resized()
{
    storeSize();
    // The buffer matches the new size and starts transparent; an empty size leaves it invalid, and
    // then paint draws nothing.
    buffer_ =
        width_ > 0 && height_ > 0 ? juce::Image(juce::Image::ARGB, width_, height_, true) : juce::Image();
}

void QelGrid::paintStrip(juce::Graphics& g)
{
    const int x0 = stripX_ + thumbWidth_ / 18;
    const juce::Rectangle<float> track((float)(x0 + 1), 0.0f, (float)(thumbWidth_ - 12), (float)height_);
    paintStripTrack(g, track);

    const int shown = visibleRows();
    const int travel = height_ - thumbHeight_;
    // Recomputed on every paint from the full height: 128 rows, 10 shown, height 340 and a 40 px
    // thumb give 118/300, about 0.393, so scroll position 59 puts the thumb at 150.
    scrollRatio_ = travel > 0 ? (float)(rowCount_ - shown) / (float)travel : 0.0f;

    if (rowFill_.getARGB() != 0)
    {
        g.setColour(rowFill_);
        g.fillRect(stripX_, 0, thumbWidth_ - 2, shown * rowHeight_);
    }
    if (rowCount_ * rowHeight_ > shown * rowHeight_)
    {
        // thumbY_ is what mouseDown tests against, so the hit test follows the last paint.
        thumbY_ = scrollRatio_ > 0.0f ? (int)((float)scrollPos_ / scrollRatio_) : 0;
        if (thumb_.isValid())
        {
            g.setOpacity(1.0f);
            g.drawImage(thumb_, x0, thumbY_, juce::jmin(thumbWidth_, thumb_.getWidth()),
                        juce::jmin(thumbHeight_, thumb_.getHeight()), 0, 0,
                        juce::jmin(thumbWidth_, thumb_.getWidth()),
                        juce::jmin(thumbHeight_, thumb_.getHeight()));
        }
    }
}

void QelGrid::paint(juce::Graphics& screen)
{
    if (!buffer_.isValid() || screen.getClipBounds().isEmpty()) return;
    {
        juce::Graphics g(buffer_);
        g.fillAll(juce::Colours::black);
        if (background_.isValid())
        {
            // The background is drawn at about 90% opacity under the rows, then again at 20% over
            // everything at the end, which tints the text and the strip.
            g.setOpacity(0xE6 / 255.0f);
            g.drawImage(background_, 0, 0, width_, height_, 0, 0, background_.getWidth(),
                        background_.getHeight());
        }

        const int n = juce::jmin(rowCount_, visibleRows());
        const int rightEdge = rowsRightEdge();
        for (int i = 0; i < n; ++i)
        {
            const int r = topRow_ + i, id = itemAt(r), y = i * rowHeight_;
            g.setColour(juce::Colour(0xFF555555));
            g.drawRect(0, y, rightEdge, 1, 1);
            const bool selected = r == selectedIndex_;
            // The selected fill runs 3 px past its row; an unselected fill stops 1 px short of the
            // row's end.
            if (selected && selectedRowFill_.getARGB() != 0)
            {
                g.setColour(selectedRowFill_);
                g.fillRect(0, y, rightEdge, rowHeight_ + 3);
            }
            else if (!selected && rowFill_.getARGB() != 0)
            {
                g.setColour(rowFill_);
                g.fillRect(0, y, rightEdge, rowHeight_ - 1);
            }
            const int style = selected ? juce::Font::bold : juce::Font::plain;
            // Number and name share a baseline 3 px below the number font size: the number at x 7,
            // the name at the first column's width plus 6. The category is right-aligned in a box
            // ending 8 px before the strip, and selected rows are bold.
            const int baseline = y + numberFontSize_ + 3;
            g.setColour(selected ? selectedNumberColour_ : numberColour_);
            g.setFont(juce::Font("Arial", (float)numberFontSize_, style));
            g.drawSingleLineText(FormatBANK(r), 7, baseline);
            g.setColour(selected ? selectedNameColour_ : nameColour_);
            g.setFont(juce::Font("Arial", (float)nameFontSize_, style));
            g.drawSingleLineText(store_.GetObjName(id), columnWidth(0) + 6, baseline);
            g.setColour(selected ? selectedCategoryColour_ : categoryColour_);
            g.setFont(juce::Font("Arial", (float)categoryFontSize_, style));
            g.drawText(store_.GetCategory_M(id), 0, y + numberFontSize_ - 3, stripX_ - 8, 20,
                       juce::Justification::bottomRight, true);
        }

        paintStrip(g);

        if (background_.isValid())
        {
            g.setOpacity(0x33 / 255.0f);
            g.drawImage(background_, 0, 0, width_, height_, 0, 0, background_.getWidth(),
                        background_.getHeight());
        }
    }
    screen.drawImageAt(buffer_, 0, 0);
}
