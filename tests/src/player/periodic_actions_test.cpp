// What the periodic run effects do in a default arena when their period comes round: to the enemies
// near the player, to every enemy of the level, and to the floor around him.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics_query.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/enemy.h"
#include "src/run/periodic_effect.h"
#include "src/scene/pooled_spawner.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class PeriodicActionsTest : public testing::ArenaTest {
 protected:
  static constexpr int kFps = 60;

  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_01", 5));
    spawner->set_enabled(false);  // the enemies below are the only ones
  }
  // An effect of the type as the run registers it, with its period reached `first_after` seconds in.
  static void Register(PeriodicEffectType type, float period = 10.0f, float first_after = 0.1f) {
    PeriodicEffect effect;
    effect.type = type;
    effect.period = period;
    effect.initial_elapsed = period - first_after;
    effect.event_id = static_cast<int>(RunEvent::PlayerTick);
    RunModifiers::RegisterOwner(&effect);
  }
  // An enemy of the arena's first kind that only the effects can kill, `distance` ahead of the player.
  Ref<Enemy> EnemyAt(float distance, float sideways = 0.0f, float health = 1e5f) {
    const Vector3 at = player->transform()->position() + Vector3{sideways, 0, distance};
    Ref<Enemy> e = enemies->SpawnEnemy(enemies->enemy_pools.front().kind, at, true, false, health, true);
    EXPECT_TRUE(e);
    return e;
  }
  // Frames of play; the enemies that reach the player do not end the run.
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) {
      player->health = 100;
      Step();
    }
  }
  // Where the scene's spawner shows its effects of that name now.
  static std::vector<Vector3> Shown(const std::string& name) {
    std::vector<Vector3> at;
    const PooledSpawner* s = PooledSpawner::instance.get();
    int pool = -1;
    if (s == nullptr || !s->pool_index.TryGetValue(name, pool)) return at;
    for (const auto& o : s->instances[static_cast<std::size_t>(pool)])
      if (o && o->active_self()) at.push_back(o->transform()->position());
    return at;
  }
  static float Lost(const Ref<Enemy>& e) { return e->max_health - e->health; }
};

TEST_F(PeriodicActionsTest, ImmobiliseHoldsTheEnemiesWithinTwelveUnits) {
  const Ref<Enemy> near = EnemyAt(6);
  const Ref<Enemy> far = EnemyAt(20);
  Play(0.05f);
  Register(PeriodicEffectType::Immobilise);
  Play(0.2f);
  EXPECT_GT(near->immobilize_remaining, 3.5f);
  EXPECT_EQ(far->immobilize_remaining, 0.0f);
}

// Each round marks as many enemies as the player has empty weapon slots, drawn from every live
// enemy, and strikes each marked one for 200 a moment later.
TEST_F(PeriodicActionsTest, MarkAndStrikeSpreadsItsMarksOverEveryLiveEnemy) {
  std::vector<Ref<Enemy>> targets = {EnemyAt(8, -6), EnemyAt(8, -2), EnemyAt(8, 2), EnemyAt(8, 6)};
  const int marks_per_round = player->EmptySlotCount();
  ASSERT_GT(marks_per_round, 4);
  Play(0.05f);
  Register(PeriodicEffectType::MarkAndStrike, 2.0f, 0.5f);
  Play(0.5f + 0.7f + 2.0f * 9);  // ten rounds, the last one struck
  float total = 0;
  float most = 0;
  for (const Ref<Enemy>& e : targets) {
    EXPECT_GT(Lost(e), 0.0f) << "enemy " << e->spawn_id << " was never struck";
    total += Lost(e);
    most = std::max(most, Lost(e));
  }
  EXPECT_LT(most, 0.5f * total) << "no enemy takes most of the marks";
}

TEST_F(PeriodicActionsTest, TheTimedStateEndsEveryEnemyAndShowsAtTheLevelsEffectPoint) {
  std::vector<Ref<Enemy>> targets = {EnemyAt(8, -3), EnemyAt(10, 3), EnemyAt(14)};
  player->transform()->set_position(player->transform()->position() + Vector3{6, 0, -6});
  Play(0.05f);
  Register(PeriodicEffectType::EnemyTimedState);
  Play(0.2f);
  const Vector3 point = GameState::level_points->effect_point->position();
  const std::vector<Vector3> rings = Shown("ShockRing");
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_LT((rings[0] - point).magnitude(), 0.01f) << "at the level's effect point, not at the player";
  Play(12.5f);
  for (const Ref<Enemy>& e : targets) EXPECT_FALSE(e->is_alive) << "enemy " << e->spawn_id;
}

