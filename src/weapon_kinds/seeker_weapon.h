#pragma once
// Weapon type 9: seekers hover at anchor points around the player; one that finds an enemy leaves
// its anchor, flies at it and strikes it on contact; a spent seeker comes back at its anchor after
// the weapon's cooldown, announced by a warning effect shortly before. The ammo counter shows the
// seekers ready. Amount upgrades add seekers, hit upgrades let a flight chain to further enemies.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

class EnemyHitbox;
class Enemy;
class SeekerWeapon;

// The seeker object (the weapon's pool prefab).
class SeekerSummon : public engine::Behaviour {
 public:
  static constexpr std::string_view kLaunchSound = "seeker_launch";
  static constexpr std::string_view kHitEffect = "SeekerHit";
  static constexpr float kSearchInterval = 1.0f;
  static constexpr int kChainPasses = 3;

  int chain_count = 0;   // extra enemies this flight has chained to
  float lifetime = 0.0f;  // seconds of flight left; 0 while hovering
  float phase_x = 0.0f;
  float phase_y = 0.0f;
  float search_timer = 0.0f;
  bool idle = true;
  bool started = false;
  engine::Ref<engine::Transform> own_transform;
  engine::Ref<EnemyHitbox> target;
  float area_value = 0.0f;
  int slot = 0;
  engine::Ref<SeekerWeapon> owner;
  float search_step = 50.0f;  // radius added per widening search pass
  engine::Ref<engine::Renderer> trail;
  float hover_amplitude_x = 0.0f;
  float hover_amplitude_y = 0.0f;
  float rate_x_min = 0.5f;
  float rate_x_max = 1.0f;
  float rate_y_min = 0.5f;
  float rate_y_max = 1.0f;
  float rate_x = 0.0f;  // hover cycles per second, rolled at start
  float rate_y = 0.0f;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // Chooses the enemy nearest the player among the unclaimed ones within the owner's search radius
  // (widened by search_step on each further pass) and claims it; none when nothing was found.
  void FindTarget(const Enemy* excluded, int passes);
  // Lets go of the target, clearing its claim, so that another seeker may choose it.
  void DropTarget();

  static const engine::FieldTable<SeekerSummon> fields;

 private:
  // The flight ends: the seeker is put away and the owner's slot starts its return.
  void Spend();
};

class SeekerWeapon : public WeaponBase {
 public:
  static constexpr std::string_view kReadySound = "seeker_ready";
  static constexpr std::string_view kWarningEffect = "SeekerWarning";
  static constexpr float kFreshStartDelay = 0.28f;
  static constexpr float kWakeRadius = 30.0f;  // the first seekers wait for an enemy this near
  static constexpr float kWakeCone = 90.0f;    // and this far around the view's centre
  static constexpr int kTypeId = 9;

  std::vector<engine::Ref<SeekerSummon>> seekers;  // one per slot
  std::vector<engine::Ref<engine::GameObject>> warning_effects;
  std::vector<float> respawn_timers;  // 0: the slot's seeker is present
  std::vector<float> warning_timers;
  float warning_lead = 3.0f;
  std::vector<engine::Ref<engine::Transform>> anchors;  // slot i at anchor i, or anchor 0
  engine::Ref<engine::Animator> animator;
  float start_delay = 0.0f;
  bool creation_pending = false;
  int target_count = 0;

  void RefreshWeaponModel(bool keep_stacks) override;
  void Tick(float dt) override;
  void OnAmountUpgraded() override { AddSeeker(); }
  void TryInstantReload() override { TryInstantRespawn(); }
  void OnSequenceStep() override { HideIdleSeekers(); }
  void OnSequenceReset() override { CreatePendingSeekers(); }
  void OnPlayerHurt(float seconds) override { AdvanceTimers(seconds); }
  // Taken off, the weapon puts its seekers away: left out, they would hover and strike for it.
  void OnEquipLevel(int /*level*/) override { ClearSlots(); }

  void AddSeeker();
  void RespawnSeeker(int slot);
  void SeekerSpent(int slot);
  // Adds delta to every running respawn and warning timer; a timer that reaches 0 acts.
  void AdvanceTimers(float delta);
  void TryInstantRespawn();
  void HideIdleSeekers();
  void CreatePendingSeekers();
  // The anchor of a slot: its own, or anchor 0 when there are fewer anchors than slots.
  engine::Ref<engine::Transform> AnchorOf(int slot) const;
  // How many seekers the weapon keeps: the level's amount and one per amount upgrade.
  int WantedSeekers() const;

  static const engine::FieldTable<SeekerWeapon> fields;

 private:
  // Every slot given up: its seeker back in the pool, its warning hidden, the arrays emptied.
  void ClearSlots();
};

}  // namespace game
