#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/EditorEvent.h"

class QelBut;
class QelCont;

// Told synchronously when a skinned button is pressed.
class qelbutListener
{
public:
    virtual ~qelbutListener() = default;
    virtual void Action_Button(QelBut* button, int id) = 0;
};

// Told synchronously what a value control's user asked for.
class QelContListener
{
public:
    virtual ~QelContListener() = default;
    virtual void Value_Changed(QelCont* control, unsigned long long word) = 0;
};

// Listener list of a widget: added to once under the lock, walked last-added first without it.
template <typename Listener> struct WidgetListeners
{
    juce::Array<Listener*> list;
    juce::CriticalSection lock;

    void add(Listener* l)
    {
        const juce::ScopedLock sl(lock);
        list.addIfNotAlreadyThere(l);
    }

    // A listener may delete the widget (a close button closing its panel): stop then.
    template <typename Fn> void call(juce::Component* widget, Fn&& fn) const
    {
        const juce::Component::SafePointer<juce::Component> alive(widget);
        const auto copy = list;
        for (int i = copy.size(); --i >= 0;)
        {
            fn(*copy.getUnchecked(i));
            if (alive == nullptr) return;
        }
    }
};
