#pragma once
#include <juce_core/juce_core.h>

// Told after the engine queues a word for the editor; may be called on any thread.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void update_GUI_asyn() = 0;
};
