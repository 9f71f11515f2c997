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
const juce::Colour kRowNumber(0xffaaaaaa), kRowNumberLit(0xffeeeeee);
const juce::Colour kRowName(0xffcccccc), kRowNameLit(0xffffffff);
const juce::Colour kBox(0xff3b3b43), kBoxLit(0xff7b7f95);
const juce::Colour kTrackFill(0x50323030), kTrackOutline(0x5A4B4F57);
constexpr float kNumberFont = 14.0f, kNameFont = 15.0f;
constexpr int kRowsAreaMargin = 30; // the rows end this far left of the scroll strip
} // namespace

QelFile::QelFile(juce::File libraryFile) : libraryPath(std::move(libraryFile))
{
    thumb = loadArtwork("QelResor_suvGridTmb");
    setWantsKeyboardFocus(true);
}

QelFile::~QelFile()
{
    stopTimer();
}

bool QelFile::Load_Lib_File(const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile()) return false;
    const auto read = DataFileRead::read(file, QelFileLib::kMaxFileBytes);
    if (read.status == DataFileRead::Status::missing || read.status == DataFileRead::Status::folder)
        return false;
    if (read.status != DataFileRead::Status::read)
    {
        // Too large or unreadable: nothing of it is shown.
        items.clear();
        modified = false;
        Populate();
        if (files != nullptr)
            files->keepUnusable(file, DataFileRead::describe(read, QelFileLib::kMaxFileBytes),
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
        take(std::move(parsed.items));
        modified = false;
    }
    // The empty library a cleared list writes is whole: nothing to report.
    if (parsed.whole || files == nullptr) return true;
    auto whatWasRead =
        count == 1 ? juce::String("1 item could be read") : juce::String(count) + " items could be read";
    if (count == 0) whatWasRead << ", so it holds no library and the list is left as it was";
    files->keepDamaged(file, whatWasRead);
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

void QelFile::withChosenFile(int mode, int type, const juce::String& startName,
                             std::function<bool(const juce::File&)> use, std::function<void(bool)> then)
{
    fileDialog.ShowMeOpen(mode, type, startName,
                          [this, use = std::move(use), then = std::move(then)](bool picked)
                          {
                              const bool used = picked && use(juce::File(fileDialog.chosenPath));
                              if (then) then(used);
                          });
}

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
    images.reserve((size_t)items.size());
    for (auto* item : items)
        images.push_back(item->data);
    return images;
}

bool QelFile::Save_sFile(const juce::File& file)
{
    const auto image = QelFileLib::build(itemImages());
    if (!(files != nullptr ? files->write(file, image) : DataFiles::replace(file, image))) return false;
    modified = false;
    return true;
}

bool QelFile::DistributeData(const juce::MemoryBlock& image)
{
    auto parsed = QelFileLib::parse(image);
    // An image with no item changes nothing.
    if (!parsed.items.empty()) take(std::move(parsed.items));
    return parsed.whole;
}

void QelFile::take(std::vector<juce::MemoryBlock>&& images)
{
    modified = true;
    items.clear();
    for (auto& bytes : images)
        items.add(new LibObj(std::move(bytes)));
    Populate();
}

void QelFile::addItem(const juce::String& name, const juce::MemoryBlock& chunk)
{
    items.add(new LibObj(LibObj::make(name, chunk)));
    rowIds.add(items.size() - 1);
    rowCount = rowIds.size();
    modified = true;
    repaint();
}

void QelFile::removeItem()
{
    if (rowCount <= 0 || !juce::isPositiveAndBelow(selectedIndex, juce::jmin(rowCount, items.size()))) return;
    modified = true;
    items.remove(selectedIndex);
    Populate();
}

void QelFile::clearAll()
{
    modified = true;
    items.clear();
    Populate();
}

void QelFile::Populate()
{
    highlightedRow = -1;
    // The selection goes with the highlight, so no button acts on a row the user cannot see.
    selectedIndex = -1;
    firstVisibleRow = 0;
    scrollPosition = 0;
    lastScrollPosition = 0;
    rowIds.clearQuick();
    for (int i = 0; i < items.size(); ++i)
        rowIds.add(i);
    rowCount = rowIds.size();
    repaint();
}

LibObj* QelFile::selectedItem() noexcept
{
    if (!hasSelection() || !juce::isPositiveAndBelow(selectedIndex, items.size())) return nullptr;
    return items[selectedIndex];
}

juce::Image QelFile::ROW_box(int row, bool highlighted) const
{
    const int w = juce::jmax(1, scrollStripX - 4);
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
    g.drawSingleLineText(juce::String(row + 1), 7, (int)kNumberFont + 4);

    const auto name = rowName(row);
    g.setColour(highlighted ? kRowNameLit : kRowName);
    g.setFont(juce::Font("Arial", kNameFont, style));
    g.drawSingleLineText(name, 44, (int)kNumberFont + 8);
    return image;
}

