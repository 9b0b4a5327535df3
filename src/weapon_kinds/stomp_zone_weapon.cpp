/*
 * Deals repeated area damage at a marker that is moved ahead of the player on every Tick. Two
 * gates time the stomps: attack_armed, cleared by each stomp and set again through RearmAttack,
 * and reload_timer, which holds the start delay or the cooldown. burst_elapsed is 0 outside a
 * burst and positive within one, where stomps no longer need an enemy in range.
 */
#include "src/weapon_kinds/stomp_zone_weapon.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/player.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_model.h"

namespace game {

namespace {

constexpr const char* kStompImpactEffect = "StompImpact";
constexpr const char* kStompSwingEffect = "SwingTrail";
constexpr const char* kStompSound = "StompHit";
constexpr const char* kStompEquipTrigger = "Equip";
// The five stomps, drawn as 4..8 as the mount's clips are numbered.
constexpr std::array<const char*, StompZoneWeapon::kAttackTriggers> kStompTriggers{"Stomp4", "Stomp5", "Stomp6",
                                                                                   "Stomp7", "Stomp8"};
constexpr float kStompStartDelay = 2.0f;

}  // namespace

const engine::FieldTable<StompZoneWeapon> StompZoneWeapon::fields{WeaponBase::fields,
                                                                  {{"zone_marker", &StompZoneWeapon::zone_marker}}};
ENGINE_COMPONENT(StompZoneWeapon);
[[maybe_unused]] static const bool kStompZoneWeaponRegistered =
    WeaponBase::RegisterWeaponKind<StompZoneWeapon>("StompZoneWeapon", {52});

void StompZoneWeapon::RefreshWeaponModel(bool keep) {
  WeaponBase::RefreshWeaponModel(keep);
  if (keep) return;
  weapon_animator = mount ? mount->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>{};
  // The link lets the mount's model reach this weapon to re-arm it; without it the first stomp
  // would be the last.
  if (const engine::Ref<WeaponModel> model = mount ? mount->GetComponent<WeaponModel>() : engine::Ref<WeaponModel>{})
    model->linked_weapon = engine::Ref<WeaponBase>(this);
  reload_timer = kStompStartDelay;
  attack_armed = true;
  if (weapon_animator) weapon_animator->SetTrigger(kStompEquipTrigger);
}

void StompZoneWeapon::PlaceMarker(float radius) {
  const Player* player = GameState::player.get();
  if (!zone_marker || player == nullptr || !player->camera_transform) return;
  const engine::Transform& cam = *player->camera_transform;
  // With radius 4, the player at the origin, the view along +z and right along +x, the marker
  // lands at (-2, 0, 4). The view's pitch raises or lowers it too.
  const engine::Vector3 ahead = player->transform()->position() + cam.forward() * radius;
  zone_marker->set_position(ahead - cam.right() * (radius * 0.5f));
}

void StompZoneWeapon::Tick(float dt) {
  AddActiveTime(dt);
  const float radius = ZoneRadius();
  PlaceMarker(radius);
  // Counts while disarmed as well, so the window includes the time the stomp clips take.
  if (burst_elapsed > 0.0f) burst_elapsed += dt;
  if (!attack_armed) return;
  // Runs down only while armed, so a cooldown set by a stomp begins once the weapon is re-armed.
  // Within a burst it is already spent and does not delay the next stomp.
  reload_timer -= dt;
  if (reload_timer > 0.0f) return;
  if (burst_elapsed <= 0.0f && !HasEnemyInRange(radius, zone_marker, 0.0f)) return;
  Attack(dt, radius);
}

void StompZoneWeapon::Attack(float dt, float radius) {
  // The upper bound is exclusive: n is 4 to 8, and n - 4 indexes the five triggers from 0 to 4.
  const int n = engine::Random::Range(4, 9);
  if (weapon_animator) weapon_animator->SetTrigger(kStompTriggers[static_cast<std::size_t>(n - 4)]);
  attack_armed = false;
  // The first stomp adds dt to mark the burst as begun. The first one at or past the window still
  // deals its damage but closes the burst: with stomps about 1.5 s apart and a 4 s window, that is
  // the fourth, at 4.5 s.
  if (burst_elapsed == 0.0f) {
    burst_elapsed += dt;
  } else if (burst_elapsed >= burst_window) {
    reload_timer = GetCooldown();
    burst_elapsed = 0.0f;
  }
  const engine::Vector3 at = zone_marker ? zone_marker->position() : transform()->position();
  AreaDamage::DamageInSphere(at, radius, engine::Ref<WeaponBase>(this), 0.0f, true, false, false, nullptr, 0, false,
                             false, 0, engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
  PooledSpawner::SpawnAt(kStompImpactEffect, at + engine::Vector3{0, 1, 0});
  const Player* player = GameState::player.get();
  PooledSpawner::SpawnAt(kStompSwingEffect, transform()->position(),
                         player != nullptr ? player->camera_transform : engine::Ref<engine::Transform>{});
  if (GameState::sound_player) GameState::sound_player->PlaySound(kStompSound, 0, 1.0f);
}

}  // namespace game
