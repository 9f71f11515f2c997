#include "core/PluginProcessor.h"
#include "automation/AutoParamCaptions.h"
#include <cmath>
#include "core/HandlerComp.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
bool outsideRange(int value, int lo, int hi) noexcept
{
    return value < lo || value > hi;
}

// The plug-in's own report of a row, applied through setParameter as the host's set is:
// no replay of what the host held before a restore, whatever value it carries.
struct OwnReport
{
    const void* processor = nullptr;
    int row = -1;
};
thread_local OwnReport ownReport;

struct ScopedOwnReport
{
    ScopedOwnReport(const void* processor, int row) : previous(ownReport) { ownReport = {processor, row}; }
    ~ScopedOwnReport() { ownReport = previous; }
    OwnReport previous;
};
} // namespace

int TrelonAudioProcessor::getNumParameters()
{
    // Any thread may ask; the count never changes after construction, so only
    // the first call writes.
    const int count = midiState.autoParams().size();
    if (parameterCount != count) parameterCount = count;
    return count;
}

const juce::String TrelonAudioProcessor::getParameterName(int index)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return {};
    return autoParamRowName(midiState.autoParams(), index, true);
}

float TrelonAudioProcessor::normalisedValue(int row, int value) const
{
    const auto& t = midiState.autoParams();
    const int lo = t.getMin(row);
    const int span = t.getMax(row) - lo;
    if (span == 0) return 0.0f;
    // Rows can hold values outside their range (controller rows at -1, the multi row):
    // the host still gets a value within 0..1.
    return juce::jlimit(0.0f, 1.0f, ((float)value - (float)lo) / (float)span);
}

float TrelonAudioProcessor::getParameter(int index)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return 0.0f;
    return normalisedValue(index, midiState.autoParams().getValue(index));
}

float TrelonAudioProcessor::getParameterDefaultValue(int index)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return 0.0f;
    return normalisedValue(index, midiState.autoParams().getInitial(index));
}

const juce::String TrelonAudioProcessor::getParameterText(int index)
{
    if (!juce::isPositiveAndBelow(index, parameterCount)) return {};
    const auto& t = midiState.autoParams();
    const int displayId = t.getDisplayId(index);
    int v = t.getValue(index);
    // A program-number row reads as the channel's whole program.
    if (displayId == AutoParamTable::kProgramNumberDisplay)
        v += 128 * t.getValue(index + AutoParamTable::kNumberToBank);
    return midiState.rl6().GetParDes(displayId, v);
}

