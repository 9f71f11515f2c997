/*
 * Shows a scrolling list of rows drawn as images, backed by owned library items and by rowIds_,
 * which maps each row to an item index. Populate rebuilds the rows and resets the highlight, the
 * selection and the scroll whenever the items are replaced. A subclass can instead fill rows
 * itself through fillRows and rowName. File loads and saves go through withChosenFile, which opens
 * the dialog and, when it closes, runs the read or write and then the caller's continuation.
 * Scrolling keeps scrollPosition_, lastScrollPosition_ and firstVisibleRow_ in step, and the
 * thumb's pixel place is derived from the position at each paint or press.
 */
#include "library/QelFile.h"
#include "library/LibraryLook.h"
#include "library/QelFileLib.h"
#include "core/FileMan.h"
#include "core/DataFileRead.h"
#include "core/DataFiles.h"
#include "widgets/VelmRes.h"

namespace
{
using LibraryLook::kBackground;
// Each pair gives the plain colour and the one used on the highlighted row.
const juce::Colour kRowNumber(0xffaaaaaa), kRowNumberLit(0xffeeeeee);
const juce::Colour kRowName(0xffcccccc), kRowNameLit(0xffffffff);
const juce::Colour kBox(0xff3b3b43), kBoxLit(0xff7b7f95);
constexpr float kNumberFont = 14.0f, kNameFont = 15.0f;
// A press right of this margin goes to the scroll strip instead of selecting a row.
constexpr int kRowsAreaMargin = 30; // the rows end this far left of the scroll strip
} // namespace

QelFile::QelFile(juce::File libraryFile) : libraryPath_(std::move(libraryFile))
{
    // If this artwork is invalid the thumb is simply not drawn.
    thumb_ = loadArtwork("QelResor_suvGridTmb");
    setWantsKeyboardFocus(true);
}

QelFile::~QelFile() = default;

bool QelFile::Load_Lib_File(const juce::File& file)
{
    // An empty path or a non-file returns false with the list untouched.
    if (file.getFullPathName().isEmpty() || !file.existsAsFile()) return false;
    const auto read = DataFileRead::read(file, QelFileLib::kMaxFileBytes);
    if (read.status == DataFileRead::Status::missing || read.status == DataFileRead::Status::folder)
        return false;
    // Any other failed status still counts as handled: the list is emptied, marked unchanged and
    // the file reported.
    if (read.status != DataFileRead::Status::read)
    {
        // Too large or unreadable: nothing of it is shown.
        items_.clear();
        modified_ = false;
        Populate();
        if (files_ != nullptr)
            files_->keepUnusable(file, DataFileRead::describe(read, QelFileLib::kMaxFileBytes),
                                 "no item of it is shown");
        return true;
    }
    auto parsed = QelFileLib::parse(read.bytes);
    const auto count = (int)parsed.items.size();
    // A file with no item to show leaves the list as it was, selection and unsaved changes
    // included; what it holds replaces the list otherwise, a damaged file the items that
    // could be read.
    if (count > 0)
    {
        // take marks the list modified, so that is undone here: freshly loaded items match the
        // file.
        take(std::move(parsed.items));
        modified_ = false;
    }
    // The empty library a cleared list writes is whole: nothing to report.
    if (parsed.whole || files_ == nullptr) return true;
    // Three items give "3 items could be read"; none gives "0 items could be read" followed by the
    // note that the list was kept.
    auto whatWasRead =
        count == 1 ? juce::String("1 item could be read") : juce::String(count) + " items could be read";
    if (count == 0) whatWasRead << ", so it holds no library and the list is left as it was";
    files_->keepDamaged(file, whatWasRead);
    return true;
}

void QelFile::Load_LibFile_As(std::function<void()> then)
{
    withChosenFile(
        FileMan::kOpen, kOpenType, {}, [this](const juce::File& f) { return Load_Lib_File(f); },
        whateverCame(std::move(then)));
}

