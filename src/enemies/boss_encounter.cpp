// The beam boss's frame, in order: nothing while time stands still; the body's death and then the
// dissolve; nothing before the fight starts; the summons; the animator layer blends; the choice of
// the next state (with the grip damage link, the knock-down and the phase thresholds); the state's
// own work.
#include "src/enemies/boss_encounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_arena_hazards.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

// The summons' interval in the mode played: the harder track mode calls them faster.
float SummonInterval(float interval) {
  // A missing game manager counts as the normal mode, so the interval comes back unscaled.
  const GameManagerView* gm = GameManagerView::Current();
  const bool hard = gm != nullptr && static_cast<int>(gm->mode) == BossEncounter::kHardSummonMode;
  return hard ? interval * BossEncounter::kHardSummonPace : interval;
}

// Phase 1 goes from kIdle to kTracking, kSpin or kTurnToAnchor while the boss stands. A climb runs
// kTurnToAnchor, kHold, kIdle, and from then on kIdle picks kTracking or kSweep until a grip is
// lost. Phase 2 goes kTurnToRing, kRingBeams, then kTurnToAnchor, kHold and kRingBeams again, and
// kKnockedDown leads back to kTurnToRing.
constexpr int kTracking = 0, kIdle = 1, kHold = 2, kKnockedDown = 3, kTurnToAnchor = 4, kTurnToRing = 5,
              kRingBeams = 6, kSpin = 7, kSweep = 8;
// Compared with the error from TurnTowards, which is the sine of the angle left to turn and not
// degrees: 0.01 is about 0.57 degrees.
constexpr float kFacing = 0.01f;
constexpr float kSummonDistance = 28.2f;
constexpr float kBehindDegrees = 66.0f;
// With eight evenly spaced anchors the step is 45 degrees, so this is half a step. It fits
// AttachGrips, whose grips go to index - 1 and index + 2, a pair with its middle half a step from
// the chosen anchor.
constexpr float kAnchorTurnOffset = 22.5f;
constexpr float kRingFireTime = 3.0f;
constexpr float kRingChargeTime = 1.0f;
constexpr float kSweepFireTime = 20.0f;
constexpr float kSpinDegrees = 180.0f;
// Degrees still left when the spin is cut off, so a spin of 180 turns a little over 160.
constexpr float kSpinStop = 20.0f;
constexpr float kGripYaw = 85.0f;
constexpr float kPitch = -90.0f;
// The tracking beam's aim was authored as 0.8 degrees per frame at 60 frames per second; it turns
// by the same rate per second at any frame rate.
constexpr float kAimDegreesPerSecond = 0.8f * 60.0f;
// The tracking aim moves on only while the beam's end is within this many degrees of it, so the
// aim cannot run away from the beam that follows it.
constexpr float kAimCatchEnd = 20.0f;
// Within 2 degrees of the player the aim rests. At 60 frames per second a step is 0.8 degrees,
// smaller than this zone, so the aim does not flicker from side to side.
constexpr float kAimDeadZone = 2.0f;

Vector3 Flat(Vector3 v) { return Vector3{v.x, 0, v.z}; }

// Gives a unit vector in the ground plane, or zero when the two points lie on top of each other.
// Zero then reads as no error in TurnTowards, so a turn towards such a target counts as finished.
Vector3 FlatDirection(Vector3 from, Vector3 to) {
  const Vector3 d = Flat(to - from);
  const float m = d.magnitude();
  return m > 1e-5f ? d / m : Vector3{0, 0, 0};
}

// Without a player the world origin stands in, so the turning and aiming code needs no null check
// of its own.
Vector3 PlayerPosition() {
  const Player* p = GameState::player.get();
  if (p == nullptr) return {0, 0, 0};
  return p->body ? p->body->position() : p->transform()->position();
}

Vector3 RotateYaw(Vector3 v, float degrees) { return engine::Quaternion::AngleAxis(degrees, Vector3::up()) * v; }

void Show(const Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void Show(const Ref<engine::Transform>& t, bool on) {
  if (t) t->game_object()->SetActive(on);
}
void Show(const Ref<engine::Component>& c, bool on) {
  if (c) c->game_object()->SetActive(on);
}

// A negative `on` leaves the switch alone and a null `amount` leaves the amount alone. Start sets
// both, Die only turns the switch on, and RunDissolve only moves the amount.
void SetDissolveOn(engine::Renderer* r, int on, const float* amount) {
  if (r == nullptr) return;
  std::vector<Ref<engine::Material>> materials = r->materials();
  for (const Ref<engine::Material>& m : materials) {
    if (!m) continue;
    if (amount != nullptr) m->SetFloat(BossEncounter::kDissolveAmount, *amount);
    if (on >= 0) m->SetInt(BossEncounter::kDissolveSwitch, on);
  }
  r->set_materials(materials);
}

}  // namespace

