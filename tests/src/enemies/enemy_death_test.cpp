// An enemy's death: once per life, its score, the kill statistics, the silent and no-score kinds of
// death, bosses, the tag reward and its revive, life steal on kill and the spread of statuses.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run/revive_effect.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::EnemyTest;

// Ends enemies by calling Die directly and checks what a death sets off: score, statistics,
// rewards, healing and the effects on other enemies. Kill stands for an ordinary death, with an
// optional hitbox and weapon that some rewards depend on; the silent death calls Die itself. Most
// results can be read as soon as Kill returns, while the explosion needs further frames. Tests
// that look for neighbours by distance step a frame between placing them and the kill.
class EnemyDeathTest : public EnemyTest {
 protected:
  void Kill(const Ref<Enemy>& e, Ref<EnemyHitbox> box = {}, Ref<WeaponBase> weapon = {}) {
    e->health = 0;
    // The fixed 10 is the killing damage; the explosion test counts on it when it expects
    // neighbours to lose exactly 10.
    e->Die(box, 10, weapon, false, false);
  }
  static bool RevivePending() {
    const int kill_tally[] = {static_cast<int>(ReviveKind::KillTally)};
    // Asks the run's registry for an owner gated by the kill tally, which is the form a revive
    // still waiting to be used takes.
    return RunModifiers::HasGatedOwnerMatching(kill_tally);
  }
};

TEST_F(EnemyDeathTest, AnEnemyDiesOnceWithItsScoreAndItsStatistics) {
  Ref<Enemy> e = MakeEnemy();
  Kill(e);
  EXPECT_FALSE(e->is_alive);
  EXPECT_TRUE(e->is_inactive);
  EXPECT_FLOAT_EQ(player->run_score, 100) << "streak 0: 0 / 20 + 100";
  EXPECT_EQ(player->run_kills, 1);
  EXPECT_EQ(GameState::stats.kills_by_kind[kKind], 1);
  EXPECT_EQ(GameState::stats.kinds_killed[kKind], 1);
  EXPECT_EQ(GameState::stats.stat_01, 1) << "lifetime kills";
  // A second Die on the same enemy must change nothing, or several hits landing together would
  // each count a kill.
  Kill(e);
  EXPECT_EQ(player->run_kills, 1);
  EXPECT_EQ(GameState::stats.kills_by_kind[kKind], 1);
}

TEST_F(EnemyDeathTest, TheKillScoreCapsTheStreakAndAddsTenThroughAWeakSpot) {
  // The counter is encoded from twice the streak. A streak of 12000 would give 12000 / 20 = 600,
  // but that part stops at 500, so the kill pays 500 + 100 + 10 = 610.
  player->no_hit_counter = PlayerController::EncodeCounter(2 * 12000);  // a streak of 12000
  Ref<Enemy> e = MakeEnemy();
  // A multiplier above 1 makes the hitbox a weak spot, and passing that hitbox to Die earns the
  // extra ten.
  e->main_hitbox->damage_multiplier = 1.5f;
  Kill(e, e->main_hitbox);
  EXPECT_FLOAT_EQ(player->run_score, 610);
}

TEST_F(EnemyDeathTest, NoScoreStillCountsTheKillASilentDeathOnlyShowsAndSounds) {
  Ref<Enemy> unscored = MakeEnemy();
  unscored->no_score = true;
  Kill(unscored);
  EXPECT_FLOAT_EQ(player->run_score, 0);
  EXPECT_EQ(player->run_kills, 1);

  Ref<Enemy> silent = MakeEnemy();
  // A recognisable handle is planted so that its serial shows whether the death touched the pooled
  // effect.
  silent->mark_effect_handle = EffectHandle{4, 2};
  silent->health = 0;
  silent->Die({}, 10, {}, true, false);
  EXPECT_FALSE(silent->is_alive);
  EXPECT_EQ(player->run_kills, 1) << "no kill reaction";
  EXPECT_EQ(GameState::stats.kills_by_kind[kKind], 1) << "no statistics";
  EXPECT_EQ(silent->mark_effect_handle.serial, 4) << "the pooled effects stay in place";
}

TEST_F(EnemyDeathTest, KindZeroHidesInsteadOfDying) {
  Ref<Enemy> e = MakeEnemy(0);
  // The enemy is switched off as an object yet still counts as alive, so no kill is recorded.
  e->hide_on_death = true;
  Kill(e);
  EXPECT_TRUE(e->is_alive);
  EXPECT_FALSE(e->game_object()->active_self());
  EXPECT_EQ(player->run_kills, 0);
}

