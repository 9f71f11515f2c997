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

// A widget's listener list is a juce::ListenerList used on the message thread only, so it
// takes no lock: listeners are added there, once each, and called last-added first.
template <typename Listener> void addWidgetListener(juce::ListenerList<Listener>& list, Listener* l)
{
    JUCE_ASSERT_MESSAGE_THREAD
    list.add(l);
}

// A listener may delete the widget (a close button closing its panel): the call stops then.
template <typename Listener, typename Fn>
void callWidgetListeners(juce::ListenerList<Listener>& list, juce::Component* widget, Fn&& fn)
{
    list.callChecked(juce::Component::BailOutChecker(widget), std::forward<Fn>(fn));
}
