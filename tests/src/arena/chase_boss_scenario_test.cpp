// The boss corridor of modes 3 and 6 on the real content: the level's timeline starts the chase;
// the kind-8 boss runs up behind a player who stands on the mover and hurts him; the rocks rolling
// down the corridor slow it; its weapon-hit health calls the flyers; its death ends the rocks and
// the corridor's field and completes the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "src/arena/corridor_enemy_spawner.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/arena/game_manager.h"
#include "src/arena/ordered_child_list.h"
#include "src/arena/player_sequence_object.h"
#include "src/core/localization.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/boss_rock_dropper.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/scene/timed_glow_groups.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class ChaseBossScenarioTest : public testing::ArenaTest {
 protected:
  // Loads the level and lets its timeline start the chase.
  bool Load() {
    if (!LoadArena("boss_corridor_01", 7)) return false;
    boss = GameState::boss;
    if (!boss || !boss->body || GameState::game_manager->boss != boss) return false;
    EXPECT_FALSE(boss->running) << "the chase waits for its cue";
    PlayerController::damage_taken_by_kind.clear();
    for (int f = 0; f < 60 * 4 && !boss->running; ++f) Live();
    return boss->running;
  }
  // One frame of a run that goes on: the player is kept alive and out of the level-up screens.
  void Live() {
    Step();
    player->health = 100;
    if (player->paused) player->Resume();
  }
  // The player walks on along the corridor at `speed`, in the middle lane.
  void Walk(float speed) {
    const Vector3 at = player->transform()->position();
    player->transform()->set_position(Vector3{0, at.y, at.z + speed / 60.0f});
  }
  double TakenFromBoss() const {
    const auto& by_kind = PlayerController::damage_taken_by_kind;
    return by_kind.size() > 8 ? by_kind[8] : 0.0;
  }
  float BossZ() const { return boss->transform()->position().z; }
  void Hit(float damage) {
    HitInfo hit;
    hit.damage = damage;
    boss->body->main_hitbox->TakeHit(hit);
  }

  Ref<BossController> boss;
};

TEST_F(ChaseBossScenarioTest, AStandingPlayerIsCaughtAndHurtByTheBossRunningUpBehindHim) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(static_cast<int>(GameState::game_manager->mode), 3);
  EXPECT_EQ(boss->body->kind_id, BossController::kBodyKind);
  EXPECT_TRUE(boss->rock_dropper_object->active_self()) << "the rocks start with the chase";
  ASSERT_TRUE(player->hud && player->hud->bossBar);
  EXPECT_TRUE(player->hud->bossBar->active_self());
  EXPECT_EQ(player->hud->bossNameText->text(), Localization::Translate({}, "enemy_08_name"))
      << "the bar shows the body's name, translated";
  const float start_z = BossZ();
  ASSERT_LT(start_z, player->transform()->position().z) << "the boss comes from behind";
  bool caught = false;
  for (int f = 0; f < 60 * 25 && !caught; ++f) {
    Live();
    caught = TakenFromBoss() > 0;
  }
  EXPECT_TRUE(caught) << "a player who stops is caught";
  EXPECT_GT(BossZ(), start_z + 10.0f) << "along the corridor's +z";
  EXPECT_GT(boss->catch_cooldown, 0.0f);
}

TEST_F(ChaseBossScenarioTest, ARockRollingPastTheRunnerSlowsTheBoss) {
  ASSERT_TRUE(Load());
  // A runner who keeps ahead of the boss: the rocks roll past him down to it. (He runs in the lane
  // the aimed rocks come down, and whether one of them hurts him turns on the strikers' hits.)
  bool warned = false, slowed = false, caught = false;
  for (int f = 0; f < 60 * 40 && !slowed; ++f) {
    Walk(5.0f);
    Live();
    for (const Ref<TimedGlowGroups>& lanes : boss->rock_dropper_object->GetComponent<BossRockDropper>()->lane_warnings)
      for (int g = 0; g < 3; ++g) warned = warned || lanes->IsLit(g);
    slowed = boss->rock_slow_timer > 0;
    caught = caught || boss->catch_cooldown > 0;
  }
  ASSERT_TRUE(slowed) << "a rock reached the boss";
  EXPECT_TRUE(warned) << "a lane lit before a rock reached the runner";
  EXPECT_FALSE(caught) << "the runner stayed out of reach";
  const float z0 = BossZ();
  Live();
  EXPECT_NEAR(BossZ() - z0, (boss->base_speed - boss->rock_slow_amount) / 60.0f, 1e-3f)
      << "slowed by the rock's amount";
}