const engine::FieldTable<BossEncounter> BossEncounter::fields{
    {"body", &BossEncounter::body},
    {"grip_a", &BossEncounter::grip_a},
    {"grip_b", &BossEncounter::grip_b},
    {"grip_a_transform", &BossEncounter::grip_a_transform},
    {"grip_b_transform", &BossEncounter::grip_b_transform},
    {"contact_collider_a", &BossEncounter::contact_collider_a},
    {"contact_collider_b", &BossEncounter::contact_collider_b},
    {"pose_a_object_1", &BossEncounter::pose_a_object_1},
    {"pose_a_object_2", &BossEncounter::pose_a_object_2},
    {"pose_b_object_1", &BossEncounter::pose_b_object_1},
    {"pose_b_object_2", &BossEncounter::pose_b_object_2},
    {"extra_hitbox_1", &BossEncounter::extra_hitbox_1},
    {"extra_hitbox_2", &BossEncounter::extra_hitbox_2},
    {"extra_hitbox_3", &BossEncounter::extra_hitbox_3},
    {"melee_hit_object", &BossEncounter::melee_hit_object},
    {"phase2_hidden_object", &BossEncounter::phase2_hidden_object},
    {"phase3_hidden_object", &BossEncounter::phase3_hidden_object},
    {"death_hidden_object", &BossEncounter::death_hidden_object},
    {"emitter_b1", &BossEncounter::emitter_b1},
    {"emitter_b2", &BossEncounter::emitter_b2},
    {"beam_b1", &BossEncounter::beam_b1},
    {"beam_b2", &BossEncounter::beam_b2},
    {"rest_b", &BossEncounter::rest_b},
    {"impact_b", &BossEncounter::impact_b},
    {"emitter_c1", &BossEncounter::emitter_c1},
    {"emitter_c2", &BossEncounter::emitter_c2},
    {"beam_c1", &BossEncounter::beam_c1},
    {"beam_c2", &BossEncounter::beam_c2},
    {"rest_c", &BossEncounter::rest_c},
    {"impact_c", &BossEncounter::impact_c},
    {"emitter_d1", &BossEncounter::emitter_d1},
    {"emitter_d2", &BossEncounter::emitter_d2},
    {"beam_d1", &BossEncounter::beam_d1},
    {"beam_d2", &BossEncounter::beam_d2},
    {"rest_d", &BossEncounter::rest_d},
    {"impact_d", &BossEncounter::impact_d},
    {"beam_end_speed", &BossEncounter::beam_end_speed},
    {"charge_time", &BossEncounter::charge_time},
    {"fire_time", &BossEncounter::fire_time},
    {"tracking_beam_dps", &BossEncounter::tracking_beam_dps},
    {"upper_pivot", &BossEncounter::upper_pivot},
    {"ring_head", &BossEncounter::ring_head},
    {"beam_origin_front", &BossEncounter::beam_origin_front},
    {"beam_origin_back", &BossEncounter::beam_origin_back},
    {"sweep_pivot", &BossEncounter::sweep_pivot},
    {"emitter_a1", &BossEncounter::emitter_a1},
    {"emitter_a2", &BossEncounter::emitter_a2},
    {"beam_ray_mask", &BossEncounter::beam_ray_mask},
    {"beam_a1", &BossEncounter::beam_a1},
    {"beam_a2", &BossEncounter::beam_a2},
    {"impact_a", &BossEncounter::impact_a},
    {"beam_rest", &BossEncounter::beam_rest},
    {"recover_look_target", &BossEncounter::recover_look_target},
    {"ring_step_interval", &BossEncounter::ring_step_interval},
    {"sweep_speed", &BossEncounter::sweep_speed},
    {"sweep_turn_speed", &BossEncounter::sweep_turn_speed},
    {"sweep_beam_dps", &BossEncounter::sweep_beam_dps},
    {"turn_speed", &BossEncounter::turn_speed},
    {"idle_time", &BossEncounter::idle_time},
    {"spin_speed", &BossEncounter::spin_speed},
    {"melee_damage", &BossEncounter::melee_damage},
    {"summon_interval", &BossEncounter::summon_interval},
    {"companion", &BossEncounter::companion},
    {"grip_max_health", &BossEncounter::grip_max_health},
    {"contact_damage", &BossEncounter::contact_damage},
    {"attach_time", &BossEncounter::attach_time},
    {"animator", &BossEncounter::animator},
    {"anchor_root", &BossEncounter::anchor_root},
    {"anchor_object_root", &BossEncounter::anchor_object_root},
    {"dissolve_time", &BossEncounter::dissolve_time},
    {"dissolve_delay", &BossEncounter::dissolve_delay},
    {"death_object", &BossEncounter::death_object},
    {"body_renderer", &BossEncounter::body_renderer},
    {"layer1_blend_time", &BossEncounter::layer1_blend_time},
    {"layer2_blend_time", &BossEncounter::layer2_blend_time},
    {"random_ring_start", &BossEncounter::random_ring_start},
};
// These handlers are reached by name, mostly as animation events, and not from Update. They move
// the grips, swap the pose objects and start the spin's turning, so the state code and the clips
// have to stay in step, and a name changed here must change at its sender too.
const engine::MessageTable<BossEncounter> BossEncounter::messages{
    {"AttachGrips", &BossEncounter::AttachGrips},
    {"EnterPoseA", &BossEncounter::EnterPoseA},
    {"EnterPoseB", &BossEncounter::EnterPoseB},
    {"EnableContactColliders", &BossEncounter::EnableContactColliders},
    {"SetPoseObjects", &BossEncounter::SetPoseObjects},
    {"BeginSpin", &BossEncounter::BeginSpin},
    {"EndSpinAttack", &BossEncounter::EndSpinAttack},
    {"SetMeleeHitObjectActive", &BossEncounter::SetMeleeHitObjectActive},
    {"PlayStompSounds", &BossEncounter::PlayStompSounds},
    {"OnDeathAnimationEnd", &BossEncounter::OnDeathAnimationEnd}};
ENGINE_COMPONENT(BossEncounter);

void BossEncounter::PlayBoss(int clip) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kBossSound, clip, 1.0f);
}

// An index out of range or an empty slot falls back to the boss's own position, which covers an
// arena without any anchors.
Vector3 BossEncounter::AnchorPosition(int index) const {
  if (index < 0 || index >= AnchorCount() || !anchors[static_cast<std::size_t>(index)]) return transform()->position();
  return anchors[static_cast<std::size_t>(index)]->position();
}

