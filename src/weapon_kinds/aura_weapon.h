#pragma once
// A recharging aura that is switched on and off instead of firing: while on it damages every enemy
// within its hit sphere each frame, for at most its level's channel duration; then it switches off
// and needs a full recharge. Switched off early it keeps its charge, and the time it used drains
// back at its level's rate. Its materials' fill shows the share of the duration used; its effect
// shows only in frames in which one of its hits landed.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

class AuraWeapon : public RechargingWeapon {
 public:
  static constexpr int kLevelCount = 5;

  std::vector<float> channel_durations;  // set in the scene: seconds per level
  std::vector<float> drain_rates;        // set in the scene: share of the duration per second, per level
  std::vector<engine::Ref<engine::Material>> aura_materials;  // set in the scene: at least three
  engine::Ref<engine::GameObject> aura_effect;  // set in the scene
  bool touching = false;
  bool active = false;
  float radius = 0.0f;
  engine::Ref<engine::Transform> center;
  float used_time = 0.0f;

  // Refuses (logs) level tables shorter than the five levels.
  void Awake() override;
  void Start() override;
  // Switches the aura on, or off when it is on.
  void Fire(bool automatic) override;
  void SetFiring(bool keep_held, bool conditional) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void OnReady() override;
  void OnHitLanded() override { touching = true; }
  void Deactivate();

  static const engine::FieldTable<AuraWeapon> fields;
  static const engine::MessageTable<AuraWeapon> messages;

 private:
  float Duration() const;
  float DrainRate() const;
  void WriteFill(float fill);
};

}  // namespace game