struct BlastCase {
  const char* name;
  PeriodicEffectType type;
  float key150;  // flat value of a run record of the scaled blast's stat; 0: none
  bool damages;
};

class BlastTest : public PeriodicActionsTest, public ::testing::WithParamInterface<BlastCase> {};

// The blasts hurt the enemies within 15 units of the player and no one else; the scaled one only
// while the run holds its stat.
TEST_P(BlastTest, HurtsTheEnemiesWithinFifteenUnits) {
  const BlastCase& c = GetParam();
  if (c.key150 != 0) RunModifiers::AddModifier(ModifierRecord(150, c.key150, 0));
  const Ref<Enemy> close = EnemyAt(4);
  const Ref<Enemy> further = EnemyAt(10, 3);
  const Ref<Enemy> outside = EnemyAt(24);
  Play(0.05f);
  Register(c.type);
  Play(0.2f);
  EXPECT_EQ(player->health, 100.0f) << "the player is spared";
  EXPECT_EQ(Lost(outside), 0.0f);
  if (!c.damages) {
    EXPECT_EQ(Lost(close), 0.0f);
    EXPECT_EQ(Lost(further), 0.0f);
    return;
  }
  EXPECT_GT(Lost(close), 0.0f);
  EXPECT_GT(Lost(further), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Types, BlastTest,
                         ::testing::Values(BlastCase{"blast", PeriodicEffectType::Blast, 0, true},
                                           BlastCase{"scaled_without_its_stat", PeriodicEffectType::ScaledBlast, 0, false},
                                           BlastCase{"scaled_with_its_stat", PeriodicEffectType::ScaledBlast, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five objects per level of the profile's skill node lie on the floor at the level's points.
TEST_F(PeriodicActionsTest, ScatterSpreadsFiveObjectsPerNodeLevelOverTheLevelsPoints) {
  const auto& spots = GameState::level_points->spawn_positions_a;
  ASSERT_GT(spots.count, 1);
  GameState::stats.arena.upgrade_card_values.assign(163, 0);
  GameState::stats.arena.upgrade_card_values[149] = 2;
  Register(PeriodicEffectType::Scatter);
  Play(0.2f);
  const std::vector<Vector3> scattered = Shown("SmokePuff");
  ASSERT_EQ(scattered.size(), 10u);
  for (const Vector3& at : scattered) {
    float nearest = 1e9f;
    for (int i = 0; i < spots.count; ++i) {
      const Vector3 d = at - spots[i];
      nearest = std::min(nearest, Vector3{d.x, 0, d.z}.magnitude());
    }
    EXPECT_LT(nearest, 0.01f) << "over a level point";
    EXPECT_NEAR(at.y, 0.25f, 0.01f) << "just above the floor";
  }
}

// What the place action puts down lies 5 units from the player on the open floor: never inside or
// behind the pillar he stands next to.
TEST_F(PeriodicActionsTest, PlaceLaysItsPickupOnTheOpenFloorBesideThePlayer) {
  constexpr int kPlacedKind = 11;
  player->transform()->set_position({10, player->transform()->position().y, 6.5f});  // 2 units south of a pillar
  Play(0.05f);
  const Vector3 from = player->transform()->position();
  Register(PeriodicEffectType::Place, 0.25f, 0.1f);
  // A pooled pickup comes back for a later round: what was not out in the last frame was just put down.
  std::vector<Ref<Pickup>> out;
  std::vector<Vector3> placed;
  for (int i = 0; i < 10 * kFps; ++i) {
    player->transform()->set_position(from);
    Step();
    std::vector<Ref<Pickup>> now;
    for (const Ref<Pickup>& p : GameState::pool_manager->active_pickups) {
      if (!p || p->pickup_kind != kPlacedKind) continue;
      now.push_back(p);
      if (std::find(out.begin(), out.end(), p) == out.end()) placed.push_back(p->transform()->position());
    }
    out = now;
  }
  ASSERT_GE(placed.size(), 20u);
  for (const Vector3& at : placed) {
    EXPECT_NEAR(Vector3::Distance(Vector3{at.x, 0, at.z}, Vector3{from.x, 0, from.z}), 5.0f, 0.01f);
    EXPECT_NEAR(at.y, 1.5f, 0.01f) << "over the floor";
    EXPECT_FALSE(engine::Physics::Linecast(from, at, EnemyManager::level_mask())) << "in the open";
  }
}

}  // namespace
}  // namespace game
