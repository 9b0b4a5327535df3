/*
 * Builds one ReviveEffect on the level-effect upgrade, refreshes its heal value on later
 * applications and registers it with the run. The weapon owns the effect through granted_effect
 * while the run's lists hold plain pointers to it, so OnDestroy has to take it off them. The form
 * flag decides which of the two models is shown.
 */
#include "src/weapon_kinds/reactive_effect_weapon.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"

namespace game {

const engine::FieldTable<ReactiveEffectWeapon> ReactiveEffectWeapon::fields{
    WeaponBase::fields,
    {{"normal_model", &ReactiveEffectWeapon::normal_model},
     {"alternate_model", &ReactiveEffectWeapon::alternate_model},
     {"effect_values", &ReactiveEffectWeapon::effect_values}}};
ENGINE_COMPONENT(ReactiveEffectWeapon);
[[maybe_unused]] static const bool kReactiveEffectWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ReactiveEffectWeapon>("ReactiveEffectWeapon", {ReactiveEffectWeapon::kTypeId});

namespace {

// A null entry or another kind of effect fails the cast and counts as no match.
bool IsFormRevive(const RunEffect* effect) {
  const auto* revive = dynamic_cast<const ReviveEffect*>(effect);
  return revive != nullptr && revive->event_id == static_cast<int>(RunEvent::PlayerHealthDepleted) &&
         revive->kind == ReviveKind::WeaponForm;
}

}  // namespace

void ReactiveEffectWeapon::ApplyUpgrade(int index) {
  WeaponBase::ApplyUpgrade(index);
  if (index != kUpgradeLevelEffect) return;
  RunModifiers* run = RunModifiers::Current();
  if (run == nullptr) return;
  const PlayerController* player = PlayerController::Current();
  // With granted_effect still unset, a match in the list can't be this weapon's own revive. The
  // decrement pairs with the increment below, made when this instance creates its replacement.
  if (player != nullptr && player->restoring_weapons && !granted_effect) {
    // A restored weapon set replaces the instance whose revive the run holds: that one goes.
    auto it = std::find_if(run->owners.begin(), run->owners.end(), IsFormRevive);
    if (it != run->owners.end()) {
      RunModifiers::SetOwnerActive(*it, true);
      if (RunModifiers::host != nullptr) RunModifiers::host->DecrementGauge(kReviveGauge);
    }
  }
  // Creating the effect and counting it on the gauge happen together, so later level changes don't
  // count it again.
  if (!granted_effect) {
    granted_effect = std::make_unique<ReviveEffect>();
    granted_effect->event_id = static_cast<int>(RunEvent::PlayerHealthDepleted);
    granted_effect->SetKind(ReviveKind::WeaponForm);
    if (RunModifiers::host != nullptr) RunModifiers::host->IncrementGauge(kReviveGauge, kReviveGauge);
  }
  if (!effect_values.empty()) {
    // The level is clamped to the list: with three values, level -1 reads row 0 and level 5 reads
    // row 2. The empty test above matters because size() - 1 would wrap around.
    const size_t row = std::min(static_cast<size_t>(std::max(level, 0)), effect_values.size() - 1);
    granted_effect->heal_percent = static_cast<float>(effect_values[row]);
  }
  // Every level change applies the upgrade again: the revive enters the run once, and again only
  // after it was spent.
  if (std::find(run->owners.begin(), run->owners.end(), granted_effect.get()) == run->owners.end()) {
    run->owners.push_back(granted_effect.get());
  }
}

void ReactiveEffectWeapon::SetFormFlag(bool on) {
  alternate_form = on;
  if (normal_model) normal_model->SetActive(on);
  if (alternate_model) alternate_model->SetActive(!on);
}

void ReactiveEffectWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  // A refresh that keeps the stacks leaves a spent form spent, so a level change doesn't restore
  // its look.
  if (!keep_stacks) SetFormFlag(false);
}

void ReactiveEffectWeapon::OnDestroy() {
  WeaponBase::OnDestroy();
  if (!granted_effect) return;
  if (RunModifiers* run = RunModifiers::Current()) {
    // Both lists may hold the pointer, and it would dangle in either once the weapon's unique_ptr
    // frees the effect.
    std::erase(run->owners, static_cast<RunEffect*>(granted_effect.get()));
    std::erase(run->pending_removals, static_cast<RunEffect*>(granted_effect.get()));
  }
}

}  // namespace game