void BossEncounter::Start() {
  if (body) body->health = body->max_health;
  charge_timer = charge_time;
  fire_timer = fire_time;
  // Each beam's material is fetched once here and kept beside its beam; the per-frame beam updates
  // are handed these stored references.
  for (auto [beam, material] : {std::pair{beam_a1, &beam_a1_material}, std::pair{beam_a2, &beam_a2_material},
                                std::pair{beam_b1, &beam_b1_material}, std::pair{beam_b2, &beam_b2_material},
                                std::pair{beam_c1, &beam_c1_material}, std::pair{beam_c2, &beam_c2_material},
                                std::pair{beam_d1, &beam_d1_material}, std::pair{beam_d2, &beam_d2_material}}) {
    if (!beam) continue;
    if (Ref<engine::Renderer> r = beam->GetComponent<engine::Renderer>()) *material = r->material();
  }
  last_beam_hit = {};
  idle_timer = idle_time;
  summon_timer = SummonInterval(summon_interval);
  ring_step_timer = ring_step_interval;
  state = kIdle;
  // Until a climb the whole boss turns, level. After it only the upper pivot turns, pitched;
  // SetTurning and the entry into kHold switch between the two.
  turning_transform = transform();
  turn_pitched = false;
  anchors.clear();
  // An anchor's index is its child order under anchor_root. The ring stepping, the grip placement
  // and the breakable objects all count in this order, so the children must be laid out in
  // sequence around the ring.
  if (anchor_root)
    for (int i = 0; i < anchor_root->child_count(); ++i) anchors.push_back(anchor_root->GetChild(i));
  free_anchors.clear();
  for (int i = 0; i < AnchorCount(); ++i) free_anchors.push_back(i);
  // The climbs draw from the free anchors: a ring too small to last phase 1 is a scene fault.
  if (AnchorCount() < kMinAnchors)
    engine::Debug::LogError("beam boss: " + std::to_string(AnchorCount()) + " ring anchors, at least " +
                            std::to_string(kMinAnchors) + " are needed");
  for (const Ref<Enemy>& grip : {grip_a, grip_b}) {
    if (!grip) continue;
    grip->max_health = grip_max_health;
    grip->health = grip->max_health;
  }
  // These start at the grips' full health, set just above, so the first LinkGripDamage sees no
  // change and takes nothing from the body.
  grip_a_last_health = grip_a ? grip_a->max_health : 0;
  grip_b_last_health = grip_b ? grip_b->max_health : 0;
  spin_remaining = kSpinDegrees;
  const Vector3 forward = transform()->forward();
  // The heading at the start is the zero direction for aim_yaw while the boss stands:
  // UpdateTrackingBeam turns this fixed vector by the yaw and does not use the current forward.
  start_forward_x = forward.x;
  start_forward_z = forward.z;
  if (melee_hit_object)
    if (Ref<PushHitbox> push = melee_hit_object->GetComponent<PushHitbox>()) push->damage = melee_damage;
  for (const Ref<engine::Collider>& contact : {contact_collider_a, contact_collider_b}) {
    if (!contact) continue;
    if (Ref<SidePushZone> zone = contact->GetComponent<SidePushZone>()) zone->damage = contact_damage;
  }
  const float zero = 0;
  SetDissolveOn(body_renderer.get(), 0, &zero);
  for (const Ref<Enemy>& part : {body, grip_a, grip_b})
    if (part) part->root = transform();
}

void BossEncounter::ShowBossBar() {
  // Runs once per fight, as fight_started is set below. Without a body the fight never starts, and
  // Update also returns early.
  if (fight_started || !body) return;
  // The HUD opens the bar empty and translates the body's name key.
  HudNotices::boss_bar_shown.Invoke(body->health, body->max_health, body->boss_name_text);
  if (EnemyManager* em = GameState::enemy_manager.get()) {
    for (const Ref<Enemy>& part : {body, grip_a, grip_b})
      if (part) em->live_enemies.push_back(part);
    // The body's death counts one live enemy off; the grips never die (they only drop to 0).
    em->alive_count += 1;
  }
  // From here on Update runs the summons, the layer blends and the states; before this it handles
  // only death and the dissolve.
  fight_started = true;
  for (const Ref<engine::GameObject>& pose : {pose_b_object_1, pose_b_object_2}) {
    if (!pose) continue;
    if (Ref<EnemyHitbox> box = pose->GetComponent<EnemyHitbox>()) box->ignore_hits = false;
  }
  for (const Ref<EnemyHitbox>& box : {extra_hitbox_1, extra_hitbox_2, extra_hitbox_3})
    if (box) box->ignore_hits = false;
  if (Player* p = GameState::player.get()) p->countdown_paused = true;
  if (companion) companion->set_enabled(true);
}

void BossEncounter::Update() {
  const float dt = engine::Time::delta_time();
  if (dt <= 0 || engine::Time::time_scale() == 0) return;
  if (!body) return;
  // The check on `dead` makes Die run once, though the health stays at or below zero afterwards.
  // Damage passed on from a grip later in a frame is therefore noticed at the start of the next
  // running frame.
  if (!dead && body->health <= 0) {
    Die();
    return;
  }
  if (dead) {
    RunDissolve(dt);
    return;
  }
  if (!fight_started) return;
  Summon(dt);
  BlendLayers(dt);
  ChooseNextState();
  UpdateState();
}

void BossEncounter::Die() {
  dead = true;
  // The trigger depends on whether the boss hangs on the ring or stands, so `attached` must still
  // hold its last value here; Die does not go through ExitState.
  if (animator) animator->SetTrigger(attached ? kAttachedDeathTrigger : kStandingDeathTrigger);
  StopBeams();
  Show(death_object, true);
  PlayBoss(3);
  Show(death_hidden_object, false);
  Show(phase3_hidden_object, false);
  Show(phase2_hidden_object, false);
  dissolve_delay_timer = dissolve_delay;
  // RunDissolve raises `dissolving` only when a running delay reaches zero, so a delay of zero has
  // to raise it here or the dissolve would never begin.
  if (dissolve_delay <= 0) dissolving = true;
  SetDissolveOn(body_renderer.get(), 1, nullptr);
}