void QelFile::SaveFileAs(std::function<void()> then)
{
    withChosenFile(
        FileMan::kSave, kSaveType, "Untitled", [this](const juce::File& f) { return Save_sFile(f); },
        whateverCame(std::move(then)));
}

// use runs only when a file was picked, and then receives whether it succeeded, so a cancel passes
// false.
void QelFile::withChosenFile(int mode, int type, const juce::String& startName,
                             std::function<bool(const juce::File&)> use, std::function<void(bool)> then)
{
    fileDialog.ShowMeOpen(mode, type, startName,
                          [this, use = std::move(use), then = std::move(then)](bool picked)
                          {
                              // The path is read from the dialog when the callback fires, not when
                              // the dialog opens.
                              const bool used = picked && use(juce::File(fileDialog.chosenPath));
                              if (then) then(used);
                          });
}

// Drops the outcome, so the wrapped continuation also runs after a cancel or a failed read or
// write.
std::function<void(bool)> QelFile::whateverCame(std::function<void()> then)
{
    return [then = std::move(then)](bool)
    {
        if (then) then();
    };
}

std::vector<juce::MemoryBlock> QelFile::itemImages() const
{
    std::vector<juce::MemoryBlock> images;
    images.reserve((size_t)items_.size());
    for (auto* item : items_)
        images.push_back(item->data());
    return images;
}

// All items are written in list order, through files_ when set and otherwise by direct
// replacement; only a successful write clears the modified flag.
bool QelFile::Save_sFile(const juce::File& file)
{
    const auto image = QelFileLib::build(itemImages());
    if (!(files_ != nullptr ? files_->write(file, image) : DataFiles::replace(file, image))) return false;
    modified_ = false;
    return true;
}

// Reports whether the image was whole even when it changed nothing.
bool QelFile::DistributeData(const juce::MemoryBlock& image)
{
    auto parsed = QelFileLib::parse(image);
    // An image with no item changes nothing.
    if (!parsed.items.empty()) take(std::move(parsed.items));
    return parsed.whole;
}

// Marks the list modified before Populate; loads that want it clean clear it afterwards.
void QelFile::take(std::vector<juce::MemoryBlock>&& images)
{
    modified_ = true;
    items_.clear();
    for (auto& bytes : images)
        items_.add(new LibObj(std::move(bytes)));
    Populate();
}

// Unlike Populate this appends one row for the new last item and keeps the highlight, selection
// and scroll.
void QelFile::addItem(const juce::String& name, const juce::MemoryBlock& chunk)
{
    items_.add(new LibObj(LibObj::make(name, chunk)));
    rowIds_.add(items_.size() - 1);
    rowCount_ = rowIds_.size();
    modified_ = true;
    repaint();
}

void QelFile::removeItem()
{
    // selectedIndex_ is an item index, so it must lie below both the row count and the item count
    // before removal.
    if (rowCount_ <= 0 || !juce::isPositiveAndBelow(selectedIndex_, juce::jmin(rowCount_, items_.size())))
        return;
    modified_ = true;
    items_.remove(selectedIndex_);
    Populate();
}

void QelFile::clearAll()
{
    modified_ = true;
    items_.clear();
    Populate();
}

void QelFile::Populate()
{
    highlightedRow_ = -1;
    // The selection goes with the highlight, so no button acts on a row the user cannot see.
    selectedIndex_ = -1;
    firstVisibleRow_ = 0;
    scrollPosition_ = 0;
    lastScrollPosition_ = 0;
    fillRows(items_.size());
    repaint();
}

void QelFile::fillRows(int count)
{
    // clearQuick keeps the array's storage for the refill.
    rowIds_.clearQuick();
    for (int i = 0; i < count; ++i)
        rowIds_.add(i);
    rowCount_ = rowIds_.size();
}

LibObj* QelFile::selectedItem() noexcept
{
    if (!hasSelection() || !juce::isPositiveAndBelow(selectedIndex_, items_.size())) return nullptr;
    return items_[selectedIndex_];
}

