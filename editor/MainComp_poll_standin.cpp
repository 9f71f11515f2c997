#include "core/MidiCntrState.h"

// Until the identity request is sent here, asking only tells the editor that it was asked.
void MidiCntrState::getPOLL()
{
    queueMidiEvent(0x4000000u);
}
