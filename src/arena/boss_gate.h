#pragma once
// The gate of a boss arena. While it is shut it tells a nearby player to clear the remaining
// enemies; once none is left and the player is near, it opens and starts the stage checks of the
// arena's structure. When the structure's end flag is set (its destruction, or the cart's arrival)
// the gate closes behind the player, takes him over, pulls him to a point while turning the camera
// to the boss, and hands control back with the boss bar up when he leaves its volume.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace game {

class BossEncounterView;
class Player;
class StagedStructure;

class BossGate : public engine::Behaviour {
 public:
  static constexpr std::string_view kRestTrigger = "Rest";
  static constexpr std::string_view kOpenTrigger = "Open";
  static constexpr std::string_view kCloseTrigger = "Close";
  static constexpr std::string_view kResetTrigger = "Reset";
  static constexpr std::string_view kGateSound = "BossGate";
  static constexpr std::string_view kClearEnemiesText = "boss_gate_clear_enemies";
  static constexpr float kNoticeDistanceSq = 400.0f;
  static constexpr float kPullRate = 0.5f;
  static constexpr float kLookTurnSpeed = 5.0f;
  static constexpr float kLookSeconds = 2.0f;

  engine::Ref<engine::Transform> look_point;  // the camera turns to it; its x and z are the pull target
  engine::Ref<BossEncounterView> boss;
  engine::Ref<engine::Animator> door_animator;
  engine::Ref<engine::Transform> gate_object;  // hidden when the gate closes, shown when control returns
  engine::Ref<StagedStructure> structure;
  bool entered = false;  // the player has been taken over
  engine::Vector3 pull_target{0, 0, 0};
  engine::Ref<Player> player;
  bool closed = false;
  bool started = false;  // control handed back and the boss bar shown

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void Close();
  // An editor or animation event: the gate object shown again.
  void ShowGateObject();

  static const engine::FieldTable<BossGate> fields;
  static inline const engine::MessageTable<BossGate> messages{{"ShowGateObject", &BossGate::ShowGateObject}};

 private:
  bool StructureDestroyed() const;
  void TakeOver(const engine::Ref<engine::Collider>& other);
};

}  // namespace game
