#pragma once
// The weapon-id map: which weapon-kind class plays each weapon type id. The factory refuses a kind
// that registers for an id this map gives to another class, and the content generator
// (content/tools/generate_arena.py) reads it to put each id's class on its prefab, so the two
// cannot disagree. One row per line, `{id, "Class"},`; ids without a row build the base class.
#include <string_view>

namespace game {

struct WeaponKindRow {
  int type_id;
  std::string_view class_name;
};

inline constexpr WeaponKindRow kWeaponKindMap[] = {
    {0, "LevelBoostWeapon"},
    {1, "HitBoostWeapon"},
    {2, "StickyBombWeapon"},
    {3, "TintedShotWeapon"},
    {4, "LaserLineWeapon"},
    {5, "FanVariantWeapon"},
    {6, "HitStackWeapon"},
    {7, "SpinUpWeapon"},
    {8, "VariantFireWeapon"},
    {9, "SeekerWeapon"},
    {10, "DoubleBoostWeapon"},
    {11, "PelletDoublingWeapon"},
    {12, "LowHealthGuardWeapon"},
    {13, "CritDamageBoostWeapon"},
    {14, "WideHitBoostWeapon"},
    {15, "StreamWeapon"},
    {16, "EffectStrikeWeapon"},
    {17, "LaserLineWeapon"},
    {18, "OrbitBladeWeapon"},
    {19, "ConeSweepWeapon"},
    {20, "BuffRollWeapon"},
    {21, "CompanionWeapon"},
    {22, "WideBeamWeapon"},
    {23, "FetchWeapon"},
    {24, "SegmentBeamWeapon"},
    {25, "SlamWeapon"},
    {26, "ChainStrikeWeapon"},
    {27, "SwingWeapon"},
    {28, "ZoneGrenadeWeapon"},
    {29, "ReturningThrowWeapon"},
    {30, "VolleyWeapon"},
    {31, "RelayStrikeWeapon"},
    {32, "ChargedShotWeapon"},
    {34, "CritStrikeWeapon"},
    {35, "AuraWeapon"},
    {36, "PointerBeamWeapon"},
    {37, "ShieldPulseWeapon"},
    {38, "DiscThrowWeapon"},
    {39, "SpinningVisualWeapon"},
    {40, "ChainBeamWeapon"},
    {41, "RandomModeWeapon"},
    {42, "StackingStrikeWeapon"},
    {43, "EvolvingStrikeWeapon"},
    {44, "ChainSweepWeapon"},
    {45, "MultiStreamWeapon"},
    {46, "FallingStrikeWeapon"},
    {47, "StickyThrowWeapon"},
    {48, "BurstWeapon"},
    {50, "VariantFireWeapon"},
    {51, "BeamWeapon"},
    {52, "StompZoneWeapon"},
    {53, "StrikeBoostWeapon"},
    {54, "PickupOrbWeapon"},
    {55, "ThrownZoneWeapon"},
    {56, "DecoySummonWeapon"},
    {57, "BeamSweepWeapon"},
    {58, "SwingShotWeapon"},
    {59, "SlamAnimationWeapon"},
    {60, "VariantFireWeapon"},
    {61, "SpreadShotWeapon"},
    {62, "LevelSpreadWeapon"},
    {63, "LevelScaledBonusWeapon"},
    {64, "WideRayWeapon"},
    {65, "ScaledBoostWeapon"},
    {66, "VariantShotWeapon"},
    {67, "HeldVariantShotWeapon"},
    {68, "ShieldFedWeapon"},
    {69, "SingleShotWeapon"},
    {70, "EffectShotWeapon"},
    {71, "TriggerShotWeapon"},
    {72, "BonusShotWeapon"},
    {73, "LandingStrikeWeapon"},
    {74, "ChargingBeamWeapon"},
    {75, "CyclingProjectileWeapon"},
    {77, "CloseHitBuffWeapon"},
    {78, "HeldVariantFireWeapon"},
};

}  // namespace game
