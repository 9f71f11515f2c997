// The host's state: the bank, then the current program and the live arrangement, so a
// reopened project gets back what it held and nothing another instance left behind.
#include "support/Bytes.h"
#include "support/ProcessorState.h"
#include "support/ParamRig.h"
#include "support/EngineProbe.h"
#include "support/HostQueue.h"
#include "support/Threaded.h"
#include "core/FileMan.h"
#include <algorithm>
#include <map>
#include <tuple>
#include "automation/ParamSendSchedule.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
constexpr int kBankSize = TrelonAudioProcessor::kBankChunkSize;      // 19,227
constexpr int kPresetSize = TrelonAudioProcessor::kPresetChunkSize;  // 329
constexpr int kRowsAt = StateChunk::kLivePresetAt + kPresetSize + 4; // the first row value
constexpr int kLiveSize = kRowsAt + 4 * AutoParamTable::kNumRows;    // after the bank

juce::uint32 le32(const juce::MemoryBlock& m, int at)
{
    return juce::ByteOrder::littleEndianInt(bytes(m) + at);
}

void putLe32(juce::MemoryBlock& m, int at, juce::uint32 v)
{
    for (int i = 0; i < 4; ++i)
        static_cast<juce::uint8*>(m.getData())[at + i] = (juce::uint8)(v >> (8 * i));
}

// Moves every row to a pseudo-random value within its range, keeping each channel's
// bank and number rows the views of its program row, as the plug-in keeps them.
void moveEveryRow(TrelonAudioProcessor& p, int seed)
{
    auto& t = p.engine().autoParams();
    juce::Random random(seed);
    for (int row = 0; row < t.size(); ++row)
        t.setValue(row, t.getMin(row) + random.nextInt(t.getMax(row) - t.getMin(row) + 1));
    for (int c = 0; c < 16; ++c)
    {
        const int program = t.getValue(AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram));
        t.setValue(AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgramBank), program / 128);
        t.setValue(AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgramNumber), program % 128);
    }
}

// A saved project: program 2 current, every row moved.
struct Project
{
    juce::MemoryBlock state;
    juce::MemoryBlock bank;
    juce::Array<int> rows;
};

Project saveProject(int seed)
{
    TempHome itsOwnMachine;
    TrelonAudioProcessor p;
    p.changeProgramName(2, "Project " + juce::String(seed));
    p.setCurrentProgram(2);
    moveEveryRow(p, seed);
    return {hostStateOf(p), bankChunkOf(p), p.engine().autoParams().copyValues()};
}
} // namespace

using LiveState = HomeTest;

TEST_F(LiveState, HostStateIsTheBankThenTheLiveState)
{
    TrelonAudioProcessor p;
    p.setCurrentProgram(2);
    p.engine().autoParams().setValue(300, 77);
    p.engine().autoParams().setValue(9, -12);
    const auto state = hostStateOf(p);
    ASSERT_EQ((int)state.getSize(), kBankSize + kLiveSize);
    EXPECT_EQ(juce::MemoryBlock(state.getData(), (size_t)kBankSize), bankChunkOf(p));

    const juce::MemoryBlock live(bytes(state) + kBankSize, (size_t)kLiveSize);
    EXPECT_EQ(juce::String((const char*)live.getData(), 16), "R5730_Live_State");
    EXPECT_EQ(le32(live, 16), 1u);   // version
    EXPECT_EQ(le32(live, 20), 2u);   // current program
    EXPECT_EQ(le32(live, 24), 329u); // preset chunk length
    juce::MemoryBlock preset;
    p.getCurrentProgramStateInformation(preset);
    EXPECT_EQ(juce::MemoryBlock(bytes(live) + 28, 329), preset);
    EXPECT_EQ(le32(live, 357), 2314u); // row count
    EXPECT_EQ(le32(live, 361 + 4 * 300), 77u);
    EXPECT_EQ((int)le32(live, 361 + 4 * 9), -12);
}

