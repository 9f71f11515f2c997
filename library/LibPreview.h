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

    using Texts = std::array<juce::String, kChannels>;
    using Bytes = std::array<juce::uint8, kChannels>;
    const juce::String& itemName() const noexcept { return itemName_; }
    const Texts& numberTexts() const noexcept { return numberTexts_; }
    const Texts& programNames() const noexcept { return programNames_; }
    const Bytes& categories() const noexcept { return categories_; }
    const Bytes& subcategories() const noexcept { return subcategories_; }
    bool blank() const noexcept { return blank_; }

private:
    juce::String itemName_;
    Texts channelLabels_, numberTexts_, programNames_;
    Bytes categories_{}, subcategories_{};
    juce::Image sheet_;
    bool blank_ = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibPreview)
};
