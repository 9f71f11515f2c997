#pragma once
// Pressing the buttons of a selector panel by caption and reading what it reports.
#include "support/TempHome.h"
#include "support/WidgetEvents.h"
#include "widgets/EventWord.h"
#include "widgets/QelBut.h"
#include <string>
#include <vector>

namespace SelectorRig
{
// The first button of `buttons` with this caption (or, for an empty caption, this id).
inline QelBut* find(const juce::OwnedArray<QelBut>& buttons, const juce::String& caption, int id = -1)
{
    for (auto* b : buttons)
        if (b->caption() == caption && (id < 0 || b->id() == id)) return b;
    return nullptr;
}

// Presses a button with the mouse, as a user does.
inline void tap(QelBut* button)
{
    ASSERT_NE(button, nullptr);
    click(*button, 5, button->getHeight() - 5);
}

// Presses keypad keys by their captions, one character each ('C' Clear, 'E' Enter).
inline void type(const juce::OwnedArray<QelBut>& keypad, const std::string& keys)
{
    for (char k : keys)
        tap(find(keypad, k == 'C' ? "Clear" : k == 'E' ? "Enter" : juce::String::charToString(k)));
}

// Takes every word out of a selector's queue.
template <typename Selector> std::vector<EventWord> take(Selector& selector)
{
    const auto& queue = selector.events();
    std::vector<EventWord> out(queue.begin(), queue.end());
    selector.clearEvents();
    return out;
}
} // namespace SelectorRig
