/*
 * Runs the player's allied units from spawn to removal. SpawnUnit takes an object from the kind's
 * parked list or makes one, resets what its last life left behind and adds a record to
 * activeUnits; Update then takes each record through target choice, steering, attack stance and
 * expiry, and Retire parks the object again. State is split: the record holds timers and blend
 * weights, while InvocationReferences on the object holds target, damage and the attacking flag.
 * Awake sets the hooks through which the summoning circle gets here, and a dismissal only raises a
 * flag that the next Update carries out.
 */
#include "src/enemy_kinds/allied_unit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics_query.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/invocation_attacks.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/player/summon_driver.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<InvocationPrefabData> InvocationPrefabData::fields{
    {"label", &InvocationPrefabData::label},
    {"prefab", &InvocationPrefabData::prefab},
};
const engine::FieldTable<AlliedUnit> AlliedUnit::fields{
    {"unitPrefabs", &AlliedUnit::unitPrefabs},
};
ENGINE_COMPONENT(AlliedUnit);

namespace {

HudGaugeBar* AllyGauges() {
  const PlayerController* player = PlayerController::Current();
  return player != nullptr && player->hud ? player->hud->gaugeBar.get() : nullptr;
}

AlliedUnit* CurrentUnits() { return GameState::allied_unit.As<AlliedUnit>().get(); }

// Where enemies are measured from: their anchor, or their body.
Vector3 AllyTargetAnchor(const Enemy& e) { return e.effect_anchor ? e.effect_anchor->position() : e.transform()->position(); }

engine::Transform& AllyTargetBody(Enemy& e) { return e.root ? *e.root : *e.transform(); }

bool AllyTargetShown(Enemy& e) { return AllyTargetBody(e).game_object()->active_in_hierarchy(); }

}  // namespace

void AlliedUnit::Awake() {
  GameState::allied_unit = Ref<engine::Behaviour>(this);
  search_buffer_.assign(kSearchBuffer, {});
  // The summoning circle lives in the player's folder, below the units: it reaches them through
  // its two hooks, set while a scene holds the units.
  SummonDriver::spawn_unit = [](int kind, Vector3 at, float lifetime, float damage, const InvocationSettings& s,
                                int damage_kind) {
    if (AlliedUnit* units = CurrentUnits()) units->SpawnUnit(kind, at, lifetime, damage, s, damage_kind);
  };
  SummonDriver::dismiss_circle_units = [] {
    if (AlliedUnit* units = CurrentUnits()) units->dismissRequested = true;
  };
}

void AlliedUnit::Start() {
  for (std::vector<InvocationData>& list : activeUnits) list.clear();
}

void AlliedUnit::OnDestroy() {
  // A component already replaced in GameState leaves the registration and the hooks to its
  // successor.
  if (GameState::allied_unit.get() != this) return;
  GameState::allied_unit = {};
  SummonDriver::spawn_unit = nullptr;
  SummonDriver::dismiss_circle_units = nullptr;
}

double AlliedUnit::DealtSoFar() { return Player::damage_dealt_total; }

// With 500 read before a hit and 530 after it, 30 is added. Anything else that raises the player's
// total in between is counted too, so the two calls must enclose just the hit.
void AlliedUnit::CountSince(double before) { damage_dealt_total += Player::damage_dealt_total - before; }

float AlliedUnit::GetUnitDamage(float base) { return RunModifiers::GetModifiedStat(base, kModAllyDamage, true); }

// Reuses the unit parked last, else instantiates the prefab; empty when the kind has no prefab.
// The caller must have checked kind, as both containers are indexed without a test here.
Ref<engine::GameObject> AlliedUnit::TakeParked(int kind, Vector3 position) {
  std::vector<Ref<engine::GameObject>>& free = parked_[static_cast<size_t>(kind)];
  while (!free.empty()) {
    Ref<engine::GameObject> unit = free.back();
    free.pop_back();
    if (!unit) continue;
    unit->transform()->set_position(position);
    unit->transform()->set_rotation(engine::Quaternion::identity());
    unit->SetActive(true);
    return unit;
  }
  const Ref<engine::GameObject>& prefab = unitPrefabs[static_cast<size_t>(kind)].prefab;
  if (!prefab) return {};
  return engine::Object::Instantiate(prefab, position, engine::Quaternion::identity());
}

