#pragma once
// An enemy that walks from destination to destination across the arena, leaving a pickup behind it
// every two seconds as it walks; at each destination it stops for an action animation whose end
// event sends it on. Its destinations are the level's roam points.
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class RoamingDropperBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kWalkArea = "Walkable";
  static constexpr std::string_view kActionTrigger = "Action";
  static constexpr int kDropPickupKind = 13;  // the timed bonus
  static constexpr float kDropInterval = 2.0f;
  static constexpr float kArrivalDistance = 5.0f;
  // A roam point is probed from this high above it, so that the ray meets the floor it marks.
  static constexpr float kProbeLift = 5.0f;

  engine::Ref<engine::Transform> dropPoint;
  int actionState = 0;  // 1 while acting at a destination
  bool hasDestination = false;
  int areaMask = 0;
  engine::Vector3 destination{0, 0, 0};
  int destinationIndex = -1;
  int previousIndex = -1;  // the destination before it: neither is chosen again at once
  float dropTimer = 0.0f;
  // The free-spot walk taken while no destination can be had.
  std::vector<engine::Vector3> spotHistory;
  int spotCount = 0;
  engine::Vector3 spotTarget{0, 0, 0};

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  // Animation event at the end of the action.
  void EndAction();

  static const engine::FieldTable<RoamingDropperBehaviour> fields;
  static const engine::MessageTable<RoamingDropperBehaviour> messages;

 private:
  bool ChooseDestination(Enemy& enemy);
};

}  // namespace game
