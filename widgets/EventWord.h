#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// One report of a widget, panel or the engine to the editor:
// command 48-63, id 32-47, group 20-31, channel 16-19, value 0-15 (signed).
using EventWord = juce::uint64;

// Words a component keeps for its owner; the owner drains it with clearQuick().
using EventQueue = juce::Array<EventWord>;

inline EventWord makeEventWord(int command, int id, int group, int channel, int value) noexcept
{
    // The group-and-channel part is added as a signed 32-bit number, as every reader expects.
    const auto low = (juce::int64)(juce::int32)((juce::uint32)(group * 16 + channel) << 16);
    return ((EventWord)(juce::uint16)command << 48) + ((EventWord)(juce::uint16)id << 32) + (EventWord)low +
           (EventWord)(juce::uint16)value;
}

inline int eventCommand(EventWord w) noexcept
{
    return (int)((w >> 48) & 0xFFFF);
}
inline int eventId(EventWord w) noexcept
{
    return (int)((w >> 32) & 0xFFFF);
}
inline int eventGroup(EventWord w) noexcept
{
    return (int)((w >> 20) & 0xFFF);
}
inline int eventChannel(EventWord w) noexcept
{
    return (int)((w >> 16) & 0xF);
}
inline int eventValue(EventWord w) noexcept
{
    return (int)(juce::int16)(juce::uint16)(w & 0xFFFF);
}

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
