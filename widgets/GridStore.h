#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <type_traits>

// What a bank grid reads of the object bank it lists.
class GridStore
{
public:
    virtual ~GridStore() = default;
    virtual juce::Array<int> PopulateBanks(int mode, int param) = 0;
    virtual juce::String GetObjName(int id) = 0;
    virtual juce::String GetCategory_M(int id) = 0;
};

// Any bank with these three operations, listed by a grid without knowing its type.
template <typename Store> class GridStoreOf final : public GridStore
{
public:
    explicit GridStoreOf(Store& s) : store(s) {}
    juce::Array<int> PopulateBanks(int mode, int param) override { return store.PopulateBanks(mode, param); }
    juce::String GetObjName(int id) override { return store.GetObjName(id); }
    juce::String GetCategory_M(int id) override { return store.GetCategory_M(id); }

private:
    Store& store;
};

template <typename Store> std::unique_ptr<GridStore> makeGridStore(Store& s)
{
    return std::make_unique<GridStoreOf<Store>>(s);
}
