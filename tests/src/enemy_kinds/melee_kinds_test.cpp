// The melee kinds on the default arena's prefabs: one hit per window or showing, the wind-up's
// turn limit, the channel's length, a pooled enemy that starts chasing again, and the damage each
// kind deals a player standing before it: once per attack cycle, only within ten degrees of its
// facing, and not after he steps aside once a striker has committed.
#include <gtest/gtest.h>

#include <string>

#include "src/enemies/enemy.h"
#include "src/enemy_kinds/box_melee_behaviour.h"
#include "src/enemy_kinds/channelled_attack_behaviour.h"
#include "src/enemy_kinds/enemy_attack_volume.h"
#include "src/enemy_kinds/striker_behaviour.h"
#include "src/enemy_kinds/wind_up_melee_behaviour.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class MeleeKindsTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_00"));
    spawner->waves.clear();  // only the enemies a test places
  }
  // Without its attack box the kind never starts an attack of its own: the test drives it.
  static void Disarm(BoxMeleeBehaviour& b) { b.attack_box = {}; }
  static void Disarm(StrikerBehaviour& b) { b.attackBox = {}; }
  static void Disarm(WindUpMeleeBehaviour& b) { b.attack_box = {}; }
  static void Disarm(ChannelledAttackBehaviour& b) { b.attack_box = {}; }
  // An enemy of the kind a few metres in front of the player, facing him.
  template <class B>
  Ref<B> Place(int kind, Ref<Enemy>& enemy, float distance = 3.0f) {
    enemy = enemies->SpawnEnemy(kind, {0, 0, distance}, true, false, -1, false);
    if (!enemy) return {};
    Ref<B> behaviour = enemy->behaviour.As<B>();
    if (behaviour) Disarm(*behaviour);
    Step(2);
    return behaviour;
  }
};

TEST_F(MeleeKindsTest, ABoxWindowThatFindsThePlayerHitsOnceAndOverheatsTheWeapons) {
  Ref<Enemy> enemy;
  Ref<BoxMeleeBehaviour> box = Place<BoxMeleeBehaviour>(48, enemy);
  ASSERT_TRUE(box);
  box->state = 1;
  box->OpenHitWindow();
  Step(30);
  EXPECT_FLOAT_EQ(player->health, 90.0f) << "one hit of 10";
  EXPECT_FALSE(box->hit_window_open) << "the window closed with its hit";
  EXPECT_TRUE(player->overheat_active);
}

TEST_F(MeleeKindsTest, AnAttackVolumeHurtsOncePerShowingWithTheOwnersDamage) {
  Ref<Enemy> enemy;
  Ref<StrikerBehaviour> striker = Place<StrikerBehaviour>(47, enemy);
  ASSERT_TRUE(striker && striker->attackObject);
  Ref<EnemyAttackVolume> volume = striker->attackObject->GetComponent<EnemyAttackVolume>();
  ASSERT_TRUE(volume);
  EXPECT_FALSE(striker->attackObject->active_self()) << "hidden at init";
  striker->attacking = true;
  striker->StrikeHit();
  Step(20);
  EXPECT_TRUE(volume->hit_done);
  EXPECT_FLOAT_EQ(player->health, 100.0f - enemy->attack_damage);
  const float after_one = player->health;
  Step(60);
  EXPECT_FLOAT_EQ(player->health, after_one) << "the same showing hits no more";
  striker->HideAttackObject();
  striker->StrikeHit();
  EXPECT_FALSE(volume->hit_done) << "a new showing may hit again";
  striker->EndAttack();
  EXPECT_FALSE(striker->attacking);
}

TEST_F(MeleeKindsTest, AWindUpStrikesWhenItsTurnTimeRunsOutEvenFacingThePlayer) {
  Ref<Enemy> enemy;
  Ref<WindUpMeleeBehaviour> wind_up = Place<WindUpMeleeBehaviour>(36, enemy);
  ASSERT_TRUE(wind_up);
  wind_up->state = 1;
  wind_up->turn_timer = 3.0f;
  Step(60 * 2);
  EXPECT_EQ(wind_up->state, 1) << "still winding up after 2 s";
  ASSERT_TRUE(StepUntil(70, [&] { return wind_up->state == 2; }));
  EXPECT_LE(wind_up->turn_timer, 0.0f);
  // The recovery ends the attack with the cooldown cleared and the second volume hidden.
  wind_up->Strike();
  wind_up->StartRecovery();
  EXPECT_EQ(wind_up->state, 3);
  ASSERT_TRUE(StepUntil(60, [&] { return wind_up->state == 0; }));
  EXPECT_FALSE(wind_up->hit_object_b->active_self());
  EXPECT_EQ(wind_up->attack_cooldown, 0.0f);
}

