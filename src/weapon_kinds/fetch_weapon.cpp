/*
 * Runs one throw at a time through flags shared by the weapon and its thrown object. Tick throws
 * and sets thrown; the object's first ground contact sets landed and fetch_requested on the
 * weapon; a following Tick takes the request and sends the runner. ResetThrow closes the cycle on
 * the runner's arrival, at the end of its lane run or when the give-up time is reached. Both
 * objects are made once in Initialise and then shown, hidden and moved for each throw.
 */
#include "src/weapon_kinds/fetch_weapon.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

const engine::FieldTable<FetchThrowable> FetchThrowable::fields{{"body", &FetchThrowable::body},
                                                                {"ground_tag", &FetchThrowable::ground_tag},
                                                                {"player_tag", &FetchThrowable::player_tag}};
ENGINE_COMPONENT(FetchThrowable);

const engine::FieldTable<FetchWeapon> FetchWeapon::fields{
    WeaponBase::fields,
    {{"runner_prefab", &FetchWeapon::runner_prefab}, {"held_object", &FetchWeapon::held_object}}};
ENGINE_COMPONENT(FetchWeapon);
[[maybe_unused]] static const bool kFetchWeaponRegistered =
    WeaponBase::RegisterWeaponKind<FetchWeapon>("FetchWeapon", {FetchWeapon::kTypeId});

// --- The thrown object ---

void FetchThrowable::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Ref<engine::GameObject> other = collision.game_object();
  // The weapon's landed flag lets only the first ground contact of a throw through; a later bounce
  // would send the runner again.
  if (!other || !other->CompareTag(ground_tag) || !owner || owner->landed) return;
  if (body) {
    // It rolls on along the ground at a set speed.
    engine::Vector3 v = body->velocity().normalized() * kRollSpeed;
    // Dropping y after the scaling leaves the horizontal share of the speed: a velocity of (3, -4,
    // 0) becomes (4.8, -6.4, 0) and then (4.8, 0, 0).
    v.y = 0.0f;
    body->set_velocity(v);
  }
  owner->landed = true;
  owner->fetch_requested = true;
  owner->landing_surface = collision.transform();
  // The object's own flag, which gates the heal and is cleared by the pickup; the weapon's flag of
  // the same name is cleared by ResetThrow.
  landed = true;
}

void FetchThrowable::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !owner || owner->level < level_passive::kMaxLevel || !landed) return;
  if (!other->game_object()->CompareTag(player_tag)) return;
  // In variant B the object stays active for the runner, which hides it on arrival.
  if (!GameState::IsVariantB()) game_object()->SetActive(false);
  if (Player* player = GameState::player.get()) player->Heal(kHeal, false);
  landed = false;
}

// --- The weapon ---

void FetchWeapon::Start() {
  WeaponBase::Start();
  Initialise();
}

void FetchWeapon::Initialise() {
  // Start and a fresh RefreshWeaponModel both lead here; without this guard the second would make
  // another object and another runner.
  if (ready) return;
  reload_timer = kStartDelay;
  needs_line_of_sight = true;
  if (pool_prefab) {
    if (const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(pool_prefab)) {
      thrown_body = made->GetComponent<engine::Rigidbody>();
      thrown_transform = made->transform();
      if (const engine::Ref<FetchThrowable> throwable = made->GetComponent<FetchThrowable>())
        throwable->owner = engine::Ref<FetchWeapon>(this);
      made->SetActive(false);
    }
  }
  if (runner_prefab) {
    if (const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(runner_prefab)) {
      runner = made->transform();
      hit_zone = made->GetComponent<WeaponHitTrigger>();
      if (hit_zone) hit_zone->owner = engine::Ref<WeaponBase>(this);
      runner_body = made->GetComponent<engine::Rigidbody>();
      runner->set_position(engine::Vector3::zero());
      if (GameState::IsVariantB()) {
        runner_agent = made->GetComponent<engine::NavMeshAgent>();
        if (runner_agent) {
          runner_agent->set_enabled(true);
          runner_agent->set_speed(15.0f);
          runner_agent->set_acceleration(20.0f);
          runner_agent->set_agent_type_id(0);
          runner_agent->set_obstacle_avoidance_type(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
        }
        // In variant B the agent moves the runner, so forces must not. Variant A leaves the body
        // as it is, since SendRunner drives it by velocity.
        if (runner_body) runner_body->set_is_kinematic(true);
      } else if (const engine::Ref<engine::NavMeshAgent> agent = made->GetComponent<engine::NavMeshAgent>()) {
        agent->set_enabled(false);  // variant A's runner runs straight, off the mesh
      }
      made->SetActive(false);
    }
  }
  animator = game_object()->GetComponentInChildren<engine::Animator>(true);
  ready = true;
}

void FetchWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (!keep_stacks) Initialise();
}

// With a cooldown of 5 and the timer at -2, the next throw is due in 3 seconds. The thrown object
// and the runner are not hidden here; callers that want them gone do so first.
void FetchWeapon::ResetThrow() {
  thrown = false;
  landed = false;
  fetch_requested = false;
  // The overshoot past the cooldown's end is carried into the next one.
  reload_timer = GetCooldown() + reload_timer;
  if (held_object) held_object->SetActive(true);
}

void FetchWeapon::OnEquipLevel(int /*level*/) {
  // Cleared so that a later Tick does not take the hidden runner for one still on its way.
  runner_homing = false;
  if (runner) runner->game_object()->SetActive(false);
  if (thrown_transform) thrown_transform->game_object()->SetActive(false);
  ResetThrow();
}

