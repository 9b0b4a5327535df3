#pragma once
// A weapon's falling shot that lands as a puddle where it strikes and burns every enemy within
// three metres each second it lies there; at the highest level a player standing in it gets two
// timed bonuses, again each time he steps back in once they ran out. (The enemies' own puddle
// shot is another class.)
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class WeaponPuddleProjectile : public WeaponProjectile {
 public:
  static constexpr float kPuddleRadius = 3.0f;
  static constexpr float kBonusSeconds = 5.0f;

  engine::Ref<engine::GameObject> flying_visual;
  engine::Ref<engine::GameObject> puddle_visual;
  bool bonus_given = false;
  // Seconds the shot lives from its launch, landed or not; 0 or less: the weapon's reach, which is
  // a hitscan weapon's ray length.
  float life_span = 0.0f;
  std::string landing_sound = "PuddleLand";

  void Launch() override;
  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;
  void RestoreVisual(float dt) override;
  bool Landed() const;

  static const engine::FieldTable<WeaponPuddleProjectile> fields;
};

}  // namespace game
