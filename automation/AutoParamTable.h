#pragma once
#include <juce_core/juce_core.h>
#include <atomic>

// What a row stands for. Codes are stored in the paramType column.
struct AutoParamType
{
    enum : int
    {
        SoloMute = 0,
        MixerSetting = 1,
        Program = 2,
        MultiSelect = 3,
        SingleController = 4, // no row carries it; sent as one controller, as ControlChange is
        PlayingMode = 5,
        Aux1OverrideChain = 6,
        Aux2OverrideChain = 7,
        Aux1OverrideSwitch = 8,
        Aux2OverrideSwitch = 9,
        Aux1OverrideMod = 10,
        Aux2OverrideMod = 11,
        InsertChain = 12,
        Aux1Chain = 13,
        Aux2Chain = 14,
        ControlChange = 18,
        ProgramBank = 20,
        ProgramNumber = 21,
        MultiBank = 22,
        MultiNumber = 23
    };
};

// To what family a row belongs. Codes are stored in the group column.
struct AutoParamGroup
{
    enum : int
    {
        Mixer = 15,
        Controller = 17,
        Global = 19
    };
};

// How a row's value reads as text: the display ids the table gives its rows, as the object
// model's value texts take them. Codes are stored in the displayId column.
struct AutoParamDisplay
{
    enum : int
    {
        Number = 0,           // the bare number
        Pan = 107,            // L, centre, R
        Decibels = 108,       // level in dB
        LevelScale = 118,     // level on the scale where 96 is 0 dB, 0 OFF
        PlayingMode = 400,    // program or multi mode
        Bank = 744,           // "Bank " and the bank number + 1
        OnOff = 778,          // OFF, ON
        Percent = 782,        // percent
        ProgramName = 2100,   // program number and name
        ProgramOfBank = 2102, // the program of the bank row's bank
        FxChainName = 2200,   // FX chain number and name
        SetupName = 2800      // setup number and name
    };
};

// One row, read across the columns.
struct AutoParamRow
{
    int subIndex = 0, paramType = 0, controller = 0, group = 0, channel = 0;
    int minValue = 0, maxValue = 0, value = 0, displayId = 0;
    juce::String caption;
};

// The host-automation table, column by column; one entry per row. The row is the
// host's parameter index and a parameter's identity everywhere in the plug-in.
//
// Guarding: after build() only two columns change, value and caption.
// - value is written by the MIDI input thread, the host's threads (the audio
//   thread among them) and the message thread. Its cells are read and written
//   through std::atomic_ref, so no reader or writer ever waits; the column stays a
//   plain juce::Array<int> because arrangement records are packed from and
//   unpacked into such an array: use copyValues() / assignChangedValues() around that,
//   never the array itself.
// - caption cells are juce::Strings, which cannot be copied while another thread
//   replaces them; a SpinLock covers only the copy or the pointer swap (no
//   allocation or release happens inside it).
// The other columns never change after build() and need no guard.
// Any read outside a column gives 0 or the empty text; writes outside are ignored.
class AutoParamTable
{
public:
    static constexpr int kFirstControllerRow = 256; // 128 per channel
    static constexpr int kFirstGlobalRow = 2304;    // 10 global rows
    static constexpr int kNumGlobalRows = 10;
    static constexpr int kNumRows = 2314;

    // A channel's mixer slots (the row within its 16).
    enum MixerSlot : int
    {
        kSlotInsertChain = 0,
        kSlotInsertOut = 1,
        kSlotFXAlloc = 2,
        kSlotAux1Chain = 3,
        kSlotAux1Level = 4,
        kSlotAux1Out = 5,
        kSlotAux2Chain = 6,
        kSlotAux2Level = 7,
        kSlotAux2Out = 8,
        kSlotPan = 9,
        kSlotLevel = 10,
        kSlotProgram = 11, // bank * 128 + number
        kSlotSolo = 12,
        kSlotMute = 13,
        kSlotProgramBank = 14,
        kSlotProgramNumber = 15
    };
    // From a channel's program row to its bank and number rows.
    static constexpr int kProgramToBank = kSlotProgramBank - kSlotProgram;
    static constexpr int kProgramToNumber = kSlotProgramNumber - kSlotProgram;
    // The display id of a program-number row, which reads as the channel's whole program:
    // the bank row's value (kNumberToBank rows away) x 128 + the number.
    static constexpr int kProgramNumberDisplay = AutoParamDisplay::ProgramOfBank;
    static constexpr int kNumberToBank = kSlotProgramBank - kSlotProgramNumber;

    static constexpr int mixerRow(int channel, int slot) noexcept { return channel * 16 + slot; }
    static constexpr int controllerRow(int channel, int cc) noexcept
    {
        return kFirstControllerRow + channel * 128 + cc;
    }
    static constexpr int globalRow(int g) noexcept { return kFirstGlobalRow + g; }
    // Global rows named where more than one file uses them.
    enum GlobalSlot : int
    {
        kGlobalMulti = 0, // bank * 128 + number of the current setup
        kGlobalPlayingMode = 1,
        kGlobalMultiBank = 8,
        kGlobalMultiNumber = 9
    };

    // Appends every row to an empty table; a built table is left as it is.
    void build();

    int size() const noexcept { return value.size(); }
    bool contains(int row) const noexcept { return juce::isPositiveAndBelow(row, value.size()); }

    int getSubIndex(int row) const noexcept { return cell(subIndex, row); }
    int getType(int row) const noexcept { return cell(paramType, row); }
    int getController(int row) const noexcept { return cell(controller, row); }
    int getGroup(int row) const noexcept { return cell(group, row); }
    int getChannel(int row) const noexcept { return cell(channel, row); }
    int getMin(int row) const noexcept { return cell(minValue, row); }
    int getMax(int row) const noexcept { return cell(maxValue, row); }
    int getDisplayId(int row) const noexcept { return cell(displayId, row); }
    // The value the row holds when the table is built: the host's default.
    int getInitial(int row) const noexcept { return cell(initial, row); }

    int getValue(int row) const noexcept;
    void setValue(int row, int newValue) noexcept;

    juce::String getCaption(int row) const;
    void setCaption(int row, const juce::String& text);

    // The value column as one array (for packing an arrangement record).
    juce::Array<int> copyValues() const;
    // Stores the rows in which `after` differs from `before` (a copy taken with
    // copyValues() and then changed, e.g. by unpacking an arrangement record), so
    // rows that another thread set meanwhile keep their value. Rows beyond any of
    // the three arrays are left alone: the table never changes size.
    void assignChangedValues(const juce::Array<int>& before, const juce::Array<int>& after) noexcept;

private:
    // What only the checks read (tests/support/EngineProbe.h): every column of a row at once.
    friend struct EngineProbe;
    AutoParamRow getRow(int row) const;

    static int cell(const juce::Array<int>& column, int row) noexcept
    {
        return juce::isPositiveAndBelow(row, column.size()) ? column.getUnchecked(row) : 0;
    }
    void addRow(const AutoParamRow& r);

    // Columns, in this order.
    juce::Array<int> subIndex, paramType, controller, group, channel, minValue, maxValue, value, displayId,
        initial;
    juce::StringArray caption;
    mutable juce::SpinLock captionLock; // caption (see the lock table in ARCHITECTURE.md)
};
