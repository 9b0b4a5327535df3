// The first wave of the default arena, end to end on the real content: a standing player holds the
// first character's starting weapon; the wave's enemies come in through a gate, walk to him over the
// navmesh and hit him; the weapon kills them; they drop experience that he collects; the cleared
// wave opens the shop and raises his level.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/arena/pool_manager.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/player/player_input_state.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/level_boost_weapon.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class ArenaScenarioTest : public testing::GameStateTest {
 protected:
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    PlayerController::instance = {};
    GameStateTest::TearDown();
  }

  // The scripted driver's aim: the view turns to the nearest live enemy's body.
  static void AimAtNearest(PlayerController& player) {
    const EnemyManager* em = GameState::enemy_manager.get();
    if (em == nullptr || !player.camera_transform) return;
    const Vector3 eye = player.camera_transform->position();
    float best = std::numeric_limits<float>::max();
    Vector3 target{};
    bool found = false;
    for (const Ref<Enemy>& e : em->live_enemies) {
      if (!e || !e->is_alive || !e->game_object()->active_in_hierarchy()) continue;
      const Vector3 at = e->effect_anchor ? e->effect_anchor->position() : e->transform()->position();
      const float d = (at - eye).sqr_magnitude();
      if (d < best) {
        best = d;
        target = at;
        found = true;
      }
    }
    if (!found) return;
    const Vector3 d = target - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    constexpr float kDegrees = 57.29578f;
    player.look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player.look_angles.x = std::atan2(-d.y, flat) * kDegrees;
  }
};

TEST_F(ArenaScenarioTest, TheStartingWeaponClearsTheFirstWaveThatCameThroughTheGates) {
  engine::Random::InitState(11);
  // The tables come with the first scene's game manager; the start-up hooks are not run.
  engine::SceneManager::LoadScene("boot");
  Step();
  RunModifiers::CreateForRun();
  GameState::stats.game_variant = 0;
  GameState::stats.kills_by_kind.assign(135, 0);
  GameState::stats.kinds_killed.assign(135, 0);
  engine::SceneManager::LoadScene("stage_00");
  Step();
  const auto players = engine::Object::FindObjectsOfType<PlayerController>();
  ASSERT_EQ(players.size(), 1u);
  Ref<PlayerController> player = players[0];
  // What the run's start-up does for the player.
  GameState::player = player;
  PlayerController::instance = player;
  if (!player->body) player->body = player->transform();
  player->health = 100;
  player->cinematic = false;  // the intro is over
  player->camera_base_position = player->camera_transform->local_position();
  ASSERT_TRUE(player->weapon_item_table && player->input);
  WeaponItemTable::BuildLevelMap(*player->weapon_item_table, player->weapon_level_map);
  // The player's frame reaches the weapons through its hooks until it calls them directly.
  if (player->hooks.weapon_tick == nullptr) player->hooks.weapon_tick = [](WeaponBase& w, float dt) { w.Tick(dt); };
  if (player->hooks.trigger_main_groups_action == nullptr) {
    player->hooks.trigger_main_groups_action = [](PlayerController& p, bool& flag, float dt) {
      p.TriggerMainGroupsAction(flag, dt);
    };
  }
  Ref<WeaponBase> weapon = player->SpawnWeapon(0, 0, false);
  ASSERT_TRUE(weapon);
  ASSERT_TRUE(weapon.As<LevelBoostWeapon>()) << "the first character's starting weapon";
  ASSERT_TRUE(weapon->counter) << "with its ammunition counter";

  ASSERT_TRUE(GameState::level_points && GameState::level_points->arena_spawner);
  const Ref<ArenaEnemySpawner> spawner = GameState::level_points->arena_spawner;
  EnemyManager& enemies = *GameState::enemy_manager;
  const Vector3 start = player->transform()->position();

  // The wave's burst comes in through a gate and the enemies walk to the standing player.
  ASSERT_TRUE(StepUntil(60 * 8, [&] { return enemies.alive_count > 0; })) << "the first burst";
  const int first_group = enemies.alive_count;
  Step(2);  // the agents join the crowd in the next navigation phase
  for (const Ref<Enemy>& e : enemies.live_enemies) {
    if (!e || !e->is_alive) continue;
    const Ref<engine::Transform> body = e->root ? e->root : e->transform();
    EXPECT_GT((body->position() - start).magnitude(), 20.0f) << "spawned at a gate";
    ASSERT_TRUE(e->agent);
    EXPECT_TRUE(e->agent->is_on_nav_mesh());
  }
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return player->health < 100; })) << "an enemy reached him and hit";
  EXPECT_EQ(enemies.alive_count, first_group) << "nothing has been shot yet";
  EXPECT_LT((player->transform()->position() - start).magnitude(), 0.5f) << "he stands still";

  // Now he fires: the weapon kills every enemy of the wave and he collects what they drop.
  player->input->fire_a_pressed = true;
  const float health_when_firing = player->health;
  bool cleared = StepUntil(60 * 60, [&] {
    AimAtNearest(*player);
    if (!weapon->is_firing) player->input->fire_a_pressed = true;
    return spawner->current_wave >= 1;
  });
  ASSERT_TRUE(cleared) << "alive " << enemies.alive_count << ", kills " << player->run_kills;
  EXPECT_GE(player->run_kills, first_group);
  EXPECT_GT(player->experience, 0.0f) << "the drops flew to him";
  EXPECT_EQ(player->level, 1) << "the cleared wave raised his level";
  EXPECT_TRUE(player->paused) << "and opened the shop";
  EXPECT_LE(player->health, health_when_firing);
  EXPECT_GT(player->health, 0.0f);
  for (const auto& m : LoggedOfType(engine::LogType::Error)) ADD_FAILURE() << m.condition;
}

}  // namespace
}  // namespace game
