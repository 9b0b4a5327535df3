#include "src/arena/distance_spawn_volume.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "src/arena/player_trigger.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<WallSpawnEntry> WallSpawnEntry::fields{{"enemy_kind", &WallSpawnEntry::enemy_kind},
                                                                {"spacing", &WallSpawnEntry::spacing}};
const engine::FieldTable<DistanceSpawnVolume> DistanceSpawnVolume::fields{
    {"gizmo_colour", &DistanceSpawnVolume::gizmo_colour},
    {"enemy_manager", &DistanceSpawnVolume::enemy_manager},
    {"entries", &DistanceSpawnVolume::entries},
    {"fire_first", &DistanceSpawnVolume::fire_first}};
ENGINE_COMPONENT(DistanceSpawnVolume);

void DistanceSpawnVolume::Start() {
  spacing_of.assign(entries.size(), 0.0f);
  last_mark.assign(entries.size(), 0.0f);
  drift.assign(entries.size(), 0.0f);
}

float DistanceSpawnVolume::PlayerDistance() const {
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr) return 0;
  return Vector3::Dot(CurrentPlayerTransform()->position() - transform()->position(), transform()->forward());
}

void DistanceSpawnVolume::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!IsPlayerCollider(other) || inside) return;
  inside = true;
  const float d = PlayerDistance();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (fire_first) {
      SpawnWallEnemy(entries[i].enemy_kind);
      fire_first = false;
    }
    // The first entry's shot counts as its spawn too: left at a spacing of 0 it would fire on
    // every frame until the next entry into the volume.
    spacing_of[i] = entries[i].spacing;
    last_mark[i] = d;
  }
  active = !fire_first;
}

void DistanceSpawnVolume::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (!IsPlayerCollider(other) || !inside) return;
  inside = false;
  // Out through the far side (in world z) the walk is over; out of any other side it goes on.
  if (other->transform()->position().z > transform()->position().z) active = false;
}

void DistanceSpawnVolume::Update() {
  if (!active) return;
  forward_distance = PlayerDistance();
  const float growth = engine::Time::delta_time() * GameState::shared_scale;
  for (std::size_t i = 0; i < entries.size() && i < drift.size(); ++i) {
    drift[i] += growth;
    running = forward_distance + drift[i];
    if (running - last_mark[i] >= spacing_of[i]) {
      SpawnWallEnemy(entries[i].enemy_kind);
      last_mark[i] = running;
      drift[i] = 0;
    }
  }
}

void DistanceSpawnVolume::SpawnWallEnemy(int kind) {
  if (!enemy_manager) return;
  // The wall spawn reports nothing back; an enemy that came out is one more alive.
  const int alive = enemy_manager->alive_count;
  enemy_manager->SpawnEnemyOnTunnelWall(kind, transform());
  WorldTally::CountSpawn(WorldTally::kWallVolume, enemy_manager->alive_count > alive);
}

}  // namespace game
