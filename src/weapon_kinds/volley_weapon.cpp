/*
 * Turns one ready charge into a timed burst. Fire only queues the shots; Update launches them on
 * its own clock, while Tick runs the charge cycle. Fire drops armed at once, which blocks another
 * burst until it is set again, but ready is cleared only with the last shot, just before
 * OnChargeStarted begins the next charge.
 */
#include "src/weapon_kinds/volley_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"

namespace game {

namespace {

constexpr float kVolleyRange = 30.0f;

}  // namespace

const engine::FieldTable<VolleyWeapon> VolleyWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<VolleyWeapon> VolleyWeapon::messages{
    RechargingWeapon::messages,
    {{"AttackOff", &VolleyWeapon::AttackOff}, {"HitColliderOff", &VolleyWeapon::HitColliderOff}}};
ENGINE_COMPONENT(VolleyWeapon);
[[maybe_unused]] static const bool kVolleyWeaponRegistered =
    WeaponBase::RegisterWeaponKind<VolleyWeapon>("VolleyWeapon", {30});

void VolleyWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  SetAttack(true);
  SetSlotVisualActive(false);
  PlayFireSound();
  volley_left += volley_size;
  armed = false;
  // The first shot leaves one interval after the trigger, not at once.
  volley_timer = kShotInterval;
}

void VolleyWeapon::Tick(float /*dt*/) { ChargeCycle(kVolleyRange); }

void VolleyWeapon::RefreshWeaponModel(bool keep) {
  needs_line_of_sight = true;
  RechargingWeapon::RefreshWeaponModel(keep);
}

void VolleyWeapon::Update() {
  // The clock also runs down between bursts. Fire sets it anew, so idle time never counts as shots
  // due.
  volley_timer -= engine::Time::delta_time();
  if (volley_left <= 0 || volley_timer >= 0.0f) return;
  // A long frame fires the shots it covers, but never more than the burst has left: the count
  // stays at 0 and the next burst fires its full ten.
  while (volley_timer < 0.0f && volley_left > 0) {
    // Adding the interval, not setting it, keeps the overrun: at -0.15 two shots leave in this
    // frame and the timer ends at 0.1.
    volley_timer += kShotInterval;
    ShootVariant(true, false, false, false);
    if (--volley_left == 0) {
      SetAttack(false);
      ready = false;
      OnChargeStarted();
    }
  }
}

engine::Ref<engine::GameObject> VolleyWeapon::LaunchDirection(engine::Quaternion rotation, int index, bool grid) {
  const engine::Ref<engine::GameObject> projectile = LaunchFromPool(rotation, grid, index);
  const Player* player = GameState::player.get();
  if (!projectile || player == nullptr || !player->camera_transform) return {};
  // A hundredth of the way from the view to a random rotation, a slight tilt before the larger
  // turn below, which always adds 5 to 15 degrees to y.
  const engine::Quaternion off =
      engine::Quaternion::Slerp(player->camera_transform->rotation(), engine::Random::rotation(), 0.01f);
  const engine::Vector3 e = off.euler_angles();
  projectile->transform()->set_rotation(engine::Quaternion::Euler(engine::Random::Range(e.x - 5.0f, e.x + 5.0f),
                                                                  engine::Random::Range(e.y + 5.0f, e.y + 15.0f),
                                                                  engine::Random::Range(e.z - 5.0f, e.z + 5.0f)));
  // Empty even after a launch, so a caller cannot count on getting the projectile back.
  return {};
}

}  // namespace game