void TrelonAudioProcessor::setParameter(int index, float newValue)
{
    if (!juce::isPositiveAndBelow(index, parameterCount) || !std::isfinite(newValue)) return;
    auto& engine = midiState;
    auto& t = engine.autoParams();
    const float x = juce::jlimit(0.0f, 1.0f, newValue);
    const int lo = t.getMin(index), hi = t.getMax(index);
    const float scaled = (float)(hi - lo) * x;
    const int v = lo + (int)std::nearbyint(scaled); // halves go to the even neighbour
    const int type = t.getType(index);
    // The host re-applying what it held before the last restore, before it was told the
    // restored value or in its blocks just after: the restore has the last word, and the
    // host is told it again. The plug-in's own reports are never such a replay.
    const bool own = ownReport.processor == this && ownReport.row == index;
    if (!own && hostValues.isHeldFromBeforeRestore(index, v, lo, hi))
    {
        hostValues.heldAgain(index, v);
        return;
    }

    // Whatever the plug-in takes of it, the host now holds v for this row; noted on the
    // way out, after the table, so the message thread never sees the host ahead of a
    // value being stored. A row the plug-in did not take is told its own value there.
    struct HeldByHost
    {
        TrelonAudioProcessor& processor;
        int row, value;
        bool own;
        ~HeldByHost() { processor.hostHolds(row, value, own); }
    } heldByHost{*this, index, v, own};

    // Hosts call this on the audio thread too: the value is stored here (the table's
    // cells are atomic), the send and the editor's word are left to the sender thread,
    // stamped with the time they would have left now. No lock, no allocation, no device.
    const auto send = [&](int row, int value)
    { engine.queueParamSend(row, value, LatencyDelay(), engine.currentSampleRate()); };

    if (type == AutoParamType::ProgramNumber || type == AutoParamType::ProgramBank)
    {
        const bool chooses = engine.options().programChangeByAutomation.load();
        if (!chooses && type == AutoParamType::ProgramNumber) return;
        t.setValue(index, v);
        // Either row chooses the program both rows name: the message thread works it out
        // when it loads, so the order in which the host sets the two never matters.
        if (chooses) engine.programChosenByHost(t.getChannel(index));
        return;
    }

    if (type == AutoParamType::MultiNumber)
    {
        // The number row sends the setup, bank and number together; the bank row only
        // stores, so a choice never sends a setup made of the new bank and the old number.
        const int multiRow = AutoParamTable::globalRow(AutoParamTable::kGlobalMulti);
        const int setup = 128 * t.getValue(index - 1) + v;
        if (v == t.getValue(index) && setup == t.getValue(multiRow)) return;
        t.setValue(index, v);
        t.setValue(multiRow, setup);
        send(multiRow, setup);
        return;
    }

    // A row the host sets, even to the value it holds, keeps that value through the load
    // of a program the host chose before it.
    if (type != AutoParamType::Program && type != AutoParamType::InsertChain &&
        type != AutoParamType::Aux1Chain && type != AutoParamType::Aux2Chain)
        engine.hostStoredRow(index, v);

    if (rowReadsAs(index, v)) return;

    switch (type)
    {
    case AutoParamType::Program:
        // The program row holds the program the channel plays; the host chooses one
        // through the bank and number rows.
        return;
    case AutoParamType::MultiSelect:
    case AutoParamType::MultiBank:
        t.setValue(index, v);
        return;
    case AutoParamType::InsertChain:
    case AutoParamType::Aux1Chain:
    case AutoParamType::Aux2Chain:
        return;
    default:
        t.setValue(index, v);
        send(index, v);
        return;
    }
}

bool TrelonAudioProcessor::rowReadsAs(int row, int value) const noexcept
{
    const auto& t = midiState.autoParams();
    const int stored = t.getValue(row), lo = t.getMin(row), hi = t.getMax(row);
    // A row holding a value outside its range reads as the range's end; hearing that
    // end back from the host is no change.
    return value == stored || (outsideRange(stored, lo, hi) && juce::jlimit(lo, hi, stored) == value);
}

void TrelonAudioProcessor::hostHolds(int row, int value, bool own) noexcept
{
    // A host's set the plug-in took supersedes the row's reports still waiting for a block:
    // the host is never told a value older than its own later set. One it did not take
    // leaves them, and the plug-in's own report is one of them.
    if (!own && rowReadsAs(row, value)) hostReports.supersede(row);
    hostValues.set(row, value);
}

bool TrelonAudioProcessor::messageLoopIsHosts() const noexcept
{
    if (const int forced = loopIsHostsForChecks.load(std::memory_order_relaxed); forced >= 0)
        return forced != 0;
    // JUCE's own message thread in a Linux VST3 host is a thread it started; a host's thread
    // never is one.
    return juce::Thread::getCurrentThread() == nullptr;
}

void TrelonAudioProcessor::reportToHost(int row, int value, HostReport how)
{
    if (!juce::isPositiveAndBelow(row, parameterCount)) return;
    if (how == HostReport::applied)
    {
        // JUCE's setParameterNotifyingHost sets the value through setParameter first: the
        // same here, before the host is told, wherever it is told.
        const ScopedOwnReport ownOne(this, row);
        setParameter(row, normalisedValue(row, value));
    }
    const HostBoundReports::Report report{row, value, how == HostReport::told};
    // Reports still waiting for a block go first: the host learns the changes in order.
    if (messageLoopIsHosts() && (!hostReports.any() || (tellWaitingReports() && !hostReports.any())))
        tellNow(report);
    else
        hostReports.add(report);
}

