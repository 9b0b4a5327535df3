#pragma once
// A level part that turns about its local z axis by a fixed step at a time: a scene event starts a
// step, and in a developer build so does key G (or T). It also watches one object: once that
// object has moved more than 20 units in depth, it is shown again and the enemy behind the watched
// hitbox gets its full health back.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/scene/key_spinner_view.h"

namespace game {

class EnemyHitbox;

class KeySpinner : public KeySpinnerView {
 public:
  static constexpr float kWatchedDepth = 20.0f;

  float spin_speed = 0.0f;  // degrees per second
  float spin_step = 0.0f;   // degrees per step
  engine::Ref<engine::Transform> spun;  // the own transform when empty at start
  bool use_key_g = false;   // key G when set, key T otherwise
  float angle = 0.0f;
  float step_progress = 0.0f;  // degrees turned in the current step
  engine::Ref<engine::Transform> watched;
  engine::Ref<EnemyHitbox> watched_hitbox;
  float last_depth = 0.0f;  // world z of `watched` when last shown

  // The developer keys act only while the developer panel is in the scene (a developer build):
  // G and T are also the players' keys.
  static bool DeveloperKeysActive();
  void Start() override;
  void Update() override;
  // The level's scene event: a step starts like the key starts it.
  void StartSpin() { spinning = true; }

  static const engine::FieldTable<KeySpinner> fields;
  static inline const engine::MessageTable<KeySpinner> messages{{"StartSpin", &KeySpinner::StartSpin}};
};

}  // namespace game
