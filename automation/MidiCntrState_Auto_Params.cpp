#include "core/MidiCntrState.h"

// Builds the 2314 rows: 256 mixer rows, 2048 controller rows, 10 global rows.
void MidiCntrState::SetAutoParam()
{
    autoParams.clear();
    for (int row = 0; row < kNumAutoParams; ++row)
    {
        const bool mixer = row < 256, global = row >= 2304;
        autoParams.subIndex.add(mixer ? row % 16 : global ? row - 2304 : (row - 256) % 128);
        autoParams.paramType.add(0);
        autoParams.controller.add(mixer || global ? 0 : (row - 256) % 128);
        autoParams.group.add(mixer ? 15 : global ? 19 : 17);
        autoParams.channel.add(mixer ? row / 16 : global ? 0 : (row - 256) / 128);
        autoParams.minValue.add(0);
        autoParams.maxValue.add(127);
        autoParams.value.add(0);
        autoParams.displayId.add(0);
        autoParams.caption.add({});
    }
}