void TrelonAudioProcessor::tellNow(const HostBoundReports::Report& report)
{
    Start_Gesture(report.row);
    sendParamChangeMessageToListeners(report.row, normalisedValue(report.row, report.value));
    // Noted once the host has it: until then its edits from before a restore are still
    // told apart from new ones.
    noteTold(report);
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::tellInBlock(const HostBoundReports::Report& report)
{
    // JUCE's wrapper, called off its message thread, keeps the value for this block's output
    // parameter changes.
    sendParamChangeMessageToListeners(report.row, normalisedValue(report.row, report.value));
    noteTold(report);
}

void TrelonAudioProcessor::noteTold(const HostBoundReports::Report& report) noexcept
{
    if (report.tell)
        hostValues.told(report.row, report.value);
    else
        // A change the plug-in made itself: a host set of the value it held before a restore
        // is a choice of its own from now on.
        hostValues.set(report.row, report.value);
}

bool TrelonAudioProcessor::tellWaitingReports()
{
    return hostReports.take(false, [this](const HostBoundReports::Report& report) { tellNow(report); });
}

void TrelonAudioProcessor::tellHostProgramsChanged()
{
    programsUntold = true;
    if (messageLoopIsHosts()) tellUntoldPrograms();
}

void TrelonAudioProcessor::tellUntoldPrograms()
{
    if (programsUntold.exchange(false))
        updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));
}

void TrelonAudioProcessor::tellHostTrueValues()
{
    const auto& t = midiState.autoParams();
    for (int row = 0; row < juce::jmin(parameterCount, hostValues.size()); ++row)
    {
        // A restore or arrangement the host runs meanwhile tells its own rows once it ends.
        if (hostApplying.load() != 0) return;
        const int value = t.getValue(row);
        // A row whose report waits in the change queue, or is on its way there, is the
        // drain's to tell, and one whose report waits for a block the block's: reported here
        // too, the host would hear it twice, or an older value after a newer one.
        if (midiState.isAutoParChangeQueued(row) || hostReports.isWaiting(row)) continue;
        // A report the full ring refused may have left the host behind.
        const bool refused = hostReports.takeRefused(row);
        if (value == hostValues.get(row) && !refused) continue;
        reportToHost(row, value, HostReport::told);
    }
}

void TrelonAudioProcessor::timerCallback()
{
    if (hostApplying.load() != 0) return;
    midiState.loadProgramsChosenByHost(LatencyDelay());
    if (messageLoopIsHosts())
    {
        tellWaitingReports();
        tellUntoldPrograms();
    }
    tellHostTrueValues();
    hostValues.roundEnded();
}

void TrelonAudioProcessor::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == nullptr || source != &midiState.handler()) return;
    juce::Array<int> rows, values;
    juce::Array<bool> stored;
    midiState.takeAutoParChanges(rows, values, stored);
    // Reported outside the queue's guard: each report re-enters setParameter. A value
    // the instrument sent is already in the table; several changes of one row queued
    // before this drain must not make the later ones look new and go back out.
    auto& t = midiState.autoParams();
    for (int i = 0; i < juce::jmin(rows.size(), values.size()); ++i)
    {
        const bool wasStored = i < stored.size() && stored.getUnchecked(i);
        const int row = rows.getUnchecked(i), type = t.getType(row);
        if (type == AutoParamType::ProgramBank || type == AutoParamType::ProgramNumber)
        {
            // A program load stored these rows before it queued them: the host is told
            // what they hold now, and the number row's report sends the channel's
            // program, as a host's set of it once did.
            reportToHost(row, t.getValue(row), HostReport::stored);
            if (!wasStored && type == AutoParamType::ProgramNumber &&
                midiState.options().programChangeByAutomation.load())
            {
                const int programRow = row - AutoParamTable::kProgramToNumber;
                midiState.sendEditedRow(programRow, t.getValue(programRow), LatencyDelay());
            }
            continue;
        }
        reportToHost(row, values.getUnchecked(i), wasStored ? HostReport::stored : HostReport::applied);
    }
}

