/*
 * Drives a test scene from a few serialized settings and keys. Start applies the settings and
 * calls up the first enemies; Update then polls the keys, moves the followed object and counts
 * down to the next timed enemy. Weapons, items and the damage key go through DebugMenu, while
 * enemies come straight from the enemy manager.
 */
#include "src/player/debug_hotkeys.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/debug_menu.h"
#include "src/player/player_controller.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::KeyCode;
using engine::Vector3;

const engine::FieldTable<DebugHotkeys> DebugHotkeys::fields{
    {"spawnKind", &DebugHotkeys::spawnKind},
    {"spawnEnabled", &DebugHotkeys::spawnEnabled},
    {"spawnInterval", &DebugHotkeys::spawnInterval},
    {"spawnTimer", &DebugHotkeys::spawnTimer},
    {"keepWaves", &DebugHotkeys::keepWaves},
    {"startSpawnCount", &DebugHotkeys::startSpawnCount},
    {"followObject", &DebugHotkeys::followObject},
    {"startInvulnerable", &DebugHotkeys::startInvulnerable},
    {"startOneHitKills", &DebugHotkeys::startOneHitKills},
    {"weaponIdsA", &DebugHotkeys::weaponIdsA},
    {"weaponIdsB", &DebugHotkeys::weaponIdsB},
    {"weaponIdsC", &DebugHotkeys::weaponIdsC},
    {"itemNames", &DebugHotkeys::itemNames},
};
ENGINE_COMPONENT(DebugHotkeys);

void DebugHotkeys::Start() {
  // The panel fills this slot in its Awake, so it is read in Start. Without a panel both
  // protection settings are skipped.
  DebugMenu* debug = GameState::debug_menu.get();
  if (debug != nullptr && startInvulnerable) debug->TogglePlayerInvulnerable();
  if (debug != nullptr && startOneHitKills) debug->ToggleOneHitKills();
  if (!keepWaves) StopWaves();
  // Overwrites the serialized spawnTimer, so the first timed enemy comes one full interval after
  // the start.
  spawnTimer = spawnInterval;
  for (int i = 0; i < startSpawnCount; ++i)
    if (spawnEnabled) SpawnHere(spawnKind);
}

void DebugHotkeys::Update() {
  DebugMenu* debug = GameState::debug_menu.get();
  // GetKey is true in every frame the key is held, so the effect is applied again each frame,
  // unlike the GetKeyDown commands below.
  if (debug != nullptr && engine::Input::GetKey(KeyCode::L)) debug->AffectAllEnemies();
  if (engine::Input::GetKeyDown(KeyCode::M))
    for (int i = 0; i < kBatchCount; ++i) SpawnHere(kBatchKind);
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (engine::Input::GetKeyDown(KeyCode::N) && camera) {
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * kAheadOfCamera;
    PooledSpawner::SpawnAt(std::string(kPooledName), ahead);
    DebugMenu::MarkUsed();
  }
  if (engine::Input::GetKeyDown(KeyCode::O)) {
    // Weapons need a panel to pass through; items use static calls and need only the player's
    // shop.
    for (const auto* ids : {&weaponIdsA, &weaponIdsB, &weaponIdsC})
      for (int id : *ids) GiveWeapon(id);
    for (const std::string& name : itemNames) GiveItemByName(name);
  }
  if (followObject && camera) {
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * kAheadOfCamera;
    followObject->transform()->LookAt(ahead);
    // MoveTowards does not overshoot: in a frame of 0.02 seconds the object covers at most 0.16
    // units.
    followObject->transform()->set_position(
        Vector3::MoveTowards(followObject->transform()->position(), ahead, engine::Time::delta_time() * kFollowSpeed));
  }
  spawnTimer -= engine::Time::delta_time();
  if (spawnTimer <= 0.0f) {
    // Time past zero is dropped and one enemy at most comes per frame; an interval of 0 spawns in
    // every frame. The countdown also runs while spawning is disabled.
    spawnTimer = spawnInterval;
    if (spawnEnabled) SpawnHere(spawnKind);
  }
}

void DebugHotkeys::GiveWeapon(int weapon_id) {
  if (DebugMenu* debug = GameState::debug_menu.get()) debug->GiveWeapon(weapon_id);
}

void DebugHotkeys::GiveItemByName(const std::string& text) { DebugMenu::GrantRunItem(DebugMenu::ParseRunItemId(text)); }

void DebugHotkeys::StopWaves() {
  DebugMenu* debug = GameState::debug_menu.get();
  // A factor already at 0 is left alone and the run stays unmarked. Without a panel there is no
  // factor to change, so the waves go on.
  if (debug == nullptr || !(debug->spawnRateScale > 0.0f)) return;
  debug->spawnRateScale = 0.0f;
  DebugMenu::MarkUsed();
}

void DebugHotkeys::SpawnHere(int kind) {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  // Comes after the null test, so the run is marked only when an enemy is really asked for.
  DebugMenu::MarkUsed();
  manager->SpawnEnemy(kind, transform()->position(), true, true, -1.0f, false);
}

}  // namespace game
