/*
 * The weapon switches between two states held in companion_active. While it is false, TickThrow
 * waits for the timer and an enemy, then throws the capsule; the capsule's contact with the ground
 * calls PlaceCompanionAt, which puts the companion on the navigation mesh. TickCompanion then
 * chases targets until the time is up, and ResetCompanion returns to the throwing state. Bites
 * come separately through CompanionBiteRelay, which relies on the target and target_close that
 * TickCompanion last set.
 */
#include "src/weapon_kinds/companion_weapon.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_table.h"
#include "src/weapons/area_damage.h"

namespace game {

const engine::FieldTable<CompanionCapsule> CompanionCapsule::fields{{"body", &CompanionCapsule::body},
                                                                    {"ground_tag", &CompanionCapsule::ground_tag}};
ENGINE_COMPONENT(CompanionCapsule);

const engine::FieldTable<CompanionBiteRelay> CompanionBiteRelay::fields{{"bite_audio", &CompanionBiteRelay::bite_audio}};
const engine::MessageTable<CompanionBiteRelay> CompanionBiteRelay::messages{{"Bite", &CompanionBiteRelay::Bite}};
ENGINE_COMPONENT(CompanionBiteRelay);

const engine::FieldTable<CompanionWeapon> CompanionWeapon::fields{
    WeaponBase::fields,
    {{"throw_model", &CompanionWeapon::throw_model},
     {"companion_prefab", &CompanionWeapon::companion_prefab},
     {"companion_durations", &CompanionWeapon::companion_durations},
     {"walk_area", &CompanionWeapon::walk_area}}};
ENGINE_COMPONENT(CompanionWeapon);
[[maybe_unused]] static const bool kCompanionWeaponRegistered =
    WeaponBase::RegisterWeaponKind<CompanionWeapon>("CompanionWeapon", {CompanionWeapon::kTypeId});

namespace {

void SetShown(const engine::Ref<engine::Component>& c, bool on) {
  if (c) c->game_object()->SetActive(on);
}

// Health is tested beside is_alive, so an enemy at zero health is refused even if it is still
// flagged alive.
bool Chaseable(const Enemy* e) { return e != nullptr && e->is_alive && e->health > 0.0f && e->kind_id != kEnemyNoKind; }

}  // namespace

// --- The capsule and the bite ---

void CompanionCapsule::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Ref<engine::GameObject> other = collision.game_object();
  // Contact with anything not tagged as ground is ignored and the capsule keeps moving.
  if (!other || !other->CompareTag(ground_tag)) return;
  if (body) body->set_velocity(engine::Vector3::zero());
  if (owner) owner->PlaceCompanionAt(transform()->position());
}

void CompanionBiteRelay::Bite() {
  if (!owner) return;
  CompanionWeapon& weapon = *owner;
  // A bite whose target is gone, or was out of reach at the last TickCompanion, deals nothing and
  // makes no sound.
  if (!weapon.target || !weapon.target_close) return;
  const engine::Vector3 at = weapon.target->transform()->position();
  // The area is centred on the target and not on the companion, so enemies standing around the
  // target can be hurt too.
  WeaponBase::DealAreaDamage(owner, nullptr, at, weapon.ComputeDamage(0.0f), kBiteRadius, false, false, at,
                             AreaDamageCone{});
  if (bite_audio) {
    bite_audio->set_pitch(engine::Random::Range(0.8f, 1.2f));
    bite_audio->Play();
  }
}

// --- The weapon ---

void CompanionWeapon::Awake() {
  level_table::CheckSize(*game_object(), "CompanionWeapon.companion_durations", companion_durations.size());
}

float CompanionWeapon::CompanionDuration() const { return level_table::At(companion_durations, level); }

void CompanionWeapon::Start() {
  WeaponBase::Start();
  Initialise();
}

void CompanionWeapon::Initialise() {
  // Start and a fresh RefreshWeaponModel both call this, in either order; the guard keeps a second
  // capsule and companion from being made.
  if (initialised) return;
  needs_line_of_sight = true;
  if (!projectile_prefabs.empty() && projectile_prefabs[0]) {
    if (const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(projectile_prefabs[0])) {
      capsule = made->GetComponent<CompanionCapsule>();
      if (capsule) capsule->owner = engine::Ref<CompanionWeapon>(this);
      // One capsule is made and used for every throw; it stays inactive until TickThrow places it.
      made->SetActive(false);
    }
  }
  hand_animator = game_object()->GetComponentInChildren<engine::Animator>(true);
  initialised = true;
  if (companion_prefab) {
    const Player* player = GameState::player.get();
    const engine::Vector3 at =
        (player != nullptr ? player->transform()->position() : transform()->position()) - engine::Vector3{0.0f, 1.75f, 0.0f};
    if (const engine::Ref<engine::GameObject> made =
            engine::Object::Instantiate(companion_prefab, at, engine::Quaternion::identity())) {
      agent = made->GetComponent<engine::NavMeshAgent>();
      companion_transform = agent ? agent->transform() : made->transform();
      // The first child is taken as the model that carries the animator and the bite relay.
      // Without one companion_animator stays empty, which is why its users test it.
      if (made->transform()->child_count() > 0) {
        const engine::Ref<engine::Transform> model = made->transform()->GetChild(0);
        companion_animator = model->game_object()->GetComponent<engine::Animator>();
        if (const engine::Ref<CompanionBiteRelay> relay = model->game_object()->GetComponent<CompanionBiteRelay>())
          relay->owner = engine::Ref<CompanionWeapon>(this);
      }
      made->SetActive(false);
    }
  }
  const int area = engine::NavMesh::GetAreaFromName(walk_area);
  // An area index becomes a bit, so index 3 gives the mask 8. An unknown name has a negative index
  // and gives an empty mask, which no area matches.
  walk_area_mask = area >= 0 ? 1 << area : 0;
}

void CompanionWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) return;
  Initialise();
  reload_timer = kFreshStartDelay;
  companion_time = 0.0f;
  attack_weight = 0.0f;
}

void CompanionWeapon::ResetCompanion() {
  // The full cooldown is the default here. Callers that want kFailedDelay must set it after this
  // call, or it would be overwritten.
  reload_timer = GetCooldown();
  thrown = false;
  attack_weight = 0.0f;
  SetShown(throw_model, true);
  SetShown(capsule, false);
  if (companion_transform) companion_transform->game_object()->SetActive(false);
  companion_active = false;
}

void CompanionWeapon::PlaceCompanionAt(engine::Vector3 position) {
  // The capsule may touch the ground again while the companion is out; only the landing that
  // placed it counts.
  if (companion_active) return;
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(position, hit, 2.0f, walk_area_mask)) {
    // Only the state changes here; the companion's object is still inactive after a reset and is
    // switched on by the next Tick.
    companion_active = true;
    if (companion_transform) {
      // An agent already on the mesh is moved through its own Warp; otherwise the transform is set
      // directly.
      if (agent && agent->is_on_nav_mesh()) {
        agent->Warp(position);
      } else {
        companion_transform->set_position(position);
      }
    }
    return;
  }
  ResetCompanion();
  reload_timer = kFailedDelay;
}

// Reads companion_transform unchecked; Tick has tested it before TickCompanion can get here.
engine::Ref<Enemy> CompanionWeapon::NearestEnemy(float radius) const {
  // One buffer for the companion's searches: its frames allocate nothing.
  static std::array<engine::Ref<engine::Collider>, 256> found{};
  const engine::Vector3 at = companion_transform->position();
  const int n = engine::Physics::OverlapSphereNonAlloc(at, radius, found, EnemyManager::enemy_hit_mask());
  Enemy* best = nullptr;
  float best_d = 0.0f;
  for (int k = 0; k < n; ++k) {
    const engine::Ref<engine::Collider> c = found[static_cast<size_t>(k)];
    // Each slot is emptied as it is read, so the static buffer keeps no collider alive between
    // searches.
    found[static_cast<size_t>(k)] = {};
    const engine::Ref<EnemyHitbox> hitbox = c ? c->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
    Enemy* e = hitbox ? hitbox->owner.get() : nullptr;
    if (!Chaseable(e)) continue;
    const float d = (e->transform()->position() - at).sqr_magnitude();
    // Squared distances are enough for ordering. They are taken to the enemy and not to the
    // hitbox, so an enemy found through several hitboxes does no harm, and on a tie the first one
    // found stays.
    if (best == nullptr || d < best_d) {
      best = e;
      best_d = d;
    }
  }
  return best != nullptr ? engine::Ref<Enemy>(best) : engine::Ref<Enemy>{};
}

void CompanionWeapon::Tick(float dt) {
  // The kind keeps its own timer and throws on its own; the framework's fire decision is not run.
  if (!initialised) return;
  AddActiveTime(dt);
  if (!companion_active) {
    TickThrow(dt);
    return;
  }
  if (!companion_transform) return;
  if (!companion_transform->game_object()->active_self()) {
    // The frame that shows the companion does nothing else; the chase starts on the next one, with
    // the animator's layer 1 at zero weight.
    companion_transform->game_object()->SetActive(true);
    if (companion_animator) companion_animator->SetLayerWeight(1, 0.0f);
    return;
  }
  TickCompanion(dt);
}

