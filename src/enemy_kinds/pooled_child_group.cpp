/*
 * Runs one host enemy through part enemies that stand at gates supplied by the level. Init sizes
 * the per-part arrays once, then on each life draws gates, divides the host's health and raises
 * the parts; one index means the same part in all of these arrays. Tick releases minions, carries
 * each part's lost health over to the host and ends the host when no part is left. OnDeath lifts
 * the spawner exclusion set by Init and hides parts still standing. Init has to come before Tick,
 * because a partCount of 0 makes Tick end the host at once.
 */
#include "src/enemy_kinds/pooled_child_group.h"

#include <algorithm>
#include <limits>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/animator_int_setter.h"
#include "src/enemies/area_hit_zone.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<PooledChildGroup> PooledChildGroup::fields{
    StandardEnemyBehaviour::fields, {{"releaseInterval", &PooledChildGroup::releaseInterval}}};
ENGINE_COMPONENT(PooledChildGroup);

namespace {

// The gate points: the objects the level hides at its start, each holding its part enemy (child
// 0), the part's anchor (child 1) and its release animation.
const std::vector<Ref<engine::Component>>* GatePoints() {
  const LevelPoints* points = GameState::level_points.get();
  return points != nullptr ? &points->start_hidden : nullptr;
}

// The child count is checked first, so a gate without children gives an empty ref, which the
// callers test for.
Ref<Enemy> PartOf(engine::Transform& gate) {
  return gate.child_count() > 0 ? gate.GetChild(0)->GetComponent<Enemy>() : Ref<Enemy>{};
}

Ref<engine::Transform> AnchorOf(engine::Transform& gate) {
  return gate.child_count() > 1 ? gate.GetChild(1) : Ref<engine::Transform>{};
}

// The HUD is reached through the player, so without a player there is none and the minimap steps
// are skipped.
HudView* GateHud() {
  Player* player = GameState::player.get();
  return player != nullptr ? player->hud_view() : nullptr;
}

}  // namespace

void PooledChildGroup::Init(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& host = *enemy;
  const std::vector<Ref<engine::Component>>* gates = GatePoints();
  const int gate_count = gates != nullptr ? static_cast<int>(gates->size()) : 0;
  EnemyManager* manager = GameState::enemy_manager.get();
  // Runs on the first life only: the arrays keep their size afterwards, and the parts of all
  // gates, drawn or not, are registered and switched off here.
  if (!initialised) {
    initialised = true;
    partCount = std::min(kMaxParts, gate_count);
    const auto n = static_cast<size_t>(partCount);
    partTimers.assign(n, 0.0f);
    partAnchors.assign(n, {});
    parts.assign(n, {});
    partHealth.assign(n, 0.0f);
    partAnimators.assign(n, {});
    pointBag.assign(static_cast<size_t>(gate_count), 0);
    for (int g = 0; g < gate_count; ++g) {
      const Ref<engine::Component>& gate = (*gates)[static_cast<size_t>(g)];
      if (!gate) continue;
      const Ref<Enemy> part = PartOf(*gate->transform());
      if (!part) continue;
      if (manager != nullptr) manager->live_enemies.push_back(part);
      part->root = AnchorOf(*gate->transform());
      part->scene_part = true;
      part->free_move_factor = 0.0f;  // it stands at its gate
      part->game_object()->SetActive(false);
    }
    host.ignores_pulse = true;
    host.free_move_factor = 0.0f;
  }
  // The host has no body of its own to lie about: it goes back to its pool as soon as it dies.
  host.recycle_at_once = true;
  StandardEnemyBehaviour::Init(enemy);
  if (ArenaEnemySpawner* spawner = melee_kit::LevelSpawner()) spawner->exclude_kind_53 = true;
  if (host.agent) host.agent->set_enabled(false);
  // A full timer lets each part release as soon as its gate is ready, without a first wait of
  // releaseInterval.
  std::fill(partTimers.begin(), partTimers.end(), releaseInterval);
  // The draw below overwrites entries, so the bag is refilled with every gate index for each life.
  for (int g = 0; g < static_cast<int>(pointBag.size()); ++g) pointBag[static_cast<size_t>(g)] = g;
  HudView* hud = GateHud();
  for (int i = 0; i < partCount; ++i) {
    // Draws without repeats: the last open entry replaces the one taken and the open range shrinks
    // by one. With 5 gates and r = 1, gate 1 is taken, slot 1 receives 4, and the next draw picks
    // from 0, 4, 2, 3.
    const int w = gate_count - i;
    const int r = engine::Random::Range(0, w);
    const int g = pointBag[static_cast<size_t>(r)];
    pointBag[static_cast<size_t>(r)] = pointBag[static_cast<size_t>(w - 1)];
    engine::Transform& gate = *(*gates)[static_cast<size_t>(g)]->transform();
    const auto k = static_cast<size_t>(i);
    partAnchors[k] = AnchorOf(gate);
    gate.game_object()->SetActive(true);
    partAnimators[k] = gate.GetComponentInChildren<AnimatorIntSetter>(true);
    parts[k] = PartOf(gate);
    Enemy* part = parts[k].get();
    if (part == nullptr) continue;
    // Equal shares: a host with 900 health and three parts gives each 300. With only two gates the
    // shares are 450, so the total stays the same.
    part->max_health = host.health / static_cast<float>(partCount);
    part->health = part->max_health;
    // The reference value from which Tick measures damage; it must match the part's starting
    // health, or the first Tick would count the difference as a hit.
    partHealth[k] = part->health;
    part->root = partAnchors[k];
    // A part that died in the host's last life left the manager's list with its death.
    if (manager != nullptr && std::find(manager->live_enemies.begin(), manager->live_enemies.end(), parts[k]) ==
                                  manager->live_enemies.end())
      manager->live_enemies.push_back(parts[k]);
    if (hud != nullptr && hud->HasMinimap()) {
      // A marker left from an earlier life is removed first, so that a part does not hold two.
      if (part->minimap_target) hud->RemoveMinimapTarget(part->minimap_target);
      part->minimap_target = hud->AddMinimapTarget(0, partAnchors[k]);
    }
    part->game_object()->SetActive(true);
    part->ResetForSpawn();
    part->SpawnMaterialController();
  }
  melee_kit::PlayNamed(kAppearSound);
}

