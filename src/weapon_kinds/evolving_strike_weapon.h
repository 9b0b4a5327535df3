#pragma once
// A recharging strike whose look evolves as its damage stacks grow: past 75, 200 and 500 stacks
// its ready material lights one more stage. Its attack clip opens the hit window at the strike
// frame (EnableHitZone) with the kind's pooled effect, hides the effect (HideEffect), closes the
// window (DisableHitZone) and re-arms it at its end.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class EvolvingStrikeWeapon : public RechargingWeapon {
 public:
  static constexpr int kStageCount = 3;

  engine::Ref<engine::Material> stage_material;  // set in the scene: the template of the ready look
  std::string effect_name;                       // set in the scene: the pooled strike effect
  int stage = 0;                                 // 0..3
  engine::Ref<engine::GameObject> spawned_effect;

  void Fire(bool automatic) override;
  // The charge cycle, then at most one stage step.
  void Tick(float dt) override;
  // Unless keep, a fresh ready look with no stage lit.
  void RefreshWeaponModel(bool keep) override;

  void EnableHitZone();
  void DisableHitZone();
  void HideEffect();
  // Lights the next stage once the stacks passed its threshold.
  void CheckStage();

  static const engine::FieldTable<EvolvingStrikeWeapon> fields;
  static const engine::MessageTable<EvolvingStrikeWeapon> messages;
};

}  // namespace game