void CompanionWeapon::TickThrow(float dt) {
  reload_timer -= dt;
  // The timer keeps falling below zero while no enemy is near, so the throw follows as soon as one
  // comes into range.
  if (reload_timer <= 0.0f && !thrown && HasEnemyInRange(kWakeRadius, {}, kWakeCone) && capsule) {
    const Player* player = GameState::player.get();
    const engine::Vector3 from = throw_model ? throw_model->transform()->position() : transform()->position();
    capsule->transform()->set_position(from);
    capsule->game_object()->SetActive(true);
    engine::Vector3 f = engine::Vector3::forward();
    engine::Vector2 move{0, 0};
    if (player != nullptr) {
      move = player->horizontal_velocity;
      if (player->camera_transform) {
        const engine::Vector3 look = player->camera_transform->forward();
        // Only the heading of the view counts, so looking up or down does not tilt the throw.
        // Looking along +x gives a yaw of 90 degrees and f = (1, 0, 0); without a camera f stays
        // the world's forward.
        const float yaw = engine::Vector3::SignedAngle(engine::Vector3::forward(), {look.x, 0, look.z}, engine::Vector3::up());
        f = engine::Quaternion::AngleAxis(yaw, engine::Vector3::up()) * engine::Vector3::forward();
      }
    }
    const float v = GetProjectileValueA();
    // The player's own movement is added, its second component going to world z. With v = 10, f
    // along +z and a player moving at (2, 0), the capsule leaves at (2, 0, 10).
    if (capsule->body) capsule->body->set_velocity({move.x + v * f.x, v * f.y, move.y + v * f.z});
    // Blocks a second throw until ResetCompanion clears it.
    thrown = true;
    SetShown(throw_model, false);
    if (hand_animator) PlayRandomTrigger(*hand_animator);
  }
  // This covers a capsule that never touched ground. It does not look at thrown, so a long wait
  // without enemies starts over in the same way.
  if (reload_timer < kLostCapsule) {
    ResetCompanion();
    reload_timer = kFailedDelay;
  }
}

void CompanionWeapon::TickCompanion(float dt) {
  Enemy* current = target.get();
  const bool keep = current != nullptr && current->game_object()->active_in_hierarchy() && current->is_alive;
  if (!keep) {
    target = {};
    // The radius grows from 10 to 80 in steps of 10 and stops at the first one that holds a
    // chaseable enemy, so the widest searches run only when nothing is near.
    for (int radius = 10; radius <= 80 && !target; radius += 10) target = NearestEnemy(static_cast<float>(radius));
  }
  // Leaving here also skips companion_time below, so the companion's duration does not run down
  // while it has no target.
  if (!target || !target->game_object()->active_in_hierarchy()) return;

  // Where the target stands on the mesh: an enemy walking through a navigation carrier is chased at
  // the carrier (its body stands above it), a flying one without a carrier at the point below it.
  const engine::Vector3 offset = target->is_flying ? engine::Vector3{0.0f, -kFlyingDrop, 0.0f} : engine::Vector3::zero();
  const engine::Vector3 goal = target->agent ? target->agent->transform()->position() : target->transform()->position() + offset;
  engine::NavMeshHit goal_hit;
  engine::NavMeshHit own_hit;
  // A goal off the mesh is tolerated: the agent keeps its last destination. The companion itself
  // being off the mesh ends the outing just below.
  const bool goal_found = engine::NavMesh::SamplePosition(goal, goal_hit, 1.0f, walk_area_mask);
  if (!engine::NavMesh::SamplePosition(companion_transform->position(), own_hit, 1.0f, walk_area_mask)) {
    // The companion left the mesh.
    ResetCompanion();
    return;
  }
  // The parameter is the share of top speed, so moving at 2 with a speed of 4 gives 0.5. The test
  // on speed avoids dividing by zero.
  if (companion_animator && agent && agent->speed() > 0.0f)
    companion_animator->SetFloat(kSpeedParameter, agent->velocity().magnitude() / agent->speed());
  // Squared, like the bounds it is compared with: 2.25 stands for 1.5 units, 9 for 3 units and 81
  // for 9 units.
  const float d = (companion_transform->position() - goal).sqr_magnitude();
  // Between the two bounds the agent keeps its stopped or moving state.
  if (d < 2.25f) {
    if (agent) agent->set_is_stopped(true);
  } else if (d > 9.0f) {
    if (agent) {
      agent->set_is_stopped(false);
      if (goal_found) agent->SetDestination(goal_hit.position);
    }
    // An attack blend that has only just begun is allowed to rise past 0.25 before it is sent back
    // down, so it does not flicker at the edge.
    if (attack_weight > 0.25f) attack_weight_target = 0;
  }
  target_close = d <= kCloseDistance * kCloseDistance;
  if (target_close) attack_weight_target = 1;
  if (attack_weight != static_cast<float>(attack_weight_target)) {
    // The weight rises in a quarter of a second and falls in a full one. The clamp lands it
    // exactly on 0 or 1, which is what makes the comparison above stop the updates.
    attack_weight = std::clamp(attack_weight + dt * (attack_weight_target == 1 ? 4.0f : -1.0f), 0.0f, 1.0f);
    if (companion_animator) companion_animator->SetLayerWeight(1, attack_weight);
  }
  retarget_timer -= dt;
  // A target more than 9 units away may be exchanged for the nearest enemy within kRetargetRange.
  // The interval restarts even when the search finds none, and the old target is then kept.
  if (d > 81.0f && retarget_timer <= 0.0f) {
    retarget_timer = kRetargetInterval;
    if (const engine::Ref<Enemy> near = NearestEnemy(kRetargetRange)) target = near;
  }
  companion_time += dt;
  if (companion_time >= CompanionDuration()) {
    // ResetCompanion does not touch this counter, so it is zeroed here for the next companion.
    companion_time = 0.0f;
    ResetCompanion();
  }
}

}  // namespace game