TEST_F(ChaseBossScenarioTest, ARockThatHitsTheRunnerIsCreditedToTheBoss) {
  ASSERT_TRUE(Load());
  // The corridor's strikers stay away: each of their hits opens the window in which a rock's is refused.
  testing::Find<CorridorEnemySpawner>("CorridorSpawner")->game_object()->SetActive(false);
  // A runner out of the boss's reach, in the lane the aimed rocks come down: a rock hurts him.
  bool caught = false;
  for (int f = 0; f < 60 * 40 && TakenFromBoss() == 0; ++f) {
    Walk(5.0f);
    Live();
    caught = caught || boss->catch_cooldown > 0;
  }
  ASSERT_FALSE(caught) << "the boss never reached him";
  EXPECT_GT(TakenFromBoss(), 0.0) << "the rock's damage is counted for the chase boss's kind";
}

TEST_F(ChaseBossScenarioTest, TheBodysDeathEndsTheRocksAtOnce) {
  ASSERT_TRUE(Load());
  // A runner in the lane the aimed rocks come down, with rocks already rolling at him.
  BossRockDropper& dropper = *boss->rock_dropper_object->GetComponent<BossRockDropper>();
  const auto rolling = [&] {
    for (int c = 0; c < dropper.rock_parent->child_count(); ++c)
      if (dropper.rock_parent->GetChild(c)->game_object()->active_self()) return true;
    return false;
  };
  for (int f = 0; f < 60 * 20 && !rolling(); ++f) {
    Walk(5.0f);
    Live();
  }
  ASSERT_TRUE(rolling());
  Hit(boss->body->health + 1);
  Live();
  EXPECT_FALSE(boss->rock_dropper_object->active_self()) << "the dropper stops with the body";
  EXPECT_FALSE(rolling()) << "the rolling rocks burst";
  const double before = TakenFromBoss();
  for (int f = 0; f < 60 * 40; ++f) {
    Walk(5.0f);
    Live();
  }
  EXPECT_EQ(TakenFromBoss(), before) << "no rock hurts in the dead boss's name";
}

TEST_F(ChaseBossScenarioTest, HitsCallTheFlyersAndTheBossDeathCompletesTheStage) {
  ASSERT_TRUE(Load());
  Enemy& body = *boss->body;
  Hit(0.1f * body.max_health);
  Live();
  EXPECT_FALSE(boss->flyers_enabled) << "above 80 %";
  Hit(0.15f * body.max_health);
  EXPECT_TRUE(boss->flyers_enabled);
  Ref<Enemy> flyer;
  for (int f = 0; f < 60 * 6 && !flyer; ++f) {
    Walk(5.0f);
    Live();
    for (const Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->kind_id == BossController::kFlyerKind && !e->is_inactive) flyer = e;
  }
  ASSERT_TRUE(flyer) << "the first flyer comes within five seconds";
  const Vector3 d = flyer->transform()->position() - boss->transform()->position();
  EXPECT_GT(d.y, 7.0f);
  EXPECT_LT(std::fabs(d.z - 13.0f), 3.5f) << "it hovers ahead of the boss, over the runner's side";

  Hit(body.health + 1);
  EXPECT_TRUE(body.is_inactive);
  Live();
  GameManager& gm = *GameState::game_manager;
  for (const Ref<Enemy>& e : enemies->live_enemies)
    EXPECT_TRUE(!e || e->is_inactive) << "the flyers and the corridor's enemies go with the boss";
  bool won = false;
  for (int f = 0; f < 60 * 8 && !won; ++f) {
    Live();
    won = gm.victory_reached() || player->run_completed;
  }
  EXPECT_TRUE(won) << "the stage completes";
  EXPECT_FALSE(boss->death_hidden_object->active_self()) << "the boss shows its death look";
  EXPECT_FALSE(boss->rock_dropper_object->active_self()) << "and the rocks stop";
}

