#pragma once
// Weapon type 33: fires nothing. Its upgrade 29 gives the run a revive that spends the weapon's
// form: at a deadly hit the player is healed by the level's value (percent of his maximum
// health) and the weapon shows its other model. The revive is counted on the HUD's gauge 4.
#include <memory>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/run/revive_effect.h"
#include "src/core/ids.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ReactiveEffectWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = kWeaponReactiveEffect;
  static constexpr int kReviveGauge = 4;

  engine::Ref<engine::GameObject> normal_model;     // shown once the form is spent
  engine::Ref<engine::GameObject> alternate_model;  // shown while the form is whole
  std::vector<int> effect_values;  // the revive's heal per level, percent of the maximum health
  std::unique_ptr<ReviveEffect> granted_effect;  // made at the first upgrade 29; the run holds it while registered
  bool alternate_form = false;  // the form is spent

  void ApplyUpgrade(int index) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  bool GetFormFlag() const override { return alternate_form; }
  // Sets the form and shows the model that goes with it.
  void SetFormFlag(bool on) override;
  // The revive leaves the run with the weapon.
  void OnDestroy() override;

  static const engine::FieldTable<ReactiveEffectWeapon> fields;
};

}  // namespace game