void FetchWeapon::Tick(float dt) {
  if (!ready) return;
  AddActiveTime(dt);
  reload_timer -= dt;
  if (runner_homing && runner && thrown_transform) {
    if (engine::Vector3::Distance(runner->position(), thrown_transform->position()) < kArrival) {
      runner_homing = false;
      runner->game_object()->SetActive(false);
      thrown_transform->game_object()->SetActive(false);
      // The fetch is over here: the next cooldown starts now, not after the give-up's six seconds.
      ResetThrow();
    } else if (runner_agent) {
      // Renewed on each tick, since the object may still be rolling.
      runner_agent->SetDestination(thrown_transform->position());
    }
  }
  const Player* player = GameState::player.get();
  if (reload_timer <= 0.0f && !thrown && thrown_body && HasEnemyInRange(kWakeRadius, transform(), kWakeCone)) {
    // The tracker holds whom the runner has already struck; clearing it here lets the next run
    // strike them again.
    if (hit_zone) hit_zone->tracker.ClearHits();
    const engine::Vector3 from = held_object ? held_object->transform()->position() : transform()->position();
    thrown_transform->game_object()->SetActive(true);
    thrown_transform->set_position(from);
    thrown_body->set_velocity(engine::Vector3::zero());
    float yaw = 0.0f;
    engine::Vector2 move{0, 0};
    if (player != nullptr) {
      move = player->horizontal_velocity;
      if (player->camera_transform) yaw = player->camera_transform->euler_angles().y;
    }
    const engine::Vector3 d = engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3::forward();
    const float s = GetProjectileValueA();
    // The player's own movement is added to the throw; move is a flat vector whose y runs along
    // world z. Only the camera's yaw enters, so looking up or down does not change the direction.
    thrown_body->set_velocity({move.x + d.x * s, d.y * s, move.y + d.z * s});
    thrown = true;
    if (held_object) held_object->SetActive(false);
    if (animator) PlayRandomTrigger(*animator);
  }
  // The timer runs on below zero while a throw is out, and -6 ends one that was not fetched. The
  // thrown flag is not tested, so a weapon that has waited this long for an enemy passes through
  // here too.
  if (reload_timer <= kGiveUp) ResetThrow();
  if (!landed) return;
  if (fetch_requested) {
    // Cleared at once, so one landing sends the runner once.
    fetch_requested = false;
    SendRunner();
  }
  // In variant A distance alone ends the run, not a meeting with the object: at speed 10, the 20
  // units take about two seconds.
  if (!GameState::IsVariantB() && runner && engine::Vector3::Distance(runner->position(), fetch_start) > kLaneRun)
    ResetThrow();
}

void FetchWeapon::SendRunner() {
  if (!runner || !thrown_transform) return;
  const Player* player = GameState::player.get();
  const engine::Vector3 player_at = player != nullptr ? (player->body ? player->body->position() : player->transform()->position())
                                                      : transform()->position();
  if (GameState::IsVariantB()) {
    // The agent is off while the runner is set down at the player, and gets its destination only
    // once the runner is active and the agent enabled again.
    if (runner_agent) runner_agent->set_enabled(false);
    runner->set_position(player_at - engine::Vector3::up() * 1.5f);
    runner->game_object()->SetActive(true);
    if (runner_agent) {
      runner_agent->set_enabled(true);
      runner_agent->SetDestination(thrown_transform->position());
    }
    runner_homing = true;
    return;
  }
  lane_width = kLaneWidth;
  const engine::Ref<engine::Transform> surface = landing_surface ? landing_surface : thrown_transform;
  // The surface's right axis runs across the lanes and its up axis along them; the runner's
  // velocity and facing below both follow that up axis.
  const engine::Vector3 right = surface->right();
  const engine::Vector3 up = surface->up();
  const engine::Vector3 start = surface->position() - right * (kLaneWidth * 0.5f);
  const float lane_step = kLaneWidth * 0.333f;
  // Counts lanes from the surface's left edge, each 21 * 0.333 = 6.993 wide. An object 9 from that
  // edge gives 9 / 6.993 = 1.29, so lane 1, and the runner is set 6.993 + 3 = 9.993 from the edge.
  const float lane = std::floor(engine::Vector3::Dot(right, thrown_transform->position() - start) / lane_step);
  // Puts the runner level with the player along the lane, so it sets out from the player's side
  // towards the object.
  const float height = engine::Vector3::Dot(up, player_at - start);
  const engine::Vector3 at = start + right * (lane_step * lane + 3.0f) + up * height;
  runner->set_position(at);
  fetch_start = at;
  runner->game_object()->SetActive(true);
  // The yaw below faces the runner against the up axis. An object ahead therefore needs the extra
  // half turn and a positive sign; one behind needs no turn and a negative sign, so facing and
  // velocity agree.
  const bool ahead = engine::Vector3::Dot(up, thrown_transform->position() - player_at) >= 0.0f;
  const float sign = ahead ? 1.0f : -1.0f;
  const float extra_yaw = ahead ? 180.0f : 0.0f;
  const float yaw = engine::Vector3::SignedAngle(engine::Vector3::forward(), up * -1.0f, engine::Vector3::up());
  runner->set_rotation(engine::Quaternion::Euler(0.0f, yaw + extra_yaw, 0.0f));
  if (runner_body) runner_body->set_velocity(up * (sign * kLaneSpeed));
}

}  // namespace game
