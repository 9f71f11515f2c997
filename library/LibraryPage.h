#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <span>
#include <utility>
#include "library/LibBut.h"
#include "library/LibPreview.h"
#include "library/LibraryLook.h"
#include "library/QelFile.h"
#include "library/TextInputCont.h"

class TrelonAudioProcessor;

// What the library window's two pages, the library and the preset bank, do alike with the
// parts each of them holds: the list at the left with the preview beside it, the buttons in
// the right column and the question box laid over the whole page. Each page keeps its
// parts and hears them; these work them. Message thread only.
namespace LibraryPage
{
// A button's index in the page's table, and its top edge.
using ButtonPlace = std::pair<int, int>;
// A button's index in the page's table, and whether it is shown.
using ButtonShown = std::pair<int, bool>;

// The list, then the hidden preview, become the page's first children; the page hears the list.
void addList(juce::Component& page, juce::ChangeListener& pageListener, QelFile& list, LibPreview& preview);
// One button for each entry of the table, in order: a child of the page, heard by it.
void addButtons(juce::Component& page, LibButListener& pageListener, juce::OwnedArray<LibBut>& buttons,
                std::span<const LibraryLook::ButtonDef> table, bool shown);
// The page hears its parts no more; its buttons and its box go.
void release(juce::ChangeListener& pageListener, textmsgListener& boxListener, QelFile& list,
             juce::OwnedArray<LibBut>& buttons, std::unique_ptr<TextInputCont>& box);

// The page's background and the rule along its top.
void paint(juce::Graphics& g, const juce::Component& page);
// The list in whole rows at the page's left, each button at its height in the right
// column, and a shown box over the whole page again.
void layOut(const juce::Component& page, QelFile& list, juce::OwnedArray<LibBut>& buttons,
            std::span<const ButtonPlace> places, TextInputCont* box);
// Each button shown as wanted (only those that differ are touched); while the list has
// rows the preview is cleared.
void showButtons(juce::OwnedArray<LibBut>& buttons, std::span<const ButtonShown> wanted, const QelFile& list,
                 LibPreview& preview);

// Lays the box over the whole page, made on first use, and asks: with its text editor for a
// name, without for a question. An empty caption hides its answer button.
void openBox(juce::Component& page, textmsgListener& boxListener, std::unique_ptr<TextInputCont>& box,
             bool withEditor, const juce::String& title, const juce::String& preset,
             const juce::String& cancelCaption, const juce::String& okCaption, const juce::String& noCaption,
             int messageId);
// Hides the box out of the page's way.
void hideBox(TextInputCont* box);

// A page of the library window, with the parts it holds: the processor it works on, its list
// (a QelFile, or a kind of one), the preview, the question box and the buttons. The page
// hears its list, its buttons and its box; what they mean is its own.
template <typename List>
class Page : public juce::Component,
             public LibButListener,
             public textmsgListener,
             public juce::ChangeListener,
             public juce::ChangeBroadcaster
{
public:
    ~Page() override { release(*this, *this, list_, buttons_, box_); }

    // A question with up to three answers; an empty caption hides its button.
    void getMessBox(const juce::String& text, const juce::String& cancelCaption,
                    const juce::String& okCaption, const juce::String& noCaption, int messageId)
    {
        openBox(*this, *this, box_, false, text, {}, cancelCaption, okCaption, noCaption, messageId);
    }
    // A question for a name, `preset` in the editor.
    void getTextInput(const juce::String& title, const juce::String& preset,
                      const juce::String& cancelCaption, const juce::String& okCaption, int messageId)
    {
        openBox(*this, *this, box_, true, title, preset, cancelCaption, okCaption, {}, messageId);
    }
    void hideBox() { LibraryPage::hideBox(box_.get()); }

    void paint(juce::Graphics& g) override { LibraryPage::paint(g, *this); }
    // A change of the list: the buttons and the preview follow the selection.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        if (source != &list_) return;
        Keep_Status();
        Function_Preview();
    }
    // Shows the buttons that fit the list and its selection.
    virtual void Keep_Status() = 0;
    // Shows the selected item in the preview.
    virtual void Function_Preview() = 0;

    // The button at an index of the page's table.
    LibBut& button(int index) { return *buttons_[index]; }

    TrelonAudioProcessor* processor() const noexcept { return processor_; }
    List& list() noexcept { return list_; }
    const List& list() const noexcept { return list_; }
    LibPreview& preview() noexcept { return preview_; }
    // The question box over the page: none before the first question.
    TextInputCont* box() const noexcept { return box_.get(); }
    const juce::OwnedArray<LibBut>& buttons() const noexcept { return buttons_; }

protected:
    template <typename... ListArguments>
    explicit Page(TrelonAudioProcessor* processor, ListArguments&&... listArguments)
        : processor_(processor), list_(std::forward<ListArguments>(listArguments)...)
    {
    }

    // The list, then the hidden preview, become the page's first children.
    void addList() { LibraryPage::addList(*this, *this, list_, preview_); }
    // One button for each entry of the table, in the table's order.
    void addButtons(std::span<const LibraryLook::ButtonDef> table, bool shown)
    {
        LibraryPage::addButtons(*this, *this, buttons_, table, shown);
    }
    void layOut(std::span<const ButtonPlace> places)
    {
        LibraryPage::layOut(*this, list_, buttons_, places, box_.get());
    }
    void showButtons(std::span<const ButtonShown> wanted)
    {
        LibraryPage::showButtons(buttons_, wanted, list_, preview_);
    }

private:
    TrelonAudioProcessor* processor_;
    List list_;
    LibPreview preview_;
    std::unique_ptr<TextInputCont> box_;
    juce::OwnedArray<LibBut> buttons_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Page)
};
} // namespace LibraryPage
