#pragma once

// The instrument's parameter edit (seven controllers on one channel, not SysEx): controllers
// 110 to 114 carry the five address bytes, 118 and 119 the value plus kValueBias, high seven
// bits first. The addresses the plug-in itself sends or treats apart are named here.
namespace XpnMessage
{
constexpr int kAddressControllers[5] = {110, 111, 112, 113, 114};
constexpr int kValueHighController = 118, kValueLowController = 119;
constexpr int kValueBias = 8192;

struct Address
{
    int a1, a2, a3, a4, a5;
    constexpr bool operator==(const Address&) const = default;
};

// Address byte 1 is the family: the channel's program, the master, the global settings;
// byte 2 the element (a layer, a zone, an effect box); bytes 3 to 5 the parameter.
constexpr int kProgramFamily = 1, kMasterFamily = 5, kGlobalFamily = 12;

// The global playing mode (1 program mode, 2 multi mode), sent on channel 0.
constexpr Address kPlayingMode{kGlobalFamily, 0, 0, 0, 11};
// The master's tempo. A control sends it as 0 to mean "as the master holds it": the master's
// part-0 word, in hundredths (kTempoHundredths), or kFallbackTempo when the word is below
// kTempoHundredths.
constexpr Address kMasterTempo{kMasterFamily, 0, 5, 0, 24};
constexpr int kTempoHundredths = 100, kFallbackTempo = 120;

// A program's categories: address 1 0 0 0 and these (the write dialog's).
constexpr int kMainCategory = 0, kSubCategory = 1;

// The program's five switch bits (ProgramLayout::commonSwitchesOffset).
constexpr Address kCommonSwitches{kProgramFamily, 0, 1, 0, 2};
// A program parameter the instrument takes with its sign reversed from a control whose field
// selector is kNegatingSelector.
constexpr Address kSignReversed{kProgramFamily, 0, 1, 0, 19};
constexpr int kNegatingSelector = 6;
constexpr Address kLevel{kProgramFamily, 0, 1, 0, 20}, kPan{kProgramFamily, 0, 1, 0, 22};

// The channel's FX chains and sends.
constexpr Address kInsertOutput{kProgramFamily, 0, 5, 0, 0}; // ProgramLayout::outputSwitchesOffset
constexpr Address kInsertChain{kProgramFamily, 0, 5, 0, 1};
constexpr Address kAux1Level{kProgramFamily, 0, 5, 0, 2}; // ProgramLayout::aux1SendOffset
constexpr Address kAux2Level{kProgramFamily, 0, 5, 0, 3}; // ProgramLayout::aux2SendOffset
constexpr Address kAux1Chain{kProgramFamily, 0, 5, 1, 1}, kAux2Chain{kProgramFamily, 0, 5, 2, 1};

// The field selector of a control that touches no cached program byte.
constexpr int kNoCachedByte = 0;
// The field selectors that edit part of a cached byte: a control whose selector is from 1 to
// this many, sending the value 1, flips bit (selector - 1) of the byte.
constexpr int kOutputSwitchSelectors = 3, kCommonSwitchSelectors = 5;
// The selectors that edit an AUX send byte: its level (bits 0 to 6) or its output (bit 7).
constexpr int kSendLevelSelector = 1, kSendOutputSelector = 2;
} // namespace XpnMessage
