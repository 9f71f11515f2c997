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
} // namespace LibraryPage
