#include "core/MidiCntrState.h"
#include "automation/AutoParamCaptions.h"

namespace
{
// Controller numbers of the performance panel's sliders, knobs and switches, in
// control order (the knobs run 71, 73, 72 on the panel).
constexpr int kKontrolControllers[27] = {12, 13, 22, 23, 24, 25, 26, 27, 28,  // sliders
                                         71, 73, 72, 79, 14, 17, 18, 3,  9,   // knobs
                                         80, 81, 82, 83, 85, 86, 87, 89, 90}; // switches
} // namespace

// Builds the 2314 rows: 256 mixer rows, 2048 controller rows, 10 global rows.
void MidiCntrState::SetAutoParam()
{
    paramTable.build();
    for (size_t i = 0; i < kontrolCcRows.size(); ++i)
        kontrolCcRows[i] = AutoParamTable::controllerRow(0, kKontrolControllers[i]);
}

juce::String MidiCntrState::GetCapDescription(int row) const
{
    return autoParamRowName(paramTable, row, false);
}
