/*
 * Turns a parameter edit into seven controller-change messages on one channel. Controllers 110 to
 * 114 carry the five addresses, and 118 and 119 carry the value's high and low seven bits.
 * EditParameter builds these triples with Send_XPN and sends them together to the ports.
 */
#include "core/MidiCntrState.h"

// Minimal forms of the parameter-edit builder and sender, enough for the automation
// sends; the SysEx protocol's own versions replace this file.

juce::Array<unsigned char> MidiCntrState::Send_XPN(int channel, int address1, int address2, int address3,
                                                   int address4, int address5, int value)
{
    // The offset maps -8192..8191 onto 0..16383. For example, 0 becomes 8192, which sends 64 on
    // controller 118 and 0 on controller 119.
    const int v = value + 8192;
    const int pairs[7][2] = {{110, address1}, {111, address2}, {112, address3}, {113, address4},
                             {114, address5}, {118, v >> 7},   {119, v & 127}};
    juce::Array<unsigned char> out;
    for (const auto& p : pairs)
    {
        out.add((unsigned char)channel);
        out.add((unsigned char)p[0]);
        out.add((unsigned char)(p[1] & 127));
    }
    return out;
}

void MidiCntrState::EditParameter(unsigned char, unsigned char address1, unsigned char channel,
                                  unsigned char address2, unsigned char address3, unsigned char address4,
                                  unsigned char address5, int value)
{
    // Without ports nothing is built or sent.
    if (ports == nullptr) return;
    const auto xpn = Send_XPN(channel, address1, address2, address3, address4, address5, value);
    juce::MidiBuffer buffer;
    // Each (channel, controller, value) triple becomes one message, all at sample position 0. The
    // channel is capped at 15 before it is ORed into the 0xB0 status, so channel 3 gives 0xB3.
    for (int i = 0; i + 2 < xpn.size(); i += 3)
        buffer.addEvent(juce::MidiMessage((juce::uint8)(0xB0 | juce::jmin(15, (int)xpn[i])),
                                          (juce::uint8)(xpn[i + 1] & 127), (juce::uint8)(xpn[i + 2] & 127)),
                        0);
    ports->SEND_MIDI(buffer);
}
