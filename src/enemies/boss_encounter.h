#pragma once
// The beam boss: one body (whose health is the fight's) and two grips whose lost health passes to
// the body, standing in a ring of anchors whose indices wrap around. The arena's trigger starts the
// fight; from then on a state machine of nine states runs it (0 tracking beam, 1 idle, 2 attached
// hold, 3 knocked down, 4 turn to anchor, 5 turn to ring, 6 ring beams, 7 spin, 8 sweeping beam),
// with a second phase below 50 % and a third below 30 % of the body's health that add beam sets B,
// then C and D. The twin-beam mechanism (boss_encounter_beams.cpp) draws each set's two beams from
// its emitters to one end point that slides towards its aim; the beams hurt only through the
// damage zones the scene puts on the beam objects. At the body's death the boss dissolves.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"
#include "engine/render/material.h"
#include "src/core/ids.h"
#include "src/scene/boss_encounter_view.h"

namespace engine {
class Collider;
class Component;
class Renderer;
}  // namespace engine

namespace game {

class Enemy;
class EnemyHitbox;

class BossEncounter : public BossEncounterView {
 public:
  static constexpr int kSummonKind = 12;
  // The harder track mode: the boss calls its summons at twice the pace, as the harder chase calls
  // its flyers faster.
  static constexpr int kHardSummonMode = kModeHarderTrack;
  static constexpr float kHardSummonPace = 0.5f;  // of the summon interval
  // The ring needs this many anchors: phase 1 makes at most four climbs, each taking two anchors.
  static constexpr int kMinAnchors = 7;
  static constexpr int kMaxAttachCount = 4;
  static constexpr float kBeamWidth = 0.15f;
  static constexpr float kRayLength = 100.0f;
  static constexpr float kChargeEffectsAt = 0.8f;  // of the charge time left: 20 % of it has passed
  static constexpr std::string_view kBossSound = "BeamBoss";
  static constexpr std::string_view kBeamSound = "BeamBossBeam";
  static constexpr std::string_view kChargeEffect = "BeamBossCharge";
  static constexpr std::string_view kFireEffect = "BeamBossFire";
  static constexpr std::string_view kAnchorBreakEffect = "AnchorBreak";
  static constexpr std::string_view kAttachPoseBool = "Attached";
  static constexpr std::string_view kPlayerBehindBool = "PlayerBehind";
  static constexpr std::string_view kSpinBool = "Spin";
  static constexpr std::string_view kAttachedDeathTrigger = "DeathAttached";
  static constexpr std::string_view kStandingDeathTrigger = "Death";
  static constexpr std::string_view kGripALostTrigger = "GripALost";
  static constexpr std::string_view kGripBLostTrigger = "GripBLost";
  static constexpr std::string_view kDissolveAmount = "_DissolveAmount";
  static constexpr std::string_view kDissolveSwitch = "_DissolveOn";
  static constexpr std::string_view kBeamTint = "_BeamColor";

