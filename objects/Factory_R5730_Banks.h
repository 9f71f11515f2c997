#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Carriers of the factory bank images compiled into the plug-in.
class Factory_R5730_Banks
{
public:
    virtual ~Factory_R5730_Banks() = default;

    // The factory image of object type 138, 155 or 156; empty for any other type.
    static juce::MemoryBlock imageFor(int objectType);
};

class Factory_R5730_Prog_Banks : public Factory_R5730_Banks
{
public:
    static juce::MemoryBlock image();
};

class Factory_R5730_Multi_Banks : public Factory_R5730_Banks
{
public:
    static juce::MemoryBlock image();
};

class Factory_R5730_FXC_Banks : public Factory_R5730_Banks
{
public:
    static juce::MemoryBlock image();
};

class Factory_R5730_Song_Banks : public Factory_R5730_Banks
{
};
