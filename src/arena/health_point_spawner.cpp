/*
 * Runs the health point through a repeating cycle: shown, destroyed, pickup dropped, pickup
 * collected, timer, shown again. Start hides the points and shows one drawn at random; after that
 * Update passes over the spots and UpdateSpot moves each one along the cycle. The spots share a
 * single pickup reference, and a spot's active flag tells whether the current drop belongs to it.
 * A point that is shown must also be entered in the enemy manager's live list, which is a separate
 * step from showing it.
 */
#include "src/arena/health_point_spawner.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;

const engine::FieldTable<HealthPoint> HealthPoint::fields{{"health_point_enemy", &HealthPoint::health_point_enemy},
                                                          {"respawn_timer", &HealthPoint::respawn_timer},
                                                          {"active", &HealthPoint::active}};
const engine::FieldTable<HealthPointSpawner> HealthPointSpawner::fields{
    {"respawnSeconds", &HealthPointSpawner::respawnSeconds}, {"spots", &HealthPointSpawner::spots},
    {"healthPoints", &HealthPointSpawner::healthPoints},     {"initialised", &HealthPointSpawner::initialised},
    {"currentIndex", &HealthPointSpawner::currentIndex},     {"pickup", &HealthPointSpawner::pickup}};
ENGINE_COMPONENT(HealthPointSpawner);

namespace {

// Gives null unless the player, its HUD and a minimap all exist, so callers need a single check
// before they use the result.
HudView* Minimap() {
  Player* player = GameState::player.get();
  HudView* hud = player != nullptr ? player->hud_view() : nullptr;
  return hud != nullptr && hud->HasMinimap() ? hud : nullptr;
}

// The display is held by its own reference, so it is switched along with the point's object.
// UpdateSpot later reads the display's state to tell a standing point from one it has already
// dealt with.
void SetShown(Enemy& point, bool shown) {
  if (point.display_object) point.display_object->SetActive(shown);
  point.game_object()->SetActive(shown);
}

void PlaySound(std::string_view name, int variant) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(name, variant, 1.0f);
}

}  // namespace

void HealthPointSpawner::Start() {
  // One entry per spot, even for a spot that yields no enemy, so that the same index serves both
  // vectors. Entries whose reference stays empty are passed over by the other methods.
  healthPoints.assign(spots.size(), HealthPoint{});
  for (std::size_t i = 0; i < spots.size(); ++i) {
    Ref<engine::Transform> spot = spots[i];
    Ref<engine::Transform> holder = spot && spot->child_count() > 0 ? spot->GetChild(0) : Ref<engine::Transform>{};
    Enemy* point = holder ? holder->GetComponent<Enemy>().get() : nullptr;
    if (point == nullptr) continue;
    healthPoints[i].health_point_enemy = Ref<Enemy>(point);
    // Each point found is hidden, whatever state the scene left it in, so that only the one drawn
    // below comes into view.
    SetShown(*point, false);
    // The point stands where its display stands: the weapons and the enemy loop read this transform.
    if (point->display_object) point->root = point->display_object->transform();
  }
  // No spot, no point: the spawner stays idle.
  if (spots.empty()) return;
  currentIndex = engine::Random::Range(0, static_cast<int>(spots.size()));
  ShowPoint(currentIndex);
}

void HealthPointSpawner::ShowPoint(int index) {
  HealthPoint& spot = healthPoints[static_cast<std::size_t>(index)];
  Enemy* point = spot.health_point_enemy.get();
  if (point == nullptr) return;
  SetShown(*point, true);
  spot.active = true;
  // The handle is stored in the point because the icon is later moved to the pickup and finally
  // removed through it.
  if (HudView* minimap = Minimap()) point->minimap_target = minimap->AddMinimapTarget(kMinimapIcon, point->transform());
}

