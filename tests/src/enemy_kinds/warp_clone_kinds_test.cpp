// The warp-and-clone boss on the boss stage's default content: the intro brings it in, it shields
// itself behind two copies at 75 % health and calls its swarm below 25 %, and its death clears the
// stage; a burst of damage warps it 15 units away; its attacks' animations and its hazard zones hurt
// the player, counted for its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "src/arena/boss_objective.h"
#include "src/arena/game_manager.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemy_kinds/warp_clone_behaviour.h"
#include "tests/src/enemy_kinds/kind_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class WarpCloneTest : public testing::KindsTest {
 protected:
  void SetUp() override {
    scene = "stage_15";
    KindsTest::SetUp();
  }
  static bool Hit(const Ref<Enemy>& enemy, float damage) {
    HitInfo hit;
    hit.damage = damage;
    return enemy->main_hitbox->TakeHit(hit);
  }
  static Ref<WarpCloneBehaviour> Behaviour(const Ref<Enemy>& enemy) { return enemy->behaviour.As<WarpCloneBehaviour>(); }
  void PlaceNear(const Ref<Enemy>& enemy, float distance) {
    const Vector3 at = Body(*enemy);
    player->transform()->set_position(Vector3{at.x + distance, 1.75f, at.z});
  }
  int LiveOthers() const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->health > 0 && !e->is_inactive && e->kind_id != WarpCloneBehaviour::kKind &&
          e->kind_id != WarpCloneBehaviour::kCopyKind)
        ++n;
    return n;
  }
};

TEST_F(WarpCloneTest, TheIntroBringsTheBossWhichClonesItselfAndWhoseDeathClearsTheStage) {
  BossObjective& objective = *GameState::level_points->boss_objective;
  GameManager& gm = *GameState::game_manager;
  // The end of the stage's run time starts the intro, whose animation calls the boss in.
  player->run_time = player->previous_run_clock = 1799.9;
  ASSERT_TRUE(StepUntilHealed(400, [&] { return static_cast<bool>(objective.boss); }));
  const Ref<Enemy> boss = objective.boss;
  ASSERT_EQ(boss->kind_id, WarpCloneBehaviour::kKind);
  const Ref<WarpCloneBehaviour> main = Behaviour(boss);
  ASSERT_TRUE(main);
  const float max = boss->max_health;

  // Below three quarters: two copies, and the main enemy's shield takes every hit.
  Hit(boss, 0.26f * max);
  StepHealed(2);
  ASSERT_EQ(Live(WarpCloneBehaviour::kCopyKind), 2);
  EXPECT_TRUE(main->copies_alive);
  EXPECT_TRUE(main->shield_object->active_self());
  const float shielded = boss->health;
  Hit(boss, 0.1f * max);
  EXPECT_EQ(boss->health, shielded);
  EXPECT_EQ(main->shield_flash, 1.0f);

  // A copy takes hits only from a player within 15 units, and the main enemy loses them too.
  const Ref<Enemy> copy = main->copy_a;
  ASSERT_TRUE(copy);
  EXPECT_NEAR(copy->max_health, 0.2f * max, 1.0f);
  PlaceNear(copy, 20.0f);
  Hit(copy, 1000.0f);
  EXPECT_EQ(copy->health, copy->max_health) << "refused beyond its range";
  PlaceNear(copy, 5.0f);
  Hit(copy, 1000.0f);
  const float lost = copy->max_health - copy->health;
  EXPECT_GT(lost, 500.0f);
  EXPECT_NEAR(shielded - boss->health, lost, 1.0f);

  // Both copies down: the shield goes and the hits count again; below a quarter the swarm comes.
  for (const Ref<Enemy>& c : {main->copy_a, main->copy_b}) {
    PlaceNear(c, 5.0f);
    Hit(c, c->health);
  }
  player->transform()->set_position(Vector3{0, 1.75f, -10});
  StepHealed(2);
  EXPECT_FALSE(main->copies_alive);
  EXPECT_FALSE(main->shield_object->active_self());
  const int before = LiveOthers();
  Hit(boss, boss->health - 0.2f * max);
  EXPECT_LT(boss->health, 0.25f * max);
  StepHealed(2);
  EXPECT_TRUE(main->final_phase);
  EXPECT_GT(LiveOthers(), before + 1) << "a swarm, not a single enemy";
  EXPECT_FALSE(objective.done);

  EXPECT_TRUE(Hit(boss, boss->health));
  StepHealed(2);
  EXPECT_TRUE(objective.done);
  EXPECT_TRUE(gm.objective_done);
  EXPECT_EQ(GameState::stats.kills_by_kind[WarpCloneBehaviour::kKind], 1);

  // Taken from its pool again, it starts over: unshielded, and able to call its swarm once more.
  const Ref<Enemy> again = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {0, 0, 18}, false, false, -1, false);
  ASSERT_TRUE(again);
  EXPECT_FALSE(Behaviour(again)->final_phase);
  EXPECT_FALSE(Behaviour(again)->copies_alive);
}

