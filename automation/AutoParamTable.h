#pragma once
#include <juce_core/juce_core.h>

// The host-automation table, column by column; one entry per row.
struct AutoParamTable
{
    juce::Array<int> subIndex, paramType, controller, group, channel, minValue, maxValue, value, displayId;
    juce::StringArray caption;

    int size() const noexcept { return value.size(); }
    bool contains(int row) const noexcept { return row >= 0 && row < value.size(); }
    int getValue(int row) const noexcept { return contains(row) ? value.getUnchecked(row) : 0; }
    int getMin(int row) const noexcept { return contains(row) ? minValue.getUnchecked(row) : 0; }
    int getMax(int row) const noexcept { return contains(row) ? maxValue.getUnchecked(row) : 0; }

    void clear()
    {
        for (auto* c : {&subIndex, &paramType, &controller, &group, &channel, &minValue, &maxValue, &value, &displayId})
            c->clear();
        caption.clear();
    }
};
