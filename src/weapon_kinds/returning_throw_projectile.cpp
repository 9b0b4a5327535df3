/*
 * Flies a thrown projectile along a cubic curve and hands its round back at the end. Launch fixes
 * the start and the control points, and Move derives position, size and rotation from `elapsed`
 * alone. The end point is read from the weapon's mount at each call, so the return follows a
 * moving hand.
 */
#include "src/weapon_kinds/returning_throw_projectile.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/returning_throw_weapon.h"

namespace game {

const engine::FieldTable<ReturningThrowProjectile> ReturningThrowProjectile::fields{
    WeaponProjectile::fields,
    {{"curve_width", &ReturningThrowProjectile::curve_width}, {"spin_visual", &ReturningThrowProjectile::spin_visual}}};
ENGINE_COMPONENT(ReturningThrowProjectile);

void ReturningThrowProjectile::Launch() {
  WeaponProjectile::Launch();
  thrower_ = dynamic_cast<ReturningThrowWeapon*>(owner.get());
  elapsed = 0;
  bonus_given = false;
  if (thrower_ == nullptr) return;
  if (thrower_->ammo == 0 && thrower_->hand_model) thrower_->hand_model->SetActive(false);
  const engine::Transform& t = *transform();
  const engine::Vector3 p = t.position();
  const engine::Vector3 out = t.forward() * thrower_->GetProjectileValueB();
  start = p;
  // The path swings right on the way out and left on the way back. With start and mount at one
  // point, the forward part is 3t(1-t) of `out`, so it peaks at t = 0.5 with 0.75 of
  // GetProjectileValueB.
  control_a = p + t.right() * curve_width + out;
  control_b = p - t.right() * curve_width + out;
  spin_end = engine::Quaternion::Euler(static_cast<float>(engine::Random::Range(-180, 180)),
                                       static_cast<float>(engine::Random::Range(-180, 180)), 0);
}

void ReturningThrowProjectile::Move(float dt) {
  if (thrower_ == nullptr || !owner) return;
  // On the way back each enemy may be struck again.
  if (elapsed >= kTurnTime && elapsed - dt < kTurnTime) {
    hit_tracker.ClearHits();
    GrantFlightBonus();
  }
  elapsed += dt;
  const float cooldown = thrower_->GetCooldown();
  const float t = elapsed / cooldown;
  transform()->set_position(GameUtils::CubicBezier(start, control_a, control_b, thrower_->GetMountPosition(), t, false));
  // `s` is a parabola, 0 at both ends and 1 halfway: t = 0.25 gives 1 - 0.25 = 0.75 and a scale of
  // 7.75.
  const float s = std::clamp(1.0f - (2 * t - 1) * (2 * t - 1), 0.0f, 1.0f);
  if (spin_visual) spin_visual->set_local_scale(engine::Vector3::one() * (1 + 9 * s));
  transform()->set_rotation(engine::Quaternion::Lerp(engine::Quaternion::identity(), spin_end, s));
  if (elapsed < cooldown) return;
  if (thrower_->hand_model) thrower_->hand_model->SetActive(true);
  thrower_->PlayCatchEffects();
  if (returns_ammo) {
    // The count drops before OnWeaponEvent, which fills the whole magazine only when it reads 0
    // here.
    thrower_->in_flight = std::max(thrower_->in_flight - 1, 0);
    thrower_->OnWeaponEvent(1);
  }
  StopVisual();
  hit_tracker.ClearHits();
}

void ReturningThrowProjectile::GrantFlightBonus() {
  if (thrower_ == nullptr || bonus_given || !GameState::IsVariantB() || !thrower_->IsAtEvolutionStage()) return;
  // Set before the draw, so a flight that finds no target does not draw again.
  bonus_given = true;
  const engine::Ref<WeaponBase> w = thrower_->PickBonusTarget();
  if (!w) return;
  RunModifiers::AddTimedModifier(TimedModifier(ReturningThrowWeapon::FlightBonusFor(*w), 2.0f));
}

}  // namespace game