void AlliedUnit::SpawnUnit(int kind, Vector3 position, float lifetime, float damage, const InvocationSettings& settings,
                           int damageKind) {
  if (kind < 0 || kind >= kKindCount || static_cast<size_t>(kind) >= unitPrefabs.size()) return;
  // Counted even when the spawn fails below: an id may be skipped but is not given twice, which
  // RemoveUnit relies on.
  spawnCount += 1;
  const Ref<engine::GameObject> made = TakeParked(kind, position);
  if (!made) return;
  Ref<InvocationReferences> refs = made->GetComponent<InvocationReferences>();
  if (!refs) return;
  InvocationData record;
  record.invocation_references = refs;
  record.id = spawnCount;
  record.lifetime = lifetime;
  record.damage_kind = damageKind;
  record.settings = settings;
  refs->damage = damage;
  // A parked unit keeps the values of its last life, so target, attack flag, agent stop and layer
  // weight are all reset here. The record's own layer_weight starts at 0 to match.
  refs->target = {};
  refs->attacking = false;
  if (refs->agent) {
    refs->agent->Warp(position);
    refs->agent->set_is_stopped(false);
  }
  if (refs->animator) refs->animator->SetLayerWeight(kAttackLayer, 0.0f);
  if (settings.scatter_and_sight && refs->agent) {
    const float yaw = static_cast<float>(engine::Random::Range(0, 360));
    refs->agent->Move(engine::Quaternion::AngleAxis(yaw, Vector3::up()) * Vector3{1, 0, 0} * 2.0f);
  }
  activeUnits[static_cast<size_t>(kind)].push_back(record);
}

// counted says whether the gauge still has to drop: true on expiry, false from a dismissal, where
// Update has already lowered it. Later records move down by one, so a loop over the list must not
// advance after this call.
void AlliedUnit::Retire(int kind, int index, bool counted) {
  std::vector<InvocationData>& list = activeUnits[static_cast<size_t>(kind)];
  const InvocationData& record = list[static_cast<size_t>(index)];
  if (counted && record.settings.source == 0) {
    if (HudGaugeBar* gauges = AllyGauges()) gauges->DecrementGauge(kCountGauge);
  }
  if (const Ref<InvocationReferences>& refs = record.invocation_references) {
    refs->target = {};
    refs->attacking = false;
    const Ref<engine::GameObject> unit = refs->game_object();
    unit->SetActive(false);
    parked_[static_cast<size_t>(kind)].push_back(unit);
  }
  // Comes last because record and refs both refer into this element.
  list.erase(list.begin() + index);
}

void AlliedUnit::RemoveUnit(const InvocationData& record) {
  const Ref<InvocationReferences>& refs = record.invocation_references;
  if (!refs) return;
  const int kind = refs->kind;
  if (kind >= 0 && kind < kKindCount) {
    std::vector<InvocationData>& list = activeUnits[static_cast<size_t>(kind)];
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].id != record.id) continue;
      Retire(kind, static_cast<int>(i), false);
      return;
    }
  }
  if (refs->rootObject) engine::Object::Destroy(refs->rootObject);
}

