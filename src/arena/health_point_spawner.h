#pragma once
// Keeps one destructible health point among the level's spots. The point is a scene enemy the
// weapons hit like any other; destroyed, it leaves a health pickup at its spot, and once the player
// has collected that pickup a timer runs after which a point comes back at a random spot. The
// point, then its pickup, are marked on the minimap.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;

// One spot.
struct HealthPoint {
  engine::Ref<Enemy> health_point_enemy;  // the Enemy on the spot's child 0
  float respawn_timer = 0;  // seconds to the next point; runs only while above 0
  bool active = false;      // holds the current point, until its pickup is collected
  static const engine::FieldTable<HealthPoint> fields;
};

class HealthPointSpawner : public engine::Behaviour {
 public:
  static constexpr int kPickupPoolKind = 5;  // the health pickup
  static constexpr int kMinimapIcon = 1;
  static constexpr int kRespawnStatKey = 194;  // the run modifiers' respawn-time key
  // A modified respawn time of 0 or less still brings the point back, on the next frame.
  static constexpr float kShortestRespawn = 1e-4f;
  static constexpr std::array<std::string_view, 3> kDestroyedSounds{"HealthPointBreak", "HealthPointShatter",
                                                                    "HealthPointDrop"};
  static constexpr std::string_view kReappearSound = "HealthPointReturn";

  float respawnSeconds = 30.0f;
  // Child 0 of a spot carries the point, child 1 marks where its pickup lands.
  std::vector<engine::Ref<engine::Transform>> spots;
  std::vector<HealthPoint> healthPoints;
  bool initialised = false;
  int currentIndex = 0;
  engine::Ref<engine::GameObject> pickup;  // the pickup of the last destroyed point

  void Start() override;
  void Update() override;

  static const engine::FieldTable<HealthPointSpawner> fields;

 private:
  void ShowPoint(int index);
  void EnterEnemyList(int index);
  void UpdateSpot(int index);
};

}  // namespace game