juce::Image QelFile::ROW_box(int row, bool highlighted) const
{
    // At least 1 pixel wide so a strip at or left of x 4 still gives a valid image.
    const int w = juce::jmax(1, scrollStripX_ - 4);
    juce::Image image(juce::Image::ARGB, w, kRowHeight, true);
    juce::Graphics g(image);
    g.fillAll(kBackground);
    const juce::Rectangle<float> box(0.0f, 4.0f, (float)w, (float)(kRowHeight - 8));
    g.setColour(highlighted ? kBoxLit : kBox);
    g.fillRoundedRectangle(box, 4.0f);
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(box, 4.0f, 2.0f);

    const auto style = highlighted ? juce::Font::bold : juce::Font::plain;
    g.setColour(highlighted ? kRowNumberLit : kRowNumber);
    g.setFont(juce::Font("Arial", kNumberFont, style));
    // Rows are numbered from 1; the name's baseline (22) sits 4 pixels below the number's (18).
    g.drawSingleLineText(juce::String(row + 1), 7, (int)kNumberFont + 4);

    const auto name = rowName(row);
    g.setColour(highlighted ? kRowNameLit : kRowName);
    g.setFont(juce::Font("Arial", kNameFont, style));
    g.drawSingleLineText(name, 44, (int)kNumberFont + 8);
    return image;
}

juce::String QelFile::rowName(int row) const
{
    // Rows out of range, or mapping to no item, show an empty name.
    if (juce::isPositiveAndBelow(row, rowIds_.size()) &&
        juce::isPositiveAndBelow(rowIds_[row], items_.size()))
        return items_[rowIds_[row]]->NAME();
    return {};
}

void QelFile::placeThumb()
{
    const int v = visibleRows();
    const int travel = listHeight_ - kThumbHeight;
    // scrollRatio_ is hidden rows per pixel of thumb travel: 54 hidden rows over a travel of 270
    // give 0.2, so position 27 puts the thumb at 135. When all rows fit, thumbY_ is left as it
    // was.
    scrollRatio_ = travel != 0 ? (float)(rowCount_ - v) / (float)travel : 0.0f;
    if (rowCount_ * kRowHeight > v * kRowHeight && scrollRatio_ > 0.0f)
        thumbY_ = (int)((float)scrollPosition_ / scrollRatio_);
}

void QelFile::paint(juce::Graphics& g)
{
    g.fillAll(kBackground);
    // At most one screenful is drawn, starting at firstVisibleRow_.
    const int shown = juce::jmin(visibleRows(), rowCount_);
    for (int i = 0; i < shown; ++i)
    {
        const int row = firstVisibleRow_ + i;
        if (row >= 0 && row < rowCount_)
            g.drawImageAt(ROW_box(row, row == highlightedRow_), 0, kRowHeight * i);
    }
    if (!scrollable()) return;

    paintStripTrack(g, {(float)(scrollStripX_ + 3), 0.0f, (float)(kThumbWidth - 12), (float)listHeight_});
    // Placed again here so the thumb follows any scroll since the last paint.
    placeThumb();
    if (visibleRows() < rowCount_ && thumb_.isValid())
    {
        g.setOpacity(1.0f);
        g.drawImage(thumb_, scrollStripX_ + 2, thumbY_, kThumbWidth, kThumbHeight, 0, 0, thumb_.getWidth(),
                    thumb_.getHeight());
    }
}

void QelFile::resized()
{
    listHeight_ = getHeight();
}

