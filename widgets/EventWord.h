#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/EditorEvent.h"
#include "widgets/MessageThreadListeners.h"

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
