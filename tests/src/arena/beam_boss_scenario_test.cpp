// The beam boss's arena of modes 4 and 7 on the real content: the entrance trigger starts the
// fight; only its firing beams hurt a player who stands in their path; damage to a grip lowers the
// body; the body's thresholds open the later phases; its death completes the stage.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "src/arena/game_manager.h"
#include "src/enemies/boss_encounter.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class BeamBossScenarioTest : public testing::ArenaTest {
 protected:
  bool Load() {
    if (!LoadArena("beam_boss_01", 11)) return false;
    const auto found = engine::Object::FindObjectsOfType<BossEncounter>();
    if (found.size() != 1) return false;
    boss = found[0];
    PlayerController::damage_taken_by_kind.clear();
    return boss->body && boss->grip_a && boss->grip_b;
  }
  void Live() {
    Step();
    player->health = 100;
    if (player->paused) player->Resume();
  }
  void StandAt(float z) {
    const Vector3 at = player->transform()->position();
    player->transform()->set_position(Vector3{0, at.y, z});
  }
  // The player walks in through the entrance.
  void Enter() {
    StandAt(16);
    for (int f = 0; f < 10; ++f) Live();
  }
  double TakenFromBoss() const {
    const auto& by_kind = PlayerController::damage_taken_by_kind;
    return by_kind.size() > 19 ? by_kind[19] : 0.0;
  }
  int LiveOfKind(int kind) const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies) n += e && e->kind_id == kind && !e->is_inactive;
    return n;
  }
  void Hit(Enemy& e, float damage) {
    HitInfo hit;
    hit.damage = damage;
    e.main_hitbox->TakeHit(hit);
  }

  Ref<BossEncounter> boss;
};

TEST_F(BeamBossScenarioTest, TheEntranceStartsTheFightAndGripDamageLowersTheBody) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(static_cast<int>(GameState::game_manager->mode), 4);
  EXPECT_EQ(boss->body->kind_id, 19);
  EXPECT_GE(boss->AnchorCount(), BossEncounter::kMinAnchors);
  for (int f = 0; f < 60 * 15; ++f) Live();
  EXPECT_FALSE(boss->fight_started);
  EXPECT_EQ(boss->state, 1) << "the boss waits for the player";
  EXPECT_EQ(LiveOfKind(BossEncounter::kSummonKind), 0) << "and summons nothing";
  EXPECT_FALSE(player->hud->bossBar->active_self());

  Enter();
  ASSERT_TRUE(boss->fight_started);
  EXPECT_TRUE(player->hud->bossBar->active_self());
  EXPECT_EQ(LiveOfKind(19), 1) << "the body is a live enemy";

  const float before = boss->body->health, grip_before = boss->grip_a->health;
  Hit(*boss->grip_a, 50);
  const float lost = grip_before - boss->grip_a->health;
  ASSERT_GT(lost, 0.0f);
  Live();
  EXPECT_FLOAT_EQ(boss->body->health, before - lost) << "a grip's lost health is the body's";
}

TEST_F(BeamBossScenarioTest, OnlyTheFiringBeamsHurtAPlayerInTheirPath) {
  ASSERT_TRUE(Load());
  Enter();
  // In the tracking beam's reach: its end lands some 34 m from the boss's front.
  StandAt(20);
  double while_firing = 0, otherwise = 0;
  for (int f = 0; f < 60 * 30; ++f) {
    const double taken = TakenFromBoss();
    Live();
    StandAt(20);
    const double d = TakenFromBoss() - taken;
    const bool melee = boss->melee_hit_object->active_self();
    if (boss->firing || boss->beam_a1->game_object()->active_self()) while_firing += d;
    else if (!melee) otherwise += d;
  }
  EXPECT_GT(while_firing, 0.0) << "a firing beam through the player hurts him";
  EXPECT_EQ(otherwise, 0.0) << "a charging beam does not";
}

// The spin's animation calls the boss to turn: the call's argument reaches it.
TEST_F(BeamBossScenarioTest, TheSpinAttackTurnsTheBoss) {
  ASSERT_TRUE(Load());
  Enter();
  constexpr int kSpinState = 7;
  // A boss that has used up its climbs onto the ring stays on the floor, where it draws between its
  // tracking beam and its spin: the spin comes whatever the draws before it were.
  boss->attach_count = BossEncounter::kMaxAttachCount;
  for (int f = 0; f < 60 * 90 && boss->state != kSpinState; ++f) Live();
  ASSERT_EQ(boss->state, kSpinState) << "the boss chose its spin";
  bool spun = false;
  for (int f = 0; f < 60 * 3 && !spun; ++f) {
    Live();
    spun = boss->spinning;
  }
  EXPECT_TRUE(spun);
}

TEST_F(BeamBossScenarioTest, ThresholdsOpenThePhasesAndTheBodysDeathCompletesTheStage) {
  ASSERT_TRUE(Load());
  Enter();
  Enemy& body = *boss->body;
  ASSERT_FALSE(boss->emitter_b1->game_object()->active_self());
  Hit(body, 0.75f * body.max_health);
  Live();
  EXPECT_TRUE(boss->phase2);
  EXPECT_TRUE(boss->phase3) << "both thresholds crossed in one update";
  EXPECT_TRUE(boss->emitter_b1->game_object()->active_self());
  EXPECT_TRUE(boss->emitter_d2->game_object()->active_self());

  Hit(body, body.health + 1);
  GameManager& gm = *GameState::game_manager;
  bool won = false;
  for (int f = 0; f < 60 * 10 && !won; ++f) {
    Live();
    won = gm.victory_reached() || player->run_completed;
  }
  EXPECT_TRUE(boss->dead);
  EXPECT_TRUE(won) << "the death animation's end completes the stage";
  EXPECT_TRUE(boss->death_object->active_self());
}

TEST_F(BeamBossScenarioTest, DestroyingAGripOfAFinishedHoldKnocksTheBossDownWithoutHealingTheBody) {
  ASSERT_TRUE(Load());
  Enter();
  StandAt(40);  // out of the beams' reach
  bool held = false;
  for (int f = 0; f < 60 * 120 && !held; ++f) {
    Live();
    StandAt(40);
    held = boss->state == 2 && boss->attach_done;
  }
  ASSERT_TRUE(held) << "the boss climbed onto the ring and held on";
  EXPECT_TRUE(boss->attached);
  EXPECT_TRUE(boss->grip_b_transform->game_object()->active_self()) << "its grips hold two anchors";
  const float body_before = boss->body->health;
  Hit(*boss->grip_b, boss->grip_b->health + 100);
  Live();
  EXPECT_EQ(boss->state, 3) << "knocked down";
  EXPECT_FALSE(boss->attached);
  EXPECT_FLOAT_EQ(boss->grip_b->health, boss->grip_b->max_health) << "the grips come back whole";
  const float lowered = body_before - boss->body->health;
  EXPECT_GT(lowered, 0.0f);
  EXPECT_LE(lowered, boss->grip_b->max_health) << "the body loses the grip's health, and the restore gives none back";
  Live();
  EXPECT_FLOAT_EQ(body_before - boss->body->health, lowered);
}

}  // namespace
}  // namespace game
