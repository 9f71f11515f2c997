#pragma once
// A page of the library window (the library page LibClass, the preset-bank page Plugin_Bank)
// worked as its user works it: rows and buttons clicked, the question box answered, typed
// into and read, the buttons shown.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "support/WidgetEvents.h"
#include "library/LibBut.h"
#include "library/QelFile.h"
#include "library/TextInputCont.h"

template <typename Page> struct PageRig
{
    std::unique_ptr<Page> page;

    void clickRow(int visibleRow)
    {
        auto& list = page->list();
        press(list, 50, visibleRow * QelFile::kRowHeight + 5);
        list.dispatchPendingMessages();
    }
    void clickButton(typename Page::Index i) { press(page->button(i), 5, 5); }
    // Answers the open box with one of its buttons, as a click would.
    void answer(int id)
    {
        ASSERT_NE(page->box(), nullptr);
        ASSERT_TRUE(page->box()->isVisible());
        auto& box = *page->box();
        LibBut& b = id == TextInputCont::kOk
                        ? box.okButton()
                        : (id == TextInputCont::kNo ? box.noButton() : box.cancelButton());
        ASSERT_TRUE(b.isVisible());
        press(b, 5, 5);
    }
    bool boxOpen() const { return page->box() != nullptr && page->box()->isVisible(); }
    juce::String boxTitle() const { return page->box()->title().getText(); }
    // Puts text in the box's editor as typing would, telling no one.
    void type(const juce::String& text) { page->box()->editor().setText(text, false); }
    std::vector<bool> shownButtons() const
    {
        std::vector<bool> shown;
        for (auto* b : page->buttons())
            shown.push_back(b->isVisible());
        return shown;
    }
};
