#pragma once
#include <juce_core/juce_core.h>
#include <optional>
#include <vector>

// The items of a parameter's value menu, in order: what the model offers, shown by the
// control that asked. A shown menu gives item i the id i + 1, so every value can be
// chosen, negative ones included, and 0 stays the menu's own answer for "dismissed".
struct ValueMenu
{
    struct Item
    {
        int value = 0;
        juce::String text;
    };
    std::vector<Item> items;

    static constexpr int idOf(size_t index) noexcept { return (int)index + 1; }
    // The value of the item shown under `itemId`; nothing when dismissed (0) or for an id
    // no item has.
    std::optional<int> valueOf(int itemId) const
    {
        if (itemId < 1 || itemId > (int)items.size()) return std::nullopt;
        return items[(size_t)itemId - 1].value;
    }
};