  engine::Ref<Enemy> body;
  engine::Ref<Enemy> grip_a;
  engine::Ref<Enemy> grip_b;
  engine::Ref<engine::Transform> grip_a_transform;
  engine::Ref<engine::Transform> grip_b_transform;
  engine::Ref<engine::Collider> contact_collider_a;
  engine::Ref<engine::Collider> contact_collider_b;
  engine::Ref<engine::GameObject> pose_a_object_1;
  engine::Ref<engine::GameObject> pose_a_object_2;
  engine::Ref<engine::GameObject> pose_b_object_1;
  engine::Ref<engine::GameObject> pose_b_object_2;
  engine::Ref<EnemyHitbox> extra_hitbox_1;
  engine::Ref<EnemyHitbox> extra_hitbox_2;
  engine::Ref<EnemyHitbox> extra_hitbox_3;
  engine::Ref<engine::GameObject> melee_hit_object;
  engine::Ref<engine::Component> phase2_hidden_object;
  engine::Ref<engine::Component> phase3_hidden_object;
  engine::Ref<engine::Component> death_hidden_object;
  // Beam set B (phase 2), then C and D (phase 3).
  engine::Ref<engine::Transform> emitter_b1, emitter_b2, beam_b1, beam_b2;
  engine::Ref<engine::Material> beam_b1_material, beam_b2_material;
  engine::Vector3 end_b{0, 0, 0};
  engine::Ref<engine::Transform> rest_b, impact_b;
  engine::Ref<engine::Transform> emitter_c1, emitter_c2, beam_c1, beam_c2;
  engine::Ref<engine::Material> beam_c1_material, beam_c2_material;
  engine::Vector3 end_c{0, 0, 0};
  engine::Ref<engine::Transform> rest_c, impact_c;
  engine::Ref<engine::Transform> emitter_d1, emitter_d2, beam_d1, beam_d2;
  engine::Ref<engine::Material> beam_d1_material, beam_d2_material;
  engine::Vector3 end_d{0, 0, 0};
  engine::Ref<engine::Transform> rest_d, impact_d;
  float beam_end_speed = 0;  // units per second of a firing beam's end point towards its aim
  float charge_time = 0;
  float fire_time = 0;
  float tracking_beam_dps = 0;
  float start_forward_x = 0;
  float start_forward_z = 0;
  engine::Ref<engine::Transform> upper_pivot;
  engine::Ref<engine::Component> ring_head;
  engine::Ref<engine::Transform> beam_origin_front;
  engine::Ref<engine::Transform> beam_origin_back;
  engine::Ref<engine::Transform> sweep_pivot;
  // Beam set A, always in use.
  engine::Ref<engine::Transform> emitter_a1, emitter_a2;
  engine::Vector3 end_a{0, 0, 0};
  engine::LayerMask beam_ray_mask;
  engine::Ref<engine::Transform> beam_a1, beam_a2, impact_a;
  engine::Ref<engine::Transform> beam_rest;
  engine::Ref<engine::Transform> recover_look_target;
  bool firing = false;
  engine::Ref<engine::Material> beam_a1_material, beam_a2_material;
  engine::RaycastHit last_beam_hit;
  float charge_timer = 0;
  float fire_timer = 0;
  bool charge_effects_spawned = false;
  bool fire_effects_spawned = false;
  float ring_step_interval = 0;
  float ring_step_timer = 0;
  float sweep_speed = 0;
  float sweep_turn_speed = 0;
  float sweep_beam_dps = 0;
  float turn_speed = 0;
  float idle_time = 0;
  float idle_timer = 0;
  float summon_timer = 0;
  float spin_speed = 0;
  int melee_damage = 0;
  float summon_interval = 0;
  engine::Ref<engine::Behaviour> companion;  // enabled when the fight begins
  float grip_max_health = 0;
  int contact_damage = 0;
  float attach_time = 0;
  engine::Ref<engine::Animator> animator;
  float attach_timer = 0;
  float recover_timer = 0;
  engine::Ref<engine::Transform> turning_transform;
  engine::Ref<engine::Transform> anchor_root;
  engine::Ref<engine::Transform> anchor_object_root;
  std::vector<engine::Ref<engine::Transform>> anchors;
  int state = 1;
  bool turn_pitched = false;
  bool attached = false;
  bool dissolving = false;
  float dissolve_time = 6.0f;
  float dissolve_delay = 6.0f;
  engine::Ref<engine::GameObject> death_object;
  engine::Ref<engine::Renderer> body_renderer;
  int anchor_index = 0;
  int ring_cursor = 0;
  bool idle_done = false, beam_done = false, recover_done = false, turn_done = false, attach_done = false;
  bool phase2_reached = false, phase3_reached = false;
  bool phase2 = false, phase3 = false;
  int attach_count = 0;
  int ring_index_a = 0, ring_index_b = 0, ring_index_c = 0, ring_index_d = 0;
  bool spinning = false;
  float spin_remaining = 0;
  int spin_direction = 1;
  bool spin_done = false;
  float sweep_angle = 0;
  bool sweep_started = false, sweep_done = false;
  float layer1_weight = 0, layer2_weight = 0;
  int layer1_from = 0, layer2_from = 0, layer1_to = 0, layer2_to = 0;
  float layer1_blend_timer = 0, layer2_blend_timer = 0;
  bool player_behind = false;
  float dissolve_progress = 0;
  float dissolve_delay_timer = 0;
  float layer1_blend_time = 0.3f;
  float layer2_blend_time = 0.3f;
  std::vector<int> free_anchors;
  bool fight_started = false;
  bool jump_pending = false;
  bool random_ring_start = false;
  float aim_yaw = 0;
  bool dead = false;
  bool phase2_objects_switched = false, phase3_objects_switched = false;
  float beam_dps = 0;  // what the beams' damage zones deal per second now
  float grip_b_last_health = 0;
  float grip_a_last_health = 0;