void TrelonAudioProcessor::PARAM_CHANGE(int row, int value, [[maybe_unused]] bool spareFlag1,
                                        [[maybe_unused]] bool spareFlag2, [[maybe_unused]] bool spareFlag3,
                                        [[maybe_unused]] bool spareFlag4)
{
    auto& engine = midiState;
    auto& t = engine.autoParams();
    const int type = t.getType(row);
    const int channel = t.getChannel(row);

    switch (type)
    {
    case AutoParamType::Program:
        // The host learns of the program through the bank and number rows, as of one the
        // instrument chose.
        engine.PARAM_A_CHANGE(row, value, false);
        return;
    case AutoParamType::InsertChain:
    case AutoParamType::Aux1Chain:
    case AutoParamType::Aux2Chain:
    {
        int chains[3] = {t.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotInsertChain)),
                         t.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotAux1Chain)),
                         t.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotAux2Chain))};
        chains[type - AutoParamType::InsertChain] = value;
        engine.Prepare_VP_mods(channel, chains[0], chains[1], chains[2]);
        // The host's setParameter leaves chain rows alone, so a chain chosen in the
        // editor goes to the instrument from here.
        reportToHost(row, value, HostReport::applied);
        t.setValue(row, value);
        engine.sendEditedRow(row, value, LatencyDelay());
        return;
    }
    case AutoParamType::MultiSelect:
        // Stored first: the report does not send a multi select.
        t.setValue(row, value);
        reportToHost(row, value, HostReport::applied);
        return;
    default:
        break;
    }
    // Stored after the report, so the host's setParameter sees a change and sends it.
    reportToHost(row, value, HostReport::applied);
    t.setValue(row, value);
}

void TrelonAudioProcessor::Vlm_Change_Mode(int mode)
{
    if (mode == 1 || mode == 2) midiState.openInputGate(2000);
    playingMode = mode;
    Start_Gesture(AutoParamTable::globalRow(AutoParamTable::kGlobalPlayingMode));
    PARAM_CHANGE(AutoParamTable::globalRow(AutoParamTable::kGlobalPlayingMode), mode == 2 ? 2 : 1);
}

void TrelonAudioProcessor::APPLY_PATCH()
{
    applyPlayingMode();
    auto& engine = midiState;
    auto& t = engine.autoParams();
    // Nothing is reported from here: the host ran this (a program, a state) or the
    // editor did, and the timer tells the host each row as it then stands.
    const bool programsSent = engine.options().programChangeByAutomation.load();
    for (int channel = 0; channel < 16; ++channel)
    {
        const int row = AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram);
        const int program = t.getValue(row);
        engine.SetVSTPROG(program, channel);
        if (programsSent)
            engine.sendEditedRow(row, program, LatencyDelay());
        else
            engine.Update_GUI_64_as(row, program, 0);
    }

    engine.queueMidiEvent(makeMidiEventWord(MidiEventKind::ArrangementApplied, 0, 0, 0));
}

void TrelonAudioProcessor::applyPlayingMode()
{
    auto& engine = midiState;
    auto& t = engine.autoParams();
    const int modeRow = AutoParamTable::globalRow(AutoParamTable::kGlobalPlayingMode),
              multiRow = AutoParamTable::globalRow(AutoParamTable::kGlobalMulti);

    int mode = t.getValue(modeRow);
    if (mode == 0)
    {
        t.setValue(modeRow, 1);
        mode = 1;
    }
    if (mode != 1 && mode != 2) return;
    // The row holds the mode already, so none of it is sent: the gate, the mode the
    // editor reads and the multi it shows follow it.
    engine.openInputGate(2000);
    playingMode = mode;
    if (mode == 2) engine.Update_GUI_64_as(multiRow, t.getValue(multiRow), 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