// The score here is what a boss pays on top of the 100 for any kill at streak 0.
struct BossCase {
  float seconds;
  bool quick;
  float score;
};

class BossDeathTest : public EnemyDeathTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossDeathTest, ABossPaysForASwiftKillAndCountsForItsCharacter) {
  const BossCase c = GetParam();
  Ref<Enemy> boss = MakeEnemy(105, Enemy::kBossTier);
  boss->time_since_spawn = c.seconds;
  Kill(boss);
  EXPECT_NEAR(player->run_score, 100 + c.score, 1e-3f);
  EXPECT_EQ(GameState::stats.stat_68, c.quick ? 1 : 0) << "quick boss kills";
  EXPECT_EQ(GameState::stats.stat_36, 1) << "boss kills of the profile";
  EXPECT_EQ(GameState::stats.arena.character_rows[0].currency, 1);
  EXPECT_EQ(player->boss_kills, 1);
}

// The bonus shrinks evenly over 30 seconds, 20000 * (30 - seconds) / 30: 13333.3 at 10 seconds,
// 13000 at 10.5. At 31 it is 0 and not negative. A kill at exactly 10 seconds still counts as
// quick.
INSTANTIATE_TEST_SUITE_P(Seconds, BossDeathTest,
                         ::testing::Values(BossCase{10, true, 20000 * 20 / 30.0f}, BossCase{10.5f, false, 20000 * 19.5f / 30},
                                           BossCase{31, false, 0}));

TEST_F(EnemyDeathTest, VariantBCountsABossOnceForTheRun) {
  VariantB();
  Kill(MakeEnemy(105, Enemy::kBossTier));
  EXPECT_EQ(player->boss_kills, 1);
  EXPECT_EQ(GameState::stats.arena.arena_stat_02, 1) << "lifetime boss kills";
  EXPECT_EQ(GameState::stats.arena.arena_stat_18, 1) << "the best boss kills of a run";
}

TEST_F(EnemyDeathTest, TheTaggedKillRewardRegistersOneReviveAndRemovesTheLiveRecord) {
  // The live record carries a sub-key: a zeroed record of key 189 would not match it.
  RunModifiers::AddModifier(ModifierRecord(189, 1, 0, 3));
  // Two short of the reward: the first tagged kill makes 499, the second reaches 500 and registers
  // the revive, and the third is counted as 501 but pays nothing.
  enemies->marked_kills = 498;
  Ref<Enemy> first = MakeEnemy();
  first->ApplyTag();
  Kill(first);
  EXPECT_FALSE(RevivePending()) << "499 tagged kills";
  Ref<Enemy> second = MakeEnemy();
  second->ApplyTag();
  Kill(second);
  EXPECT_TRUE(RevivePending());
  // A lookup that finds nothing gives back a record with key 0.
  EXPECT_EQ(RunModifiers::FindActiveModifier(189).stat_key, 0) << "the record is gone";
  // Taken after the reward, so that any further registration by the third kill would show as a
  // larger count.
  const std::size_t owners = RunModifiers::Current()->owners.size();
  Ref<Enemy> third = MakeEnemy();
  third->ApplyTag();
  Kill(third);
  EXPECT_EQ(enemies->marked_kills, 501);
  EXPECT_EQ(RunModifiers::Current()->owners.size(), owners) << "later tagged kills register nothing more";
  Ref<Enemy> untagged = MakeEnemy();
  Kill(untagged);
  EXPECT_EQ(enemies->marked_kills, 501) << "only tagged kills count";
}

TEST_F(EnemyDeathTest, LifeStealOnKillInVariantBHealsAtMostOncePerSecondOfRunClock) {
  VariantB();
  Ref<WeaponBase> weapon = MakeWeapon(3, {{35, 1}});
  // Half health leaves room for the heal to show.
  player->health = 50;
  player->run_time = 10;
  Kill(MakeEnemy(), {}, weapon);
  const float once = player->health;
  EXPECT_NEAR(once, 50 + 0.002f * player->GetMaxHealth(), 1e-4f);
  // The run clock is set by hand. Half a second after the heal at 10 the next kill gives nothing;
  // at 11.6, 1.6 seconds after it, healing works again.
  player->run_time = 10.5;
  Kill(MakeEnemy(), {}, weapon);
  EXPECT_FLOAT_EQ(player->health, once);
  player->run_time = 11.6;
  Kill(MakeEnemy(), {}, weapon);
  EXPECT_GT(player->health, once);
}

