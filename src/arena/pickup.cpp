/*
 * Runs a pickup from its reset to its release. UpdateMagnet readies it for a new life: flight
 * state, decorations, map marker and buff look. Collect is the tick, and runs its stages in a
 * fixed order: pull to the player, merge flight, culling of looks, despawn tests, ground strike. A
 * stage that returns false ends the tick, because the pickup is no longer active or has been given
 * up. Pickups leave by way of the pool manager where there is one, and their map markers are
 * removed first.
 */
#include "src/arena/pickup.h"

#include <algorithm>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/arena/game_manager.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_view.h"
#include "src/scene/inventory_screen.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<Pickup> Pickup::fields{
    {"cached_transform", &Pickup::cached_transform},
    {"attract_strength", &Pickup::attract_strength},
    {"pickup_kind", &Pickup::pickup_kind},
    {"value", &Pickup::value},
    {"cull_effects", &Pickup::cull_effects},
    {"effect_a", &Pickup::effect_a},
    {"effect_b", &Pickup::effect_b},
    {"decor_objects", &Pickup::decor_objects},
    {"pooled", &Pickup::pooled},
    {"fall_margin", &Pickup::fall_margin},
    {"key_id", &Pickup::key_id},
    {"fixed_in_place", &Pickup::fixed_in_place},
    {"strike_origin", &Pickup::strike_origin},
    {"body", &Pickup::body},
    {"buff_visuals", &Pickup::buff_visuals},
};
ENGINE_COMPONENT(Pickup);