// Works on a copy of each record, so changes to r last only if it is written back. The index
// advances only past a unit that survives, since the next record slides into a removed one's
// place.
void AlliedUnit::Update() {
  const float dt = engine::Time::delta_time();
  for (int kind = 0; kind < kKindCount; ++kind) {
    std::vector<InvocationData>& list = activeUnits[static_cast<size_t>(kind)];
    for (int i = 0; i < static_cast<int>(list.size());) {
      InvocationData r = list[static_cast<size_t>(i)];
      InvocationReferences* unit = r.invocation_references.get();
      if (unit == nullptr) {
        list.erase(list.begin() + i);
        continue;
      }
      if (dismissRequested && r.settings.source == 0) {
        if (HudGaugeBar* gauges = AllyGauges()) gauges->DecrementGauge(kCountGauge);
        PooledSpawner::SpawnAt(std::string(kDismissEffect), unit->transform()->position());
        Retire(kind, i, false);
        // Every dismissed unit makes the next summons one percent stronger (equal records merge).
        RunModifiers::AddModifier(ModifierRecord(kModSummonDamage, 0.0f, 1.0f));
        continue;
      }
      if (r.lifetime > 0.0f) r.lifetime -= dt;
      Enemy* target = unit->target.get();
      if (target == nullptr || !AllyTargetShown(*target) || target->is_inactive) {
        unit->attacking = false;
        // An alive enemy whose body is only hidden for now stays referenced.
        if (target != nullptr && !(target->is_alive && !target->is_inactive)) unit->target = {};
        const Vector3 centre = unit->body ? unit->body->position() : unit->transform()->position();
        // FindTarget leaves unit->target alone when it finds nobody, so a hidden living enemy may
        // still be there; hence the same test again below.
        if (!FindTarget(centre, r.settings.scatter_and_sight, unit->target)) r.layer_weight_target = 0.0f;
        target = unit->target.get();
      }
      if (target != nullptr && AllyTargetShown(*target) && !target->is_inactive) {
        // A flying unit aims 4 above a ground target, a ground unit 4 below a flying one, and
        // otherwise the point lies 1 along world z. The distances below are measured to this
        // shifted point, not to the enemy.
        Vector3 offset{0, 0, 1};
        if (!r.settings.flies && target->is_flying) offset = {0, -4, 0};
        if (r.settings.flies && !target->is_flying) offset = {0, 4, 0};
        const Vector3 aim = AllyTargetBody(*target).position() + offset;
        engine::NavMeshAgent* agent = unit->agent.get();
        engine::NavMeshHit sample;
        const bool sampled = agent != nullptr && engine::NavMesh::SamplePosition(aim, sample, 1.0f, agent->area_mask());
        if (r.settings.drive_speed_parameter && unit->animator && agent != nullptr && agent->speed() > 0.0f) {
          unit->animator->SetFloat(kSpeedParameter, agent->velocity().magnitude() / agent->speed());
        }
        const Vector3 from = agent != nullptr ? agent->transform()->position() : unit->transform()->position();
        const float d2 = (aim - from).sqr_magnitude();
        // Distances and thresholds are squared: 3 units compare as 9. When the resume distance is
        // the larger one, neither branch runs between the two and the agent goes on moving or
        // standing as before.
        if (d2 < r.settings.stop_distance_sq) {
          if (agent != nullptr) agent->set_is_stopped(true);
          if (unit->kind == kContactKind) {
            // Makes the expiry test further down retire the unit in this same update, so it
            // strikes once; it ends even when the target has no main hitbox.
            r.lifetime = 0.0f;
            if (target->main_hitbox) {
              HitInfo hit;
              hit.damage = unit->damage;
              hit.damage_kind = static_cast<DamageKind>(r.damage_kind);
              const double before = DealtSoFar();
              target->main_hitbox->TakeHit(hit);
              CountSince(before);
            }
            const Vector3 at = unit->body ? unit->body->position() : unit->transform()->position();
            PooledSpawner::SpawnAt(std::string(kContactEffect), at);
          }
        }
        if (d2 > r.settings.resume_distance_sq) {
          if (agent != nullptr) {
            agent->set_is_stopped(false);
            if (sampled) agent->SetDestination(sample.position);
          }
          if (r.layer_weight > 0.25f) r.layer_weight_target = 0.0f;
        }
        if (!r.settings.no_attack_stance) {
          if (d2 <= r.settings.attack_distance_sq) {
            r.layer_weight_target = 1.0f;
            unit->attacking = true;
            if (unit->body) FaceTarget(*target, *unit->body, dt, 120.0f);
          } else {
            unit->attacking = false;
          }
          // Fades in over 0.25 s and out over 1 s: at dt 0.05 the weight gains 0.2 or loses 0.05.
          // The clamp stops on exactly 0 or 1, the values the target takes, so this inequality
          // settles.
          if (r.layer_weight != r.layer_weight_target) {
            const float rate = r.layer_weight_target > r.layer_weight ? 4.0f : -1.0f;
            r.layer_weight = std::clamp(r.layer_weight + dt * rate, 0.0f, 1.0f);
            if (unit->animator) unit->animator->SetLayerWeight(kAttackLayer, r.layer_weight);
          }
        }
        r.retarget_timer -= dt;
        // The timer starts at 0, so a distant target is reconsidered at once, then at most every 3
        // seconds. A failed search keeps the current target.
        if (d2 > r.settings.retarget_distance_sq && r.retarget_timer <= 0.0f) {
          r.retarget_timer = 3.0f;
          FindTarget(unit->body ? unit->body->position() : unit->transform()->position(), r.settings.scatter_and_sight,
                     unit->target);
        }
      }
      if (r.lifetime <= 0.0f && unit->kind != kFlyingKind) {
        list[static_cast<size_t>(i)] = r;
        Retire(kind, i, true);
        continue;
      }
      list[static_cast<size_t>(i)] = r;
      ++i;
    }
  }
  // Cleared after all kinds have been walked, so one request reaches the units of every kind.
  dismissRequested = false;
}

