#pragma once
// The driver of the player's deployed towers and turrets, published in GameState.timed_entry_list.
// Declared with what the player's deployables use: the tower records, their numbering, adding and
// removing by id. The per-frame driver joins with its own concern.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"

namespace game {

class WeaponBase;
class Enemy;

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
};

class TimedEntryList : public engine::Behaviour {
 public:
  std::vector<PlayerTower> entries;
  int next_tower_id = 1;
  int turret_count = 0;

  void Awake() override;
  void Start() override;
  // Numbers the tower and appends it; a turret's weapon refreshes its model. Returns the stored record.
  PlayerTower AddTimedEntry(PlayerTower tower);
  // Removes the first tower with the id, with no other effect.
  void RemoveEntry(int tower_id);
  // The live tower with the id, or null.
  const PlayerTower* Find(int tower_id) const;
};

}  // namespace game