void HealthPointSpawner::EnterEnemyList(int index) {
  EnemyManager* manager = GameState::enemy_manager.get();
  const Ref<Enemy> point = healthPoints[static_cast<std::size_t>(index)].health_point_enemy;
  if (manager == nullptr || !point) return;
  // A point that comes back at its old spot is still listed: a second entry would run it twice a frame.
  auto& live = manager->live_enemies;
  if (std::find(live.begin(), live.end(), point) == live.end()) live.push_back(point);
}

void HealthPointSpawner::Update() {
  // The empty check also protects the first listing below: without spots, a currentIndex of 0
  // would already lie past the end of healthPoints. At time scale 0 the whole cycle stands still.
  if (engine::Time::time_scale() == 0.0f || healthPoints.empty()) return;
  // Start has shown the first point but not listed it; that happens here, once, on the first
  // unpaused frame. Later points are listed by UpdateSpot as they return.
  if (!initialised) {
    EnterEnemyList(currentIndex);
    initialised = true;
  }
  for (int i = 0; i < static_cast<int>(healthPoints.size()); ++i) UpdateSpot(i);
}

void HealthPointSpawner::UpdateSpot(int index) {
  HealthPoint& spot = healthPoints[static_cast<std::size_t>(index)];
  Enemy* point = spot.health_point_enemy.get();
  if (point == nullptr) return;
  HudView* minimap = Minimap();

  // Health at 0 or below with the display still on means a new kill. Hiding the display makes this
  // test fail from then on, so one kill gives one drop.
  if (point->health <= 0 && point->display_object && point->display_object->active_self()) {
    PoolManager* pools = GameState::pool_manager.get();
    Ref<engine::Transform> spot_transform = spots[static_cast<std::size_t>(index)];
    Ref<engine::Transform> drop_at = spot_transform->child_count() > 1 ? spot_transform->GetChild(1) : spot_transform;
    // If the pools or the minimap are absent, nothing changes: the point stays in view and the
    // kill is tried again next frame.
    if (pools != nullptr && minimap != nullptr) {
      SetShown(*point, false);
      Ref<Pickup> dropped = pools->GetPooled(kPickupPoolKind, drop_at->position(), engine::Quaternion::identity());
      pickup = dropped ? dropped->game_object() : Ref<engine::GameObject>{};
      // The icon follows the dropped pickup; the point keeps a record that still matches it.
      if (point->minimap_target && pickup) {
        minimap->RetargetMinimapTarget(point->minimap_target, pickup->transform());
        point->minimap_target.target_transform = pickup->transform();
      }
      for (std::string_view sound : kDestroyedSounds) PlaySound(sound, 0);
    }
  }

  // A pickup that has gone inactive counts as collected. Since the reference is shared, the active
  // flag keeps the other spots from reacting to it.
  if (spot.respawn_timer <= 0 && pickup && !pickup->active_self() && spot.active) {
    // The lower bound keeps the timer above 0, which the countdown below requires. That countdown
    // already runs in this call: 30 seconds and a frame of 0.02 leave 29.98.
    spot.respawn_timer = std::max(kShortestRespawn, RunModifiers::GetModifiedStat(respawnSeconds, kRespawnStatKey, true));
    spot.active = false;
    if (minimap != nullptr && point->minimap_target) minimap->RemoveMinimapTarget(point->minimap_target);
    point->minimap_target = {};
    // Refilled while hidden, since a point shown again with 0 health would count as destroyed at
    // once.
    point->health = point->max_health;
    // Collected once: left set, the taken pickup would count as collected again for the next point
    // as soon as it is shown.
    pickup = {};
  }

  if (spot.respawn_timer > 0) {
    spot.respawn_timer -= engine::Time::delta_time();
    if (spot.respawn_timer <= 0) {
      // The draw covers all the spots, so the point may return where it last stood.
      const int chosen = engine::Random::Range(0, static_cast<int>(healthPoints.size()));
      ShowPoint(chosen);
      EnterEnemyList(chosen);
      if (Enemy* next = healthPoints[static_cast<std::size_t>(chosen)].health_point_enemy.get()) next->health = next->max_health;
      PlaySound(kReappearSound, 1);
    }
  }
}

}  // namespace game