void BossEncounter::RunDissolve(float dt) {
  if (dissolve_delay_timer > 0) {
    dissolve_delay_timer -= dt;
    if (dissolve_delay_timer <= 0) dissolving = true;
  }
  if (!dissolving) return;
  // With a dissolve_time of 2 and frames of 0.02 seconds each frame adds 0.01, which makes 100
  // frames. Update lets only a positive dt through, so a dissolve_time of zero gives infinity,
  // which the clamp below turns into a finished dissolve in one frame.
  dissolve_progress += dt / dissolve_time;
  if (dissolve_progress >= 1.0f) {
    dissolve_progress = 1.0f;
    dissolving = false;
  }
  SetDissolveOn(body_renderer.get(), -1, &dissolve_progress);
}

void BossEncounter::Summon(float dt) {
  summon_timer -= dt;
  if (summon_timer > 0) return;
  // The timer is reset before the manager is looked up, so a missing manager costs a full interval
  // instead of a new try each frame.
  summon_timer = SummonInterval(summon_interval);
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr) return;
  const Vector3 from = upper_pivot ? upper_pivot->position() : transform()->position();
  const Vector3 d = FlatDirection(from, PlayerPosition());
  // The spawn lies to one side of the line to the player, on either side with about even odds. The
  // integer range leaves out its upper end, so the angle is -80 to -61 or 60 to 79 degrees.
  const int angle = engine::Random::value() > 0.5f ? engine::Random::Range(-80, -60) : engine::Random::Range(60, 80);
  const Vector3 offset = RotateYaw(d, static_cast<float>(angle)) * kSummonDistance;
  // The direction is measured from the upper pivot, but the distance is laid off from the boss's
  // own position, and the height is forced to 0 in the call below.
  const Vector3 at = transform()->position() + offset;
  em->SpawnEnemy(kSummonKind, Vector3{at.x, 0, at.z}, false, false, -1, false);
}

void BossEncounter::StartBlend(int layer, int from, int to) {
  if (layer == 1) {
    layer1_from = from, layer1_to = to, layer1_blend_timer = 0;
  } else {
    layer2_from = from, layer2_to = to, layer2_blend_timer = 0;
  }
}

// Moves the weight linearly over `time` seconds: from 0 to 1 in 0.5 seconds, a frame of 0.1 gives
// 0.2. A time of zero or less finishes at once. The end value is stored exactly, which matters
// because the early return here and the beam states compare weights with ==.
void BossEncounter::BlendLayer(int layer, float& weight, int& from, int& to, float& timer, float time, float dt) {
  if (weight == static_cast<float>(to)) return;
  timer += dt;
  const float t = time > 0 ? engine::Mathf::Clamp01(timer / time) : 1.0f;
  weight = static_cast<float>(from) + static_cast<float>(to - from) * t;
  if (timer >= time) {
    timer = 0;
    weight = static_cast<float>(to);
  }
  if (animator) animator->SetLayerWeight(layer, weight);
}

void BossEncounter::BlendLayers(float dt) {
  BlendLayer(1, layer1_weight, layer1_from, layer1_to, layer1_blend_timer, layer1_blend_time, dt);
  BlendLayer(2, layer2_weight, layer2_from, layer2_to, layer2_blend_timer, layer2_blend_time, dt);
}

// The order matters: ExitState clears the old state's flags and stops its beams, and may refill
// timers that EnterState then sets for the new state. The reverse order would undo the new state's
// setup.
void BossEncounter::ChangeState(int next) {
  ExitState(state);
  state = next;
  EnterState(next);
  PlayBoss(0);
}

void BossEncounter::ChooseNextState() {
  // Read once before CheckPhases runs, so a threshold crossed in this pass changes the choice of
  // state only from the next frame on.
  const bool phase1 = !phase2;
  if (state == kIdle && idle_done) {
    if (phase1 && !attached) {
      // The upper bound is excluded, so 3 gives 0, 1 or 2 with equal odds. Once the climbs are
      // used up the bound drops to 2, and r can no longer be 2, the climb.
      const int r = engine::Random::Range(0, attach_count < kMaxAttachCount ? 3 : 2);
      ChangeState(r == 0 ? kTracking : r == 1 ? kSpin : kTurnToAnchor);
    } else if (phase1) {
      ChangeState(engine::Random::Range(0, 2) == 0 ? kTracking : kSweep);
    } else {
      ChangeState(kTurnToRing);
    }
  }
  // An ordinary step of kRingBeams never ends that state. A standing boss leaves it through this
  // jump, an attached one through CheckKnockDown.
  if (!phase1 && state == kRingBeams && jump_pending) ChangeState(kTurnToAnchor);
  // The flags tested in this chain are cleared when their state is left, or on entry for
  // attach_done, so a state entered just above is not left again by the chain in the same frame.
  if (state == kTracking && beam_done) ChangeState(kIdle);
  else if (state == kTurnToAnchor && turn_done) ChangeState(kHold);
  else if (state == kTurnToRing && turn_done) ChangeState(kRingBeams);
  else if (state == kHold && attach_done) ChangeState(phase1 ? kIdle : kRingBeams);
  else if (state == kKnockedDown && recover_done) ChangeState(phase1 ? kIdle : kTurnToRing);
  else if (state == kSpin && spin_done) ChangeState(kIdle);
  else if (state == kSweep && sweep_done) ChangeState(kIdle);
  // This must come before CheckKnockDown: the knock-down refills the grips and their remembered
  // health, so the hit that emptied a grip would otherwise never reach the body.
  LinkGripDamage();
  CheckKnockDown();
  CheckPhases();
}

// Damage to a grip passes to the body; healing a grip (its restores) never heals the body.
void BossEncounter::LinkGripDamage() {
  auto link = [this](const Ref<Enemy>& grip, float& last) {
    if (!grip || grip->health == last) return;
    // If a grip falls from 100 to 70 the body loses 30 and 70 is remembered. If it rises, only the
    // remembered value moves.
    if (grip->health < last) body->health -= last - grip->health;
    last = grip->health;
  };
  link(grip_a, grip_a_last_health);
  link(grip_b, grip_b_last_health);
}

