// The stationary kinds of the default arenas: the nest settles on a nest point and, from 10 s of
// arena time after it came, releases one kind-49 enemy every 2 s while it lives; the gate enemy
// raises its parts at the level's gate points, takes the damage they take, releases kind-57
// minions through their gates and dies at the last part's place; the volley turret clears its
// ground, throws the player off, draws its minion points and fires 19-shot volleys 8 s apart; the
// burst pit sets off the burst stacks of an enemy walking in, or hits one without any.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/enemies/area_hit_zone.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/enemy_kinds/pooled_child_group.h"
#include "src/enemy_kinds/volley_turret_behaviour.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/spawner_nest_behaviour.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class StationaryKindsTest : public testing::ArenaTest {
 protected:
  void Load(const char* scene) {
    ASSERT_TRUE(LoadArena(scene, 7));
    spawner->spawn_timer = -1e9f;  // only the enemies a test places and theirs
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    player->god_flag = true;  // what they release may not end the run
  }
  int Live(int kind) const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->kind_id == kind && e->is_alive) ++n;
    return n;
  }
};

constexpr int kNestKind = 34;

TEST_F(StationaryKindsTest, Stage1sNestReleasesOneKind49EveryTwoSecondsFromTenSecondsOnUntilItDies) {
  Load("stage_01");
  Ref<Enemy> nest = enemies->SpawnEnemy(kNestKind, {0, 0, 12}, false, false, -1, false);
  ASSERT_TRUE(nest);
  Ref<SpawnerNestBehaviour> behaviour = nest->behaviour.As<SpawnerNestBehaviour>();
  ASSERT_TRUE(behaviour) << "kind 34 plays its own class";
  const double start = spawner->loop_time;
  Step(2);
  EXPECT_TRUE(spawner->exclude_kind_34) << "no second nest while it lives";
  const Vector3 at = melee_kit::BodyOf(*nest).position();
  bool on_point = false;
  for (const auto& point : GameState::level_points->summon_points)
    on_point = on_point || (point->position() - at).sqr_magnitude() < 1e-4f;
  EXPECT_TRUE(on_point) << "settled on a nest point";

  std::vector<double> releases;
  int seen = 0;
  while (spawner->loop_time - start < 17.0) {
    Step();
    for (int n = Live(SpawnerNestBehaviour::kReleasedKind); seen < n; ++seen) releases.push_back(spawner->loop_time - start);
  }
  ASSERT_GE(releases.size(), 3u);
  EXPECT_GE(releases.front(), 10.0) << "quiet for its first 10 s";
  EXPECT_LE(releases.front(), 12.05);
  for (size_t i = 1; i < releases.size(); ++i) EXPECT_NEAR(releases[i] - releases[i - 1], 2.0, 0.05) << i;

  nest->health = 0;
  nest->Die({}, 0, {}, false, false);
  Step();
  EXPECT_FALSE(spawner->exclude_kind_34);
  const int after = Live(SpawnerNestBehaviour::kReleasedKind);
  Step(60 * 5);
  EXPECT_EQ(Live(SpawnerNestBehaviour::kReleasedKind), after) << "a dead nest releases nothing";
}

constexpr int kGateKind = 53;

TEST_F(StationaryKindsTest, Stage3sGateRaisesThreePartsThatPassOnTheirDamageAndReleaseMinions) {
  Load("stage_03");
  Ref<Enemy> host = enemies->SpawnEnemy(kGateKind, {0, 0, 10}, false, false, -1, false);
  ASSERT_TRUE(host);
  Ref<PooledChildGroup> gate = host->behaviour.As<PooledChildGroup>();
  ASSERT_TRUE(gate) << "kind 53 plays its own class";
  ASSERT_EQ(gate->partCount, 3) << "one part per gate point, three at most";
  const float health = host->health;
  for (const Ref<Enemy>& part : gate->parts) {
    ASSERT_TRUE(part && part->game_object()->active_in_hierarchy());
    EXPECT_FLOAT_EQ(part->max_health, health / 3);
  }
  EXPECT_TRUE(spawner->exclude_kind_53);
  // A hit on a part, overkill included, is the host's in the same frame.
  HitInfo hit;
  hit.damage = 25.0f;
  const float part_before = gate->parts[0]->health;
  gate->parts[0]->main_hitbox->TakeHit(hit);
  const float dealt = part_before - gate->parts[0]->health;
  ASSERT_GT(dealt, 0.0f);
  Step();
  EXPECT_NEAR(host->health, health - dealt, 1e-3f);
  // Each living part's gate plays its release and then lets a minion out.
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Live(PooledChildGroup::kMinionKind) >= 3; }));
  const int minions = Live(PooledChildGroup::kMinionKind);
  Step(60 * 2);
  EXPECT_EQ(Live(PooledChildGroup::kMinionKind), minions) << "the next release is 5 s on";
  // Every part down: the host dies where the last one stood.
  for (int i = 2; i >= 0; --i) {
    hit.damage = gate->parts[static_cast<size_t>(i)]->health + 50.0f;
    gate->parts[static_cast<size_t>(i)]->main_hitbox->TakeHit(hit);
  }
  Step(2);
  EXPECT_FALSE(host->is_alive);
  EXPECT_LE(host->health, 0.0f) << "the parts' overkill came through";
  EXPECT_FALSE(spawner->exclude_kind_53);
  for (const auto& anchor : gate->partAnchors) EXPECT_FALSE(anchor->parent()->game_object()->active_self());
  // The host has no body to lie for the corpse's seconds: it is back in its pool for the next gate.
  Step(2);
  const auto pool = std::find_if(enemies->enemy_pools.begin(), enemies->enemy_pools.end(),
                                 [](const EnemyPool& p) { return p.kind == kGateKind; });
  ASSERT_NE(pool, enemies->enemy_pools.end());
  EXPECT_NE(std::find(pool->free.begin(), pool->free.end(), host), pool->free.end());
}