TEST_F(LiveState, AProjectComesBackWithItsProgramAndEveryRow)
{
    const auto project = saveProject(23);
    TrelonAudioProcessor fresh;
    fresh.setStateInformation(project.state.getData(), (int)project.state.getSize());
    EXPECT_EQ(fresh.getCurrentProgram(), 2);
    EXPECT_EQ(bankChunkOf(fresh), project.bank);
    const auto rows = fresh.engine().autoParams().copyValues();
    ASSERT_EQ(rows.size(), project.rows.size());
    int wrong = 0;
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row] != project.rows[row] && ++wrong < 10)
            ADD_FAILURE() << "row " << row << ": " << rows[row] << " instead of " << project.rows[row];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(hostStateOf(fresh), project.state);
}

TEST_F(LiveState, TwoInstancesEachGetTheirOwnBack)
{
    // Both in one project, on one machine: whichever closes last leaves its files behind.
    juce::MemoryBlock first, second;
    juce::Array<int> firstRows, secondRows;
    {
        TrelonAudioProcessor a, b;
        a.setCurrentProgram(1);
        moveEveryRow(a, 1);
        b.setCurrentProgram(2);
        moveEveryRow(b, 2);
        first = hostStateOf(a);
        second = hostStateOf(b);
        firstRows = a.engine().autoParams().copyValues();
        secondRows = b.engine().autoParams().copyValues();
    }
    EXPECT_NE(first, second);
    for (auto [state, rows, program] :
         {std::tuple{&first, &firstRows, 1}, std::tuple{&second, &secondRows, 2}})
    {
        TrelonAudioProcessor reopened;
        reopened.setStateInformation(state->getData(), (int)state->getSize());
        EXPECT_EQ(reopened.getCurrentProgram(), program);
        EXPECT_EQ(reopened.engine().autoParams().copyValues(), *rows) << "instance " << program;
        EXPECT_EQ(hostStateOf(reopened), *state) << "instance " << program;
    }
}

// Cut short, mismatched or over-long: the bank is taken, nothing past it changes.
TEST_F(LiveState, DamagedLiveStateChangesNothingPastTheBank)
{
    const auto project = saveProject(5);
    const auto whole = project.state;
    auto cut = [&](int liveBytes)
    { return juce::MemoryBlock(whole.getData(), (size_t)(kBankSize + liveBytes)); };
    auto with = [&](std::function<void(juce::MemoryBlock&)> damage)
    {
        auto m = whole;
        damage(m);
        return m;
    };
    struct Case
    {
        const char* what;
        juce::MemoryBlock state;
        bool bankKeepsItsSize; // false: the bytes after the bank read as more bank, as ever
    };
    const Case cases[] = {
        {"no live state", cut(0), true},
        {"cut in the marker", cut(9), true},
        {"cut after the marker", cut(16), true},
        {"cut in the version", cut(18), true},
        {"cut after the version", cut(20), true},
        {"cut after the program", cut(24), true},
        {"cut after the preset length", cut(28), true},
        {"cut in the preset chunk", cut(28 + 200), true},
        {"cut after the preset chunk", cut(28 + 329), true},
        {"cut after the row count", cut(kRowsAt), true},
        {"cut in the last row", cut(kLiveSize - 1), true},
        {"over-long", with([](auto& m) { m.append("x", 1); }), true},
        {"wrong marker", with([](auto& m) { static_cast<char*>(m.getData())[kBankSize + 15] = 'X'; }), false},
        {"wrong version", with([](auto& m) { putLe32(m, kBankSize + 16, 2); }), true},
        {"program past the bank", with([](auto& m) { putLe32(m, kBankSize + 20, 64); }), true},
        {"preset chunk too short", with([](auto& m) { putLe32(m, kBankSize + 24, 328); }), true},
        {"preset chunk too long", with([](auto& m) { putLe32(m, kBankSize + 24, 330); }), true},
        {"huge preset length", with([](auto& m) { putLe32(m, kBankSize + 24, 0xFFFFFFFFu); }), true},
        {"foreign preset chunk", with([](auto& m) { static_cast<char*>(m.getData())[kBankSize + 28] = 'Q'; }),
         true},
        {"one row too few", with([](auto& m) { putLe32(m, kBankSize + kRowsAt - 4, 2313); }), true},
        {"row value out of reach", with([](auto& m) { putLe32(m, kBankSize + kRowsAt + 40, 70000); }), true},
    };
    for (const auto& c : cases)
    {
        TempHome caseHome;
        TrelonAudioProcessor p;
        const auto rowsBefore = p.engine().autoParams().copyValues();
        const int programBefore = p.getCurrentProgram();
        p.setStateInformation(c.state.getData(), (int)c.state.getSize());

        const auto& bank = EngineProbe::records(p.engine().plugBank());
        EXPECT_EQ(std::memcmp(bank.getData(), bytes(project.bank) + 27, 64 * 300), 0) << c.what;
        if (c.bankKeepsItsSize)
        {
            EXPECT_EQ((int)bank.getSize(), 64 * 300) << c.what;
        }
        EXPECT_EQ(p.getCurrentProgram(), programBefore) << c.what;
        EXPECT_EQ(p.engine().autoParams().copyValues(), rowsBefore) << c.what;
    }
}