void BossEncounter::CheckKnockDown() {
  // attach_done stays set after kHold is left, so together with `attached` it means the climb is
  // complete. During the climb itself a lost grip does not bring the boss down.
  if (!attach_done || !attached) return;
  const bool a_lost = grip_a && grip_a->health <= 0;
  const bool b_lost = grip_b && grip_b->health <= 0;
  if (!a_lost && !b_lost) return;
  // This can interrupt whichever state is running, so that state's exit work is done by hand here.
  // The triggers go out before EnterState clears the attach pose bool.
  ExitState(state);
  if (animator) {
    if (a_lost) animator->SetTrigger(kGripALostTrigger);
    if (b_lost) animator->SetTrigger(kGripBLostTrigger);
  }
  state = kKnockedDown;
  EnterState(kKnockedDown);
  if (Player* p = GameState::player.get()) {
    if (grip_b_transform) p->RemoveTrackedObject(grip_b_transform);
    if (grip_a_transform) p->RemoveTrackedObject(grip_a_transform);
  }
  PlayBoss(0);
}

void BossEncounter::CheckPhases() {
  // The test is strict: with a maximum of 1000 the phase starts below 500, not at it. The flag
  // latches, so later health changes do not bring phase 1 back.
  if (!phase2_reached && body->health < 0.5f * body->max_health) {
    phase2_reached = phase2 = true;
    if (!phase2_objects_switched) {
      phase2_objects_switched = true;
      Show(phase2_hidden_object, false);
      Show(emitter_b1, true);
      Show(emitter_b2, true);
    }
    PlayBoss(3);
  }
  // Not tied to the test above by an else, so one large hit from above half to below 0.3 of the
  // maximum starts both phases in the same frame.
  if (!phase3_reached && body->health < 0.3f * body->max_health) {
    phase3_reached = phase3 = true;
    if (!phase3_objects_switched) {
      phase3_objects_switched = true;
      Show(phase3_hidden_object, false);
      for (const Ref<engine::Transform>& e : {emitter_c1, emitter_c2, emitter_d1, emitter_d2}) Show(e, true);
    }
    PlayBoss(3);
  }
}

// Turns the current turning transform one step in yaw and returns the error left before that step,
// 0 to 1. The error is the dot product of the right axis and the flat direction to the target,
// which is zero when they are perpendicular. Callers compare it with kFacing and must call each
// frame to keep turning.
float BossEncounter::TurnTowards(Vector3 target, float speed, float offset) {
  const Ref<engine::Transform>& reference = !attached ? upper_pivot : player_behind ? beam_origin_back : beam_origin_front;
  const Vector3 from = reference ? reference->position() : transform()->position();
  const Vector3 dir = FlatDirection(from, target);
  float step = speed * engine::Time::delta_time();
  engine::Transform& turning = turning_transform ? *turning_transform : *transform();
  // The right axis is used because a pitch of -90 leaves it level, while the forward axis would
  // point up or down and give no yaw.
  const Vector3 right = turning.right();
  const float c = std::cos(offset * engine::Mathf::Deg2Rad), s = std::sin(offset * engine::Mathf::Deg2Rad);
  // Turning the right axis by `offset` moves the point of zero error, so the transform comes to
  // rest that many degrees of yaw away from the target.
  const float rx = right.x * c - right.z * s, rz = right.x * s + right.z * c;
  float error = rx * dir.x + rz * dir.z;
  // The sign picks the direction of the turn and the size is what callers compare.
  if (error < 0) {
    step = -step;
    error = -error;
  }
  if (error > kFacing) {
    const Vector3 e = turning.local_euler_angles();
    turning.set_local_euler_angles(Vector3{turn_pitched ? kPitch : 0.0f, e.y + step, 0});
  }
  return error;
}

// beam_rest is moved under the same transform that turns, so the beam's resting point goes round
// with it.
void BossEncounter::SetTurning(const Ref<engine::Transform>& t, bool pitched) {
  turning_transform = t ? t : transform();
  turn_pitched = pitched;
  if (beam_rest) beam_rest->SetParent(turning_transform, true);
}

// The remembered values are refilled together with the health, so the next damage is counted from
// full and not from the old low value.
void BossEncounter::RestoreGrips() {
  for (const Ref<Enemy>& grip : {grip_a, grip_b})
    if (grip) grip->health = grip->max_health;
  grip_a_last_health = grip_a ? grip_a->max_health : 0;
  grip_b_last_health = grip_b ? grip_b->max_health : 0;
}

void BossEncounter::ResetEndPoints() {
  if (beam_rest) end_a = beam_rest->position();
  if (rest_b) end_b = rest_b->position();
  if (rest_c) end_c = rest_c->position();
  if (rest_d) end_d = rest_d->position();
}

void BossEncounter::RemoveFreeAnchor(int index) {
  free_anchors.erase(std::remove(free_anchors.begin(), free_anchors.end(), index), free_anchors.end());
}