namespace {

// The player's HUD when it has a minimap.
HudView* Minimap() {
  const Player* p = GameState::player.get();
  HudView* hud = p != nullptr ? p->hud_view() : nullptr;
  return hud != nullptr && hud->HasMinimap() ? hud : nullptr;
}

bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The base is 0, so the result is what the modifiers alone contribute, and callers take anything
// above 0 as active.
float StatValue(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

// Area damage of a pickup: no weapon, every enemy in the sphere takes the damage as it is.
void Blast(Vector3 center, float radius, float damage) {
  AreaDamage::DamageInSphere(center, radius, {}, damage, false, false, false, nullptr, 0.0f, false, false, 0,
                             Vector3{0, 0, 0}, AreaDamageCone{}, false);
}

}  // namespace

// In loop 0 the kinds step up from 0 to 3 to 6 and then back to 0. In later loops 0 goes straight
// to 6, and every other kind, 3 included, gives 0.
int Pickup::MergedKind(int kind, int loop_count) {
  if (loop_count == 0) return kind == 0 ? 3 : kind == 3 ? 6 : 0;
  return kind == 0 ? 6 : 0;
}

void Pickup::UpdateMagnet() {
  age = 0;
  attracted = false;
  if (!cached_transform) cached_transform = transform();
  if (leashed) {
    if (const Player* p = GameState::player.get()) {
      // The factor applies to the squared distance, so the leash is about 1.22 times the starting
      // distance: 10 units give a limit of 150, or roughly 12.2 units. DespawnTests compares
      // against it in the same local coordinates.
      leash_sqr_distance = 1.5f * (p->transform()->local_position() - cached_transform->local_position()).sqr_magnitude();
    }
  }
  if (cull_effects) {
    const PoolManager* pools = GameState::pool_manager.get();
    const int live = pools != nullptr ? static_cast<int>(pools->active_pickups.size()) : 0;
    // One draw serves all three thresholds, so the chance of hiding is 30% from 50 live pickups,
    // 60% from 100 and 80% from 200. A draw of 0.5 hides the decorations at 120 pickups but not at
    // 60.
    const float r = engine::Random::Range(0.0f, 1.0f);
    decor_hidden = false;
    // Crowds of pickups show fewer decorations, the more crowded the fewer.
    const bool hide = (live >= 50 && r < 0.3f) || (live >= 100 && r < 0.6f) || (live >= 200 && r < 0.8f);
    if (hide) {
      HideDecor();
      decor_hidden = true;
    }
  }
  if (HudView* minimap = Minimap()) {
    if (pickup_kind == 4) {
      // A marker left from an earlier life is taken off first, or the map would show two for one
      // pickup.
      if (chest_marker) minimap->RemoveMinimapTarget(chest_marker);
      chest_marker = minimap->AddMinimapTarget(kChestMarkerIcon, cached_transform);
    } else if (pickup_kind == 9) {
      if (item_marker) minimap->RemoveMinimapTarget(item_marker);
      item_marker = minimap->AddMinimapTarget(kItemMarkerIcon, cached_transform);
    }
  }
  vacuumed = false;
  flight_factor = 1.0f;
  // Undoes the kinematic state that Pull sets when it vacuums the pickup.
  if (body) body->set_is_kinematic(false);
  first_tick_done = false;
  merging = false;
  merge_flight_started = false;
  if (pickup_kind == 12) {
    for (const Ref<engine::GameObject>& look : buff_visuals) {
      if (look) look->SetActive(false);
    }
    // The variant runs from 1 to 7, the upper bound being exclusive, and the look sits one index
    // lower, so buff_visuals needs seven entries.
    buff_variant = engine::Random::Range(1, 8);
    if (const Ref<engine::GameObject>& look = buff_visuals[static_cast<std::size_t>(buff_variant - 1)]) look->SetActive(true);
  }
}

void Pickup::Collect(float dt) {
  Player* player = GameState::player.get();
  if (player == nullptr || !game_object()->active_self()) return;
  if (!cached_transform) cached_transform = transform();
  engine::Transform& t = *cached_transform;
  // Turns 130 degrees per second; multiplying from the left turns it about the world's vertical,
  // however the pickup is tilted.
  if (pickup_kind == 12) t.set_rotation(engine::Quaternion::AngleAxis(130.0f * dt, Vector3{0, 1, 0}) * t.rotation());
  // Happens once per life, as UpdateMagnet clears the flag. It comes before any movement, so the
  // blast goes off where the pickup appeared.
  if (!first_tick_done) {
    first_tick_done = true;
    if (pickup_kind == 6 && Active(kModGemBlast)) {
      PooledSpawner::SpawnAt(std::string(kBlastEffect), t.position());
      Blast(t.position(), 10.0f, 25.0f);
    }
  }
  age += dt;
  const Vector3 player_position = player->transform()->position();
  if (!Pull(dt, player_position)) return;
  if (!MergeFlight(dt)) return;
  CullLooks(player_position);
  if (!DespawnTests()) return;
  GroundStrike();
}

// Moves the pickup towards the player and returns whether it is still active, so that the later
// stages skip one that was switched off on the way.
bool Pickup::Pull(float dt, Vector3 player_position) {
  engine::Transform& t = *cached_transform;
  if (!fixed_in_place) {
    const Vector3 d = player_position - t.position();
    const float s = d.sqr_magnitude();
    if (!attracted) {
      const float r = Player::GetPickupRadius();
      // Attraction latches: once within the radius, the pickup keeps following even if the player
      // gets farther away again.
      if (attract_strength > 0 && s <= r * r) attracted = true;
    } else if (s > 0) {
      // The pull grows as the pickup closes in; it never carries the pickup past the player.
      Vector3 step = d * dt + d * (dt * attract_strength * flight_factor / s);
      // With dt 0.02, strength 100 and factor 1, a pickup 2 units away moves 0.52 of the way. At 1
      // unit the step would be 2.02 times the distance, so it is cut to land exactly on the
      // player.
      if (step.sqr_magnitude() > s) step = d;
      if (IsExperienceKind() && StatValue(kModMovingDropsHurt) > 0) {
        engine::RaycastHit hit;
        // The line covers the whole step before it is taken, so an enemy between the two positions
        // is hit even when the pickup moves far in one frame.
        if (engine::Physics::Linecast(t.position(), t.position() + step, hit, EnemyManager::enemy_hit_mask()) &&
            hit.collider) {
          if (Ref<EnemyHitbox> hitbox = hit.collider->GetComponent<EnemyHitbox>()) {
            HitInfo strike;
            strike.damage = 20.0f;
            hitbox->TakeHit(strike);
          }
        }
      }
      t.set_position(t.position() + step);
    }
  }
  if (IsExperienceKind() && !fixed_in_place) {
    // While the player's level-up hold lasts, experience is attracted from any distance. The body
    // turns kinematic so that physics does not work against the flight.
    if (!vacuumed && GameState::player && GameState::player->level_up_hold > 0) {
      vacuumed = true;
      attracted = true;
      flight_factor = kVacuumFlightFactor;
      if (body) body->set_is_kinematic(true);
    }
    if (vacuumed && game_object()->active_self()) {
      // Raised again on each tick of the flight, not just at its start.
      if (PoolManager* pools = GameState::pool_manager.get()) pools->pickup_in_flight = true;
    }
  }
  return game_object()->active_self();
}

// Returns true while the pickup lives on, including when there is no merge. Reaching the target
// ends the flight and despawns the pickup.
bool Pickup::MergeFlight(float dt) {
  if (!merging) return true;
  engine::Transform& t = *cached_transform;
  const Vector3 to_target = merge_target - t.position();
  const float distance = to_target.magnitude();
  if (distance < kMergeReach || attracted) {
    merging = false;
    Despawn();
    return false;
  }
  // The first tick out of reach just marks the start; movement begins on the next one.
  if (!merge_flight_started) {
    if (distance > kMergeReach) merge_flight_started = true;
    return true;
  }
  t.set_position(t.position() + to_target.normalized() * (kMergeSpeed * dt));
  return true;
}

void Pickup::CullLooks(Vector3 player_position) {
  // Decorations hidden by the crowd draw in UpdateMagnet stay hidden for this life; going on would
  // switch them back on.
  if (!cull_effects || decor_hidden) return;
  const Player* player = GameState::player.get();
  const Vector3 forward = player != nullptr && player->camera_transform ? player->camera_transform->forward()
                                                                          : Vector3{0, 0, 1};
  const Vector3 offset = cached_transform->position() - player_position;
  // Looks show for the first two seconds regardless. After that the pickup must lie in the
  // half-space the camera faces, measured from the player, and within 40 units, 1600 being the
  // square.
  const bool shown = age < 2.0f || (Vector3::Dot(forward, offset) >= 0 && offset.sqr_magnitude() < 1600.0f);
  for (const Ref<engine::ParticleSystem>& effect : {effect_a, effect_b}) {
    if (!effect) continue;
    // Play is called on a stopped or paused effect alone, so a running one is left undisturbed.
    if (shown && !effect->is_playing()) effect->Play();
    if (!shown) effect->Pause();
  }
  if (shown) {
    for (const Ref<engine::GameObject>& decor : decor_objects) {
      if (decor && !decor->active_self()) decor->SetActive(true);
    }
  } else {
    HideDecor();
  }
}

// Returns false once the pickup has been given up, and the caller must then leave it alone. Each
// test returns at once, so a pickup that meets two conditions is released once.
bool Pickup::DespawnTests() {
  const Player* player = GameState::player.get();
  engine::Transform& t = *cached_transform;
  const GameManager* gm = GameState::game_manager.get();
  if (leashed && player != nullptr &&
      !((player->transform()->local_position() - t.local_position()).sqr_magnitude() < leash_sqr_distance)) {
    Despawn();
    return false;
  }
  // The margin shifts the limit along z: with the marker at 100 and a margin of 5, anything below
  // 105 goes.
  if (gm != nullptr && gm->IsModeThreeOrSix() && gm->rear_marker &&
      t.position().z < gm->rear_marker->transform()->position().z + fall_margin) {
    Despawn();
    return false;
  }
  if (t.position().y < kLowestHeight) {
    Despawn();
    return false;
  }
  // Running out of time pays nothing out here: GrantStoredReward takes off the markers and removes
  // the pickup from play.
  if ((pickup_kind == 10 && age > kShieldLifetime) || (pickup_kind == 13 && age > kBonusLifetime)) {
    GrantStoredReward();
    return false;
  }
  if (pickup_kind == 9 && age > kItemLifetime) {
    // Goes straight to the pool manager whether or not pooled is set; without a manager, the
    // fallback deactivates the object.
    if (PoolManager* pools = GameState::pool_manager.get()) {
      RemoveMarkers();
      pools->ReleasePickup(Ref<Pickup>(this));
    } else {
      GrantStoredReward();
    }
    return false;
  }
  return true;
}

// Tested every tick until it succeeds: strike_done is set after the ray finds ground within 1 unit
// below the origin, so a falling pickup strikes on landing.
void Pickup::GroundStrike() {
  if (pickup_kind != 5 || strike_done || !strike_origin) return;
  const float v = StatValue(kModHealthPickupStrike);
  if (!(v > 0)) return;
  const Vector3 origin = strike_origin->transform()->position();
  if (!engine::Physics::Raycast(origin, Vector3{0, -1, 0}, 1.0f, engine::LayerMask::GetMask({kStrikeLayer}))) return;
  strike_done = true;
  // The blast and its effect are centred one unit above the strike origin.
  const Vector3 at = origin + Vector3{0, 1, 0};
  Blast(at, 10.0f, v);
  PooledSpawner::SpawnAt(std::string(kStrikeEffect), at);
}

// Swaps this pickup for one of the next kind, half a unit to the side and with the same value; in
// loop 0 a kind 3 becomes a kind 6. The new one is requested before Despawn, while this pickup's
// own fields still hold. Without a pool manager nothing changes.
void Pickup::GetRewardAmount(Vector3 position) {
  PoolManager* pools = GameState::pool_manager.get();
  if (pools == nullptr) return;
  const EnemyManager* em = GameState::enemy_manager.get();
  const int next = MergedKind(pickup_kind, em != nullptr ? em->loop_count : 0);
  pools->GetPooled(next, position - Vector3{0.5f, 0, 0}, engine::Quaternion::identity(), value);
  Despawn();
}

void Pickup::RemoveMarkers() {
  HudView* minimap = Minimap();
  if (chest_marker) {
    if (minimap != nullptr) minimap->RemoveMinimapTarget(chest_marker);
    // Cleared even when there is no minimap, so a later call does not try to remove the same
    // marker again.
    chest_marker = {};
  }
  if (item_marker) {
    if (minimap != nullptr) minimap->RemoveMinimapTarget(item_marker);
    item_marker = {};
  }
}

void Pickup::GrantStoredReward() {
  RemoveMarkers();
  PoolManager* pools = GameState::pool_manager.get();
  if (pooled && pools != nullptr) {
    // Back to the pool: a granted pickup left in the live list would count towards the crowd
    // thresholds of the merges and the decor culling for ever.
    pools->ReleasePickup(Ref<Pickup>(this));
    return;
  }
  if (pools != nullptr) {
    auto& live = pools->active_pickups;
    // A pickup that skips the pool has to be taken out of the live list by hand, or it would still
    // count towards the crowd.
    live.erase(std::remove(live.begin(), live.end(), Ref<Pickup>(this)), live.end());
  }
  game_object()->SetActive(false);
}

// The general way out. Unpooled pickups are passed on to GrantStoredReward, so what follows
// applies to pooled ones.
void Pickup::Despawn() {
  if (!pooled) {
    GrantStoredReward();
    return;
  }
  // A kind 2 pickup takes its key out of the inventory screen and lowers the droppable count in
  // the same step, so the two stay in line.
  if (pickup_kind == 2) {
    InventoryScreen::RemoveKey(key_id);
    InventoryScreen::droppable_count -= 1;
  }
  RemoveMarkers();
  if (PoolManager* pools = GameState::pool_manager.get()) {
    pools->ReleasePickup(Ref<Pickup>(this));
  } else {
    // With no manager to take it back, the pickup is just switched off.
    game_object()->SetActive(false);
  }
}

void Pickup::HideDecor() {
  for (const Ref<engine::GameObject>& decor : decor_objects) {
    if (decor && decor->active_self()) decor->SetActive(false);
  }
}

}  // namespace game
