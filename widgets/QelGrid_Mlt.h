#pragma once
#include "widgets/QelGrid.h"

// The bank grid of the setup selector: LCD-like rows, painted straight to the screen.
class QelGrid_Mlt : public QelGrid
{
public:
    template <typename Store, std::enable_if_t<!std::is_base_of_v<GridStore, Store>, int> = 0>
    explicit QelGrid_Mlt(Store& bank) : QelGrid(makeGridStore(bank), false)
    {
        loadImages();
    }
    explicit QelGrid_Mlt(GridStore& bank) : QelGrid(bank, false) { loadImages(); }

    // Selects the rows holding the id and always reports the choice.
    void SelectItem(int value, bool notify);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void loadImages();

    juce::Image rowImage_, rowImageOn_, marker_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelGrid_Mlt)
};
