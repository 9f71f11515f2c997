#pragma once
#include <juce_core/juce_core.h>

// A channel's virtual-parameter lists: the named parameters of its program and of
// its three FX chains, and the program's VPSection entries. Filled by the program
// refresh under the owning edit object's lock.
class VinfoP_Class
{
public:
    enum SubSystem
    {
        synth = 0,
        prgInsert,
        aux1,
        aux2,
        numSubSystems
    };
    static constexpr int initialEntries = 39;

    VinfoP_Class();

    // A name out of an info section; see the entry layout of the program object.
    static juce::String getString(const juce::MemoryBlock& block, int offset, int length);
    // The name that belongs to VPSection entry `index`.
    juce::String Description_Info(int index) const;

    struct Source
    {
        juce::Array<int> ids, controllers;
        juce::StringArray names;
        int count = 0;
    };
    Source sources[numSubSystems];

    int infoHeaderWord = 0;
    int vpsHeaderWord = 0;
    int vpsCount = 0;
    int rowCount = 0;
    juce::Array<int> vpSubSystems, vpIds, vpValues, vpControllers;
};
