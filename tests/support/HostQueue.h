#pragma once
// What a host queues for a plug-in and applies in its next block: one value a parameter,
// the last one queued, parameters in the order they were first queued (a VST3 host keeps
// one queue a parameter, and the plug-in's wrapper takes each queue's last point).
#include <map>
#include <vector>

struct HostQueue
{
    std::vector<int> order;
    std::map<int, float> last;
    void add(int row, float value)
    {
        if (last.count(row) == 0) order.push_back(row);
        last[row] = value;
    }
};
