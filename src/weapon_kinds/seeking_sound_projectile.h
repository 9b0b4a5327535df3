#pragma once
// The projectile of weapon type 5: it homes on the enemy a wide sphere cast ahead of it finds
// (the framework's nearest-target search when none), sounds its launch with a random clip and
// pitch, and collects the drops it passes.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class SeekingSoundProjectile : public WeaponProjectile {
 public:
  static constexpr float kSearchRadius = 8.0f;
  static constexpr float kSearchReach = 100.0f;
  static constexpr float kCollectRadius = 3.0f;

  engine::Ref<engine::AudioSource> launch_audio;
  std::vector<engine::Ref<engine::AudioClip>> launch_clips;
  std::string end_sound = "SeekerEnd";

  void Launch() override;
  // The drops within reach fly to the player as it passes.
  void RestoreVisual(float dt) override;
  void StopVisual() override;
  void FindNearestTarget(bool random_pick, int max_angle) override;

  static const engine::FieldTable<SeekingSoundProjectile> fields;
};

}  // namespace game
