#pragma once
// An enemy that comes in dormant, stands three seconds with its agent off, then wakes into its
// active form with a burst and walks straight at the player for the rest of its life.
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class DormantChaserBehaviour : public EnemyBehaviour {
 public:
  static constexpr std::string_view kWakeEffect = "DormantWake";
  static constexpr float kDormantSeconds = 3.0f;

  engine::Ref<engine::GameObject> dormantForm;
  engine::Ref<engine::GameObject> activeForm;
  float wakeTimer = kDormantSeconds;
  bool awake = false;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<DormantChaserBehaviour> fields;
};

}  // namespace game