void BossEncounter::EnterState(int s) {
  switch (s) {
    case kTracking:
      fire_timer = fire_time;
      charge_timer = charge_time;
      // Only one layer is raised: 2 while attached, 1 while standing. UpdateTrackingBeam waits for
      // either to reach 1.
      StartBlend(attached ? 2 : 1, 0, 1);
      beam_dps = tracking_beam_dps;
      PlayBoss(4);
      break;
    case kIdle:
      idle_timer = idle_time;
      break;
    case kHold:
      turning_transform = upper_pivot ? upper_pivot : transform();
      attached = true;
      turn_pitched = true;
      if (beam_rest) beam_rest->SetParent(turning_transform, true);
      attach_timer = 0;
      // Cleared on entry because ExitState keeps it; a value left from an earlier climb would end
      // this hold at once.
      attach_done = false;
      if (animator) animator->SetBool(kAttachPoseBool, true);
      break;
    case kKnockedDown:
      attached = false;
      recover_timer = 0;
      attach_done = false;
      if (animator) animator->SetBool(kAttachPoseBool, false);
      // Must follow the link to the body in the same frame. It also stops the empty grip from
      // knocking the boss down again after the next climb.
      RestoreGrips();
      break;
    case kTurnToAnchor: {
      // A phase 1 climb takes a free anchor, so places are not reused until the list refills. A
      // phase 2 jump draws from the whole ring instead and puts ring_cursor there, so the beams go
      // on from the boss's new place.
      if (!jump_pending) {
        // A ring that ran out of free anchors (too few for its climbs) refills, rather than
        // reading past an empty list.
        if (free_anchors.empty())
          for (int i = 0; i < AnchorCount(); ++i) free_anchors.push_back(i);
        if (!free_anchors.empty())
          anchor_index = free_anchors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free_anchors.size())))];
      } else {
        anchor_index = ring_cursor = engine::Random::Range(0, std::max(1, anchor_root ? anchor_root->child_count() : 1));
      }
      SetTurning(transform(), false);
      RestoreGrips();
      beam_dps = tracking_beam_dps;
      break;
    }
    case kTurnToRing:
      // One use only: the first turn to the ring starts at a random anchor, and later ones go on
      // from where ring_cursor stopped.
      if (random_ring_start) {
        ring_cursor = engine::Random::Range(0, std::max(1, AnchorCount()));
        random_ring_start = false;
      }
      if (!attached) SetTurning(transform(), false);
      else SetTurning(upper_pivot, true);
      break;
    case kRingBeams:
      // fire_time itself is overwritten, not just the timer, because UpdateRingBeams refills
      // fire_timer from it at each step.
      fire_time = kRingFireTime;
      fire_timer = kRingFireTime;
      charge_timer = kRingChargeTime;
      ResetEndPoints();
      break;
    case kSpin: {
      spin_remaining = kSpinDegrees;
      if (animator) animator->SetBool(kSpinBool, true);
      const engine::Transform& turning = turning_transform ? *turning_transform : *transform();
      const Vector3 to_player = FlatDirection(transform()->position(), PlayerPosition());
      const Vector3 forward = Flat(turning.forward()).normalized();
      // A player in the front half gives a positive yaw step, a player behind a negative one; the
      // choice holds for the whole spin.
      spin_direction = Vector3::Dot(to_player, forward) >= 0 ? 1 : -1;
      break;
    }
    case kSweep:
      StartBlend(2, 0, 1);
      sweep_started = false;
      firing = true;
      fire_timer = kSweepFireTime;
      beam_dps = sweep_beam_dps;
      break;
    default:
      break;
  }
}

