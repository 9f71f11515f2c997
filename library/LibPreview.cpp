/*
 * Draws one library item's 16 channels as rows, each with a label, a program number, a program
 * name and a category picture cut from a sprite sheet. setChannel fills the per-channel arrays,
 * then showItem names the item and shows or repaints the component. clear sets blank_ and hides
 * the component; while blank_ is set, paint draws only the background.
 */
#include "library/LibPreview.h"
#include "library/LibraryLook.h"
#include "library/LCD_Cat_sm.h"
#include "objects/ObjProgramBankClass.h"

namespace
{
using LibraryLook::kBackground;
const juce::Colour kFrame(0xff7b7f94), kLabel(0xffeeeeee), kNumber(0xddeeeeee), kName(0xffeeeeee);
constexpr int kTop = 32, kPitch = 30, kRowBoxHeight = 26;
} // namespace

LibPreview::LibPreview()
{
    // The labels "1." to "16." never change, so they are built once.
    for (int i = 0; i < kChannels; ++i)
        channelLabels_[(size_t)i] = juce::String(i + 1) + ".";
    sheet_ = LCD_Cat_sm::sheet();
}

juce::String LibPreview::numberText(int program)
{
    // The number is padded but never cut: 7 becomes "0007", and 12345 stays "12345".
    return juce::String(program).paddedLeft('0', 4);
}

void LibPreview::setChannel(int channel, int program, const ObjProgramBankClass* store)
{
    // Channels outside 0 to 15 are ignored.
    if (!juce::isPositiveAndBelow(channel, kChannels)) return;
    const auto i = (size_t)channel;
    numberTexts_[i] = numberText(program);
    // The old name and categories are reset first, so a null store leaves the name empty and both
    // category bytes zero.
    programNames_[i] = {};
    categories_[i] = subcategories_[i] = 0;
    if (store == nullptr) return;
    programNames_[i] = store->GETNAME(program);
    categories_[i] = (juce::uint8)store->bank.recordByte(program, DataMBHolderClass::kProgramCategoryOffset);
    subcategories_[i] =
        (juce::uint8)store->bank.recordByte(program, DataMBHolderClass::kProgramSubcategoryOffset);
}

void LibPreview::showItem(const juce::String& name)
{
    itemName_ = name;
    blank_ = false;
    // A newly shown component is repainted by setVisible, so an explicit repaint is needed only
    // when it was already visible.
    if (isVisible())
        repaint();
    else
        setVisible(true);
}

void LibPreview::clear()
{
    blank_ = true;
    setVisible(false);
}

void LibPreview::paint(juce::Graphics& g)
{
    g.fillAll(kBackground);
    if (blank_) return;
    const int w = getWidth();
    const juce::Font font("Arial", 16.0f, juce::Font::plain);
    g.setFont(font);
    g.setColour(juce::Colours::white);
    g.drawText(itemName_, 12, 2, w, 30, juce::Justification::centredLeft, true);

    g.setColour(kFrame);
    // All frames and pictures are drawn in this first pass and the texts in the second, so texts
    // always lie on top.
    for (int r = 0; r < kChannels; ++r)
    {
        g.drawRect(0, kTop + kPitch * r, w, kRowBoxHeight, 1);
        const auto c = LCD_Cat_sm::cell(categories_[(size_t)r], subcategories_[(size_t)r]);
        // A category pair whose cell is off the sheet, or a sheet that did not load, draws no
        // picture.
        if (LCD_Cat_sm::onSheet(c) && sheet_.isValid())
            g.drawImage(sheet_, 36, kTop + 1 + kPitch * r, LCD_Cat_sm::kPictureWidth,
                        LCD_Cat_sm::kPictureHeight, LCD_Cat_sm::kCellWidth * c.x,
                        LCD_Cat_sm::kCellHeight * c.y, LCD_Cat_sm::kPictureWidth, LCD_Cat_sm::kPictureHeight);
    }
    for (int r = 0; r < kChannels; ++r)
    {
        // Each text box starts 2 pixels above its row's frame and is 30 tall, so it is centred on
        // the 26-pixel frame.
        const int y = kTop - 2 + kPitch * r;
        g.setColour(kLabel);
        g.drawText(channelLabels_[(size_t)r], 6, y, 20, 30, juce::Justification::centredRight, true);
        g.setColour(kNumber);
        g.drawText(numberTexts_[(size_t)r], 96, y, 240, 30, juce::Justification::centredLeft, true);
        g.setColour(kName);
        g.drawText(programNames_[(size_t)r], 138, y, 300, 30, juce::Justification::centredLeft, true);
    }
}
