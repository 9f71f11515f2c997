#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The listener list of a component that only the message thread touches, or a thread that
// holds the message manager's lock (a Linux VST3 host builds and deletes the editor on its own
// thread under that lock), so no lock of its own guards it: adding, removing and telling
// assert the message manager is locked instead. A listener is added once; listeners are
// told newest first, and one removed while the list is being told is not told after.
template <typename Listener> class MessageThreadListeners : private juce::ListenerList<Listener>
{
    using List = juce::ListenerList<Listener>;

public:
    void add(Listener* l)
    {
        JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
        if (l != nullptr) List::add(l);
    }

    void remove(Listener* l)
    {
        JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
        List::remove(l);
    }

    // Tells each listener in turn, stopping once one of them has deleted `owner` (a close
    // button closing its window).
    template <typename Fn> void tell(juce::Component& owner, Fn&& fn)
    {
        JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
        List::callChecked(juce::Component::BailOutChecker(&owner), std::forward<Fn>(fn));
    }

    using List::contains;
    using List::getListeners;
    using List::size;
};
