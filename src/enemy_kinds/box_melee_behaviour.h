#pragma once
// A melee kind that swings through an oriented hit box: while the animation's hit window is open,
// the first frame the box holds the player deals one hit of 10 and overheats his weapons.
#include <array>
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class BoxMeleeBehaviour : public EnemyBehaviour {
 public:
  static constexpr float kHitDamage = 10.0f;
  static constexpr float kOverheatSeconds = 1.5f;
  static constexpr std::string_view kSwingEffect = "MeleeSwing";
  static constexpr std::string_view kAttackSoundA = "MeleeAttackA";
  static constexpr std::string_view kAttackSoundB = "MeleeAttackB";
  static constexpr std::string_view kHitSound = "MeleeHit";

  engine::Ref<engine::Transform> hit_box;  // centre, half of its lossy scale, its rotation
  engine::Ref<engine::Transform> effect_point;
  engine::Ref<engine::Transform> attack_box;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  ChaseState chase{};
  std::array<engine::Ref<engine::Collider>, 1> hit_buffer{};
  bool hit_window_open = false;
  int state = 0;  // 0 chasing, 1 attacking

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void OpenHitWindow();
  void CloseHitWindow();
  void EndAttack();

  static const engine::FieldTable<BoxMeleeBehaviour> fields;
  static const engine::MessageTable<BoxMeleeBehaviour> messages;
};

}  // namespace game
