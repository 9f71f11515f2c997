#pragma once
// Pop-up lists answered by the test instead of the screen.
#include "widgets/PopupList.h"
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
