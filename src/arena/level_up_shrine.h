#pragma once
// A shrine that opens one level-up screen with an extra choice per scene: near it the prompt
// shows, and pressing M (or the interact action, so that a gamepad can use it too) opens the screen.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

namespace game {

class LevelUpShrine : public engine::Behaviour {
 public:
  int radius = 20;
  engine::Ref<engine::GameObject> prompt;
  int radius_sq = 0;
  bool used = false;
  static inline int uses_total = 0;  // shrines used in the session (the runner's summary)

  void Start() override { radius_sq = radius * radius; }
  void Update() override;
  // Sets the extra-choice flag and opens the level-up screen.
  void TriggerLevelUp();

  static const engine::FieldTable<LevelUpShrine> fields;
  static const engine::MessageTable<LevelUpShrine> messages;

 private:
  bool interact_was_held_ = false;
};

}  // namespace game
