#pragma once
// A junction of a rail level: two routes, left and right, each with a guard enemy and a
// destructible structure. Killing a guard selects its route; destroying either structure then
// closes the junction on the selected side. A cart that arrives first takes a random route. The
// junction opens the chosen route's gate and sends the cart into its turn; the player passing it
// registers its section as a track point, which path-following enemies and the track progress use.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace game {

class Enemy;
class StagedStructure;

class RailJunction : public engine::Behaviour {
 public:
  static constexpr std::string_view kOpenTrigger = "Open";
  static constexpr std::string_view kShutTrigger = "Close";
  static constexpr float kBranchAngle = 60.0f;   // the cart's yaw change into either branch
  static constexpr float kSignDistanceSq = 2500.0f;

  engine::Ref<Enemy> guard_left;
  engine::Ref<Enemy> guard_right;
  engine::Ref<engine::Animator> gate_left;
  engine::Ref<engine::Animator> gate_right;
  engine::Ref<engine::Transform> branch_right;
  engine::Ref<engine::Transform> branch_left;
  engine::Ref<engine::GameObject> sign_left;   // shown as the player approaches, hidden when chosen
  engine::Ref<engine::GameObject> sign_right;
  engine::Ref<engine::Transform> blocker_left;  // hidden when its side is chosen
  engine::Ref<engine::Transform> blocker_right;
  engine::Ref<StagedStructure> structure_left;
  engine::Ref<StagedStructure> structure_right;
  bool choose_right = false;  // the selected route
  bool decided = false;       // the junction has closed; the route no longer changes

  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // Applies the selected route: guards and structure bodies hidden, the route's blocker and sign
  // hidden, its gate opened and the other one shut.
  void Close();
  // The section becomes the player's newest track point (once).
  static void RememberSection(engine::Ref<engine::Transform> section);

  static const engine::FieldTable<RailJunction> fields;

 private:
  void MarkStructuresDestroyed();
};

}  // namespace game
