#pragma once
// An enemy that weakens the player while it lives: a run modifier lowers his movement speed by 20
// everywhere and by up to 40 near it, an aura around him thickens as he comes closer, and each hit
// he lands on it lowers his no-hit streak bonus by 20 for a second. The enemy wanders between the
// level's free spots.
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class HazardEmitter : public StandardEnemyBehaviour {
 public:
  static constexpr int kKind = 98;
  static constexpr int kGaugeKey = kKind;  // the HUD gauge is keyed by the kind
  static constexpr int kGaugeIcon = 3;
  static constexpr int kAuraKey = 37;      // movement speed
  static constexpr int kAuraSubKey = 8;
  static constexpr int kHitKey = 65;       // the no-hit streak bonus
  static constexpr int kHitSubKey = 9;
  static constexpr float kHitPenalty = 20.0f;
  static constexpr float kHitSeconds = 1.0f;
  static constexpr std::string_view kAuraProperty = "_AuraAmount";

  // The free-spot walk.
  std::vector<engine::Vector3> spotHistory;
  int spotCount = 0;
  engine::Vector3 spotTarget{0, 0, 0};
  bool initialised = false;
  ModifierRecord auraRecord;
  float auraRadius = 25.0f;
  float auraStrength = 20.0f;
  ModifierRecord hitRecord;
  engine::Ref<engine::Material> auraMaterial;
  engine::Ref<engine::ParticleSystem> auraParticles;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Every hit that reaches it.
  void OnHitReceived(Enemy& enemy) override;
  // The hit penalty for one second, never twice at once.
  void BuildEffectRecord();

  static const engine::FieldTable<HazardEmitter> fields;
};

}  // namespace game
