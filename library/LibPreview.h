#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class ObjProgramBankClass;

// The 16 channels of one library item: program number, name and category picture.
class LibPreview : public juce::Component
{
public:
    static constexpr int kChannels = 16;

    LibPreview();

    // The program number as the preview shows it: at least four digits.
    static juce::String numberText(int program);
    // Channel `channel` shows `program`: its number, its name in `store` and its category
    // picture (bytes 30 and 31 of the stored record; none without a store).
    void setChannel(int channel, int program, const ObjProgramBankClass* store);

    // Names the item whose channels were set and shows them: repainted when already shown.
    void showItem(const juce::String& name);
    // Shows nothing any more, and is hidden.
    void clear();

    void paint(juce::Graphics& g) override;
    void resized() override {}

    juce::String itemName;
    std::array<juce::String, kChannels> channelLabels, numberTexts, programNames;
    std::array<juce::uint8, kChannels> categories{}, subcategories{};
    juce::Image sheet;
    bool blank = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibPreview)
};
