/*
 * Stacks a damage bonus from kills on one shared timer. OnLevelApplied prepares the record, OnKill
 * adds it once more per stack, Tick lets the time run out and OnLevelRemoved takes back what is
 * held.
 */
#include "src/weapon_kinds/hit_stack_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<HitStackWeapon> HitStackWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(HitStackWeapon);
[[maybe_unused]] static const bool kHitStackWeaponRegistered =
    WeaponBase::RegisterWeaponKind<HitStackWeapon>("HitStackWeapon", {6});

void HitStackWeapon::Fire(bool /*automatic*/) { Shoot(false, 1.0f, false, false, 0, true, 0, false, {}); }

void HitStackWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  TickTimedModifier(*this, stack_entry, stack_active, stacks_held);
  // Once the timer clears the flag, the count must return to zero, or later kills would find the
  // cap already reached.
  if (!stack_active) stacks_held = 0;
}

bool HitStackWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  stack_entry = TimedModifier(level_passive::Self(*this, 3, 0.0f, 10.0f), kStackSeconds);
  stack_entry.elapsed = 0;
  return false;
}

void HitStackWeapon::OnLevelRemoved(int /*old_level*/) {
  if (stack_entry.elapsed > 0 && stacks_held > 0) {
    // A scaled copy removes the stacks in one call: three of 10 percent go as 30.
    ModifierRecord held = stack_entry.record;
    held.flat_value *= static_cast<float>(stacks_held);
    held.percent_value *= static_cast<float>(stacks_held);
    RunModifiers::RemoveModifier(held, true);
  }
  stack_entry = {};
  stacks_held = 0;
  stack_active = false;
}

void HitStackWeapon::OnKill(engine::Ref<WeaponBase> /*killing_weapon*/, engine::Ref<Enemy> /*killed*/) {
  // A zero stat key means no bonus was prepared.
  if (stack_entry.record.stat_key == 0) return;
  // Every kill restarts the time; only the first five add a stack.
  stack_entry.elapsed = stack_entry.duration;
  if (stacks_held >= kMaxStacks) return;
  stack_active = true;
  RunModifiers::AddModifier(stack_entry.record);
  ++stacks_held;
}

}  // namespace game
