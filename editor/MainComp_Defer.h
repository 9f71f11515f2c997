#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// A component closed from inside one of its own callbacks (its change message, its timer)
// must outlive that callback: it is deleted on a later turn of the message loop. The message
// owns it, so it goes away even when the loop ends before delivering it.
template <typename ComponentType> void deleteWhenIdle(std::unique_ptr<ComponentType> component)
{
    if (component == nullptr) return;
    std::shared_ptr<ComponentType> owned(component.release());
    juce::MessageManager::callAsync([owned]() mutable { owned.reset(); });
}
