/*
 * Fills the automation table once, in a fixed row order, and gives access to its two changing
 * columns. build appends the mixer rows, then 128 controller rows per channel, then the global
 * rows, so each row index matches mixerRow, controllerRow and globalRow. Values are read and
 * written through atomic_ref; captions are copied or swapped under a spin lock. copyValues and
 * assignChangedValues let a bulk edit work on a copy and write back only the rows it changed.
 */
#include "automation/AutoParamTable.h"

namespace
{
// One mixer slot's template, copied unchanged into that slot's row for all 16 channels.
struct MixerSlot
{
    int captionCode, type, minValue, maxValue, displayId;
};

// The 16 mixer rows of a channel, by slot; every one starts at 0.
constexpr MixerSlot kMixerSlots[16] = {
    {216, AutoParamType::InsertChain, 0, 8192, AutoParamDisplay::FxChainName}, // Insert FX chain
    {201, AutoParamType::MixerSetting, 0, 1, AutoParamDisplay::OnOff},         // Insert output switch
    {202, AutoParamType::MixerSetting, 0, 1, AutoParamDisplay::OnOff},         // FX allocation switch
    {216, AutoParamType::Aux1Chain, 0, 8192, AutoParamDisplay::FxChainName},   // AUX 1 FX chain
    {204, AutoParamType::MixerSetting, 0, 100, AutoParamDisplay::Percent},     // AUX 1 level, percent
    {205, AutoParamType::MixerSetting, 0, 1, AutoParamDisplay::OnOff},         // AUX 1 output switch
    {216, AutoParamType::Aux2Chain, 0, 8192, AutoParamDisplay::FxChainName},   // AUX 2 FX chain
    {207, AutoParamType::MixerSetting, 0, 120, AutoParamDisplay::LevelScale},  // AUX 2 level
    {208, AutoParamType::MixerSetting, 0, 1, AutoParamDisplay::OnOff},         // AUX 2 output switch
    {209, AutoParamType::MixerSetting, -64, 64, AutoParamDisplay::Pan},        // pan
    {210, AutoParamType::MixerSetting, -96, 24, AutoParamDisplay::Decibels},   // level, dB
    {211, AutoParamType::Program, 1, 8191, AutoParamDisplay::ProgramName},     // program, bank * 128 + number
    {212, AutoParamType::SoloMute, 0, 1, AutoParamDisplay::OnOff},             // solo
    {213, AutoParamType::SoloMute, 0, 1, AutoParamDisplay::OnOff},             // mute
    {215, AutoParamType::ProgramBank, 0, 63, AutoParamDisplay::Bank}, // bank: 0-31 factory, 32-63 user
    {217, AutoParamType::ProgramNumber, 0, 127, AutoParamTable::kProgramNumberDisplay}, // number in the bank
};

// One global row's template; unlike a mixer slot, it carries its own starting value.
struct GlobalRow
{
    int type, captionCode, minValue, maxValue, initial, displayId;
};

// Rows 2304 to 2313 in order; note the caption codes 409 and 408 of the last two.
constexpr GlobalRow kGlobalRows[AutoParamTable::kNumGlobalRows] = {
    {AutoParamType::MultiSelect, 410, 1, 127, 1, AutoParamDisplay::SetupName},
    {AutoParamType::PlayingMode, 400, 1, 2, 1, AutoParamDisplay::PlayingMode},
    {AutoParamType::Aux1OverrideChain, 402, 1, 2048, 1, AutoParamDisplay::FxChainName},
    {AutoParamType::Aux1OverrideSwitch, 403, 0, 1, 0, AutoParamDisplay::OnOff},
    {AutoParamType::Aux1OverrideMod, 404, 0, 255, 0, AutoParamDisplay::Number},
    {AutoParamType::Aux2OverrideChain, 405, 1, 2048, 1, AutoParamDisplay::FxChainName},
    {AutoParamType::Aux2OverrideSwitch, 406, 0, 1, 0, AutoParamDisplay::OnOff},
    {AutoParamType::Aux2OverrideMod, 407, 0, 255, 0, AutoParamDisplay::Number},
    {AutoParamType::MultiBank, 409, 0, 63, 1, AutoParamDisplay::Bank}, // 0-31 factory, 32-63 user
    {AutoParamType::MultiNumber, 408, 0, 127, 1, AutoParamDisplay::SetupName},
};
} // namespace

void AutoParamTable::addRow(const AutoParamRow& r)
{
    subIndex.add(r.subIndex);
    paramType.add(r.paramType);
    controller.add(r.controller);
    group.add(r.group);
    channel.add(r.channel);
    minValue.add(r.minValue);
    maxValue.add(r.maxValue);
    value.add(r.value);
    // The starting value is kept apart as the row's default, so later setValue calls leave
    // getInitial unchanged.
    initial.add(r.value);
    displayId.add(r.displayId);
    caption.add(r.caption);
}