TEST_F(WarpCloneTest, WithoutCopiesToSpawnItStaysHurtable) {
  std::erase_if(enemies->enemy_pools, [](const auto& pool) { return pool.kind == WarpCloneBehaviour::kCopyKind; });
  const Ref<Enemy> boss = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {0, 0, 18}, false, false, 100000, false);
  ASSERT_TRUE(boss);
  Hit(boss, 30000.0f);
  StepHealed(2);
  const float health = boss->health;
  Hit(boss, 1000.0f);
  EXPECT_LT(boss->health, health - 500.0f);
}

struct BurstCase {
  const char* name;
  float share;  // of its maximum health, in one hit
  bool warps;
};

class WarpCloneBurstTest : public WarpCloneTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(WarpCloneBurstTest, MoreThanATenthInOneBurstWarpsItFifteenUnitsAndTheNextCheckWaitsTwoSeconds) {
  const BurstCase& c = GetParam();
  player->transform()->set_position(Vector3{14, 1.75f, 14});
  const Ref<Enemy> boss = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {-12, 0, 0}, false, false, 100000, false);
  ASSERT_TRUE(boss);
  StepHealed(5);
  // A warp is a jump of 15 units within a frame: the walk covers a quarter unit.
  Vector3 jump{0, 0, 0};
  int jump_frame = -1;
  auto watch = [&](int frames) {
    jump_frame = -1;
    Vector3 last = Body(*boss);
    for (int f = 0; f < frames && jump_frame < 0; ++f) {
      StepHealed(1);
      const Vector3 now = Body(*boss);
      const Vector3 d{now.x - last.x, 0, now.z - last.z};
      if (d.magnitude() > 5.0f) {
        jump = d;
        jump_frame = f;
      }
      last = now;
    }
  };
  Hit(boss, c.share * boss->max_health);
  watch(300);
  if (!c.warps) {
    EXPECT_EQ(jump_frame, -1);
    return;
  }
  ASSERT_EQ(jump_frame, 0) << "it warps on the frame after the hit";
  EXPECT_NEAR(jump.magnitude(), 15.0f, 1.0f);
  const float degrees = std::atan2(-jump.z, jump.x) * 180.0f / 3.14159265f;
  EXPECT_GE(degrees, -45.5f);
  EXPECT_LE(degrees, 40.5f) << "the bag's 45-degree entry is never drawn";
  // A second burst right away: the check resumes two seconds after the warp.
  Hit(boss, c.share * boss->max_health);
  watch(300);
  EXPECT_GE(jump_frame, 115);
  EXPECT_LE(jump_frame, 125);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WarpCloneBurstTest,
                         ::testing::Values(BurstCase{"ninth", 0.09f, false}, BurstCase{"over_a_tenth", 0.11f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class WarpCloneAttackTest : public WarpCloneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WarpCloneAttackTest, TheAttackAnimationHurtsThePlayerForItsKind) {
  const Ref<Enemy> boss = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {0, 0, 12}, true, false, 100000, false);
  ASSERT_TRUE(boss);
  const Ref<WarpCloneBehaviour> behaviour = Behaviour(boss);
  StepHealed(3);
  // Only the attack the test starts: it chooses none of its own.
  behaviour->decision_timer = 1e6f;
  const double before = PlayerController::damage_taken_total;
  boss->animator->SetTrigger(GetParam());
  EXPECT_TRUE(StepUntilHealed(600, [&] { return TakenFrom(WarpCloneBehaviour::kKind) > 0; }));
  EXPECT_NEAR(PlayerController::damage_taken_total - before, TakenFrom(WarpCloneBehaviour::kKind), 0.01)
      << "all he took came from it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WarpCloneAttackTest, ::testing::Values("Charge", "Throw", "Slam", "Burst", "RisingShot"));

TEST_F(WarpCloneTest, TheShockwaveReachesAPlayerThirtyUnitsAwayAfterAboutOnePointTwoSeconds) {
  const Ref<Enemy> boss = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {-15, 0, 0}, true, false, 100000, false);
  ASSERT_TRUE(boss);
  const Ref<WarpCloneBehaviour> behaviour = Behaviour(boss);
  StepHealed(3);
  behaviour->decision_timer = 1e6f;
  PlaceNear(boss, 30.0f);
  StepHealed(2);
  behaviour->Slam();
  int frames = 0;
  EXPECT_TRUE(StepUntilHealed(300, [&] {
    ++frames;
    return TakenFrom(WarpCloneBehaviour::kKind) > 0;
  }));
  EXPECT_NEAR(frames / 60.0f, 1.2f, 0.1f);
  const float once = TakenFrom(WarpCloneBehaviour::kKind);
  StepHealed(200);
  EXPECT_EQ(TakenFrom(WarpCloneBehaviour::kKind), once) << "the ring hits once";
}

