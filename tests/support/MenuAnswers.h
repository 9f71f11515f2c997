#pragma once
// Pop-up lists answered by the test instead of the screen.
#include "widgets/PopupList.h"
#include "support/WaitFor.h"
#include <vector>

// A shower that keeps the items' texts in `shown` and answers on a later turn of the message
// loop, as a list on the screen does, with the item whose text is `pick`; with no such item
// it answers 0, a dismissed list.
inline PopupList::Shower pickLater(std::vector<juce::String>& shown, juce::String pick)
{
    return [&shown, pick](const juce::PopupMenu& menu, PopupList::Answer answer)
    {
        shown.clear();
        int id = 0;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            shown.push_back(it.getItem().text);
            if (it.getItem().text == pick) id = it.getItem().itemID;
        }
        juce::MessageManager::callAsync([answer, id] { answer(id); });
    };
}

// Lists shown on the screen while it lives, as the user sees them: made before the list is
// shown, it then finds the list's window, the one the desktop did not hold before.
class OnScreenLists
{
public:
    OnScreenLists()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            before.add(desktop.getComponent(i));
    }
    // Waits for the window of a list shown since; null when none came.
    juce::Component* waitForWindow() const
    {
        auto& desktop = juce::Desktop::getInstance();
        juce::Component* shown = nullptr;
        waitFor(
            [&]
            {
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (!before.contains(desktop.getComponent(i))) shown = desktop.getComponent(i);
                return shown != nullptr;
            });
        return shown;
    }
    // True once every list's window shown since has gone.
    bool allGone() const
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (!before.contains(desktop.getComponent(i))) return false;
        return true;
    }

private:
    const PopupList::ScopedShower onScreen{nullptr};
    juce::Array<juce::Component*> before;
};