TEST_F(StationaryKindsTest, AGateInALevelWithoutGatePointsLeavesQuietly) {
  Load("stage_03");
  GameState::level_points->start_hidden.clear();
  const int kills = player->run_kills;
  Ref<Enemy> host = enemies->SpawnEnemy(kGateKind, {0, 0, 10}, false, false, -1, false);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->behaviour.As<PooledChildGroup>()->partCount, 0);
  Step(3);
  EXPECT_FALSE(host->is_alive);
  EXPECT_EQ(player->run_kills, kills) << "no kill and no drop for the player";
  EXPECT_FALSE(spawner->exclude_kind_53);
}

TEST_F(StationaryKindsTest, WhileTheRunSharesDamageTheGatesPartsPassItOnToTheEnemiesAroundTheHost) {
  Load("stage_03");
  RunModifiers::AddModifier(ModifierRecord(kModDamageSharing, 1.0f, 0.0f));
  Step();  // the player counts his link items each frame
  Ref<Enemy> host = enemies->SpawnEnemy(kGateKind, {0, 0, 10}, false, false, -1, false);
  ASSERT_TRUE(host);
  Ref<PooledChildGroup> gate = host->behaviour.As<PooledChildGroup>();
  ASSERT_TRUE(gate && gate->link_zone) << "the host carries the link zone";
  Step();
  // The group's links start from its live part nearest the player.
  const Ref<Enemy> anchor = gate->FindNearestActiveChild();
  ASSERT_TRUE(anchor);
  const Vector3 at = melee_kit::BodyOf(*anchor).position();
  Ref<Enemy> near = enemies->SpawnEnemy(40, at + Vector3{2, 0, 0}, false, false, -1, false);
  ASSERT_TRUE(near);
  near->health = near->max_health = 1e6f;
  near->move_speed = 0;
  Step(3);
  HitInfo hit;
  hit.damage = 30.0f;
  const float part_before = gate->parts[0]->health;
  gate->parts[0]->main_hitbox->TakeHit(hit);
  const float dealt = part_before - gate->parts[0]->health;
  const float near_before = near->health;
  Step();
  EXPECT_GT(near_before - near->health, 0.0f) << "the enemy beside the host took the share";
  EXPECT_NEAR(near_before - near->health, dealt, 0.05f * dealt);
}

constexpr int kTurretKind = 70;