TEST_F(LiveState, BankAndProgramFilesKeepTheirBytes)
{
    juce::MemoryBlock bank, preset;
    {
        TrelonAudioProcessor p;
        p.setCurrentProgram(2);
        moveEveryRow(p, 9);
        bank = bankChunkOf(p);
        p.getCurrentProgramStateInformation(preset);
    }
    juce::MemoryBlock bankFile, presetFile;
    ASSERT_TRUE(FileMan::Arrangement_FXP_BANK().loadFileAsData(bankFile));
    ASSERT_TRUE(FileMan::CurrentArrangementFile().loadFileAsData(presetFile));
    EXPECT_EQ(bankFile.getSize(), 19227u);
    EXPECT_EQ(bankFile, bank);
    EXPECT_EQ(presetFile, preset);
}

struct LiveStateAtTheInstrument : ParamRig
{
    // A fresh instance in this one's place, on the same ports, the instrument's log cleared.
    void reopen()
    {
        p->removeListener(&host);
        p.reset();
        p = std::make_unique<TrelonAudioProcessor>();
        engine().openPortByName(false, kOut);
        engine().openPortByName(true, kIn);
        engine().options().programChangeByAutomation = true;
        p->addListener(&host);
        settle();
        host.takeChanges();
        midi.devices.clearSent(kOut);
    }

    // Everything the instrument got, at least `atLeast` messages, once all that was set going
    // has reached it: the programs the host chose loaded on the message thread, the select
    // window closed, the wire quiet.
    std::vector<Bytes> sentUntilQuiet(size_t atLeast)
    {
        EXPECT_TRUE(midi.devices.waitForSent(kOut, atLeast, kWaitDeadlineMs)) << atLeast << " messages";
        settle();
        return sent(0, false);
    }

    static bool isProgramSelect(const Bytes& m) { return m.size() == 10 && m[0] == 0xF0 && m[5] == 0x20; }
};

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(LiveStateAtTheInstrument);
TEST_F(LiveStateAtTheInstrument, RestoreTellsTheHostEveryChangedRowAndTheInstrumentWhatItHad)
{
    const auto project = saveProject(77);
    engine().options().programChangeByAutomation = true;
    const auto before = table().copyValues();

    p->setStateInformation(project.state.getData(), (int)project.state.getSize());
    // A host drops what a plug-in reports inside its state call: nothing is.
    EXPECT_TRUE(host.takeChanges().empty());

    // Every changed row reported from the message thread, each with the value it now
    // holds; nothing sent for them.
    std::map<int, float> heard;
    const auto unheard = [&]
    {
        for (const auto& c : host.takeChanges())
            heard[c.row] = c.value;
        int missing = 0;
        for (int row = 0; row < before.size(); ++row)
            missing += table().getValue(row) != before[row] && heard.count(row) == 0 ? 1 : 0;
        return missing;
    };
    EXPECT_TRUE(waitFor([&] { return unheard() == 0; }));
    for (int row = 0; row < before.size(); ++row)
    {
        const int now = table().getValue(row);
        if (now == before[row]) continue;
        ASSERT_TRUE(heard.count(row)) << "row " << row << " changed unreported";
        EXPECT_EQ(heard[row], p->normalisedValue(row, now)) << row;
    }
    EXPECT_TRUE(EngineProbe::isInputGateSet(engine()));

    // Each channel's program first, then the rows set on top of the programs, each as the
    // host's set sends it; no program twice.
    drain();
    const auto got = sentUntilQuiet(16);
    std::vector<Bytes> selects;
    for (int c = 0; c < 16; ++c)
    {
        const int program = project.rows[AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram)];
        selects.push_back(programSelect(c, program / 128, program % 128));
    }
    ASSERT_GE(got.size(), selects.size());
    EXPECT_EQ(std::vector<Bytes>(got.begin(), got.begin() + 16), selects);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), isProgramSelect), 16);
    const int levelRow = AutoParamTable::mixerRow(0, AutoParamTable::kSlotLevel);
    const int cutoffRow = AutoParamTable::controllerRow(0, 74);
    const auto level = xpn(0, {1, 0, 1, 0, 20}, project.rows[levelRow]);
    EXPECT_NE(std::search(got.begin() + 16, got.end(), level.begin(), level.end()), got.end());
    EXPECT_NE(std::find(got.begin() + 16, got.end(), Bytes{0xB0, 74, (juce::uint8)project.rows[cutoffRow]}),
              got.end());
    EXPECT_EQ(table().copyValues(), project.rows);
}

