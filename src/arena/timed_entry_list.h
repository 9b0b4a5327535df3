#pragma once
// The driver of the player's deployed towers and turrets, published in GameState.timed_entry_list.
// Once a frame it ages every tower, keeps or finds its target, aims, burns with a beam tower's ray,
// runs the turret weapons' frame hooks, shows each turret's time left and removes expired towers.
#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "src/scene/timed_entry_list_view.h"

namespace game {

class WeaponBase;
class Enemy;
class EnemyHitbox;

struct PlayerTower {
  engine::Ref<engine::Transform> tower_origin;
  engine::Ref<engine::Transform> tower_head;
  engine::Ref<engine::Component> beam_object;
  engine::Ref<engine::ParticleSystem> beam_effect;
  float spare_value_a = 0.0f;
  float spare_value_b = 0.0f;
  float warmup = 0.0f;
  float warmup_elapsed = 0.0f;
  int tower_id = 0;
  float time_left = 0.0f;  // 0 or below: unlimited
  engine::Ref<WeaponBase> tower_weapon;
  engine::Ref<Enemy> tower_target;
  float tower_range = 0.0f;
  engine::Ref<engine::AudioSource> beam_audio;
  int tower_kind = 0;  // 0 beam tower, 1 weapon turret
  bool aim_locked = false;
  bool aim_disabled = false;
  int gauge_icon = 0;  // the HUD gauge of a turret
  // What a beam tower's ray last struck, with its hitbox (none when it carries none), found when
  // the target is picked and again only when the ray meets another collider.
  engine::Ref<engine::Collider> struck_collider;
  engine::Ref<EnemyHitbox> struck_hitbox;
};

class TimedEntryList : public TimedEntryListView {
 public:
  std::vector<PlayerTower> entries;
  int next_tower_id = 1;

  static constexpr float kRayLength = 100.0f;
  static constexpr float kTurnDegreesPerSecond = 240.0f;
  static constexpr float kAimedDot = 0.9848f;  // cos 10 degrees: close enough to fire

  void Awake() override;
  void Start() override;
  // The driver: nothing while the game is paused (time scale 0).
  void Update() override;
  // Numbers the tower and appends it; a turret's weapon refreshes its model. Returns the stored record.
  PlayerTower AddTimedEntry(PlayerTower tower);
  // Removes the first tower with the id, with no other effect.
  void RemoveEntry(int tower_id);
  // Removal with clean-up: a beam tower's beam object and a turret's weapon object are hidden, and
  // the weapon forgets its tower id so its slot can be deployed again.
  void RemoveAt(int index);
  // The live tower with the id, or null.
  const PlayerTower* Find(int tower_id) const;

  // The line-of-sight mask of the target search: enemy hitboxes and the level geometry, so a wall
  // hides an enemy and an enemy in front of another still counts as seen.
  static int SightMask();

 private:
  // One tower's frame: target, aim, beam or fire, and the turret's frame hooks.
  void Drive(PlayerTower& tower, float dt);
  void ActOnTarget(PlayerTower& tower, float dt);
  void AimTurret(PlayerTower& tower, engine::Vector3 dir, float dt);
  void Search(PlayerTower& tower);

  // The colliders of one target search, kept between frames: a search allocates nothing, and
  // colliders past this many are not considered.
  static constexpr size_t kSearchBufferSize = 64;
  std::array<engine::Ref<engine::Collider>, kSearchBufferSize> search_buffer_{};
};

}  // namespace game
