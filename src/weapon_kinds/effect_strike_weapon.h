#pragma once
// A recharging strike that plays a flash under the camera with each hit window. At the highest
// level (outside variant B) it doubles its own damage, four times over while the player is fed
// by a health pickup: each pickup that heals hands the weapon upgrade 35 for ten seconds, unless
// it holds that upgrade already. Its attack clip opens the window (EnableHitZone), hides the
// flash (HideEffect), closes the window (DisableHitZone) and re-arms it at its end.
#include <memory>
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class TemporaryUpgradeEffect;

class EffectStrikeWeapon : public RechargingWeapon {
 public:
  static constexpr int kTypeId = 16;

  EffectStrikeWeapon();
  ~EffectStrikeWeapon() override;

  std::string effect_name = "StrikeFlash";  // set in the scene: the pooled flash of a strike
  engine::Ref<engine::GameObject> spawned_effect;
  ModifierRecord level_bonus;
  std::unique_ptr<TemporaryUpgradeEffect> run_effect;  // made at start, or at the first pickup

  void Start() override;
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void RegisterLevelPassive() override;

  void EnableHitZone();
  void DisableHitZone();
  void HideEffect();

  void MakeRunEffect();

  static const engine::FieldTable<EffectStrikeWeapon> fields;
  static const engine::MessageTable<EffectStrikeWeapon> messages;
};

}  // namespace game
