#include "src/weapon_kinds/effect_strike_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/core/run_effect.h"
#include "src/run/run_modifiers.h"
#include "src/run/weapon_effects.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr const char* kEffectStrikeSound = "StrikeFlashHit";
// The upgrade the pickup's passive lends and for how long; while it is held no pickup lends it again.
constexpr int kLentUpgrade = 35;
constexpr float kLentSeconds = 10.0f;
constexpr int kDamageStat = 3;
// The level-4 bonus grows in steps of four with the fact of a single weapon hit's stat reads.
constexpr int kSingleHitCondition = 3;
constexpr float kSingleHitScale = 4.0f;

}  // namespace

const engine::FieldTable<EffectStrikeWeapon> EffectStrikeWeapon::fields{
    RechargingWeapon::fields, {{"effect_name", &EffectStrikeWeapon::effect_name}}};
const engine::MessageTable<EffectStrikeWeapon> EffectStrikeWeapon::messages{
    RechargingWeapon::messages,
    {{"EnableHitZone", &EffectStrikeWeapon::EnableHitZone},
     {"DisableHitZone", &EffectStrikeWeapon::DisableHitZone},
     {"HideEffect", &EffectStrikeWeapon::HideEffect}}};
ENGINE_COMPONENT(EffectStrikeWeapon);
[[maybe_unused]] static const bool kEffectStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<EffectStrikeWeapon>("EffectStrikeWeapon", {EffectStrikeWeapon::kTypeId});

EffectStrikeWeapon::EffectStrikeWeapon() = default;
EffectStrikeWeapon::~EffectStrikeWeapon() = default;

void EffectStrikeWeapon::Start() {
  WeaponBase::Start();
  MakeRunEffect();
  needs_line_of_sight = true;
}

void EffectStrikeWeapon::MakeRunEffect() {
  if (run_effect) return;
  run_effect = std::make_unique<TemporaryUpgradeEffect>(kLentSeconds, kLentUpgrade, engine::Ref<engine::Behaviour>(this));
  run_effect->event_id = static_cast<int>(RunEvent::PlayerTick);
}

void EffectStrikeWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

void EffectStrikeWeapon::Tick(float /*dt*/) { ChargeCycle(HitReach()); }

void EffectStrikeWeapon::RefreshWeaponModel(bool keep) { RechargingWeapon::RefreshWeaponModel(keep); }

bool EffectStrikeWeapon::OnLevelApplied(int new_level) {
  if (new_level < level_passive::kMaxLevel || GameState::IsVariantB()) return false;
  level_bonus = level_passive::Self(*this, kDamageStat, 0.0f, 100.0f);
  level_bonus.scale_condition_id = kSingleHitCondition;
  level_bonus.scale_factor = kSingleHitScale;
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void EffectStrikeWeapon::OnLevelRemoved(int old_level) {
  RunModifiers::RemoveModifier(level_bonus, true);
  level_bonus = {};
  if (old_level < level_passive::kMaxLevel || !run_effect) return;
  // The lends running for this weapon end with the level (or with the weapon leaving the player),
  // and give back the upgrade they lent.
  while (RunEffect* removed = RunModifiers::RemoveOwnedCopy(*run_effect, serial)) {
    auto* lend = dynamic_cast<TemporaryUpgradeEffect*>(removed);
    if (lend == nullptr || lend == run_effect.get()) break;
    const auto index = static_cast<std::size_t>(kLentUpgrade);
    if (lend->started && !lend->done && index < upgrade_counts.size() && upgrade_counts[index] > 0)
      --upgrade_counts[index];
    lend->done = true;  // acts no more before the queued removal is done
  }
}

void EffectStrikeWeapon::RegisterLevelPassive() {
  if (level < level_passive::kMaxLevel) return;
  if (static_cast<std::size_t>(kLentUpgrade) < upgrade_counts.size() &&
      upgrade_counts[static_cast<std::size_t>(kLentUpgrade)] != 0)
    return;
  // A weapon held in a hidden hand has not started yet.
  MakeRunEffect();
  // The registry keeps a copy: the key finds this weapon's own again when the level goes.
  run_effect->weapon_key = serial;
  RunModifiers::RegisterOwner(run_effect.get());
}

void EffectStrikeWeapon::EnableHitZone() {
  OpenHitWindow();
  PlayKindSound(kEffectStrikeSound, 0, 1.0f);
  spawned_effect = SpawnEffectUnderCamera(effect_name);
}

void EffectStrikeWeapon::DisableHitZone() { SetHitColliderEnabled(false); }

void EffectStrikeWeapon::HideEffect() {
  if (spawned_effect && spawned_effect->active_in_hierarchy()) spawned_effect->SetActive(false);
}

}  // namespace game
