#pragma once

// Told of every word of the program browser's grid (choose, index set).
class PrgSelListener
{
public:
    virtual ~PrgSelListener() = default;
    virtual void PrgSelMessage(unsigned long long word) = 0;
};