  void Start() override;
  void Update() override;
  // The fight starts (the arena's trigger calls it when the player walks in).
  void ShowBossBar() override;

  // Animation events.
  void AttachGrips();
  void EnterPoseA();
  void EnterPoseB();
  void EnableContactColliders();
  void SetPoseObjects(int on);
  void BeginSpin(int value);
  void EndSpinAttack() { spin_done = true; }
  void SetMeleeHitObjectActive(int on);
  void PlayStompSounds();
  void OnDeathAnimationEnd();

  // The state machine.
  void ChangeState(int next);
  void ChooseNextState();
  void UpdateState();
  void EnterState(int s);
  void ExitState(int s);
  // Turns the turning transform towards a point; the error is 0.01 or less once it faces it.
  float TurnTowards(engine::Vector3 target, float speed, float offset);
  int AnchorCount() const { return static_cast<int>(anchors.size()); }
  engine::Vector3 AnchorPosition(int index) const;

  // The twin beams.
  void UpdateTwinBeam(engine::Vector3& end, engine::Vector3 aim, engine::Vector3 emitter_1, engine::Vector3 emitter_2,
                      bool track_while_charging, engine::Transform* impact, engine::Transform* beam_1,
                      engine::Material* material_1, engine::Transform* beam_2, engine::Material* material_2, bool face,
                      bool use_timers);
  void TrackBeamEnd(engine::Vector3& end, engine::Vector3 aim, engine::Vector3 origin);
  void StretchBeam(engine::Vector3 from, engine::Vector3 to, engine::Color tint, float width, engine::Transform* beam,
                   engine::Material* material);
  void SpawnChargeEffects() { SpawnEmitterEffects(kChargeEffect); }
  void SpawnFireEffects() { SpawnEmitterEffects(kFireEffect); }
  void StopBeams();
  void SetImpactMarkersActive(bool on);

  static const engine::FieldTable<BossEncounter> fields;
  static const engine::MessageTable<BossEncounter> messages;

 private:
  void Die();
  void RunDissolve(float dt);
  void Summon(float dt);
  void BlendLayers(float dt);
  void BlendLayer(int layer, float& weight, int& from, int& to, float& timer, float time, float dt);
  void StartBlend(int layer, int from, int to);
  void LinkGripDamage();
  void CheckKnockDown();
  void CheckPhases();
  void FollowSet(engine::Vector3& end, engine::Vector3 aim, const engine::Ref<engine::Transform>& e1,
                 const engine::Ref<engine::Transform>& e2, const engine::Ref<engine::Transform>& b1,
                 const engine::Ref<engine::Material>& m1, const engine::Ref<engine::Transform>& b2,
                 const engine::Ref<engine::Material>& m2, const engine::Ref<engine::Transform>& impact);
  void ResetEndPoints();
  void RestoreGrips();
  void SetTurning(const engine::Ref<engine::Transform>& t, bool pitched);
  void FaceBeam();
  void UpdateTrackingBeam();
  void UpdateRingBeams(float dt);
  void UpdateSpin(float dt);
  void UpdateSweep(float dt);
  void PlayBoss(int clip);
  void SpawnEmitterEffects(std::string_view effect);
  void RemoveFreeAnchor(int index);
};

}  // namespace game
