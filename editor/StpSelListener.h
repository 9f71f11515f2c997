#pragma once

// Told of the setup selector's words (choose, preview, close).
class StpSelListener
{
public:
    virtual ~StpSelListener() = default;
    virtual void StpSelMessage(unsigned long long word) = 0;
};