bool AlliedUnit::FindTarget(Vector3 centre, bool line_of_sight, Ref<Enemy>& target) {
  if (search_buffer_.empty()) search_buffer_.assign(kSearchBuffer, {});
  const int mask = EnemyManager::enemy_hit_mask();
  const int sight_mask = EnemyManager::enemy_hit_mask() | EnemyManager::level_mask();
  bool found = false;
  for (int pass = 1; pass <= kSearchPasses && !found; ++pass) {
    // The search stops after the first pass that finds someone: an enemy 25 away is normally met
    // on pass 3, radius 30.
    const float radius = 10.0f * static_cast<float>(pass);
    const int n = engine::Physics::OverlapSphereNonAlloc(centre, radius, search_buffer_, mask);
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k < n; ++k) {
      const Ref<engine::Collider>& c = search_buffer_[static_cast<size_t>(k)];
      if (!c) continue;
      const Ref<EnemyHitbox> hitbox = c->GetComponent<EnemyHitbox>();
      if (!hitbox || !hitbox->owner) continue;
      Enemy& e = *hitbox->owner;
      if (e.is_inactive || e.kind_id == kEnemyNoKind) continue;
      const Vector3 anchor = AllyTargetAnchor(e);
      const float d2 = (anchor - centre).sqr_magnitude();
      // Strictly nearer, so further hitboxes of the enemy already chosen, which give the same
      // distance, are skipped before the line test.
      if (!(d2 < best)) continue;
      if (line_of_sight) {
        engine::RaycastHit hit;
        // The first thing on the line decides: level geometry rejects the enemy, an enemy hitbox
        // accepts it, even one belonging to another enemy in front. A line that meets nothing
        // rejects it too.
        if (!engine::Physics::Linecast(centre, anchor, hit, sight_mask) || !hit.collider ||
            !hit.collider->GetComponent<EnemyHitbox>())
          continue;
      }
      target = hitbox->owner;
      best = d2;
      found = true;
    }
  }
  return found;
}

void AlliedUnit::FaceTarget(const Enemy& target, engine::Transform& body, float dt, float degrees_per_second) {
  const Vector3 at = target.root ? target.root->position() : target.transform()->position();
  Vector3 direction = (at - body.position()).normalized();
  direction.y = 0.0f;
  // With the target straight above or below, no horizontal heading is left to turn to, so the body
  // keeps its rotation.
  if (direction.sqr_magnitude() < 1e-10f) return;
  const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
  const engine::Quaternion current = body.rotation();
  // A quaternion and its negative are the same rotation, so the absolute value gives the shorter
  // angle. Within about 0.16 degrees the angle counts as 0 and the body snaps to the heading,
  // which also keeps the last line from dividing by zero.
  const float dot = std::fabs(engine::Quaternion::Dot(current, look));
  const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(1.0f, dot)) * 57.29578f;
  if (angle == 0.0f) {
    body.set_rotation(look);
    return;
  }
  // The share of the remaining angle to turn now: with 60 degrees left, dt 0.05 and 120 per second
  // it is 6 / 60 = 0.1. Without the cap at 1 the unclamped slerp would turn past the heading.
  body.set_rotation(engine::Quaternion::SlerpUnclamped(current, look, std::min(1.0f, dt * degrees_per_second / angle)));
}

}  // namespace game