TEST_F(StationaryKindsTest, Stage3sVolleyTurretClearsPushesDrawsItsMinionPointsAndFiresVolleysEightSecondsApart) {
  struct Case {
    int points;  // minion points of the level
    int drawn;
  };
  for (const Case c : {Case{5, 5}, Case{20, 12}}) {
    SCOPED_TRACE(c.points);
    Load("stage_03");
    auto& minions = GameState::level_points->minion_points;
    const auto level_points = minions;
    minions.clear();
    for (int i = 0; i < c.points; ++i) minions.push_back(level_points[static_cast<size_t>(i) % level_points.size()]);
    Ref<Enemy> bystander = enemies->SpawnEnemy(40, {4, 0, 4}, false, false, -1, false);
    ASSERT_TRUE(bystander);
    player->transform()->set_position(player->transform()->position() + Vector3{3, 0, 0});
    Step();
    const Vector3 before = player->transform()->position();
    Ref<Enemy> turret = enemies->SpawnEnemy(kTurretKind, {0, 0, 20}, false, false, -1, false);
    ASSERT_TRUE(turret);
    Ref<VolleyTurretBehaviour> volley = turret->behaviour.As<VolleyTurretBehaviour>();
    ASSERT_TRUE(volley) << "kind 70 plays its own class";
    EXPECT_FALSE(bystander->is_alive) << "cleared";
    const auto& tracked = player->summons;
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), Ref<engine::Object>(volley->pushBox)), 1)
        << "the push box is among the objects the player tracks";
    EXPECT_EQ(volley->poolLast, c.points - c.drawn - 1) << "one minion point drawn per minion";
    EXPECT_TRUE(spawner->exclude_kind_70);
    Step(20);
    EXPECT_GT(player->transform()->position().x - before.x, 2.0f) << "thrown off eastwards";
    // Volleys: the first attack 3 s after the turret came, then 8 s after each.
    std::vector<float> volleys;
    int out_before = 0;
    float t = 21.0f / 60.0f;  // the spawn's frame and the twenty after it
    while (t < 20.0f) {
      Step();
      t += 1.0f / 60.0f;
      int out = 0;
      for (const Ref<EnemyProjectile>& p : engine::Object::FindObjectsOfType<EnemyProjectile>())
        if (p->pool_kind == VolleyTurretBehaviour::kProjectilePool) ++out;
      if (out >= out_before + 19) volleys.push_back(t);
      out_before = out;
    }
    ASSERT_GE(volleys.size(), 2u) << "two volleys of 19 shots";
    // The attack clock rests while an attack runs: 8 s after the last sweep ended.
    EXPECT_NEAR(volleys[1] - volleys[0], 8.0f + volley->sweepTime, 0.1f);
    EXPECT_NEAR(volleys[0], 3.0f + volley->sweepTime, 0.1f) << "the first attack 3 s after it came";
    turret->health = 0;
    turret->Die({}, 0, {}, false, false);
    Step();
    EXPECT_FALSE(spawner->exclude_kind_70);
    RunModifiers::DestroyCurrent();
  }
}

TEST_F(StationaryKindsTest, TheTurretsContactBoxHurtsFiftyOncePerFiveSecondsAndPushesEveryFrame) {
  Load("stage_03");
  player->god_flag = false;
  Ref<Enemy> turret = enemies->SpawnEnemy(kTurretKind, {0, 0, 20}, false, false, -1, false);
  ASSERT_TRUE(turret);
  Ref<VolleyTurretBehaviour> volley = turret->behaviour.As<VolleyTurretBehaviour>();
  ASSERT_TRUE(volley && volley->pushBox);
  volley->attackTimer = 1e9f;  // no volleys: only the box
  Step(30);
  Player::damage_taken_by_kind.clear();
  player->health = player->GetMaxHealth();
  int pushed = 0;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    // He stands in the box, whatever throws him: the box is kept around him, beside its middle.
    const Vector3 body = player->body ? player->body->position() : player->transform()->position();
    volley->pushBox->set_position(body - volley->pushBox->right() * 1.5f);
    player->hit_invuln_timer = 0;
    Step();
    if (player->velocity_override_pending || player->horizontal_velocity.magnitude() > 50.0f) ++pushed;
  }
  ASSERT_LT(static_cast<size_t>(kTurretKind), Player::damage_taken_by_kind.size());
  EXPECT_NEAR(Player::damage_taken_by_kind[kTurretKind], 100.0, 1e-3) << "at 0 s and 5 s";
  EXPECT_GT(pushed, 60 * 5) << "thrown back on nearly every frame";
}

TEST_F(StationaryKindsTest, TheBurstPitSetsOffAnEnemysStacksOrHitsOneWithout) {
  Load("stage_01");
  // The stand-in's body and head both enter: the first sets off the stacks it meets, or takes the
  // flat hit, whose damage kind arms two stacks; the second then finds what the first left.
  struct Case {
    int stacks;
    int left;
  };
  for (const Case c : {Case{3, 2}, Case{0, 0}}) {
    SCOPED_TRACE(c.stacks);
    Ref<Enemy> enemy = enemies->SpawnEnemy(40, {0, 0, 20}, false, false, -1, false);
    ASSERT_TRUE(enemy);
    enemy->health = enemy->max_health = 1e6f;
    enemy->burst_charges = c.stacks;
    Step(2);
    const float before = enemy->health;
    // It walks into the pit south of the start.
    melee_kit::BodyOf(*enemy).set_position({0, 0, -8});
    Step(3);
    EXPECT_LT(enemy->health, before);
    EXPECT_EQ(enemy->burst_charges, c.left);
    enemy->Die({}, 0, {}, true, true);
    Step(2);
  }
}

}  // namespace
}  // namespace game
