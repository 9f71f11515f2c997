/*
 * Turns an automation row's value into outgoing MIDI. Send_PARAM sends at once. queueParamSend
 * hands the same schedule to sends, and runQueuedParamSends later sends each job and updates the
 * GUI. sendParamAt picks the message by the row's type: parameter-edit controller triples, a
 * single controller, a program change, a sysex, or an EditParameter call. Only the buffer paths
 * reach sendTimed.
 */
#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"
#include "objects/XpnMessage.h"
#include "automation/ParamSendSchedule.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
constexpr int kPanController = 10; // a pan row also goes out as this MIDI controller

// The parameter-edit address of a mixer slot; slots without one give 0 0 0 0 0.
XpnMessage::Address mixerAddress(int slot) noexcept
{
    using namespace XpnMessage;
    // Only these eight slots have an address; FX allocation, the AUX output switches, solo, mute
    // and the program rows get the zero address.
    static constexpr std::pair<int, Address> kSlotAddresses[] = {
        {AutoParamTable::kSlotInsertChain, kInsertChain},
        {AutoParamTable::kSlotInsertOut, kInsertOutput},
        {AutoParamTable::kSlotAux1Chain, kAux1Chain},
        {AutoParamTable::kSlotAux1Level, kAux1Level},
        {AutoParamTable::kSlotAux2Chain, kAux2Chain},
        {AutoParamTable::kSlotAux2Level, kAux2Level},
        {AutoParamTable::kSlotPan, kPan},
        {AutoParamTable::kSlotLevel, kLevel}};
    for (const auto& [s, address] : kSlotAddresses)
        if (s == slot) return address;
    return {0, 0, 0, 0, 0};
}

void addController(juce::MidiBuffer& buffer, int channel, int controller, int value)
{
    // Status 0xB0 with the clamped channel makes a control change. Data bytes are masked to 7
    // bits, so 130 goes out as 2.
    buffer.addEvent(juce::MidiMessage((juce::uint8)(0xB0 | juce::jlimit(0, 15, channel)),
                                      (juce::uint8)(controller & 127), (juce::uint8)(value & 127)),
                    0);
}

// A combined bank * 128 + number travels as two 7-bit bytes; anything the two
// cannot hold is not sent at all.
bool fitsTwoDataBytes(int value) noexcept
{
    // 0x3FFF is 16383, the largest value two 7-bit bytes hold (127 * 128 + 127).
    return value >= 0 && value <= 0x3FFF;
}
} // namespace

void MidiCntrState::Send_PARAM(int row, int value, int delayMs, double rate)
{
    const auto at = ParamSendSchedule::startingNow(row, value, delayMs, rate);
    sendParamAt(row, value, at.startMs, at.rate);
}

bool MidiCntrState::queueParamSend(int row, int value, int delayMs, double sampleRate) noexcept
{
    // A full queue drops the send and returns false without flushing.
    if (!sends->queue(ParamSendSchedule::startingNow(row, value, delayMs, sampleRate))) return false;
    if (portManager != nullptr) portManager->flushTimed();
    return true;
}

void MidiCntrState::runQueuedParamSends()
{
    sends->runQueued(
        [this](const ParamSendSchedule::Send& job)
        {
            sendParamAt(job.row, job.value, job.startMs, job.rate);
            // Each queued job also updates the GUI with the value it sent.
            Update_GUI_64_as(job.row, job.value, 0);
        });
}

void MidiCntrState::sendParamAt(int row, int value, double startMs, double rate)
{
    if (portManager == nullptr) return;
    const auto& t = paramTable;
    const int type = t.getType(row);
    const int slot = t.getSubIndex(row);
    const bool mixer = t.getGroup(row) == AutoParamGroup::Mixer;
    const int channel = juce::jlimit(0, 15, t.getChannel(row));

    sends->withSendBuffer(
        [&](juce::MidiBuffer& buffer)
        {
            if (mixer && slot == AutoParamTable::kSlotPan)
                addController(buffer, channel, kPanController,
                              (int)((juce::jmax((juce::int64)value, (juce::int64)-63) + 63) % 128));
            // These three switches send nothing; returning here also skips sendTimed.
            if (mixer && (slot == AutoParamTable::kSlotFXAlloc || slot == AutoParamTable::kSlotAux1Out ||
                          slot == AutoParamTable::kSlotAux2Out))
                return;

            switch (type)
            {
            case AutoParamType::MixerSetting:
            case AutoParamType::InsertChain:
            case AutoParamType::Aux1Chain:
            case AutoParamType::Aux2Chain:
            {
                const auto a = mixer ? mixerAddress(slot) : XpnMessage::Address{0, 0, 0, 0, 0};
                const auto xpn = Send_XPN(channel, a.a1, a.a2, a.a3, a.a4, a.a5, value);
                // Send_XPN's bytes are read as triples of channel, controller and value; a
                // trailing partial triple is ignored.
                for (int i = 0; i + 2 < xpn.size(); i += 3)
                    addController(buffer, juce::jmin(15, (int)xpn[i]), xpn[i + 1], xpn[i + 2]);
                break;
            }
            case AutoParamType::SingleController:
            case AutoParamType::ControlChange:
                addController(buffer, channel, t.getController(row), value);
                break;
            case AutoParamType::Program:
                // A value of 300 becomes bank 2, program 44. It is sent directly, so the return
                // skips the timed buffer.
                if (fitsTwoDataBytes(value))
                    portManager->send_Program_Change((unsigned char)channel, (unsigned char)(value / 128),
                                                     (unsigned char)(value % 128));
                return;
            case AutoParamType::MultiSelect:
                if (auto body = SysexMessage::multiSelectBody(value)) portManager->SEND_VLM_SYSEX(*body);
                return;
            case AutoParamType::PlayingMode:
                // Only the two playing modes, 1 and 2, are sent.
                if (value == 1 || value == 2)
                {
                    constexpr auto a = XpnMessage::kPlayingMode;
                    EditParameter(XpnMessage::kNoCachedByte, a.a1, 0, a.a2, a.a3, a.a4, a.a5, value);
                }
                return;
            // Other types, such as solo, mute and the bank and number rows, add nothing to the
            // buffer here but still reach sendTimed.
            default:
                break;
            }

            portManager->sendTimed(buffer, startMs, rate);
        });
}