TEST_F(ChaseBossScenarioTest, TheDeadBossSlidesToAStopAndDissolves) {
  ASSERT_TRUE(Load());
  for (int f = 0; f < 60 * 2; ++f) {
    Walk(5.0f);
    Live();
  }
  Hit(boss->body->health + 1);
  const float died_at = BossZ();
  engine::Material& look = *boss->body->body_renderer->material();
  for (int f = 0; f < 60 * 12 && boss->dissolve_progress < 1.0f; ++f) Live();
  EXPECT_TRUE(boss->game_object()->active_in_hierarchy()) << "the dead body stays in the corridor";
  EXPECT_TRUE(boss->dying) << "its death animation's end started the dissolve";
  EXPECT_FLOAT_EQ(boss->dissolve_progress, 1.0f);
  EXPECT_FLOAT_EQ(look.GetFloat(BossController::kDissolveAmount), 1.0f);
  EXPECT_GT(BossZ(), died_at) << "it slid on after its death";
  const float stopped_at = BossZ();
  Live();
  EXPECT_EQ(BossZ(), stopped_at) << "and came to a stop";
}

// In play the corridor's enemies are left behind along the floor faster than a runner kills them:
// the boss's death alone completes the stage.
TEST_F(ChaseBossScenarioTest, TheBossDeathInPlayCompletesTheStage) {
  ASSERT_TRUE(Load());
  for (int f = 0; f < 60 * 60; ++f) {
    Walk(5.0f);
    Live();
  }
  int others = 0;
  for (const Ref<Enemy>& e : enemies->live_enemies) others += e && !e->is_inactive && e != boss->body;
  ASSERT_GT(others, 0) << "the field is full when the boss dies";
  Hit(boss->body->health + 1);
  GameManager& gm = *GameState::game_manager;
  bool won = false;
  for (int f = 0; f < 60 * 8 && !won; ++f) {
    Walk(5.0f);
    Live();
    won = gm.victory_reached() || player->run_completed;
  }
  EXPECT_TRUE(won) << "the stage completes";
}

TEST_F(ChaseBossScenarioTest, OutrunningTheBossToTheRunsEndOpensTheExitThatCarriesHimOutAndWinsTheStage) {
  ASSERT_TRUE(Load());
  GameManager& gm = *GameState::game_manager;
  ASSERT_TRUE(gm.sequence_list && gm.sequence_gate && gm.sequence_object);
  OrderedChildList& corridor = *gm.sequence_list;
  PlayerSequenceObject& exit = *gm.sequence_object;
  // Far ahead of the boss, short of the zone that calls the corridor's end; the segments catch up.
  const Vector3 at = player->transform()->position();
  player->transform()->set_position(Vector3{0, at.y, 2480});
  for (int f = 0; f < 120; ++f) Live();
  EXPECT_GT(corridor.GetFirstChildPosition().z, 2300.0f) << "the segments moved on with him";
  EXPECT_FALSE(corridor.stopped);
  EXPECT_FALSE(corridor.end_piece->game_object()->active_self());
  EXPECT_FALSE(gm.sequence_gate->armed);
  EXPECT_FALSE(exit.armed);

  bool carried = false, won = false;
  float cap_z = 0;
  for (int f = 0; f < 60 * 120 && !won; ++f) {
    if (!exit.running && !carried) Walk(8.0f);
    Live();
    if (corridor.stopped && cap_z == 0) {
      cap_z = corridor.end_piece->position().z;
      EXPECT_TRUE(corridor.end_piece->game_object()->active_self()) << "the cap closes the corridor ahead";
      EXPECT_GT(cap_z, player->transform()->position().z);
    }
    carried = carried || exit.running;
    won = gm.victory_reached() || player->run_completed;
  }
  EXPECT_GT(cap_z, 0.0f) << "entering the zone closed the corridor";
  EXPECT_TRUE(gm.sequence_gate->armed) << "leaving it armed the gate";
  EXPECT_TRUE(carried) << "the armed exit carried him";
  EXPECT_TRUE(won) << "out of the boss's reach, the stage is won";
  EXPECT_FALSE(boss->body->health <= 0) << "without the boss's death";
}

}  // namespace
}  // namespace game