void BossEncounter::ExitState(int s) {
  switch (s) {
    case kTracking:
      StopBeams();
      beam_done = firing = false;
      Show(impact_a, false);
      // Both layers are told to fade, though only one was raised. The other is already at 0, its
      // target, so BlendLayer leaves it alone.
      StartBlend(1, 1, 0);
      StartBlend(2, 1, 0);
      break;
    case kIdle:
      idle_done = false;
      break;
    case kHold: {
      const Vector3 forward = Flat(transform()->forward()).normalized();
      const Vector3 to_player = FlatDirection(transform()->position(), PlayerPosition());
      // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
      // hence the clamp.
      const float angle = std::acos(engine::Mathf::Clamp(Vector3::Dot(forward, to_player), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
      // Decided once as the hold ends and kept for the whole time on the ring: it selects the beam
      // origin, the range and the direction of the sweep, which must not flip halfway when the
      // player runs round.
      player_behind = angle > kBehindDegrees;
      if (animator) animator->SetBool(kPlayerBehindBool, player_behind);
      jump_pending = false;
      break;
    }
    case kKnockedDown:
      recover_done = false;
      break;
    case kTurnToAnchor:
    case kTurnToRing:
      turn_done = false;
      break;
    case kRingBeams:
      StopBeams();
      beam_done = firing = false;
      break;
    case kSpin:
      spin_done = false;
      break;
    case kSweep:
      sweep_done = false;
      // The next sweep must begin at angle 0, the direction it lines up with before firing.
      sweep_angle = 0;
      StopBeams();
      beam_done = firing = false;
      Show(impact_a, false);
      fire_timer = fire_time;
      StartBlend(1, 1, 0);
      StartBlend(2, 1, 0);
      break;
    default:
      break;
  }
}

void BossEncounter::UpdateState() {
  const float dt = engine::Time::delta_time();
  switch (state) {
    case kTracking:
      UpdateTrackingBeam();
      break;
    case kIdle:
      TurnTowards(PlayerPosition(), turn_speed, 0);
      idle_timer -= dt;
      if (idle_timer <= 0) {
        idle_timer = idle_time;
        const engine::Transform& yaw_of = attached && upper_pivot ? *upper_pivot : *transform();
        // The yaw is taken as the idle ends, so the tracking aim starts from where the boss faces
        // at that moment.
        aim_yaw = yaw_of.local_euler_angles().y;
        if (beam_rest) end_a = beam_rest->position();
        idle_done = true;
      }
      break;
    case kHold:
      attach_timer += dt;
      if (attach_timer > attach_time) {
        attach_count += 1;
        attach_timer = 0;
        attach_done = true;
        // Only phase 1 climbs use up anchors. The second one removed lies four places back: with
        // eight anchors, index 2 gives -2, wrapped to 6, straight across the ring. One wrap is
        // enough from four anchors up.
        if (!jump_pending) {
          const int n = AnchorCount();
          int opposite = anchor_index - 4;
          if (opposite < 0) opposite += n;
          RemoveFreeAnchor(anchor_index);
          RemoveFreeAnchor(opposite);
        }
      }
      break;
    case kKnockedDown:
      recover_timer += dt;
      // Both conditions must hold: facing the target and more than attach_time on the ground. The
      // turn comes first in the test, so it goes on while the timer runs.
      if (TurnTowards(recover_look_target ? recover_look_target->position() : PlayerPosition(), turn_speed, 0) <= kFacing &&
          recover_timer > attach_time) {
        recover_timer = 0;
        recover_done = true;
        // Until this point the recovery still turns the pitched upper pivot left from the climb;
        // now the whole boss takes over, level again.
        SetTurning(transform(), false);
      }
      break;
    case kTurnToAnchor:
      if (TurnTowards(AnchorPosition(anchor_index), turn_speed, kAnchorTurnOffset) <= kFacing) {
        idle_timer = idle_time;
        turn_done = true;
        if (beam_rest) end_a = beam_rest->position();
      }
      break;
    case kTurnToRing:
      if (TurnTowards(AnchorPosition(ring_cursor), turn_speed, 0) <= kFacing) {
        idle_timer = idle_time;
        turn_done = true;
        ResetEndPoints();
      }
      break;
    case kRingBeams:
      UpdateRingBeams(dt);
      break;
    case kSpin:
      UpdateSpin(dt);
      break;
    case kSweep:
      UpdateSweep(dt);
      break;
    default:
      break;
  }
}

void BossEncounter::UpdateTrackingBeam() {
  // The beam waits for its pose. The comparison can be exact because BlendLayer stores exactly 1
  // at the end of a blend.
  if (layer1_weight != 1.0f && layer2_weight != 1.0f) return;
  float range = 34;
  const engine::Transform* origin = beam_origin_front.get();
  if (attached && player_behind) {
    range = 36;
    origin = beam_origin_back.get();
  }
  const Vector3 o = origin != nullptr ? origin->position() : transform()->position();
  // aim_yaw turns the starting heading while standing, but the boss's present forward while
  // attached, because then it was read from the upper pivot.
  const Vector3 base = !attached ? Vector3{range * start_forward_x, 0, range * start_forward_z}
                                 : Flat(transform()->forward() * range);
  const Vector3 aim_dir = RotateYaw(base, aim_yaw);
  const float a_player = Vector3::SignedAngle(aim_dir, Flat(PlayerPosition() - o), Vector3::up());
  const float a_end = Vector3::SignedAngle(aim_dir, Flat(end_a - o), Vector3::up());
  // If the player is 10 degrees to the positive side and the beam's end 5 degrees from the aim,
  // the aim moves 0.8 degrees in a frame at 60 per second. With the end 25 degrees off, the aim
  // waits.
  if (std::fabs(a_end) < kAimCatchEnd && std::fabs(a_player) > kAimDeadZone) {
    const float step = kAimDegreesPerSecond * engine::Time::delta_time();
    aim_yaw += a_player < 0 ? -step : step;
  }
  Vector3 aim = o + RotateYaw(base, aim_yaw);
  // Keeps the target at the height of the beam's present end, so the chase runs level.
  aim.y = end_a.y;
  UpdateTwinBeam(end_a, aim, emitter_a1 ? emitter_a1->position() : o, emitter_a2 ? emitter_a2->position() : o, true,
                 impact_a.get(), beam_a1.get(), beam_a1_material.get(), beam_a2.get(), beam_a2_material.get(), true, true);
}

void BossEncounter::UpdateRingBeams(float dt) {
  const int n = AnchorCount();
  if (n <= 0) return;
  // Between steps the beams stay off for ring_step_interval. Then each end point is put on the
  // anchor it was last heading for, and the cursor moves on, so every beam travels from its old
  // anchor to the next one.
  if (beam_done) {
    StopBeams();
    ring_step_timer -= dt;
    if (ring_step_timer <= 0) {
      ring_step_timer = ring_step_interval;
      fire_timer = fire_time;
      beam_done = false;
      charge_timer = 0;
      end_a = AnchorPosition(ring_index_a);
      end_b = AnchorPosition(ring_index_b);
      end_c = AnchorPosition(ring_index_c);
      end_d = AnchorPosition(ring_index_d);
      ring_cursor = (ring_cursor + 1) % n;
      // One chance in six per step, and only while standing. An attached boss stays until a grip
      // is lost.
      if (!attached && engine::Random::Range(0, 6) == 4) jump_pending = true;
    }
  }
  auto wrap = [n](int i) { return i >= n ? i - n : i < 0 ? i + n : i; };
  // The beams aim at fixed places relative to the first. With eight anchors and the cursor at 7, a
  // is 0, b is 4, c is -2 wrapped to 6, and d is 2, a quarter of the ring apart.
  ring_index_a = ring_cursor + 1 >= n ? 0 : ring_cursor + 1;
  ring_index_b = wrap(ring_index_a + 4);
  ring_index_c = wrap(ring_index_a - 2);
  ring_index_d = wrap(ring_index_a + 2);
  const Vector3 a1 = emitter_a1 ? emitter_a1->position() : transform()->position();
  const Vector3 a2 = emitter_a2 ? emitter_a2->position() : a1;
  UpdateTwinBeam(end_a, AnchorPosition(ring_index_a), a1, a2, false, impact_a.get(), beam_a1.get(),
                 beam_a1_material.get(), beam_a2.get(), beam_a2_material.get(), true, true);
  FollowSet(end_b, AnchorPosition(ring_index_b), emitter_b1, emitter_b2, beam_b1, beam_b1_material, beam_b2,
            beam_b2_material, impact_b);
  if (phase3) {
    FollowSet(end_c, AnchorPosition(ring_index_c), emitter_c1, emitter_c2, beam_c1, beam_c1_material, beam_c2,
              beam_c2_material, impact_c);
    FollowSet(end_d, AnchorPosition(ring_index_d), emitter_d1, emitter_d2, beam_d1, beam_d1_material, beam_d2,
              beam_d2_material, impact_d);
  }
}

void BossEncounter::UpdateSpin(float dt) {
  // Entering kSpin only starts the animation; the turn waits for BeginSpin to set `spinning`.
  if (!spinning || spin_remaining < 0) return;
  const float step = dt * spin_speed * static_cast<float>(spin_direction);
  spin_remaining -= dt * spin_speed;
  engine::Transform& turning = turning_transform ? *turning_transform : *transform();
  const Vector3 e = turning.local_euler_angles();
  turning.set_local_euler_angles(Vector3{0, e.y + step, 0});
  // At 360 degrees per second and 60 frames per second a frame turns 6 degrees, so after 27 frames
  // 18 are left and the turn stops. This ends only the turning and the melee hit: spin_done, which
  // leaves the state, is not set here.
  if (spin_remaining < kSpinStop) {
    if (animator) animator->SetBool(kSpinBool, false);
    spinning = false;
    Show(melee_hit_object, false);
  }
}

void BossEncounter::UpdateSweep(float dt) {
  const float range = player_behind ? 36.0f : 35.0f;
  const Vector3 pivot = sweep_pivot ? sweep_pivot->position() : transform()->position();
  const Vector3 right = sweep_pivot ? sweep_pivot->right() : transform()->right();
  if (!sweep_started) {
    const Vector3 aim = pivot + RotateYaw(right, -15.0f) * range;
    // TurnTowards stands first so that the boss keeps turning while the layer is still blending
    // in; the sweep starts when both are ready.
    if (TurnTowards(aim, sweep_turn_speed, 0) <= kFacing && layer2_weight == 1.0f) {
      sweep_started = true;
      if (beam_rest) end_a = beam_rest->position();
      Show(impact_a, true);
      if (impact_a) impact_a->set_position(end_a);
      if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kBeamSound, 0, 1.0f);
    }
    return;
  }
  const float s = player_behind ? 1.0f : -1.0f;
  // At sweep_angle 0 this is the same direction as the line-up above, so the beam starts without a
  // jump. It then runs from -15 to 225 degrees with the player behind, or from -15 to -195
  // otherwise.
  const Vector3 aim = pivot + RotateYaw(right, s * sweep_angle - 15.0f) * range;
  sweep_angle += dt * sweep_speed;
  const Vector3 a1 = emitter_a1 ? emitter_a1->position() : pivot;
  const Vector3 a2 = emitter_a2 ? emitter_a2->position() : a1;
  UpdateTwinBeam(end_a, aim, a1, a2, false, impact_a.get(), beam_a1.get(), beam_a1_material.get(), beam_a2.get(),
                 beam_a2_material.get(), true, false);
  // The sweep ends by the angle covered, not by beam_done: at a sweep_speed of 30 that takes about
  // 8 seconds for 240 degrees or 6 for 180.
  if (sweep_angle > (player_behind ? 240.0f : 180.0f)) sweep_done = true;
}

// --- Animation events ---

void BossEncounter::AttachGrips() {
  const int n = AnchorCount();
  if (n <= 0) return;
  // The grips sit on either side of the boss's line, one place back and two places on. With eight
  // anchors, index 7 gives 6 and 1, and index 0 gives 7 and 2.
  int b = anchor_index - 1;
  if (b < 0) b += n;
  int a = anchor_index + 2;
  if (a >= n) a -= n;
  Show(grip_a_transform, true);
  Show(grip_b_transform, true);
  auto attach = [this](const Ref<engine::Transform>& grip, int anchor) {
    if (!grip) return;
    grip->SetParent(anchors[static_cast<std::size_t>(anchor)], false);
    grip->set_local_position({0, 0, 0});
    grip->set_local_euler_angles({0, kGripYaw, 0});
    if (anchor_object_root && anchor < anchor_object_root->child_count()) {
      Ref<engine::Transform> breakable = anchor_object_root->GetChild(anchor);
      // The object standing at an anchor shares its index. It breaks once: it is switched off
      // here, so a later climb to the same anchor finds it inactive and plays no effect.
      if (breakable && breakable->game_object()->active_self()) {
        const Vector3 at = grip->position();
        PooledSpawner::SpawnAt(std::string(kAnchorBreakEffect), Vector3{at.x, 0, at.z});
        breakable->game_object()->SetActive(false);
      }
    }
  };
  attach(grip_a_transform, b);
  attach(grip_b_transform, a);
  PlayBoss(1);
  PlayBoss(6);
}

void BossEncounter::EnterPoseA() {
  for (const Ref<engine::Collider>& c : {contact_collider_a, contact_collider_b})
    if (c) c->set_enabled(false);
  Show(pose_a_object_1, true);
  Show(pose_a_object_2, true);
  Show(pose_b_object_1, false);
  Show(pose_b_object_2, false);
}

void BossEncounter::EnterPoseB() {
  Show(grip_a_transform, false);
  Show(grip_b_transform, false);
  for (const Ref<engine::Collider>& c : {contact_collider_a, contact_collider_b})
    if (c) c->set_enabled(false);
  Show(pose_a_object_1, false);
  Show(pose_a_object_2, false);
  Show(pose_b_object_1, true);
  Show(pose_b_object_2, true);
}

void BossEncounter::EnableContactColliders() {
  Show(grip_a_transform, false);
  Show(grip_b_transform, false);
  for (const Ref<engine::Collider>& c : {contact_collider_a, contact_collider_b})
    if (c) c->set_enabled(true);
}

void BossEncounter::SetPoseObjects(int on) {
  Show(pose_a_object_1, on != 0);
  Show(pose_a_object_2, on != 0);
  Show(pose_b_object_1, on == 0);
  Show(pose_b_object_2, on == 0);
}

// Turns the wind-up into the real spin: UpdateSpin does nothing in kSpin until this sets the flag.
void BossEncounter::BeginSpin(int value) {
  spinning = value != 0;
  Show(melee_hit_object, true);
}

void BossEncounter::SetMeleeHitObjectActive(int on) { Show(melee_hit_object, on != 0); }

void BossEncounter::PlayStompSounds() {
  PlayBoss(6);
  PlayBoss(8);
}

// The victory waits for the end of the death clip; neither Die nor the end of the dissolve starts
// it.
void BossEncounter::OnDeathAnimationEnd() {
  if (GameManagerView* gm = GameManagerView::Current()) gm->BeginVictory();
}

}  // namespace game