// Programs the host chose through the number rows (channel 1 only its number), with mixer
// rows moved after them: a fresh instance given the saved state plays the same programs,
// holds every row as saved and sends the instrument the same programs.
TEST_F(LiveStateAtTheInstrument, HostChosenProgramsReachTheNextInstanceAsSaved)
{
    engine().options().programChangeByAutomation = true;
    p->setCurrentProgram(2);
    settle();
    midi.devices.clearSent(kOut);
    const struct
    {
        int channel, bank, number;
    } choices[] = {{0, -1, 9}, {2, 1, 5}, {5, 2, 17}};
    std::map<int, int> programs;
    for (const auto& c : choices)
    {
        const int row = AutoParamTable::mixerRow(c.channel, AutoParamTable::kSlotProgram);
        programs[c.channel] =
            128 * (c.bank >= 0 ? c.bank : table().getValue(row + AutoParamTable::kProgramToBank)) + c.number;
        if (c.bank >= 0) p->setParameter(row + AutoParamTable::kProgramToBank, (float)c.bank / 63);
        p->setParameter(row + AutoParamTable::kProgramToNumber, (float)c.number / 127);
        const int levelRow = AutoParamTable::mixerRow(c.channel, AutoParamTable::kSlotLevel);
        p->setParameter(levelRow, p->normalisedValue(levelRow, -20 - c.channel));
    }
    const auto atA = sentUntilQuiet(std::size(choices) * 8);
    const auto rowsA = table().copyValues();
    for (const auto& c : choices)
    {
        const int program = programs[c.channel];
        EXPECT_EQ(rowsA[AutoParamTable::mixerRow(c.channel, AutoParamTable::kSlotProgram)], program);
        EXPECT_EQ(engine().programOfChannel(c.channel), program);
        EXPECT_EQ(rowsA[AutoParamTable::mixerRow(c.channel, AutoParamTable::kSlotLevel)], -20 - c.channel);
    }
    const auto state = hostStateOf(*p);

    reopen();
    p->setStateInformation(state.getData(), (int)state.getSize());
    drain();
    const auto atB = sentUntilQuiet(16);

    EXPECT_EQ(p->getCurrentProgram(), 2);
    EXPECT_EQ(table().copyValues(), rowsA);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(engine().programOfChannel(c),
                  rowsA[AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram)]);
    // The last program each channel was sent, at A and at B.
    std::map<int, Bytes> lastAtA, lastAtB;
    for (const auto& m : atA)
        if (isProgramSelect(m)) lastAtA[m[6]] = m;
    for (const auto& m : atB)
        if (isProgramSelect(m)) lastAtB[m[6]] = m;
    EXPECT_EQ(lastAtA.size(), std::size(choices));
    EXPECT_EQ(lastAtB.size(), 16u);
    for (const auto& [channel, select] : lastAtA)
        EXPECT_EQ(lastAtB[channel], select) << "channel " << channel + 1;
    // The levels set on top of the programs reach B's instrument after its programs.
    for (const auto& c : choices)
    {
        const auto level = xpn(c.channel, {1, 0, 1, 0, 20}, -20 - c.channel);
        const auto select = std::find(atB.begin(), atB.end(), lastAtB[c.channel]);
        EXPECT_NE(std::search(select, atB.end(), level.begin(), level.end()), atB.end()) << c.channel + 1;
    }
}