TEST_F(MeleeKindsTest, AChannelEndsAfterSixSecondsAndWaitsForItsEndEvent) {
  Ref<Enemy> enemy;
  Ref<ChannelledAttackBehaviour> channel = Place<ChannelledAttackBehaviour>(42, enemy);
  ASSERT_TRUE(channel);
  channel->state = 1;
  channel->channel_timer = 6.0f;
  Step(60 * 5);
  EXPECT_EQ(channel->state, 1);
  ASSERT_TRUE(StepUntil(90, [&] { return channel->state == 2; }));
  Step(120);
  EXPECT_EQ(channel->state, 2) << "only EndAttack leaves the end state";
  channel->EndAttack();
  EXPECT_EQ(channel->state, 0);
}

// A kind left to itself in front of a player who stands still: only its own attacks hurt him (his
// weapons are off and the enemy cannot die), so the health he loses is the kind's damage alone.
class MeleeDamageTest : public MeleeKindsTest {
 protected:
  void SetUp() override {
    MeleeKindsTest::SetUp();
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    player->health = player->GetMaxHealth();
  }
  // The kind 3 m in front of the player, turned `off_axis` degrees away from facing him.
  Ref<Enemy> Spawn(int kind, float off_axis = 0.0f) {
    Ref<Enemy> enemy = enemies->SpawnEnemy(kind, {0, 0, 3}, true, false, -1, false);
    if (!enemy) return {};
    enemy->health = enemy->max_health = 1e7f;
    engine::Transform& body = enemy->root ? *enemy->root : *enemy->transform();
    body.set_rotation(body.rotation() * engine::Quaternion::Euler(0, off_axis, 0));
    return enemy;
  }
  float Taken() const { return player->GetMaxHealth() - player->health; }
};

struct CycleCase {
  const char* name;
  int kind;
  int frames;  // the window, in frames of 1/60 s
  int hits;    // within it
};

class MeleeCycleTest : public MeleeDamageTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(MeleeCycleTest, TheKindHurtsAPlayerBeforeItOncePerAttackCycle) {
  const CycleCase& c = GetParam();
  Ref<Enemy> enemy = Spawn(c.kind);
  ASSERT_TRUE(enemy);
  Step(c.frames);
  EXPECT_NEAR(Taken(), static_cast<float>(c.hits) * enemy->attack_damage, 0.01f) << "kind " << c.kind;
}

// The cycles of the default content: the brawler strikes again once its strike ends, the heavy
// walker first recovers for 0.45 s, the striker strikes again once its strike ends.
INSTANTIATE_TEST_SUITE_P(Kinds, MeleeCycleTest,
                         ::testing::Values(CycleCase{"brawler", 40, 330, 5}, CycleCase{"heavy_walker", 43, 420, 5},
                                           CycleCase{"striker", 47, 330, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeDamageTest, AChaserStrikesOnlyOnceThePlayerStandsWithinTenDegreesOfItsFacing) {
  // 25 degrees off: the brawler turns to him first, so its strike lands a turn later.
  Spawn(40, 25.0f);
  Step(29);
  EXPECT_EQ(Taken(), 0.0f) << "still turning at 0.48 s";
  Step(31);
  EXPECT_GT(Taken(), 0.0f) << "struck by 1 s";
  // The heavy walker does not turn while it stands: a player 25 degrees off is never struck.
  Ref<Enemy> brawler = enemies->live_enemies.back();
  brawler->Die({}, 0, {}, true, true);
  player->health = player->GetMaxHealth();
  Spawn(43, 25.0f);
  Step(120);
  EXPECT_EQ(Taken(), 0.0f);
}

TEST_F(MeleeDamageTest, AStrikerCommitsToItsStrikeAndMissesAPlayerWhoStepsAside) {
  Ref<Enemy> enemy = Spawn(47);
  Ref<StrikerBehaviour> striker = enemy->behaviour.As<StrikerBehaviour>();
  ASSERT_TRUE(striker);
  ASSERT_TRUE(StepUntil(60, [&] { return striker->attacking; }));
  // Three metres aside, out of the strike's reach unless it turned after him.
  player->transform()->set_position(player->transform()->position() + engine::Vector3{3, 0, 0});
  ASSERT_TRUE(StepUntil(90, [&] { return !striker->attacking; }));
  EXPECT_EQ(Taken(), 0.0f);
}

TEST_F(MeleeKindsTest, AnEnemyTakenFromThePoolMidAttackStartsChasingWithItsHitObjectsHidden) {
  Ref<Enemy> enemy;
  Ref<WindUpMeleeBehaviour> wind_up = Place<WindUpMeleeBehaviour>(36, enemy, 12.0f);
  ASSERT_TRUE(wind_up);
  wind_up->state = 2;
  wind_up->Strike();
  ASSERT_TRUE(wind_up->hit_object->active_self());
  wind_up->Init(enemy);
  EXPECT_EQ(wind_up->state, 0);
  EXPECT_FALSE(wind_up->hit_object->active_self());
  EXPECT_FALSE(wind_up->hit_object_b->active_self());
}

}  // namespace
}  // namespace game

