#pragma once
// Weapon type 49: once its cooldown is over and an enemy is in view, the player throws a marker
// forward along his heading; where it lands on walkable navigation ground, allied landing units are
// called in on that spot, one a second, as many as the weapon's level gives. A marker that lands off
// the ground or never lands ends the cycle early.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "src/core/ids.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Collision;
}  // namespace engine

namespace game {

class LandingStrikeWeapon;

// The thrown marker: it stops on the ground and tells its weapon where the navigation ground is.
class NavLander : public engine::Behaviour {
 public:
  static constexpr const char* kAreaName = "Walkable";
  static constexpr const char* kGroundTag = "Floor";
  static constexpr float kSampleDistance = 2.0f;
  static constexpr float kOffGroundWait = 3.0f;  // the cooldown after a landing off the ground

  engine::Ref<engine::Rigidbody> body;
  int area_mask = 0;
  engine::Ref<LandingStrikeWeapon> owner;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  static const engine::FieldTable<NavLander> fields;
};

class LandingStrikeWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = kWeaponLandingStrike;
  static constexpr float kWakeRadius = 30.0f;
  static constexpr float kWakeCone = 90.0f;
  static constexpr float kStrikeInterval = 1.0f;
  static constexpr float kGiveUp = -6.0f;       // seconds past the cooldown a marker may stay out
  static constexpr float kGiveUpWait = 5.0f;    // the cooldown after a marker that never landed
  static constexpr int kUnitKind = 4;           // the allied landing unit
  static constexpr float kUnitLifetime = 120.0f;
  static constexpr int kTopLevel = 4;
  static constexpr int kTopLevelDamageKind = 10;  // what the units strike with at the top level

  engine::Ref<engine::GameObject> throw_prefab;
  engine::Ref<engine::GameObject> held_model;
  std::vector<int> strikes_per_level;
  engine::Ref<NavLander> lander;
  engine::Ref<engine::Animator> animator;
  bool ready = false;
  bool thrown = false;
  bool landed = false;
  engine::Vector3 landing_point{0, 0, 0};
  float strike_timer = 0.0f;
  float strikes_done = 0.0f;

  // A table short of a level is named once, as the prefab wakes.
  void Awake() override;
  void Start() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // The kind keeps its own timer and throws on its own; the framework's fire decision is not run.
  void Tick(float dt) override;
  // Taken off, the weapon calls its marker back.
  void OnEquipLevel(int level) override;
  // The cycle is over: the marker back in the hand, the next cooldown started.
  void EndCycle();

  static const engine::FieldTable<LandingStrikeWeapon> fields;

 private:
  // The start-up: the marker made. Run from the engine's start or, for a weapon the player holds
  // in its storage (which gets no start), from its fresh refresh.
  void Initialise();
  void Throw();
  void CallStrike();
  int StrikesAtLevel() const;
};

}  // namespace game