namespace
{
enum class SavedAgain
{
    none,
    inIndexOrder,
    inReverse
};

struct ReselectCase
{
    const char* name;
    bool numberFirst; // at A: the number row set before the bank row
    SavedAgain again;
};

std::ostream& operator<<(std::ostream& os, const ReselectCase& c)
{
    return os << c.name;
}

const ReselectCase kReselectCases[] = {
    {"BankThenNumber", false, SavedAgain::none},
    {"NumberThenBank", true, SavedAgain::none},
    {"SavedValuesAgainInIndexOrder", false, SavedAgain::inIndexOrder},
    {"SavedValuesAgainInReverse", true, SavedAgain::inReverse},
};

struct HostReselects : LiveStateAtTheInstrument, ::testing::WithParamInterface<ReselectCase>
{
    HostView hostView{HostView::Passing::onlyChanges}; // as a VST3 plug-in's wrapper passes sets on

    void hostSets(int row, float value) { hostView.sets(*p, row, value); }
    void hear() { hostView.hear(host.takeChanges()); }
    static std::map<int, int> programsSent(const std::vector<Bytes>& got)
    {
        std::map<int, int> last;
        for (const auto& m : got)
            if (isProgramSelect(m)) last[m[6]] = m[7] * 128 + m[8];
        return last;
    }
};
} // namespace

