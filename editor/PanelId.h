#pragma once
#include "automation/AutoParamTable.h"
#include "objects/DataMBHolderClass.h"
#include <array>
#include <optional>

// The editor's work panels, one shown at a time between the title bar and the footer; in the
// order a switch hides them.
enum class PanelId
{
    Controls,
    Mixer,
    Algorithm,
    FxChain,
    Keymap,
    Intonation,
    ShiftPattern,
    VelocityPattern,
    Program,
    Setup,
    Song
};

// The PanelCodes: the number the editor state keeps for the work panel shown last.
namespace PanelCode
{
enum : int
{
    kControls = 111,
    kMixer = 113,
    kAlgorithm = 116,
    kFxChain = 117,
    kKeymap = 118,
    kIntonation = 119,
    kShiftPattern = 120,
    kVelocityPattern = 121,
    kProgram = 122,
    kSetup = 123,
    kSong = 124
};
} // namespace PanelCode

// The SelectorTypes that are no object type code (the others are the kObj codes of the objects
// the selectors choose; the FX chain selector's are the mixer slots of the chains).
namespace SelectorType
{
enum : int
{
    kProgram = 11,
    kSetup = 114,
    kAlgorithm = 787
};
} // namespace SelectorType

// Where a panel is shown: the work area, the work area less the strip at its top, or the work
// area as a relayout leaves it (so a resize never moves the panel's foot).
enum class PanelArea
{
    Work,
    BelowStrip,
    AsLaidOut
};

// What names a work panel and where it waits while hidden.
struct PanelKind
{
    PanelId id;
    // The panel code the editor state keeps while it is the work panel shown last.
    int code;
    // The SelectorTypes that request it (the FX chain selector: one a slot); none (0 of them)
    // for the two panels the title bar requests by their code.
    int typeCount;
    std::array<int, 3> types;
    PanelArea area;
    // Off screen, where it is parked while hidden.
    int parkedX, parkedY;
};

inline constexpr PanelKind kPanelKinds[] = {
    {PanelId::Controls, PanelCode::kControls, 0, {}, PanelArea::Work, -2000, -2000},
    {PanelId::Mixer, PanelCode::kMixer, 0, {}, PanelArea::Work, -4000, 50},
    {PanelId::Algorithm,
     PanelCode::kAlgorithm,
     1,
     {SelectorType::kAlgorithm},
     PanelArea::BelowStrip,
     -3100,
     -3000},
    {PanelId::FxChain,
     PanelCode::kFxChain,
     3,
     {AutoParamTable::kSlotInsertChain, AutoParamTable::kSlotAux1Chain, AutoParamTable::kSlotAux2Chain},
     PanelArea::AsLaidOut,
     -3200,
     -3000},
    {PanelId::Keymap, PanelCode::kKeymap, 1, {kObjKeymap}, PanelArea::BelowStrip, -3300, -3000},
    {PanelId::Intonation, PanelCode::kIntonation, 1, {kObjIntonation}, PanelArea::BelowStrip, -3400, -3000},
    {PanelId::ShiftPattern,
     PanelCode::kShiftPattern,
     1,
     {kObjShiftPattern},
     PanelArea::BelowStrip,
     -3900,
     -3000},
    {PanelId::VelocityPattern,
     PanelCode::kVelocityPattern,
     1,
     {kObjVelocityPattern},
     PanelArea::BelowStrip,
     -3500,
     -3000},
    {PanelId::Program, PanelCode::kProgram, 1, {SelectorType::kProgram}, PanelArea::BelowStrip, -3600, -3000},
    {PanelId::Setup, PanelCode::kSetup, 1, {SelectorType::kSetup}, PanelArea::Work, -3800, -3000},
    {PanelId::Song, PanelCode::kSong, 1, {kObjSong}, PanelArea::BelowStrip, -3700, -3000},
};

inline constexpr int kPanelCount = (int)std::size(kPanelKinds);

constexpr bool kindsInIdOrder()
{
    for (int i = 0; i < kPanelCount; ++i)
        if ((int)kPanelKinds[i].id != i) return false;
    return true;
}
static_assert(kindsInIdOrder(), "one kind a panel id, in the ids' order");

constexpr const PanelKind& kindOf(PanelId id)
{
    return kPanelKinds[(int)id];
}

constexpr int panelCodeOf(PanelId id)
{
    return kindOf(id).code;
}

// The SelectorType that requests the panel (the FX chain selector's first slot).
constexpr int selectorTypeOf(PanelId id)
{
    return kindOf(id).types[0];
}

// The panel kept under a panel code; none for a code no panel writes.
constexpr std::optional<PanelId> panelWithCode(int code)
{
    for (const auto& k : kPanelKinds)
        if (k.code == code) return k.id;
    return std::nullopt;
}

// The panel a SelectorType requests; none for a type that names no selector.
constexpr std::optional<PanelId> panelOfType(int selectorType)
{
    for (const auto& k : kPanelKinds)
        for (int i = 0; i < k.typeCount; ++i)
            if (k.types[(size_t)i] == selectorType) return k.id;
    return std::nullopt;
}

// The panel a show request names: the two title-bar panels by their code, the others by the
// SelectorType; none for a type that names no selector.
constexpr std::optional<PanelId> panelRequested(int code, int selectorType)
{
    for (const auto& k : kPanelKinds)
        if (k.typeCount == 0 && k.code == code) return k.id;
    return panelOfType(selectorType);
}
