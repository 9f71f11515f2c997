#include "core/PluginProcessor.h"
#include "core/LockFreeRings.h"
#include <cmath>
#include "core/MIDI_PORTS_Control.h"

namespace
{
double roundHalfUp(double x) noexcept
{
    return std::floor(x + 0.5);
}

// A whole-number double as int64, or false when it does not fit (inf, NaN, huge).
bool toInt64(double x, juce::int64& out) noexcept
{
    if (!std::isfinite(x) || std::abs(x) > 4.0e18) return false;
    out = (juce::int64)x;
    return true;
}
} // namespace

TRELON_AUDIO_PATH int TrelonAudioProcessor::rateIndexFor(int wholeRate) noexcept
{
    switch (wholeRate)
    {
    case 48000:
        return 1;
    case 88200:
        return 2;
    case 96000:
        return 3;
    case 176400:
        return 4;
    case 192000:
        return 5;
    default:
        return 0;
    }
}

TRELON_AUDIO_PATH int
TrelonAudioProcessor::latencyDelayFor(int preset, const MidiCntrState::UserDelays& userTable, int r) noexcept
{
    constexpr int userEntry = SettingsAt::kUserDelayEntries - 1;
    static constexpr int small[6] = {66, 62, 34, 32, 22, 20};
    static constexpr int medium[6] = {67, 64, 34, 31, 23, 20};
    static constexpr int large[6] = {138, 128, 70, 64, 45, 40};
    const bool fixedRow = r >= 0 && r < 6;
    if (preset >= 0 && preset <= 99) return r >= 0 && r < userTable.count ? userTable.ms[(size_t)r] : 0;
    switch (preset)
    {
    case LatencyPreset::kUser:
        return userTable.count > userEntry ? userTable.ms[(size_t)userEntry] : 0;
    case LatencyPreset::kSmall:
        return fixedRow ? small[r] : 0;
    case LatencyPreset::kMedium:
        return fixedRow ? medium[r] : 0;
    case LatencyPreset::kLarge:
        return fixedRow ? large[r] : 0;
    default:
        return 0;
    }
}

TRELON_AUDIO_PATH int TrelonAudioProcessor::LatencyDelay() const noexcept
{
    return latencyDelayFor(midiState.latencyPreset(), midiState.userDelays(), midiState.currentRateIndex());
}

void TrelonAudioProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    const double whole =
        std::isfinite(sampleRate) && sampleRate >= 1.0 ? std::floor(juce::jmin(sampleRate, 1.0e7)) : 0.0;
    if (whole > 0.0)
    {
        midiState.setSampleRate(whole, rateIndexFor((int)whole));
    }
    juce::ignoreUnused(samplesPerBlock);
    setLatencySamples(0);
    clockEnabledNext.store(midiState.options().clockOn.load() ? 1 : 0);
    midiState.clearHostBound();
}

void TrelonAudioProcessor::releaseResources()
{
    clockEnabledNext.store(midiState.options().clockOn.load() ? 1 : 0);
    midiState.clearHostBound();
}

void TrelonAudioProcessor::runMidiClock(int n)
{
    runMidiClock(ClockTransport::of(transport), midiState.currentSampleRate(), n);
}