void QelFile::setFirstVisibleFromPosition()
{
    // The unclamped position is kept in lastScrollPosition_ before clamping to 0 through rowCount
    // minus the visible rows: with 64 rows and 10 visible, a position of 60 becomes 54, and that
    // is also the first row shown.
    lastScrollPosition_ = scrollPosition_;
    const int most = rowCount_ - visibleRows();
    if (scrollPosition_ > most || juce::jmin(scrollPosition_, most) < 0)
        scrollPosition_ = juce::jmax(0, juce::jmin(scrollPosition_, most));
    const int row = scrollPosition_ < rowCount_ ? scrollPosition_ : rowCount_ - 1;
    firstVisibleRow_ = juce::jmax(0, juce::jmin(row, most));
    repaint();
}

// At the bottom (54), a step down gives 55, which is recorded and clamped back to 54; the next
// step down meets that 55 and is undone, while a step up to 53 scrolls at once.
void QelFile::scrollStep(int direction)
{
    scrollPosition_ += direction;
    if (scrollPosition_ == lastScrollPosition_)
    {
        // At an end: the position stays where it was, so the first step back moves at once.
        scrollPosition_ -= direction;
        return;
    }
    setFirstVisibleFromPosition();
}

void QelFile::mouseDown(const juce::MouseEvent& e)
{
    // Each press starts with neither drag mode set, so only the press's own area can drag.
    rowDrag_ = thumbDrag_ = false;
    if (isShowing()) grabKeyboardFocus();
    const int x = e.x, y = e.y;

    if (x > 0 && x < scrollStripX_ - kRowsAreaMargin)
    {
        rowDrag_ = true;
        // rowDrag_ stays set even with no rows.
        if (rowCount_ <= 0) return;
        // The pressed row is y divided by the row height plus the first visible row, clamped to
        // the last row; the selection stores that row's id, not the row.
        int row = juce::jmax(0, y / kRowHeight + firstVisibleRow_);
        if (row >= rowCount_) row = rowCount_ - 1;
        highlightedRow_ = row;
        selectedIndex_ = rowIds_[row];
        repaint();
        sendChangeMessage();
        return;
    }
    if (x <= scrollStripX_ - kRowsAreaMargin || !scrollable()) return;

    // Refreshed before the hit test so the press meets the thumb where it is drawn.
    placeThumb();
    if (y > thumbY_ && y < thumbY_ + kThumbHeight)
        thumbDrag_ = true;
    else
        // The thumb's rows run from thumbY to one above thumbY + kThumbHeight: a press on its
        // top edge does nothing, one just below its last row steps down.
        pressStripOutsideThumb(y, thumbY_, kThumbHeight - 1);
}

void QelFile::mouseDrag(const juce::MouseEvent& e)
{
    const int v = visibleRows();
    if (thumbDrag_)
    {
        // The track is the visible rows' pixel height minus the thumb, and draggedPosition maps
        // the pointer onto positions 0 through rowCount minus the visible rows.
        const int track = v * kRowHeight - kThumbHeight;
        if (track <= 0) return;
        scrollPosition_ = draggedPosition(e.y, kThumbHeight, track, rowCount_ - v);
        scrollRatio_ = (float)(rowCount_ - v) / (float)track;
        if (scrollPosition_ != lastScrollPosition_) setFirstVisibleFromPosition();
        return;
    }
    if (!rowDrag_) return;
    const int most = rowCount_ - v;
    // Dragging a row below the list scrolls down one row for each drag event, and dragging above
    // scrolls up one, bounded by the last full screen and by 0.
    if (e.y > listHeight_ && firstVisibleRow_ >= -1)
        firstVisibleRow_ =
            juce::jmin(firstVisibleRow_ + 1 < rowCount_ ? firstVisibleRow_ + 1 : rowCount_ - 1, most);
    else if (e.y < 0 && firstVisibleRow_ > 0)
        firstVisibleRow_ = juce::jmin(juce::jmin(rowCount_, firstVisibleRow_) - 1, most);
    else
        return;
    firstVisibleRow_ = juce::jmax(0, firstVisibleRow_);
    repaint();
}

void QelFile::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!scrollable()) return;
    // A positive wheelStep moves toward the first row.
    scrollStep(-wheelStep(wheel));
}
