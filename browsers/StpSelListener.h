#pragma once

// Told of every word of the setup selector's grid (choose, index set).
class StpSelListener
{
public:
    virtual ~StpSelListener() = default;
    virtual void StpSelMessage(unsigned long long word) = 0;
};
