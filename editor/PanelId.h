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
    {PanelId::Controls, 111, 0, {}, PanelArea::Work, -2000, -2000},
    {PanelId::Mixer, 113, 0, {}, PanelArea::Work, -4000, 50},
    {PanelId::Algorithm, 116, 1, {787}, PanelArea::BelowStrip, -3100, -3000},
    {PanelId::FxChain,
     117,
     3,
     {AutoParamTable::kSlotInsertChain, AutoParamTable::kSlotAux1Chain, AutoParamTable::kSlotAux2Chain},
     PanelArea::AsLaidOut,
     -3200,
     -3000},
    {PanelId::Keymap, 118, 1, {kObjKeymap}, PanelArea::BelowStrip, -3300, -3000},
    {PanelId::Intonation, 119, 1, {kObjIntonation}, PanelArea::BelowStrip, -3400, -3000},
    {PanelId::ShiftPattern, 120, 1, {kObjShiftPattern}, PanelArea::BelowStrip, -3900, -3000},
    {PanelId::VelocityPattern, 121, 1, {kObjVelocityPattern}, PanelArea::BelowStrip, -3500, -3000},
    {PanelId::Program, 122, 1, {11}, PanelArea::BelowStrip, -3600, -3000},
    {PanelId::Setup, 123, 1, {114}, PanelArea::Work, -3800, -3000},
    {PanelId::Song, 124, 1, {kObjSong}, PanelArea::BelowStrip, -3700, -3000},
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
