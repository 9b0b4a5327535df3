// The road of a shot, end to end on the default content: a player's weapon kills an enemy the
// enemy manager spawned; the enemy dies once, drops its pickup, the kill and the experience are
// counted, and the body goes back to its pool.
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/arena/game_manager.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/ragdoll_pieces.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {

// Fires at what lies ahead the way a weapon's ray does: a hit record with the weapon and its
// damage, handed to the hitbox the ray found.
class TestGun : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> weapon;
  float damage = 35;
  float interval = 0.25f;
  float cooldown = 0;
  int shots = 0;
  int kills = 0;

  void Update() override {
    cooldown -= engine::Time::delta_time();
    if (cooldown > 0) return;
    cooldown = interval;
    engine::RaycastHit hit;
    const engine::Vector3 from = transform()->position() + engine::Vector3{0, 1, 0};
    if (!engine::Physics::Raycast(from, transform()->forward(), hit, 50.0f, EnemyManager::enemy_hit_mask())) return;
    engine::Ref<EnemyHitbox> hitbox = hit.collider ? hit.collider->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
    if (!hitbox) return;
    HitInfo shot;
    shot.weapon = weapon;
    shot.damage = damage;
    shot.source_position = from;
    ++shots;
    if (hitbox->TakeHit(shot)) ++kills;
  }

  static inline const engine::FieldTable<TestGun> fields{};
};
ENGINE_COMPONENT(TestGun);

namespace {

using engine::Ref;
using engine::Vector3;

class CombatScenarioTest : public testing::GameStateTest {
 protected:
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    GameStateTest::TearDown();
  }
  template <class T>
  static Ref<T> Spawn(const char* prefab) {
    Ref<engine::GameObject> original = engine::Resources::Load<engine::GameObject>(prefab);
    EXPECT_TRUE(original) << prefab;
    if (!original) return {};
    Ref<engine::GameObject> go = engine::Object::Instantiate(original);
    return go ? go->GetComponent<T>() : Ref<T>{};
  }
};

TEST_F(CombatScenarioTest, AWeaponKillsASpawnedEnemyOnceItsLootIsCollectedAndItsBodyIsPooledAgain) {
  // The first scene's game manager holds the default tables; loaded without the start-up hooks,
  // which would move on to the menus.
  engine::Random::InitState(5);
  engine::SceneManager::LoadScene("boot");
  Step();
  ASSERT_TRUE(GameState::game_manager);
  RunModifiers::CreateForRun();
  GameState::stats.game_variant = 0;
  GameState::options.corpses_per_kind = 3;
  GameState::stats.kills_by_kind.assign(135, 0);
  GameState::stats.kinds_killed.assign(135, 0);
  Spawn<PooledSpawner>("prefabs/effects/effect_spawner");
  Ref<EnemyManager> enemies = Spawn<EnemyManager>("prefabs/level/enemy_manager");
  Ref<PoolManager> pools = Spawn<PoolManager>("prefabs/level/pool_manager");
  ASSERT_TRUE(enemies && pools);
  // Kind 35 always drops experience early in a run: the loot is certain.
  enemies->enemy_pools[0].kind = 35;

  auto player = MakeWith<PlayerController>("Player");
  StartPlayer(*player);
  // A registry without the run's built-in records: no critical hit changes the count of shots.
  RunModifiers::CreateForRun();
  engine::Random::InitState(5);  // the rolls that follow do not depend on what the start-up drew
  player->health = 100;
  // The player's trigger collects what it touches.
  player->game_object()->AddComponent<engine::CharacterController>();
  auto hud = MakeWith<GameHud>("Hud");
  testing::BuildHudParts(*hud);
  player->hud = hud;
  GameState::player = player;
  PlayerController::instance = player;
  auto weapon = player->game_object()->AddComponent<WeaponBase>();
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  player->weapons[0] = {weapon};
  player->group_count[0] = 1;
  auto gun = player->game_object()->AddComponent<TestGun>();
  gun->weapon = weapon;
  Step();  // the managers' Start fills their pools
  ASSERT_EQ(enemies->enemy_pools[0].free.size(), 8u);

  Ref<Enemy> enemy = enemies->SpawnEnemy(35, {0, 0, 2}, true, false, -1, false);
  ASSERT_TRUE(enemy);
  // It holds its distance (it would otherwise walk into the player, where the gun's ray starts).
  enemy->free_move_factor = 0;
  EXPECT_EQ(enemies->alive_count, 1);
  EXPECT_EQ(enemies->enemy_pools[0].free.size(), 7u);
  const float health = enemy->max_health;
  ASSERT_GT(health, 0);

  ASSERT_TRUE(StepUntil(600, [&] { return !enemy->is_alive; }));
  EXPECT_EQ(gun->kills, 1);
  EXPECT_EQ(gun->shots, static_cast<int>(std::ceil(health / gun->damage)));
  EXPECT_EQ(player->run_kills, 1);
  EXPECT_EQ(GameState::stats.kills_by_kind[35], 1);
  EXPECT_EQ(enemies->alive_count, 1) << "counted off by the death processing in the next frame";
  ASSERT_EQ(pools->active_pickups.size(), 1u) << "the experience drop";

  Step(10);
  EXPECT_EQ(enemies->alive_count, 0);
  EXPECT_GE(player->experience, 1.0f) << "the drop flew to the player and was collected";
  EXPECT_TRUE(pools->active_pickups.empty());
  EXPECT_EQ(gun->kills, 1) << "a dead enemy takes no more hits";

  ASSERT_TRUE(StepUntil(600, [&] { return enemies->enemy_pools[0].free.size() == 8u; }));
  EXPECT_FALSE(enemy->game_object()->active_self());
  EXPECT_EQ(enemy->transform()->position(), (Vector3{-200, -200, -200}));
  EXPECT_EQ(player->run_kills, 1) << "the enemy died once";
  ASSERT_TRUE(pools->active_corpses[35].has_value());
  // The corpse it left shows for ten seconds and then goes back to the corpse pool too.
  ASSERT_EQ(pools->active_corpses[35]->size(), 1u);
  EXPECT_EQ(pools->free_corpses[35]->size(), 2u);
  ASSERT_TRUE(StepUntil(700, [&] { return pools->active_corpses[35]->empty(); }));
  EXPECT_EQ(pools->free_corpses[35]->size(), 3u);
  for (const auto& m : LoggedOfType(engine::LogType::Error)) {
    // The default content has no weapon prefabs yet (they come with the default arena's weapons),
    // and this scenario loads no profile for the player's start-up.
    const bool start_up_gap = m.condition.rfind("weapon model pool: no prefab", 0) == 0 ||
                              m.condition.find("has no prefab with a weapon component") != std::string::npos ||
                              m.condition.rfind("starting passives: no passive level", 0) == 0;
    if (!start_up_gap) ADD_FAILURE() << m.condition;
  }
}

}  // namespace
}  // namespace game
