#include "core/PluginProcessor.h"
#include "core/LockFreeRings.h"
#include "core/PluginEditor.h"
#include "core/FileMan.h"
#include "core/HandlerComp.h"
#include "core/MIDI_PORTS_Control.h"

juce::AudioProcessor::BusesProperties TrelonAudioProcessor::buses()
{
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::resetTransport()
{
    transport.resetToDefault();
    transport.bpm = 120.0;
    transport.timeSigNumerator = 4;
    transport.timeSigDenominator = 4;
}

TrelonAudioProcessor::TrelonAudioProcessor() : juce::AudioProcessor(buses())
{
    resetTransport();
    midiState.handler().addChangeListener(this);
    midiState.addStateCable(this);
    clockBuffer.ensureSize(2048);
    // The sender thread runs the clock for each block queued with it.
    midiState.ports()->setClockSource(
        [this](const ClockTransport& t, double rate, int n, bool clockOn) -> const juce::MidiBuffer*
        {
            clockBuffer.clear();
            runMidiClock(t, rate, n);
            if (clockBuffer.isEmpty()) return nullptr;
            midiClock.enabled = clockOn;
            return midiClock.enabled ? &clockBuffer : nullptr;
        });
    editorWidth = EditorState::kDefaultWidth;
    editorHeight = EditorState::kDefaultHeight;
    resetTransport();
    setLatencySamples(0);

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    parameterCount = getNumParameters();
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    gestureFlags.assign((size_t)parameterCount, false);

    loadArrangementBankFile();
    // The host reads every row when it loads the plug-in.
    const auto& table = midiState.autoParams();
    for (int row = 0; row < hostValues.size(); ++row)
        hostValues.set(row, table.getValue(row));
    startTimer(kHostValuesMs);
}

TrelonAudioProcessor::~TrelonAudioProcessor()
{
    stopTimer();
    midiState.ports()->setClockSource(nullptr);
    // No late message may change what is written below.
    midiState.stopInput();

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    for (int row : begunRows)
        endParameterChangeGesture(row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    writeArrangementFiles();

    midiState.handler().removeChangeListener(this);
    // The engine outlives this body for a moment: it must not hold a cable that is going.
    midiState.removeStateCable(this);
}

int TrelonAudioProcessor::getCurrentProgram()
{
    return midiState.currentProgramNumber();
}

void TrelonAudioProcessor::setCurrentProgram(int index)
{
    if (!juce::isPositiveAndBelow(index, PlugBank::kNumRecords)) return;
    const HostApplying applying(hostApplying);
    midiState.setCurrentProgramNumber(index);
    juce::MemoryBlock record;
    midiState.plugBank().get_Program_MB(index, record);
    const auto before = midiState.autoParams().copyValues();
    auto values = before;
    midiState.plugBank().UnPack_Patch(record, values);
    midiState.autoParams().assignChangedValues(before, values);
    APPLY_PATCH();
}

const juce::String TrelonAudioProcessor::getProgramName(int index)
{
    return midiState.plugBank().Get_Program_Name(index);
}

void TrelonAudioProcessor::changeProgramName(int index, const juce::String& name)
{
    if (!juce::isPositiveAndBelow(index, PlugBank::kNumRecords)) return;
    midiState.plugBank().Set_Program_Name(index, name);
    midiState.setCurrentProgramNumber(index);
}

void TrelonAudioProcessor::CABLE_CHANGE(int type, int index, int value, bool)
{
    if (type == kRowValueForHost) reportToHost(index, value, HostReport::applied);
}

void TrelonAudioProcessor::Start_Gesture(int row)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // A host takes gestures on its own thread only: on the plug-in's own message thread the
    // row's changes reach the host without one.
    if (!messageLoopIsHosts()) return;
    if (!juce::isPositiveAndBelow(row, (int)gestureFlags.size()) || gestureFlags[(size_t)row]) return;
    begunRows.add(row);
    gestureFlags[(size_t)row] = true;
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    beginParameterChangeGesture(row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void TrelonAudioProcessor::End_Gesture(int row)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (!messageLoopIsHosts()) return;
    if (!juce::isPositiveAndBelow(row, (int)gestureFlags.size()) || !gestureFlags[(size_t)row]) return;
    begunRows.removeFirstMatchingValue(row);
    gestureFlags[(size_t)row] = false;
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    endParameterChangeGesture(row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

juce::Array<int> TrelonAudioProcessor::openGestures() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    return begunRows;
}

void TrelonAudioProcessor::keepEditorSize(int width, int height) noexcept
{
    editorWidth = width;
    editorHeight = height;
}

juce::AudioProcessorEditor* TrelonAudioProcessor::createEditor()
{
    return new TrelonAudioProcessorEditor(*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // A host constructs the plug-in on its own thread, which in a Linux VST3 host is not
    // JUCE's message thread until an editor opens. Construction holds the message manager's
    // lock, as JUCE's wrapper holds it for the destruction: what the message thread owns is
    // built with that thread held off.
    const juce::MessageManagerLock lock;
    return new TrelonAudioProcessor();
}
