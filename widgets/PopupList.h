#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// The editor's pop-up lists (port lists, latency presets, value menus, categories), shown
// without a modal loop: the answer, an item id or 0 when the list was dismissed, arrives on a
// later turn of the message loop. Whoever asks must expect to be gone by then.
namespace PopupList
{
using Answer = std::function<void(int chosenId)>;
// Takes the list in place of the screen; it may answer at once, later, or never.
using Shower = std::function<void(const juce::PopupMenu& menu, Answer answer)>;

// Shows the list under the mouse in the editor's pop-up look (ParDes::setLAF).
void show(juce::PopupMenu menu, juce::Component* target, Answer answer);

// While one exists, every list goes to its shower (tests answer the lists themselves).
class ScopedShower
{
public:
    explicit ScopedShower(Shower shower);
    ~ScopedShower();

private:
    Shower previous;
};
} // namespace PopupList