// A host that chooses its program again before it restores the state, as one DAW does
// when it reopens a project: the saved values queued, the program parameter set (the
// plug-in loads that arrangement and tells the host of its rows), the state restored,
// then the edits queued before the restore applied after it, the plug-in's reports last.
// Whatever the order of the sets, B ends as A: every row as the plug-in and the host hold
// it, the current program, and the program each channel plays at the instrument; none
// other reaches it after the restore.
TEST_P(HostReselects, TheProjectComesBackAsSaved)
{
    const auto& c = GetParam();
    constexpr int kChannel = 0, kBank = 16, kNumber = 64, kPan = -37;
    const int bankRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotProgramBank);
    const int numberRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotProgramNumber);
    const int panRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotPan);
    const int programRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotProgram);

    engine().options().programChangeByAutomation = true;
    p->setCurrentProgram(2);
    sentUntilQuiet(16);
    for (int row :
         c.numberFirst ? std::vector<int>{numberRow, bankRow} : std::vector<int>{bankRow, numberRow})
        p->setParameter(row, row == bankRow ? (float)kBank / 63 : (float)kNumber / 127);
    p->setParameter(panRow, p->normalisedValue(panRow, kPan));
    const auto atA = programsSent(sentUntilQuiet(1));
    const auto rowsA = table().copyValues();
    ASSERT_EQ(rowsA[programRow], 128 * kBank + kNumber);
    ASSERT_EQ(rowsA[panRow], kPan);
    ASSERT_EQ(atA.at(kChannel), 128 * kBank + kNumber);
    const auto state = hostStateOf(*p);

    reopen();
    hostView.load(*p);
    HostQueue queued;
    for (int row = 0; row < rowsA.size(); ++row)
        queued.add(row, p->normalisedValue(row, rowsA[row]));
    p->setCurrentProgram(2);
    // The plug-in's own turns before the restore: what it reports, the host queues.
    sentUntilQuiet(16);
    for (const auto& change : host.takeChanges())
    {
        hostView[(size_t)change.row] = change.value;
        queued.add(change.row, change.value);
    }
    midi.devices.clearSent(kOut);

    p->setStateInformation(state.getData(), (int)state.getSize());
    EXPECT_TRUE(host.takeChanges().empty()) << "reported inside the state call";
    for (int row : queued.order)
        hostSets(row, queued.last[row]);
    if (c.again != SavedAgain::none)
        for (int i = 0; i < rowsA.size(); ++i)
        {
            const int row = c.again == SavedAgain::inReverse ? rowsA.size() - 1 - i : i;
            hostSets(row, p->normalisedValue(row, rowsA[row]));
            // The message thread's turn between the two program rows of a channel: the
            // program they chose loaded, and the host told.
            const int slot = row < AutoParamTable::kFirstControllerRow ? row % 16 : -1;
            if (slot == AutoParamTable::kSlotProgramBank || slot == AutoParamTable::kSlotProgramNumber)
            {
                EXPECT_TRUE(waitFor([&] { return !EngineProbe::isHostProgramChoicePending(engine()); }));
                EXPECT_TRUE(waitForTimerRound(TrelonAudioProcessor::kHostValuesMs));
                hear();
            }
        }
    const auto atB = sentUntilQuiet(16);
    hear();

    EXPECT_EQ(p->getCurrentProgram(), 2);
    const auto rowsB = table().copyValues();
    int wrong = 0;
    for (int row = 0; row < rowsA.size(); ++row)
    {
        if (rowsB[row] != rowsA[row] && ++wrong <= 5)
            ADD_FAILURE() << "row " << row << " holds " << rowsB[row] << ", saved " << rowsA[row];
        if (hostView[(size_t)row] != p->normalisedValue(row, rowsA[row]) && ++wrong <= 5)
            ADD_FAILURE() << "the host holds " << hostView[(size_t)row] << " for row " << row;
    }
    EXPECT_EQ(wrong, 0);
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(engine().programOfChannel(ch),
                  rowsA[AutoParamTable::mixerRow(ch, AutoParamTable::kSlotProgram)])
            << "channel " << ch + 1;
    // Every select after the restore names the channel's saved program.
    for (const auto& m : atB)
    {
        if (isProgramSelect(m))
        {
            EXPECT_EQ(m[7] * 128 + m[8], rowsA[AutoParamTable::mixerRow(m[6], AutoParamTable::kSlotProgram)])
                << "channel " << m[6] + 1;
        }
    }
    EXPECT_EQ(programsSent(atB)[kChannel], atA.at(kChannel));
}

// The sender, the emulator and the message thread all take part.
THREADED_INSTANTIATION(LiveState, HostReselects);
INSTANTIATE_TEST_SUITE_P(LiveState, HostReselects, ::testing::ValuesIn(kReselectCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LiveState, ParametersDefaultToTheirRowsInitialValues)
{
    TrelonAudioProcessor p;
    const struct
    {
        int row;
        float normalised;
    } rows[] = {
        {AutoParamTable::mixerRow(0, AutoParamTable::kSlotPan), 0.5f},           // 0 of -64..64
        {AutoParamTable::mixerRow(15, AutoParamTable::kSlotLevel), 96.0f / 120}, // 0 dB of -96..24
        {AutoParamTable::mixerRow(3, AutoParamTable::kSlotAux1Level), 0.0f},
        {AutoParamTable::mixerRow(7, AutoParamTable::kSlotProgram), 0.0f}, // below its range
        {AutoParamTable::controllerRow(4, 7), 0.0f},
        {AutoParamTable::globalRow(AutoParamTable::kGlobalMulti), 0.0f},             // multi 1 of 1..127
        {AutoParamTable::globalRow(AutoParamTable::kGlobalPlayingMode), 0.0f},       // program mode
        {AutoParamTable::globalRow(AutoParamTable::kGlobalMultiBank), 1.0f / 63},    // multi bank 1
        {AutoParamTable::globalRow(AutoParamTable::kGlobalMultiNumber), 1.0f / 127}, // multi number 1
    };
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(p.getParameterDefaultValue(r.row), r.normalised) << r.row;
    // Whatever the rows hold now, the default stays the initial value.
    p.engine().autoParams().setValue(9, 40);
    EXPECT_FLOAT_EQ(p.getParameterDefaultValue(9), 0.5f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
