#pragma once
// A scene's hidden collectibles: at start a random subset of them shows; when the player has taken
// the last of it, the stage's music gives way to the reward track until that track ends. In mode
// kind 15 the best count found is kept in the profile, where it feeds an unlock group.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/arena/game_manager.h"

namespace game {

class LookCollectible;

class CollectibleHunt : public engine::Behaviour {
 public:
  static constexpr int kRecordMode = 15;
  static constexpr int kRecordUnlockGroup = 72;
  static constexpr float kRewardVolume = 5.0f;

  std::vector<engine::Ref<LookCollectible>> collectibles;
  HuntSet hunt_set;  // runtime: the entry drawn from the game manager's table
  std::vector<engine::Ref<LookCollectible>> shuffled;  // runtime: the same items in a random order
  int target_count = 0;
  int found_count = 0;
  engine::Ref<engine::Object> unused_reference;
  engine::Ref<engine::Transform> marker_parent;  // the items' screen markers are made under it

  void Start() override;
  // Sets every item up again and begins a new hunt.
  void Restart();
  // Shuffles the items, draws the hunt's entry and shows the first of them it asks for.
  void Begin();
  void Shuffle();
  void Update() override;
  // One more item taken: the last of the hunt swaps the music, and mode 15 keeps its best count.
  void OnItemFound();

  static const engine::FieldTable<CollectibleHunt> fields;
};

}  // namespace game