TEST_F(WarpCloneTest, SeededZonesFillTheFreeSpotsAndTheOneUnderThePlayerHurtsInItsLastFiveSeconds) {
  const Ref<Enemy> boss = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {0, 0, 20}, true, false, 100000, false);
  ASSERT_TRUE(boss);
  const Ref<WarpCloneBehaviour> behaviour = Behaviour(boss);
  StepHealed(3);
  behaviour->decision_timer = 1e6f;
  player->transform()->set_position(Vector3{0, 1.75f, 0});
  StepHealed(2);
  const std::size_t spots = player->expired_hazard_points.size();
  ASSERT_GT(spots, 0u);
  ASSERT_LT(spots, 20u);
  behaviour->SeedHazardZones();
  EXPECT_EQ(player->hazard_points.size(), spots) << "fewer spots than attempts: each spot once";
  EXPECT_TRUE(player->expired_hazard_points.empty());
  // None of the spots lies within 3 units of him: the extra zone goes under him.
  EXPECT_EQ(player->extra_hazard_zone.w, WarpCloneBehaviour::kZoneLifetime);
  StepHealed(60 * 5 - 30);
  EXPECT_EQ(TakenFrom(WarpCloneBehaviour::kKind), 0.0f);
  StepHealed(60);
  EXPECT_GT(TakenFrom(WarpCloneBehaviour::kKind), 0.0f);
  StepHealed(60 * 5);
  EXPECT_EQ(player->expired_hazard_points.size(), spots) << "spent zones give their spots back";
}

TEST_F(WarpCloneTest, ItUsesEachAttackAtMostTwiceBetweenResetsAndTheHazardAttackOnlyAfterTheFirstReset) {
  const Ref<Enemy> boss = enemies->SpawnEnemy(WarpCloneBehaviour::kKind, {0, 0, 10}, true, false, 1e7f, false);
  ASSERT_TRUE(boss);
  const Ref<WarpCloneBehaviour> behaviour = Behaviour(boss);
  using Attack = WarpCloneBehaviour::WarpCloneAttack;
  // The hazard attack counts as used twice from the start.
  std::array<int, WarpCloneBehaviour::kAttackCount> since_reset{0, 0, 0, 0, 2, 0};
  int resets = 0;
  int starts = 0;
  int last_start = -1000;
  Attack previous = Attack::None;
  for (int frame = 0; frame < 60 * 90; ++frame) {
    // He keeps out of its charges' way: on the far side of it.
    player->transform()->set_position(Vector3{0, 1.75f, Body(*boss).z > 0 ? -12.0f : 12.0f});
    StepHealed(1);
    if (behaviour->attack == previous || behaviour->attack == Attack::None) {
      previous = behaviour->attack;
      continue;
    }
    previous = behaviour->attack;
    const auto a = static_cast<std::size_t>(behaviour->attack);
    ++starts;
    EXPECT_GE(frame - last_start, 90) << "1.5 s between two starts";
    last_start = frame;
    if (std::all_of(since_reset.begin() + 1, since_reset.end(), [](int n) { return n >= 2; })) {
      since_reset.fill(0);
      ++resets;
    }
    if (behaviour->attack == Attack::Burst) {
      EXPECT_GT(resets, 0) << "a new enemy starts without its hazard attack";
    }
    EXPECT_LE(++since_reset[a], 2) << "attack " << a;
  }
  EXPECT_GT(starts, 10);
  EXPECT_GT(resets, 0) << "every other attack came twice";
}

}  // namespace
}  // namespace game
