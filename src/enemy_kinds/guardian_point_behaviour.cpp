/*
 * Runs a two-state cycle over a free list of the level's points. While roaming, summon_timer fills
 * until Wake draws a free point and brings up its guardian; while a warp is pending, warp_timer
 * fills until Warp moves the enemy there and returns to roaming. Tick then gives back the points
 * of dead guardians. Init must come first, since it sizes the lists: guardians and guardian_active
 * are indexed by point, point_order by position.
 */
#include "src/enemy_kinds/guardian_point_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<GuardianPointBehaviour> GuardianPointBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"summon_interval", &GuardianPointBehaviour::summon_interval},
     {"warp_delay", &GuardianPointBehaviour::warp_delay},
     {"zone_settings", &GuardianPointBehaviour::zone_settings},
     {"warp_effect_point", &GuardianPointBehaviour::warp_effect_point}}};
ENGINE_COMPONENT(GuardianPointBehaviour);

namespace {

// Null without level points, so callers test the result before they index it.
const LevelPoints::TransformList* Points() {
  const LevelPoints* points = GameState::level_points.get();
  return points != nullptr ? &points->guardian_points : nullptr;
}

void Sound(std::string_view name, int clip) {
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(name, clip, 1.0f);
}

void SetExcluded(bool on) {
  LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && points->arena_spawner) points->arena_spawner->exclude_kind_56 = on;
}

}  // namespace

// Swaps the point with the first entry behind the free part, then widens that part by one. With
// order 0 1 2 3 and last_available 0, freeing point 2 gives 0 2 1 3 and last_available 1. The
// point must not be free already: the swap would then count a taken point as free.
void GuardianPointBehaviour::MakeAvailable(int point) {
  const int n = static_cast<int>(point_order.size());
  if (last_available + 1 >= n) return;
  const auto it = std::find(point_order.begin(), point_order.end(), point);
  if (it == point_order.end()) return;
  const auto p = static_cast<std::size_t>(it - point_order.begin());
  last_available = std::min(last_available, n - 2);
  std::swap(point_order[p], point_order[static_cast<std::size_t>(last_available + 1)]);
  last_available += 1;
}

// Takes a position, not a point index. With order 0 2 1 3 and last_available 1, position 0 gives 2
// 0 1 3 and last_available 0: point 0 is taken and point 2 stays free.
void GuardianPointBehaviour::MakeUnavailable(int position) {
  if (position < 0 || position > last_available) return;
  std::swap(point_order[static_cast<std::size_t>(position)], point_order[static_cast<std::size_t>(last_available)]);
  last_available -= 1;
}

void GuardianPointBehaviour::Init(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  SetExcluded(true);
  const LevelPoints::TransformList* points = Points();
  const int n = points != nullptr ? static_cast<int>(points->size()) : 0;
  // Sized on the first Init only; later ones reuse the lists, and the loop below stays within both
  // the level's points and the stored size.
  if (!initialized) {
    point_order.assign(static_cast<std::size_t>(n), 0);
    guardians.assign(static_cast<std::size_t>(n), engine::Ref<Enemy>{});
    guardian_active.assign(static_cast<std::size_t>(n), false);
  }
  // An enemy with 10000 maximum health gives each guardian 300. It is worked out at each Init, as
  // max_health may differ between lives.
  const float guardian_health = enemy ? kGuardianHealthShare * enemy->max_health : 0.0f;
  EnemyManager* manager = GameState::enemy_manager.get();
  for (int i = 0; i < n && i < static_cast<int>(point_order.size()); ++i) {
    const auto k = static_cast<std::size_t>(i);
    point_order[k] = i;
    const engine::Ref<engine::Transform> point = (*points)[k];
    // The guardian is looked for on the point's first child alone. A point without one keeps its
    // place in the order and can still be drawn.
    if (!point || point->child_count() < 1) continue;
    const engine::Ref<engine::Transform> child = point->GetChild(0);
    const engine::Ref<Enemy> g = child->GetComponent<Enemy>();
    if (!g) continue;
    g->hide_on_death = true;
    g->root = child;
    g->max_health = g->health = guardian_health;
    guardians[k] = g;
    g->ResetForSpawn();
    // Registered once: the manager then runs them like any enemy (the alive count stays).
    if (!initialized && manager != nullptr) manager->live_enemies.push_back(g);
  }
  // The free part is rebuilt from empty, which needs the full permutation written by the loop
  // above, since MakeAvailable searches it. With three points of which point 1 is active, the
  // order becomes 0 2 1 and last_available 1.
  last_available = -1;
  for (int i = 0; i < n; ++i) {
    const engine::Ref<engine::Transform> point = (*points)[static_cast<std::size_t>(i)];
    // A point the scene holds active is not free.
    if (point && !point->game_object()->active_self()) MakeAvailable(i);
  }
  // Starting at the full interval lets the first guardian wake as soon as a point is free and some
  // time has passed, without a first wait.
  summon_timer = summon_interval;
  state = kRoaming;
  Sound(kAppearSound, 0);
  initialized = true;
}

void GuardianPointBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  SetExcluded(false);
}

void GuardianPointBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  const float dt = engine::Time::delta_time();
  if (state == kRoaming) {
    MoveToFreeSpot(enemy);
    // With every point in use the timer stands.
    if (last_available >= 0) summon_timer += dt;
    if (summon_timer > summon_interval) Wake();
  } else {
    warp_timer += dt;
    if (warp_timer > warp_delay) Warp(*enemy);
  }
  // Runs in both states, so a guardian killed while a warp is pending is cleared too.
  ClearDeadGuardians();
}

void GuardianPointBehaviour::Wake() {
  state = kWarpPending;
  // Subtracting keeps the overshoot: with an interval of 20, a timer of 20.02 carries 0.02 into
  // the next round.
  summon_timer -= summon_interval;
  const int r = engine::Random::Range(0, last_available + 1);
  // The point index is read before MakeUnavailable swaps the entries. From here on r is the
  // position in the order, while chosen_point indexes the guardians and the level's points.
  chosen_point = point_order[static_cast<std::size_t>(r)];
  const engine::Ref<Enemy> g = guardians[static_cast<std::size_t>(chosen_point)];
  if (g) {
    g->ResetForSpawn();
    g->SpawnMaterialController();
    // This sets the guardian's own flag; its parent point is switched on later, by Warp.
    g->game_object()->SetActive(true);
    melee_kit::SpawnEffect(kGuardianEffect, g->transform()->position() + Vector3{0, 2, 0});
  }
  MakeUnavailable(r);
  // Lets ClearDeadGuardians tell a woken guardian from one that was never brought up.
  guardian_active[static_cast<std::size_t>(chosen_point)] = true;
  if (const LevelPoints::TransformList* points = Points()) {
    if (const engine::Ref<engine::Transform> point = (*points)[static_cast<std::size_t>(chosen_point)]) {
      melee_kit::SpawnEffect(kPointEffect, point->position() + Vector3{0, 7.5f, 0});
    }
  }
  Sound(kWarpSound, 2);
}

void GuardianPointBehaviour::Warp(Enemy& enemy) {
  if (warp_effect_point) melee_kit::SpawnEffect(kWarpEffect, warp_effect_point->position());
  Sound(kWarpSound, 0);
  warp_timer -= warp_delay;
  const LevelPoints::TransformList* points = Points();
  // Without level points or a chosen point this stays null; the warp then moves nothing, but the
  // timer and state still advance.
  const engine::Ref<engine::Transform> point =
      points != nullptr && chosen_point >= 0 ? (*points)[static_cast<std::size_t>(chosen_point)] : engine::Ref<engine::Transform>{};
  if (point) {
    if (enemy.agent) enemy.agent->Warp(point->position());
    point->game_object()->SetActive(true);
    // One draw serves the zone's set-up, its materials and the visual below, so all three show the
    // same mode.
    const int mode = engine::Random::Range(0, 3);
    if (const engine::Ref<EnemyBuffZone> zone = point->GetComponent<EnemyBuffZone>()) {
      zone->Setup(zone_settings, mode);
      const engine::Ref<engine::Material> a = mode == EnemyBuffZone::kSpeed    ? zone->speed_material_a
                                              : mode == EnemyBuffZone::kDamage ? zone->damage_material_a
                                                                               : zone->health_material_a;
      const engine::Ref<engine::Material> b = mode == EnemyBuffZone::kSpeed    ? zone->speed_material_b
                                              : mode == EnemyBuffZone::kDamage ? zone->damage_material_b
                                                                               : zone->health_material_b;
      if (zone->renderer_a && a) zone->renderer_a->set_shared_material(a);
      if (zone->renderer_b && b) zone->renderer_b->set_shared_material(b);
    }
    const int shown = mode == EnemyBuffZone::kSpeed ? kSpeedVisual : mode == EnemyBuffZone::kDamage ? kDamageVisual : kHealthVisual;
    // One of the three visuals is switched on and the other two off, which clears the mode of an
    // earlier warp. The count test skips those that a point with fewer children lacks.
    for (int v : {kSpeedVisual, kHealthVisual, kDamageVisual}) {
      if (v < point->child_count()) point->GetChild(v)->game_object()->SetActive(v == shown);
    }
  }
  chosen_point = -1;
  state = kRoaming;
}

void GuardianPointBehaviour::ClearDeadGuardians() {
  for (std::size_t i = 0; i < guardians.size(); ++i) {
    const engine::Ref<Enemy>& g = guardians[i];
    if (!g || g->health > 0 || !guardian_active[i]) continue;
    melee_kit::SpawnEffect(kGuardianEffect, g->transform()->position() + Vector3{0, 2, 0});
    // Hiding the point switches its zone off too.
    if (const engine::Ref<engine::Transform> parent = g->transform()->parent()) parent->game_object()->SetActive(false);
    // Health is refilled and the active mark cleared, so the next pass does not count the same
    // death again and free the point twice.
    g->health = g->max_health;
    g->game_object()->SetActive(false);
    if (g->health_gauge) g->health_gauge->game_object()->SetActive(false);
    MakeAvailable(static_cast<int>(i));
    guardian_active[i] = false;
  }
}

}  // namespace game