void TrelonAudioProcessor::runMidiClock(const ClockTransport& t, double R, int n)
{
    if (const int e = clockEnabledNext.exchange(-1); e >= 0) midiClock.enabled = e != 0;
    auto& c = midiClock;
    auto& out = clockBuffer;
    const double T = t.bpm;
    // A tempo of 0 or below (or none the arithmetic can use) gives no ticks.
    const bool tempoOk = std::isfinite(T) && T > 0.0 && std::isfinite(R) && R > 0.0;
    const double bps = tempoOk ? T / 60.0 / R : 0.0;
    const double P = t.position();
    const bool playing = t.moving();
    const double tolerance = c.jumpTolerance * R * bps;
    const bool jumped = c.lastPosition - tolerance > P || P > c.lastPosition + tolerance;

    if (!playing)
    {
        if (c.running || jumped)
        {
            out.addEvent(c.stop, 0);
            out.addEvent(WZ_MidiClock::songPositionFor(P), 0);
        }
        c.lastPosition = P;
        c.pending = WZ_MidiClock::kContinueDue;
        c.running = false;
        return;
    }

    if (c.running)
    {
        if (jumped)
        {
            c.nextSongPositionPoint = std::ceil(4.0 * P) / 4.0;
            if (c.pending == 0) out.addEvent(c.stop, 0);
            out.addEvent(WZ_MidiClock::songPositionFor(P), 0);
            c.pending = WZ_MidiClock::kContinueDue;
        }
    }
    else
    {
        c.nextSongPositionPoint = std::ceil(4.0 * P) / 4.0;
        if (jumped) out.addEvent(WZ_MidiClock::songPositionFor(c.nextSongPositionPoint), 0);
    }

    c.running = true;

    // Samples per clock tick (24 per quarter note) and the block start's sample count.
    juce::int64 spt = 0, b = 0;
    bool ticks = tempoOk && toInt64(std::round(60.0 * R / (T * 24.0)), spt) && spt > 0 &&
                 toInt64(roundHalfUp((60.0 / T) * P * R), b);
    const bool loopPoints = t.isLooping && t.ppqLoopStart != t.ppqLoopEnd;

    if (n <= 0) return;
    const auto positionAt = [&](int s) { return P + s * bps; };
    c.lastPosition = positionAt(n - 1);

    // The block visits only the samples where something can happen; each test is the one
    // a sample-by-sample walk makes, on the same position values, so the messages and
    // their sample positions are the same.
    // First sample at or past the next song-position point (positions never fall).
    int from = n;
    if (positionAt(n - 1) >= c.nextSongPositionPoint)
    {
        int lo = 0, hi = n - 1;
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (positionAt(mid) >= c.nextSongPositionPoint)
                hi = mid;
            else
                lo = mid + 1;
        }
        from = lo;
    }
    if (from < n && (c.pending & WZ_MidiClock::kContinueDue) != 0)
    {
        out.addEvent(c.cont, from);
        c.pending &= (juce::uint8)~WZ_MidiClock::kContinueDue;
    }
    if (from < n && tempoOk && spt > 0 && loopPoints && (c.pending & WZ_MidiClock::kLoopStopSent) == 0)
    {
        // The stop can only fall within spt samples (and a margin) of the loop's end.
        const double reach = ((double)spt + 2.0) * bps;
        for (int s = from; s < n; ++s)
        {
            const double p = positionAt(s);
            if (std::abs(t.ppqLoopEnd - p) > reach) continue;
            const double d = roundHalfUp(std::abs(t.ppqLoopEnd - p) * 60.0 / T * R);
            if ((double)spt >= d)
            {
                out.addEvent(c.stop, s);
                c.pending |= WZ_MidiClock::kLoopStopSent;
                break;
            }
        }
    }
    // Ticks at every sample whose count from the song's start is a multiple of spt; added
    // after the messages above, so at one sample they come last, as they always did.
    if (c.enabled && ticks)
    {
        const juce::int64 r = b % spt;
        for (juce::int64 s = r <= 0 ? -r : spt - r; s < n; s += spt)
            out.addEvent(c.clock, (int)s);
    }
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::takeTransportSnapshot()
{
    auto* head = getPlayHead();
    const auto position =
        head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    if (!position.hasValue())
    {
        resetTransport();
        return;
    }
    const auto& pos = *position; // every field is written below
    transport.bpm = pos.getBpm().orFallback(120.0);
    const auto sig = pos.getTimeSignature().orFallback(juce::AudioPlayHead::TimeSignature{});
    transport.timeSigNumerator = sig.numerator;
    transport.timeSigDenominator = sig.denominator;
    transport.timeInSamples = pos.getTimeInSamples().orFallback(0);
    transport.timeInSeconds = pos.getTimeInSeconds().orFallback(0.0);
    transport.editOriginTime = pos.getEditOriginTime().orFallback(0.0);
    transport.ppqPosition = pos.getPpqPosition().orFallback(0.0);
    transport.ppqPositionOfLastBarStart = pos.getPpqPositionOfLastBarStart().orFallback(0.0);
    transport.frameRate = pos.getFrameRate().orFallback(juce::AudioPlayHead::FrameRate{});
    transport.isPlaying = pos.getIsPlaying();
    transport.isRecording = pos.getIsRecording();
    const auto loop = pos.getLoopPoints();
    transport.ppqLoopStart = loop.hasValue() ? loop->ppqStart : 0.0;
    transport.ppqLoopEnd = loop.hasValue() ? loop->ppqEnd : 0.0;
    transport.isLooping = pos.getIsLooping();
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::processBlock(juce::AudioBuffer<float>& audio,
                                                          juce::MidiBuffer& midi)
{
    auto& engine = midiState;
    auto* ports = engine.ports();

    // 1. Rate and block size.
    const double hostRate = getSampleRate();
    if (std::isfinite(hostRate) && hostRate >= 1.0)
    {
        const double whole = std::floor(juce::jmin(hostRate, 1.0e7));
        if (whole != engine.currentSampleRate()) engine.setSampleRate(whole, rateIndexFor((int)whole));
    }
    const int n = audio.getNumSamples();
    const double rate = engine.currentSampleRate();
    const int delay = LatencyDelay();

    // Everything below runs on the audio thread: nothing allocates, nothing waits for a
    // lock another thread holds, nothing calls the device. The block goes whole into one
    // ring: the ports' sender runs the clock for it, times what goes to the instrument and
    // passes the host's events on for the editor's words. At most one wake a block.
    const bool outputOpen = ports != nullptr && ports->isOutputOpen();
    MIDI_PORTS_Control::AudioBlock out;
    out.sampleRate = rate;
    out.delayMs = delay;
    out.numSamples = n;

    // 2. Clock, delayed like every message to the instrument: from the transport taken at
    // the end of the block before.
    if (outputOpen)
    {
        const auto t = ClockTransport::of(transport);
        const double position = t.position();
        const bool stoppedStill =
            !t.moving() && clockSeen.ran && clockSeen.stopped && clockSeen.position == position;
        if (!stoppedStill)
        {
            out.clock = true;
            out.transport = t;
            out.clockOn = engine.options().clockOn.load();
        }
        clockSeen = {true, !t.moving(), position};
    }
    else
        clockSeen.ran = false;

    // 3. Thru to the instrument and what the editor shows of the host's MIDI.
    if (!midi.data.isEmpty())
    {
        out.host = &midi;
        out.thru = outputOpen && engine.options().thruHostToInstrument.load();
    }
    if (ports != nullptr && (out.clock || out.host != nullptr))
    {
        ports->stampAudioBlock(out);
        if (ports->queueAudioBlock(out))
            // Nothing for the instrument leaves before the block's time + delay; the editor's
            // words may wait a little longer.
            ports->flushAudioBlock(out, out.clock || out.thru ? delay : kHostMidiForEditorWithinMs);
    }

    // 4. The host's MIDI is consumed (its packed bytes' clear is inline, JUCE's is not).
    midi.data.clearQuick();

    // 5. MIDI collected for the host, spread over the block.
    engine.takeHostBound(midi, n);

    // 7. Audio passes through; outputs with no input are cleared.
    passAudio(audio);

    // 8. The transport for the next block.
    takeTransportSnapshot();

    endHostBlock();
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::processBlockBypassed(juce::AudioBuffer<float>& audio,
                                                                  juce::MidiBuffer& midi)
{
    // The host's bypass (JUCE's wrapper adds the switch for it): nothing of the track goes to
    // the instrument (no thru, no clock) and nothing of the instrument to the track; what the
    // instrument sent meanwhile is dropped, so none of it reaches the host late. The host's
    // end of a block stays: its own MIDI is consumed, never echoed back, and the reports
    // waiting for a block reach it.
    midi.data.clearQuick();
    midiState.dropHostBound();
    passAudio(audio);
    endHostBlock();
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::passAudio(juce::AudioBuffer<float>& audio) noexcept
{
    if (audio.hasBeenCleared()) return;
    for (int ch = getTotalNumInputChannels();
         ch < juce::jmin(getTotalNumOutputChannels(), audio.getNumChannels()); ++ch)
        audio.clear(ch, 0, audio.getNumSamples());
}

TRELON_AUDIO_PATH void TrelonAudioProcessor::endHostBlock()
{
    // The host's sets queued for this block have been taken.
    hostValues.blockEnded();

    // Reports the message thread left for the host's blocks, one value a row: the host takes
    // them with this block's output parameter changes. Told after the block count, as a report
    // made between blocks is.
    if (hostReports.any())
        hostReports.take(true, [this](const HostBoundReports::Report& report) { tellInBlock(report); });
}
