/*
 * Does the shared work of the library window's pages as free functions over the parts each Page
 * passes in. At construction the list, the hidden preview and the buttons are added; layOut places
 * them on every resize, and showButtons sets which buttons are visible. openBox and hideBox show
 * and park the page's single question box, which is built on first use. release stops the page
 * listening before its buttons and box are deleted.
 */
#include "library/LibraryPage.h"

namespace LibraryPage
{
namespace
{
constexpr int kListX = 20, kListY = 10, kListW = 334, kScrollStripX = 302;
constexpr int kButtonsFromRight = 120;
constexpr int kRuleY = 4, kRuleH = 2;
} // namespace

void addList(juce::Component& page, juce::ChangeListener& pageListener, QelFile& list, LibPreview& preview)
{
    page.addAndMakeVisible(list);
    list.addChangeListener(&pageListener);
    page.addChildComponent(preview);
}

void addButtons(juce::Component& page, LibButListener& pageListener, juce::OwnedArray<LibBut>& buttons,
                std::span<const LibraryLook::ButtonDef> table, bool shown)
{
    for (const auto& def : table)
    {
        auto* b = buttons.add(new LibBut(def.caption, def.id));
        if (shown)
            page.addAndMakeVisible(b);
        else
            page.addChildComponent(b);
        // The page is the listener, so its LibBut_Clicked receives the id from this table entry.
        b->addListener(&pageListener);
    }
}

void release(juce::ChangeListener& pageListener, textmsgListener& boxListener, QelFile& list,
             juce::OwnedArray<LibBut>& buttons, std::unique_ptr<TextInputCont>& box)
{
    // Listeners are detached first, so neither the list nor the box calls back into a page that is
    // being destroyed.
    list.removeChangeListener(&pageListener);
    if (box != nullptr) box->removeListener(&boxListener);
    buttons.clear();
    box.reset();
}

void paint(juce::Graphics& g, const juce::Component& page)
{
    g.fillAll(LibraryLook::kBackground);
    g.setColour(LibraryLook::kRule);
    g.fillRect(0, kRuleY, page.getWidth(), kRuleH);
}

void layOut(const juce::Component& page, QelFile& list, juce::OwnedArray<LibBut>& buttons,
            std::span<const ButtonPlace> places, TextInputCont* box)
{
    const int h = page.getHeight();
    // Dividing and then multiplying by the row height rounds the list's height down to whole rows,
    // so no row is cut at the bottom.
    list.setBounds(kListX, kListY, kListW, (h - 2 * kListY) / QelFile::kRowHeight * QelFile::kRowHeight);
    list.setScrollStripX(kScrollStripX);
    // The button column sits 120 pixels from the right edge, so it follows the page width.
    const int x = page.getWidth() - kButtonsFromRight;
    for (auto [i, y] : places)
    {
        buttons[i]->setBounds(x, y, LibraryLook::kButtonW, LibraryLook::kButtonH);
        buttons[i]->repaint();
    }
    // Only a visible box is stretched; a hidden one stays parked off the page where hideBox put
    // it.
    if (box != nullptr && box->isVisible()) box->setBounds(page.getLocalBounds());
}

void showButtons(juce::OwnedArray<LibBut>& buttons, std::span<const ButtonShown> wanted, const QelFile& list,
                 LibPreview& preview)
{
    for (auto [i, shown] : wanted)
        if (buttons[i]->isVisible() != shown) buttons[i]->setVisible(shown);
    // The preview is hidden whenever the list has rows; in the change callback Function_Preview
    // runs next and shows it again for a selection.
    if (list.rowCount() > 0) preview.clear();
}

void openBox(juce::Component& page, textmsgListener& boxListener, std::unique_ptr<TextInputCont>& box,
             bool withEditor, const juce::String& title, const juce::String& preset,
             const juce::String& cancelCaption, const juce::String& okCaption, const juce::String& noCaption,
             int messageId)
{
    // The box is made once and reused, so the page holds one box and registers as its listener
    // only once.
    if (box == nullptr)
    {
        box = std::make_unique<TextInputCont>();
        page.addChildComponent(*box);
        box->addListener(&boxListener);
    }
    // One box serves both kinds of question, so the editor's visibility is set on every call.
    box->editor().setVisible(withEditor);
    box->setBounds(page.getLocalBounds());
    box->setVisible(true);
    // The box is raised above the list and buttons without taking focus.
    box->toFront(false);
    box->showTextInp(title, preset, cancelCaption, okCaption, noCaption, messageId);
    // Focus is given to the editor only when it is actually on screen.
    if (withEditor && box->editor().isShowing()) box->editor().grabKeyboardFocus();
}

void hideBox(TextInputCont* box)
{
    if (box == nullptr) return;
    box->setVisible(false);
    // Besides being hidden, the box is moved to negative coordinates so it cannot lie over the
    // page.
    box->setBounds(-100, -100, 50, 50);
}
} // namespace LibraryPage
