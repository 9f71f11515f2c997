#pragma once

// Told of the program panel's words (choose, preview, close, parameter table).
class PrgSelListener
{
public:
    virtual ~PrgSelListener() = default;
    virtual void PrgSelMessage(unsigned long long word) = 0;
};
