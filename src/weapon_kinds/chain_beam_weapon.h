#pragma once
// A recharging chain: a discharge throws the weapon's hit zone out on a four-link chain drawn from
// the weapon to it, and the zone hits what it meets while its clip holds the window open
// (OpenWindow, ClearHits, CloseWindow). The chain's glow fades from its discharge; at the highest
// level each discharge adds a run record that lasts until the charge starts again.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class Transform;
class VisualEffect;
}  // namespace engine

namespace game {

class ChainBeamWeapon : public RechargingWeapon {
 public:
  static constexpr float kGlowLow = 0.85f;  // the glow fades from 1 down to this after a discharge

  engine::Ref<engine::Transform> chain_root;  // set in the scene: its first child holds the four links
  engine::Ref<engine::VisualEffect> chain_effect;  // set in the scene
  std::string effect_parameter = "Glow";  // set in the scene: the effect's float the glow writes
  float effect_value = 1.0f;
  float effect_target = 1.0f;
  int effect_property = 0;
  bool passive_added = false;

  void Fire(bool automatic) override;
  // The charge cycle, then the chain placed between the weapon and its zone and the glow eased.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void OnLevelRemoved(int old_level) override;
  void OnChargeStarted() override;

  // The level-4 record of a discharge.
  static ModifierRecord BuildPassive();
  void OpenWindow();
  void ClearHits();
  void CloseWindow();

  static const engine::FieldTable<ChainBeamWeapon> fields;
  static const engine::MessageTable<ChainBeamWeapon> messages;

 private:
  void PlaceChain();
  void EaseGlow(float dt);
  void ShowEffect(bool shown);
  void WithdrawPassive();
};

}  // namespace game