juce::String QelFile::rowName(int row) const
{
    if (juce::isPositiveAndBelow(row, rowIds.size()) && juce::isPositiveAndBelow(rowIds[row], items.size()))
        return items[rowIds[row]]->NAME();
    return {};
}

void QelFile::placeThumb()
{
    const int v = visibleRows();
    const int travel = listHeight - kThumbHeight;
    scrollRatio = travel != 0 ? (float)(rowCount - v) / (float)travel : 0.0f;
    if (rowCount * kRowHeight > v * kRowHeight && scrollRatio > 0.0f)
        thumbY = (int)((float)scrollPosition / scrollRatio);
}

void QelFile::paint(juce::Graphics& g)
{
    g.fillAll(kBackground);
    const int shown = juce::jmin(visibleRows(), rowCount);
    for (int i = 0; i < shown; ++i)
    {
        const int row = firstVisibleRow + i;
        if (row >= 0 && row < rowCount) g.drawImageAt(ROW_box(row, row == highlightedRow), 0, kRowHeight * i);
    }
    if (!scrollable()) return;

    const float x0 = (float)scrollStripX;
    const juce::Rectangle<float> track(x0 + 3.0f, 0.0f, (float)(kThumbWidth - 12), (float)listHeight);
    g.setColour(kTrackFill);
    g.fillRoundedRectangle(track, 3.0f);
    g.setColour(kTrackOutline);
    g.drawRoundedRectangle(track, 3.0f, 2.1f);
    placeThumb();
    if (visibleRows() < rowCount && thumb.isValid())
    {
        g.setOpacity(1.0f);
        g.drawImage(thumb, scrollStripX + 2, thumbY, kThumbWidth, kThumbHeight, 0, 0, thumb.getWidth(),
                    thumb.getHeight());
    }
}

void QelFile::resized()
{
    listHeight = getHeight();
}

void QelFile::setFirstVisibleFromPosition()
{
    lastScrollPosition = scrollPosition;
    const int most = rowCount - visibleRows();
    if (scrollPosition > most || juce::jmin(scrollPosition, most) < 0)
        scrollPosition = juce::jmax(0, juce::jmin(scrollPosition, most));
    const int row = scrollPosition < rowCount ? scrollPosition : rowCount - 1;
    firstVisibleRow = juce::jmax(0, juce::jmin(row, most));
    repaint();
}

void QelFile::scrollStep(int direction)
{
    scrollPosition += direction;
    if (scrollPosition == lastScrollPosition)
    {
        // At an end: the position stays where it was, so the first step back moves at once.
        scrollPosition -= direction;
        return;
    }
    setFirstVisibleFromPosition();
}

void QelFile::timerCallback()
{
    scrollStep(scrollDirection);
}

void QelFile::mouseDown(const juce::MouseEvent& e)
{
    rowDrag = thumbDrag = false;
    if (isShowing()) grabKeyboardFocus();
    const int x = e.x, y = e.y;

    if (x > 0 && x < scrollStripX - kRowsAreaMargin)
    {
        rowDrag = true;
        if (rowCount <= 0) return;
        int row = juce::jmax(0, y / kRowHeight + firstVisibleRow);
        if (row >= rowCount) row = rowCount - 1;
        highlightedRow = row;
        selectedIndex = rowIds[row];
        repaint();
        sendChangeMessage();
        return;
    }
    if (x <= scrollStripX - kRowsAreaMargin || !scrollable()) return;

    placeThumb();
    if (y > thumbY && y < thumbY + kThumbHeight)
        thumbDrag = true;
    else if (y != thumbY)
    {
        scrollDirection = y < thumbY ? -1 : 1;
        scrollStep(scrollDirection);
        startTimer(kRepeatMs);
    }
}

void QelFile::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void QelFile::mouseDrag(const juce::MouseEvent& e)
{
    const int v = visibleRows();
    if (thumbDrag)
    {
        const int track = v * kRowHeight - kThumbHeight;
        if (track <= 0) return;
        int t = juce::jmax(0, e.y - kThumbHeight + 20);
        if (t > track) t = track + 1;
        scrollPosition = (int)((juce::int64)t * (rowCount - v) / track);
        scrollRatio = (float)(rowCount - v) / (float)track;
        if (scrollPosition != lastScrollPosition) setFirstVisibleFromPosition();
        return;
    }
    if (!rowDrag) return;
    const int most = rowCount - v;
    if (e.y > listHeight && firstVisibleRow >= -1)
        firstVisibleRow =
            juce::jmin(firstVisibleRow + 1 < rowCount ? firstVisibleRow + 1 : rowCount - 1, most);
    else if (e.y < 0 && firstVisibleRow > 0)
        firstVisibleRow = juce::jmin(juce::jmin(rowCount, firstVisibleRow) - 1, most);
    else
        return;
    firstVisibleRow = juce::jmax(0, firstVisibleRow);
    repaint();
}

void QelFile::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!scrollable()) return;
    scrollStep(wheel.deltaY < 0.0f ? 1 : (wheel.deltaY > 0.0f ? -1 : 0));
}
