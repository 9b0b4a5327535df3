#pragma once
// A developer component of test scenes (src/player/dev_tools, a developer build only): at start it
// can switch on the debug panel's protection switches, stop the arena spawner's timed spawning and
// call up a batch of enemies at its position; then it calls up one enemy of its kind at an interval
// and answers a few keys (L: damage over time on every enemy while held; J: lingering damage on
// every enemy while held; M: a batch; N: a pooled object ahead; O: weapons and items).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class DebugHotkeys : public engine::Behaviour {
 public:
  static constexpr int kBatchKind = 91;  // the M key's kind
  static constexpr int kBatchCount = 15;
  static constexpr float kAheadOfCamera = 20.0f;
  static constexpr float kFollowSpeed = 8.0f;
  static constexpr std::string_view kPooledName = "ChannelAura";  // what the N key puts ahead

  int spawnKind = 0;
  bool spawnEnabled = true;
  float spawnInterval = 4.0f;
  float spawnTimer = 4.0f;
  bool keepWaves = true;  // false: start-up stops the arena spawner's timed spawning
  int startSpawnCount = 20;
  engine::Ref<engine::GameObject> followObject;  // kept in front of the camera
  bool startInvulnerable = false;
  bool startOneHitKills = false;
  std::vector<int> weaponIdsA;
  std::vector<int> weaponIdsB;
  std::vector<int> weaponIdsC;
  std::vector<std::string> itemNames;  // run-item ids given by the O key

  void Start() override;
  void Update() override;
  void GiveWeapon(int weapon_id);
  void GiveItemByName(const std::string& text);
  void StopWaves();

  static const engine::FieldTable<DebugHotkeys> fields;

 private:
  void SpawnHere(int kind);
};

}  // namespace game