void AutoParamTable::build()
{
    // Readers may already hold the column addresses; never rebuild.
    if (!value.isEmpty()) return;

    // Reserving all kNumRows cells first means no column reallocates while rows are appended.
    for (auto* column : {&subIndex, &paramType, &controller, &group, &channel, &minValue, &maxValue, &value,
                         &displayId, &initial})
        column->ensureStorageAllocated(kNumRows);
    caption.ensureStorageAllocated(kNumRows);

    // Mixer rows fill 0 to 255 as channel * 16 + slot, matching mixerRow: channel 2's pan is 2 *
    // 16 + 9 = 41.
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 16; ++k)
        {
            const auto& s = kMixerSlots[k];
            // controller is not read on mixer rows
            addRow({k, s.type, 0, AutoParamGroup::Mixer, c, s.minValue, s.maxValue, 0, s.displayId,
                    juce::String(s.captionCode)});
        }

    // Controller rows start at 256, matching controllerRow: channel 1, controller 7 is 256 + 128 +
    // 7 = 391. Their caption starts empty, so the row name falls back to the controller number.
    for (int c = 0; c < 16; ++c)
        for (int n = 0; n < 128; ++n)
            addRow({n,
                    AutoParamType::ControlChange,
                    n,
                    AutoParamGroup::Controller,
                    c,
                    0,
                    127,
                    0,
                    AutoParamDisplay::Number,
                    {}});

    for (int g = 0; g < kNumGlobalRows; ++g)
    {
        const auto& r = kGlobalRows[g];
        // Global rows follow at 256 + 2048 = 2304, with the global index as subIndex and channel
        // 0.
        addRow({g, r.type, 0, AutoParamGroup::Global, 0, r.minValue, r.maxValue, r.initial, r.displayId,
                juce::String(r.captionCode)});
    }

    // 256 + 2048 + 10 = 2314 rows.
    jassert(size() == kNumRows);
}

int AutoParamTable::getValue(int row) const noexcept
{
    if (!contains(row)) return 0;
    // std::atomic_ref needs a non-const int, so the const cell is cast for the load. Relaxed order
    // gives no ordering with other cells.
    auto& v = const_cast<int&>(value.begin()[row]);
    return std::atomic_ref<int>(v).load(std::memory_order_relaxed);
}

void AutoParamTable::setValue(int row, int newValue) noexcept
{
    if (contains(row))
        std::atomic_ref<int>(value.getReference(row)).store(newValue, std::memory_order_relaxed);
}

juce::String AutoParamTable::getCaption(int row) const
{
    const juce::SpinLock::ScopedLockType sl(captionLock);
    // The returned copy is made before sl is released, so it never races a swap in setCaption. An
    // out-of-range row gives the empty text.
    return juce::isPositiveAndBelow(row, caption.size()) ? caption.strings.getReference(row) : juce::String();
}

void AutoParamTable::setCaption(int row, const juce::String& text)
{
    // The old text is released after the lock, by the swap's leftover.
    juce::String incoming(text);
    {
        const juce::SpinLock::ScopedLockType sl(captionLock);
        if (juce::isPositiveAndBelow(row, caption.size())) caption.getReference(row).swapWith(incoming);
    }
}

AutoParamRow AutoParamTable::getRow(int row) const
{
    // Each column is read on its own, so value and caption may come from different moments if
    // other threads write meanwhile.
    return {getSubIndex(row), getType(row), getController(row), getGroup(row),     getChannel(row),
            getMin(row),      getMax(row),  getValue(row),      getDisplayId(row), getCaption(row)};
}

juce::Array<int> AutoParamTable::copyValues() const
{
    juce::Array<int> out;
    // Sized from size(), so an unbuilt table gives an empty array. Each cell is read atomically,
    // but the whole copy is not one snapshot.
    out.resize(size());
    for (int row = 0; row < out.size(); ++row)
        out.setUnchecked(row, getValue(row));
    return out;
}

void AutoParamTable::assignChangedValues(const juce::Array<int>& before,
                                         const juce::Array<int>& after) noexcept
{
    // Only the rows that all three arrays cover are compared: with 2314 table rows and a
    // 2000-entry after, rows 2000 onward stay as they are.
    const int n = juce::jmin(size(), before.size(), after.size());
    for (int row = 0; row < n; ++row)
        if (after.getUnchecked(row) != before.getUnchecked(row)) setValue(row, after.getUnchecked(row));
}