void PooledChildGroup::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& host = *enemy;
  const float dt = engine::Time::delta_time();
  int dead = 0;
  for (int i = 0; i < partCount; ++i) {
    const auto k = static_cast<size_t>(i);
    Enemy* part = parts[k].get();
    // An empty slot counts as dead; otherwise the total could never reach partCount and the host
    // would not die.
    if (part == nullptr) {
      ++dead;
      continue;
    }
    if (part->health <= 0) {
      ++dead;
      // The active flag makes this happen once per death, as HidePart clears it. The code then
      // goes on to the damage step, so the killing blow still reaches the host.
      if (part->game_object()->active_self()) HidePart(i);
    } else {
      // Kept up only while a part lives, so after the last death it still holds a place for the
      // host to die at. It is also the spawn position just below.
      if (partAnchors[k]) lastPartPosition = partAnchors[k]->position();
      partTimers[k] += dt;
      AnimatorIntSetter* gate = partAnimators[k].get();
      // The timer keeps running while the gate is not ready.
      if (partTimers[k] > releaseInterval && gate != nullptr) {
        gate->Apply();
        if (gate->fire_ready) {
          // Subtracting keeps the time spent waiting: a release at 6.2 s leaves 1.2 s, so the next
          // is due after a further 3.8 s.
          partTimers[k] -= releaseInterval;
          gate->fire_ready = false;
          if (EnemyManager* manager = GameState::enemy_manager.get()) {
            // The minion appears 2 units above the anchor; a host with 1000 maximum health passes
            // on 30.
            manager->SpawnEnemy(kMinionKind, lastPartPosition + Vector3{0, 2, 0}, false, true,
                                host.max_health * kMinionHealthShare, true);
          }
        }
      }
    }
    // The parts' damage, overkill included, is the host's.
    const float d = partHealth[k] - part->health;
    if (d > 0) {
      host.health -= d;
      // While the run shares damage, the enemies around the host take it too.
      const Player* player = GameState::player.get();
      AreaHitZone* zone = OwnLinkZone(host);
      if (zone != nullptr && player != nullptr && player->link_item_count > 0) zone->DamageListedEnemies(d);
    }
    partHealth[k] = part->health;
  }
  if (dead < partCount) return;
  // Clears whatever health the host has left, since the death of the parts decides its own.
  host.health = 0;
  // A level without gate points raised nothing to beat: the host leaves without dying anywhere or
  // dropping anything.
  if (partCount == 0) {
    host.Die({}, 0, {}, true, true);
    return;
  }
  // The host is moved before Die is called, so that its death takes place where the last part
  // stood.
  melee_kit::BodyOf(host).set_position(lastPartPosition);
  host.Die({}, 0, host.last_attacker, false, false);
}

void PooledChildGroup::OnDeath(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  if (ArenaEnemySpawner* spawner = melee_kit::LevelSpawner()) spawner->exclude_kind_53 = false;
  for (int i = 0; i < partCount; ++i) {
    const Ref<Enemy>& part = parts[static_cast<size_t>(i)];
    // Covers a host that dies while parts still stand; those Tick has already hidden are inactive
    // and skipped.
    if (part && part->game_object()->active_self()) HidePart(i);
  }
}

void PooledChildGroup::HidePart(int index) {
  const auto k = static_cast<size_t>(index);
  Enemy* part = parts[k].get();
  if (part == nullptr) return;
  if (HudView* hud = GateHud(); hud != nullptr && part->minimap_target) hud->RemoveMinimapTarget(part->minimap_target);
  // The anchor's parent is the gate, which was switched on in Init.
  if (partAnchors[k] && partAnchors[k]->parent()) partAnchors[k]->parent()->game_object()->SetActive(false);
  // The part's own flag is cleared as well, because Tick tests that flag and would otherwise hide
  // the part again every frame.
  part->game_object()->SetActive(false);
  if (part->health_gauge) part->health_gauge->game_object()->SetActive(false);
}

Ref<Enemy> PooledChildGroup::FindNearestActiveChild() const {
  if (partCount < 1) return {};
  const Player* player = GameState::player.get();
  if (player == nullptr) return {};
  const Vector3 p = player->body ? player->body->position() : player->transform()->position();
  const int sight = EnemyManager::enemy_hit_mask() | EnemyManager::level_mask();
  bool seen = false;
  float best = std::numeric_limits<float>::max();
  Ref<Enemy> nearest;
  for (int i = 0; i < partCount; ++i) {
    const auto k = static_cast<size_t>(i);
    const Ref<Enemy>& part = parts[k];
    if (!part || part->health <= 0 || !part->game_object()->active_in_hierarchy() || !partAnchors[k]) continue;
    const Vector3 from = partAnchors[k]->position();
    // The line is clear when nothing in the enemy-hit or level masks lies between anchor and
    // player.
    const bool clear = !engine::Physics::Linecast(from, p, sight);
    if (clear) seen = true;
    else if (seen) continue;
    // Squared distances order the parts just as real ones would, without a square root.
    const float d2 = (from - p).sqr_magnitude();
    if (d2 < best) {
      best = d2;
      nearest = part;
    }
  }
  return nearest;
}

}  // namespace game
