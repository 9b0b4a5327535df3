// The timed kinds of the survival stages, each met where its stage's spawner brings it first: the
// contact chaser of stage 2 (kind 61) hurts by touch from beyond its body's reach, throws the
// player back and pauses; the dormant chaser of stage 3 (kind 72) stands three seconds, then
// chases; the roaming dropper of stage 2 (kind 60) leaves a timed-bonus pickup every two seconds
// while it walks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/arena/pickup.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/contact_chaser_behaviour.h"
#include "src/enemy_kinds/contact_strike.h"
#include "src/enemy_kinds/dormant_chaser_behaviour.h"
#include "src/enemy_kinds/roaming_dropper_behaviour.h"
#include "tests/src/enemy_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class ChaserKindsTest : public testing::KindArenaTest {
 protected:
  // The stage with its spawner running.
  void Load(const std::string& stage) { LoadKindArena(stage, false); }
  // The first live enemy of the kind, within the frames.
  Ref<Enemy> AwaitKind(int kind, int frames) {
    Ref<Enemy> found;
    StepUntil(frames, [&] {
      for (const Ref<Enemy>& e : enemies->live_enemies)
        if (e && e->is_alive && e->kind_id == kind) found = e;
      return static_cast<bool>(found);
    });
    return found;
  }
  static Vector3 BodyOf(const Enemy& e) { return e.root ? e.root->position() : e.transform()->position(); }
  float FlatDistance(const Enemy& e) const {
    const Vector3 a = BodyOf(e);
    const Vector3 b = player->transform()->position();
    return std::hypot(a.x - b.x, a.z - b.z);
  }
};

TEST_F(ChaserKindsTest, StageTwosContactChaserHurtsByTouchThrowsThePlayerBackAndPauses) {
  Load("stage_02");
  Ref<Enemy> chaser = AwaitKind(61, 60 * 5);
  ASSERT_TRUE(chaser) << "stage 2 opens with kind 61";
  chaser->health = chaser->max_health = 1e7f;
  Ref<ContactChaserBehaviour> b = chaser->behaviour.As<ContactChaserBehaviour>();
  ASSERT_TRUE(b && b->contactStrike);
  float distance_at_hit = 0;
  ASSERT_TRUE(StepUntil(60 * 20, [&] {
    distance_at_hit = FlatDistance(*chaser);
    return TakenFrom(61) > 0;
  }));
  // The body alone reaches a player within a metre; the strike's touch reaches past it.
  EXPECT_GT(distance_at_hit, 1.0f);
  EXPECT_NEAR(TakenFrom(61), chaser->GetAttackDamage(0), 0.01);
  EXPECT_FALSE(b->contactStrike->armed);
  EXPECT_GT(player->push_timer, 0.0f) << "thrown back";
  Step();
  EXPECT_TRUE(b->paused);
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return !b->paused; }));
  EXPECT_TRUE(b->contactStrike->armed) << "it chases again with its strike re-armed";
}

TEST_F(ChaserKindsTest, StageThreesDormantChaserStandsThreeSecondsThenChases) {
  Load("stage_03");
  Ref<Enemy> chaser = AwaitKind(72, 60 * 5);
  ASSERT_TRUE(chaser) << "stage 3 opens with kind 72";
  chaser->health = chaser->max_health = 1e7f;
  Ref<DormantChaserBehaviour> b = chaser->behaviour.As<DormantChaserBehaviour>();
  ASSERT_TRUE(b);
  const Vector3 start = BodyOf(*chaser);
  const float far = FlatDistance(*chaser);
  Step(170);
  EXPECT_FALSE(b->awake);
  EXPECT_LT((BodyOf(*chaser) - start).magnitude(), 0.01f) << "dormant: it has not moved";
  EXPECT_TRUE(b->dormantForm->active_self());
  Step(15);
  EXPECT_TRUE(b->awake);
  EXPECT_TRUE(b->activeForm->active_self());
  EXPECT_FALSE(b->dormantForm->active_self());
  Step(60 * 2);
  EXPECT_LT(FlatDistance(*chaser), far - 4.0f) << "walking at the player";
  EXPECT_TRUE(StepUntil(60 * 15, [&] { return TakenFrom(72) > 0; })) << "it reaches him";
}

TEST_F(ChaserKindsTest, StageTwosRoamingDropperLeavesATimedBonusEveryTwoSecondsWhileWalking) {
  Load("stage_02");
  spawner->spawn_timer = -1e9f;  // the dropper alone
  // In sight of the player: an enemy out of view has its animator culled, and the action would not
  // end until he turned to it.
  Ref<Enemy> dropper = enemies->SpawnEnemy(60, {-5, 0, 25}, true, false, -1, false);
  ASSERT_TRUE(dropper);
  dropper->health = dropper->max_health = 1e7f;
  Ref<RoamingDropperBehaviour> b = dropper->behaviour.As<RoamingDropperBehaviour>();
  ASSERT_TRUE(b);
  auto bonuses = [] {
    int n = 0;
    for (const auto& p : engine::Object::FindObjectsOfType<Pickup>())
      if (p->pickup_kind == RoamingDropperBehaviour::kDropPickupKind) ++n;
    return n;
  };
  const int before = bonuses();
  std::vector<int> drops;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    const int was = bonuses();
    Step();
    if (bonuses() > was && b->actionState == 0) drops.push_back(frame);
  }
  ASSERT_GE(drops.size(), 2u);
  EXPECT_EQ(drops[0], 0) << "the first drop comes on the first frame of walking";
  for (std::size_t i = 1; i < drops.size(); ++i) EXPECT_GE(drops[i] - drops[i - 1], 119) << "two seconds apart";
  EXPECT_GT(bonuses(), before);
  EXPECT_TRUE(b->hasDestination || b->actionState == 1) << "it walks to a roam point";
}

}  // namespace
}  // namespace game