TEST_F(EnemyDeathTest, ASpreadingDeathHandsItsStatusesToEveryNeighbourInRange) {
  Ref<Enemy> source = MakeEnemy(kKind, 0, {0, 0, 0});
  Ref<Enemy> near = MakeEnemy(kKind, 0, {2, 0, 0});
  Ref<Enemy> far = MakeEnemy(kKind, 0, {9, 0, 0});
  Step();
  source->spreads_on_death = true;
  // Reaches the neighbour at distance 2 but not the one at 9.
  source->spread_radius = 3;
  source->ApplyMark(4);
  source->ArmBursts();
  // One second of three is left on the dying enemy, yet the neighbour is expected to get the full
  // duration of 3, not the remainder.
  source->slow_remaining = 1;
  source->slow_duration = 3;
  source->slow_fraction = 0.4f;
  Kill(source);
  EXPECT_FLOAT_EQ(near->mark_value, 4);
  EXPECT_EQ(near->burst_charges, 2);
  EXPECT_FLOAT_EQ(near->slow_remaining, 3);
  EXPECT_FLOAT_EQ(near->slow_fraction, 0.4f);
  EXPECT_FLOAT_EQ(far->mark_value, 0);
}

TEST_F(EnemyDeathTest, AnExplodingDeathInVariantAHurtsTheEnemiesAroundByTheKillingDamage) {
  // The content's effect spawner holds the death explosion with its blast.
  engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/effects/effect_spawner"));
  // Variant A runs first because the second round switches to B and nothing switches back.
  for (const bool variant_b : {false, true}) {
    if (variant_b) VariantB();
    Ref<Enemy> source = MakeEnemy(kKind, 0, {0, 0, 0});
    Ref<Enemy> near = MakeEnemy(kKind, 0, {2, 0, 0});
    Ref<Enemy> far = MakeEnemy(kKind, 0, {9, 0, 0});
    Step();
    const float health = near->health;
    // The neighbour has to survive the blast of 10, or its health would not show the exact loss.
    ASSERT_GT(health, 10);
    source->explodes_on_death = true;
    Kill(source);
    Step(2);
    EXPECT_FLOAT_EQ(near->health, variant_b ? health : health - 10) << "variant " << (variant_b ? "B" : "A");
    EXPECT_FLOAT_EQ(far->health, health);
    // Shown again by a death that does not explode, the pooled blast has no damage left.
    Kill(MakeEnemy(33, 0, {1, 0, 0}));
    Step(2);
    EXPECT_FLOAT_EQ(near->health, variant_b ? health : health - 10);
    // Silent deaths clear this round's neighbours without kill reactions, so the next round starts
    // with new ones.
    for (const auto& e : {near, far}) e->Die({}, 0, {}, true, true);
  }
}

TEST_F(EnemyDeathTest, TheDeathOfKind8PutsTheLevelObjectsEnemiesOutOfAction) {
  Ref<Enemy> a = MakeEnemy(kKind, 0, {3, 0, 0});
  Ref<Enemy> b = MakeEnemy(kKind, 0, {6, 0, 0});
  Ref<Enemy> other = MakeEnemy(kKind, 0, {9, 0, 0});
  // The third enemy is left out of the list on purpose: it must stay active while the list
  // decides, and go inactive once the list is empty.
  gm->level_object_enemies = {a, b};
  Kill(MakeEnemy(kKind));
  EXPECT_FALSE(a->is_inactive) << "only kind 8 does it";
  Kill(MakeEnemy(8));
  EXPECT_TRUE(a->is_inactive);
  EXPECT_TRUE(b->is_inactive);
  EXPECT_FALSE(other->is_inactive);
  // A level that names no enemies of its own: every enemy its manager holds.
  gm->level_object_enemies.clear();
  Kill(MakeEnemy(8));
  EXPECT_TRUE(other->is_inactive);
}

TEST_F(EnemyDeathTest, DiscoveredKindsLeaveOutKind49AndTheExcludedKinds) {
  VariantB();
  auto& lifetime = GameState::stats.kinds_killed;
  lifetime[49] = 3;
  lifetime[static_cast<int>(GameState::enemy_kind_list[0])] = 1;
  // Four kinds have kills, but 49 and the excluded one drop out. Kinds are counted, not kills, so
  // 13 with its two kills adds one and the result is 2.
  lifetime[12] = 1;
  lifetime[13] = 2;
  EXPECT_EQ(Enemy::CountDiscoveredKinds(), 2);
  enemies->is_variant_b = false;
  EXPECT_EQ(Enemy::CountDiscoveredKinds(), 0) << "variant A counts none";
}

}  // namespace
}  // namespace game
