#pragma once
// An enemy that runs straight at the player and hurts him by touch through the contact strike on
// its body. After each touch it pauses, with a sound and a pause pose, and chases again once the
// pause is over and its strike has re-armed.
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class ContactStrike;

class ContactChaserBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kPauseSound = "ContactChaserPause";
  static constexpr std::string_view kPauseParameter = "Paused";

  float knockback = 0.0f;  // handed to the contact strike at every init
  engine::Ref<ContactStrike> contactStrike;
  float pauseDuration = 1.0f;
  bool paused = false;
  float pauseTimer = 0.0f;
  bool started = false;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<ContactChaserBehaviour> fields;
};

}  // namespace game
