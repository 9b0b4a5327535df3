// The statuses of an enemy and their timers' starts and ends, the damage bursts, the hit flash,
// the health gauge, the damage number's gates, and the movement statuses on a navmesh.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/damage_number.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/material_float_controller.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/run/stat_effect.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::EnemyTest;

// Puts statuses on enemies, ends them and reads the timers, health and display objects they leave.
// Most tests call EndStatus or set a timer by hand instead of waiting for frames; status 13 is the
// damage over time and 12 the immobilisation. Damage numbers are shared through a pool, a list in
// the enemy manager and a reference in each enemy, so their tests first set up a pool and let it
// go at the end. Knockback, fleeing and turning use a second fixture that builds a navmesh and
// puts each enemy under an agent.
class EnemyStatusTest : public EnemyTest {
 protected:
  // The level's damage numbers: the pool manager's free list and the game manager's prefab.
  void UseNumberPool() {
    auto pools_go = MakeObject("pools");
    pools_go->SetActive(false);
    // This is a global that outlives the test, so each user of the pool clears it when done.
    GameState::pool_manager = pools_go->AddComponent<PoolManager>();
    gm->damage_number_prefab = Dormant("number")->AddComponent<DamageNumber>();
  }
};

TEST_F(EnemyStatusTest, VariantBDamageOverTimeStacksUpToItsCapAndRestartsPerStack) {
  VariantB();
  Ref<Enemy> e = MakeEnemy();
  e->ApplyDamageOverTime(0.2f, 3, 1);
  EXPECT_FLOAT_EQ(e->dot_stacks, 1);
  // The 0.2 passed in plays no part in this variant.
  EXPECT_FLOAT_EQ(e->dot_per_tick, 15) << "variant B's own tick";
  e->ApplyDamageOverTime(0.2f, 3, 2);
  EXPECT_FLOAT_EQ(e->dot_stacks, 3);
  // 3 + 10 x 2 would be 23 without the cap.
  for (int i = 0; i < 10; ++i) e->ApplyDamageOverTime(0.2f, 3, 2);
  EXPECT_FLOAT_EQ(e->dot_stacks, 10) << "stat 131 caps at 10";
  // Set up by hand as three stacks whose time has just run out. Each ending spends one: 3 to 2
  // with a fresh 3 seconds, 2 to 1, and the last to 0, where the status stops.
  e->dot_stacks = 3;
  e->dot_remaining = 0;
  e->EndStatus(13);
  EXPECT_FLOAT_EQ(e->dot_remaining, 3) << "a stack is spent, a full duration starts again";
  e->EndStatus(13);
  EXPECT_FLOAT_EQ(e->dot_stacks, 1);
  e->EndStatus(13);
  EXPECT_FLOAT_EQ(e->dot_remaining, 0);
  EXPECT_FLOAT_EQ(e->dot_stacks, 0);
}

TEST_F(EnemyStatusTest, InVariantAATickBelowOneBecomesOneAndEndingClearsIt) {
  Ref<Enemy> e = MakeEnemy();
  // The tick of 0.2 is raised to 1. There is no chain of stacks here: one ending clears both the
  // time and the tick.
  e->ApplyDamageOverTime(0.2f, 3, 1);
  EXPECT_FLOAT_EQ(e->dot_per_tick, 1);
  e->EndStatus(13);
  EXPECT_FLOAT_EQ(e->dot_remaining, 0);
  EXPECT_FLOAT_EQ(e->dot_per_tick, 0);
}

TEST_F(EnemyStatusTest, ImmobilisationGrantsImmunityWhenItEndsAndKindTenIgnoresIt) {
  auto renderer = MakeWith<engine::MeshRenderer>("body");
  renderer->set_shared_materials({engine::detail::NewObject<engine::Material>()});
  Ref<Enemy> e = MakeEnemy();
  e->body_renderer = renderer;
  // The first number is the time held, the second the immunity that starts only when the hold
  // ends.
  e->ApplyImmobilize(2, 3);
  EXPECT_FLOAT_EQ(e->immobilize_remaining, 2);
  e->EndStatus(12);
  EXPECT_FLOAT_EQ(e->immobilize_cooldown, 3);
  EXPECT_FLOAT_EQ(e->immobilize_remaining, 0);
  // The tint is set back to 0 so that the refused second attempt can be seen to write it again.
  renderer->material()->SetFloat(Enemy::kTintAmount, 0);
  e->ApplyImmobilize(2, 3);
  EXPECT_FLOAT_EQ(e->immobilize_remaining, 0) << "immune: no new timer";
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat(Enemy::kTintAmount), 1) << "but the cyan look all the same";
  Ref<Enemy> ten = MakeEnemy(10);
  ten->ApplyImmobilize(2, 3);
  EXPECT_FLOAT_EQ(ten->immobilize_remaining, 0);
}

TEST_F(EnemyStatusTest, MarkTagExposedAndSlow) {
  Ref<Enemy> e = MakeEnemy();
  e->ApplyMark(5);
  e->ApplyMark(3);
  EXPECT_FLOAT_EQ(e->mark_value, 5) << "the largest mark stays";
  e->ApplyTag();
  EXPECT_FLOAT_EQ(e->tag_remaining, 3);
  // Exposing evaluates the maximum again, and 40 is below it, so the health must not be refilled.
  e->health = 40;
  e->ApplyExposed();
  EXPECT_FLOAT_EQ(e->exposed_remaining, 5);
  EXPECT_FLOAT_EQ(e->health, 40) << "a damaged enemy keeps its health";
  // Halves the maximum to 50. The enemy at 100 then stands above it and is brought down with it.
  enemies->difficulty[0].health_percent = -50;
  e->health = 100;
  // This player flag stretches the exposure from 5 seconds to 20.
  player->long_exposure = true;
  e->ApplyExposed();
  EXPECT_FLOAT_EQ(e->exposed_remaining, 20);
  EXPECT_FLOAT_EQ(e->max_health, 50);
  EXPECT_FLOAT_EQ(e->health, 50) << "lowered to a lower maximum";
  e->ApplySlow(2, 0.3f);
  EXPECT_FLOAT_EQ(e->slow_remaining, 2);
  EXPECT_FLOAT_EQ(e->slow_fraction, 0.3f);
  Ref<Enemy> boss = MakeEnemy(105, Enemy::kBossTier);
  VariantB();
  boss->ApplySlow(2, 0.3f);
  EXPECT_FLOAT_EQ(boss->slow_remaining, 0) << "variant B never slows a boss";
}

TEST_F(EnemyStatusTest, BurstsCountDownAndHurtTheEnemyItselfOnlyNearThePlayerWithStat171) {
  Ref<Enemy> e = MakeEnemy();
  // Each arming adds a charge instead of replacing the last.
  e->ArmBursts();
  e->ArmBursts();
  EXPECT_EQ(e->burst_charges, 2);
  // The result is the number of charges left. While one remains the timer runs again from 5.
  EXPECT_EQ(e->SpawnDamageBurst(10), 1);
  EXPECT_FLOAT_EQ(e->burst_timer, 5);
  EXPECT_FLOAT_EQ(e->health, 100) << "no stat 171, no self damage";
  EXPECT_EQ(e->SpawnDamageBurst(10), 0);
  EXPECT_FLOAT_EQ(e->burst_timer, 0) << "the last burst stops the timer";
  EXPECT_EQ(player->kill_charge, 0) << "without the kills release nothing charges";
  RunModifiers::AddModifier(ModifierRecord(171, 1, 0));
  // A fresh enemy is needed, because the first has spent its charges.
  Ref<Enemy> near = MakeEnemy();
  near->ArmBursts();
  // The argument is the squared distance to the player, and the limit is 20 x 20 = 400. 399 is
  // inside and costs the whole 100 health; 400 itself is already outside.
  near->SpawnDamageBurst(399);
  EXPECT_FLOAT_EQ(near->health, 0) << "50 x (1 + 1) within 20 units";
  EXPECT_FALSE(near->is_alive);
  Ref<Enemy> far = MakeEnemy();
  far->ArmBursts();
  far->SpawnDamageBurst(400);
  EXPECT_FLOAT_EQ(far->health, 100);
}

// While the player holds the kills release, each damage burst charges it and the HUD's gauge 8
// shows the charge; the release deals it around the player and empties it.
TEST_F(EnemyStatusTest, DamageBurstsChargeTheKillsReleaseWhichDealsTheCharge) {
  StatEffect release;
  release.type = StatEffectType::ReleaseKills;
  // The same number is raised below to set off the release.
  release.event_id = 13;  // a kill
  RunModifiers::RegisterOwner(&release);
  Ref<Enemy> bursting = MakeEnemy(kKind, 0, {40, 0, 40});
  bursting->ArmBursts();
  // As a squared distance this is 1000 units; the burst still charges the release, however far off
  // it is.
  bursting->SpawnDamageBurst(1e6f);
  bursting->SpawnDamageBurst(1e6f);
  EXPECT_EQ(player->kill_charge, 2);
  ASSERT_TRUE(testing::GaugeShown(*hud, 8));
  EXPECT_FLOAT_EQ(hud->gaugeBar->mainGauges.at(GaugeKey(8))->value, 2);
  Ref<Enemy> near = MakeEnemy(kKind, 0, player->transform()->position() + Vector3{1, 0, 0});
  Step();
  const float before = near->health;
  // Two bursts made a charge of 2, so the enemy beside the player may lose more than 0 and at most
  // 2. The release also empties the charge and hides the gauge.
  RunModifiers::NotifyModifierOwners(13);
  EXPECT_GT(before - near->health, 0.0f) << "the release hurts what stands around the player";
  EXPECT_LE(before - near->health, 2.0f) << "by at most the charge";
  EXPECT_EQ(player->kill_charge, 0);
  EXPECT_FALSE(testing::GaugeShown(*hud, 8));
}

TEST_F(EnemyStatusTest, TheHitFlashNeedsVariantBAndAFeedbackOptionThatShowsIt) {
  auto renderer = MakeWith<engine::MeshRenderer>("body");
  renderer->set_shared_materials({engine::detail::NewObject<engine::Material>()});
  Ref<Enemy> e = MakeEnemy();
  e->body_renderer = renderer;
  e->StartHitFlash(true);
  EXPECT_FLOAT_EQ(e->flash_timer, 0) << "variant A";
  VariantB();
  // 2 shows damage numbers without the flash, and 1 the flash without the numbers.
  GameState::options.option_value_38 = 2;
  e->StartHitFlash(true);
  EXPECT_FLOAT_EQ(e->flash_timer, 0) << "numbers only";
  GameState::options.option_value_38 = 1;
  e->StartHitFlash(true);
  EXPECT_FLOAT_EQ(e->flash_timer, 0.2f);
  // Puts the flash near its end, so that a restart to the full 0.2 would be plain to see.
  e->flash_timer = 0.05f;
  e->StartHitFlash(false);
  EXPECT_FLOAT_EQ(e->flash_timer, 0.05f) << "a running flash is not restarted";
}

TEST_F(EnemyStatusTest, GaugesAreForOrdinaryEnemiesOfVariantBAndShowForElitesAtOnce) {
  VariantB();
  auto gauge = Dormant("gauge");
  gauge->AddComponent<MaterialFloatController>();
  // The prefab and the option must be in place before an enemy is made, because the gauge is
  // created with it.
  gm->health_gauge_prefab = gauge;
  GameState::options.option_value_36 = 2;
  Ref<Enemy> ordinary = MakeEnemy();
  ASSERT_TRUE(ordinary->health_gauge);
  EXPECT_FALSE(ordinary->health_gauge->game_object()->active_self()) << "hidden until hit";
  ordinary->health = 50;
  // The first value is the share of health left, 50 of 100. The pulse also keeps the gauge in view
  // for 5 seconds.
  ordinary->UpdateHealthGauge(true);
  EXPECT_TRUE(ordinary->health_gauge->game_object()->active_self());
  EXPECT_FLOAT_EQ(ordinary->health_gauge->value_a, 0.5f);
  EXPECT_FLOAT_EQ(ordinary->gauge_visible_timer, 5);
  // With a pulse the first value drops to 0.25 while the second takes the 0.5 shown before, which
  // leaves a trail of the health just lost.
  ordinary->health = 25;
  ordinary->UpdateHealthGauge(true);
  EXPECT_FLOAT_EQ(ordinary->health_gauge->value_a, 0.25f);
  EXPECT_FLOAT_EQ(ordinary->health_gauge->value_b, 0.5f) << "the trail keeps the old value";
  ordinary->UpdateHealthGauge(false);
  EXPECT_FLOAT_EQ(ordinary->health_gauge->value_b, 0.25f) << "without a pulse it follows at once";
  Ref<Enemy> elite = MakeEnemy(kKind, Enemy::kEliteTier);
  ASSERT_TRUE(elite->health_gauge);
  EXPECT_TRUE(elite->health_gauge->game_object()->active_self());
  EXPECT_FALSE(MakeEnemy(105, Enemy::kBossTier)->health_gauge) << "bosses have their bar";
  GameState::options.option_value_36 = 0;
  Ref<Enemy> without = MakeEnemy();
  EXPECT_FALSE(without->gauge_active) << "the option turns gauges off";
}

TEST_F(EnemyStatusTest, DamageNumbersShowOnlyUnderTheirOptionAndTheOnScreenLimit) {
  UseNumberPool();
  Ref<Enemy> e = MakeEnemy();
  e->ShowDamageNumber(12, false, false, false);
  ASSERT_EQ(enemies->damage_numbers.size(), 1u);
  e->ShowDamageNumber(3, true, false, false);
  EXPECT_EQ(enemies->damage_numbers.size(), 1u) << "merged into the number on show";
  // 12 + 3: the running number takes up the second hit instead of opening another.
  EXPECT_FLOAT_EQ(e->damage_number->shownTotal, 15);
  GameState::options.option_value_38 = 1;
  Ref<Enemy> other = MakeEnemy();
  other->ShowDamageNumber(5, false, false, false);
  EXPECT_EQ(enemies->damage_numbers.size(), 1u) << "flash only: no numbers";
  GameState::options.option_value_38 = 0;
  while (enemies->damage_numbers.size() < 31) enemies->damage_numbers.push_back(e->damage_number);
  other->ShowDamageNumber(5, false, false, false);
  EXPECT_EQ(enemies->damage_numbers.size(), 31u);
  // One entry is dropped. 30 is the largest count that still admits a number, since the limit is
  // checked before the new one is added, so the list may reach 31.
  enemies->damage_numbers.resize(30);
  other->ShowDamageNumber(5, false, false, false);
  EXPECT_EQ(enemies->damage_numbers.size(), 31u) << "with 30 on screen one more may show";
  GameState::pool_manager = {};
}

// A number goes back to the pool when it has faded, and the next enemy hit takes it; the enemy that
// showed it last must not add its hits to a number that now belongs to another.
TEST_F(EnemyStatusTest, ANumberBelongsToOneEnemyUntilItIsReturned) {
  UseNumberPool();
  Ref<Enemy> a = MakeEnemy();
  Ref<Enemy> b = MakeEnemy();
  a->ShowDamageNumber(7, false, false, false);
  // Kept apart from the enemy's own reference, which changes when the enemy takes another number.
  const Ref<DamageNumber> first = a->damage_number;
  ASSERT_TRUE(first);
  Step(60 * 4);  // it pops in, holds, fades and goes back to the pool
  ASSERT_FALSE(first->game_object()->active_self());
  b->ShowDamageNumber(4, false, false, false);
  ASSERT_EQ(b->damage_number.get(), first.get()) << "the pooled number is taken again";
  // This enemy showed the pooled number last, but it now belongs to the other one, so a new number
  // must be taken and the total starts at 7 again.
  a->ShowDamageNumber(7, false, false, false);
  EXPECT_FLOAT_EQ(b->damage_number->shownTotal, 4) << "b's number shows b's damage alone";
  ASSERT_NE(a->damage_number.get(), first.get());
  EXPECT_FLOAT_EQ(a->damage_number->shownTotal, 7);
  EXPECT_EQ(enemies->damage_numbers.size(), 2u);
  GameState::pool_manager = {};
}

TEST_F(EnemyStatusTest, FindZonePicksTheLastZoneThatHoldsTheEnemy) {
  enemies->has_zones = true;
  auto zone_a = MakeWith<StandardEnemyBehaviour>("zone_a");  // any behaviour stands for a zone
  auto zone_b = MakeWith<StandardEnemyBehaviour>("zone_b");
  for (const auto& z : {zone_a, zone_b}) z->transform()->set_local_scale({10, 1, 10});
  auto zones = MakeObject("zones");
  // The parent's child order follows this loop, which makes zone_b the last one. Passing false
  // keeps the local position and scale set above.
  for (const auto& z : {zone_a, zone_b}) z->transform()->SetParent(zones->transform(), false);
  player->zone_root = zones->transform();
  // The enemy lies inside both 10 by 10 zones, so only their order can decide.
  Ref<Enemy> e = MakeEnemy(kKind, 0, {1, 0, 1});
  e->FindZone();
  EXPECT_EQ(e->zone.get(), zone_b.get());
  // Moved away, zone_b no longer holds the enemy, and the emptied reference makes the second
  // search start anew.
  zone_b->transform()->set_position({50, 0, 0});
  e->zone = {};
  e->FindZone();
  EXPECT_EQ(e->zone.get(), zone_a.get());
}

// Builds a flat navmesh and places enemies on it, since these movements shift an agent and not
// just a transform. Variant B is switched on for all of its tests.
class MovementTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    auto floor = MakeObject("floor");
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->set_size({60, 1, 60});
    // The floor must be marked as navigation geometry before the build, or the mesh would have
    // nothing to stand on.
    engine::navigation_detail::SetNavigationStatic(floor, true, 0);
    ASSERT_TRUE(engine::navigation_detail::BuildSceneNavMesh("enemies", {}));
    VariantB();
  }
  // An enemy under its own agent carrier, standing on the mesh.
  Ref<Enemy> OnMesh(Vector3 at, bool with_behaviour = true) {
    auto carrier = MakeObject("carrier");
    // The carrier is moved before its agent is added, so the agent starts on the mesh at the right
    // place.
    carrier->transform()->set_position(at);
    carrier->AddComponent<engine::NavMeshAgent>();
    auto go = MakeObject("enemy", carrier->transform());
    auto e = go->AddComponent<Enemy>();
    auto box = go->AddComponent<EnemyHitbox>();
    box->owner = e;
    e->main_hitbox = box;
    if (with_behaviour) e->behaviour = go->AddComponent<EnemyBehaviour>();
    // Initialised only when the hitbox, its owner and the behaviour are connected, then given one
    // frame to settle.
    e->Initialize(kKind, -1);
    Step();
    return e;
  }
};

TEST_F(MovementTest, AStrongKnockbackLastsOneAndAHalfFifthsOfASecondAndEndsAtRest) {
  Ref<Enemy> e = OnMesh({5, 0, 0});
  ASSERT_TRUE(e->agent && e->agent->is_on_nav_mesh());
  // A zero point means that no point is given, and the push goes straight away from the player.
  e->ApplyKnockback({}, true, {0, 0, 0}, DamageKind::Plain);
  EXPECT_FLOAT_EQ(e->knockback_duration, 1.2f);
  EXPECT_FLOAT_EQ(e->knockback_speed, 30);
  EXPECT_GT(e->knockback_direction.x, 0) << "away from the player at the origin";
  const float x0 = e->root->position().x;
  // 100 steps of 0.02 are 2 seconds, well past the 1.2 of the knockback, so the speed has time to
  // fall to its floor.
  for (int i = 0; i < 100; ++i) e->UpdateKnockback(0.02f);
  EXPECT_FLOAT_EQ(e->knockback_speed, 0) << "never below 0";
  EXPECT_GT(e->root->position().x, x0 + 5);
  EXPECT_FLOAT_EQ(player->enemy_event_count, 1) << "the run's knockbacks";
  // A point off the line from the player, so that a pull and a push part ways.
  const Vector3 here = e->root->position();
  // The point lies 100 units along z, while the player is off along x. A pull therefore gives a
  // direction of z = 1, and a push from the player would give almost none.
  e->ApplyKnockback({}, true, here + Vector3{0, 0, 100}, DamageKind::HalvedKnockback);
  EXPECT_FLOAT_EQ(e->knockback_speed, 15) << "damage kind 7 halves";
  EXPECT_NEAR(e->knockback_direction.normalized().z, 1, 1e-4f) << "a point pulls towards itself";
}

TEST_F(MovementTest, AZeroKnockbackFactorMakesTheEnemyImmune) {
  Ref<Enemy> e = OnMesh({5, 0, 0});
  // The factor stops the knockback before it is counted, so the player's event count stays at 0 as
  // well.
  e->behaviour->knockback_factor = 0;
  e->ApplyKnockback({}, true, {0, 0, 0}, DamageKind::Plain);
  EXPECT_FLOAT_EQ(e->knockback_speed, 0);
  EXPECT_FLOAT_EQ(player->enemy_event_count, 0);
}

TEST_F(MovementTest, FleeAddsUpResizeRunsOnceAndTurningGoesAt120DegreesASecond) {
  Ref<Enemy> e = OnMesh({5, 0, 0});
  e->ApplyFlee(2);
  // A second flight adds its 2 seconds to those still running.
  e->ApplyFlee(2);
  EXPECT_FLOAT_EQ(e->flee_remaining, 4);
  EXPECT_NEAR(e->flee_direction.magnitude(), 1, 1e-4f);
  // The direction has a random part, so only its side is checked: the enemy stands at positive x
  // from the player.
  EXPECT_GE(e->flee_direction.x, -1e-4f) << "away from the player, within 90 degrees";
  // Remembered before resizing, so that a second call that added the 0.6 share again would be
  // noticed.
  const float speed = e->move_speed;
  e->ApplyResize();
  EXPECT_FLOAT_EQ(e->resize_remaining, 20);
  EXPECT_NEAR(e->move_speed, speed + 0.6f * e->GetMoveSpeed(), 1e-4f);
  e->ApplyResize();
  EXPECT_NEAR(e->move_speed, speed + 0.6f * e->GetMoveSpeed(), 1e-4f) << "nothing while resized";
  e->root->set_rotation(engine::Quaternion::identity());
  int frames = 0;
  // From facing z to facing x is 90 degrees. A step of 0.01 s turns 1.2 degrees, which makes 75
  // steps; the bound of 200 ends the loop if the turn never arrives.
  while (frames < 200 && engine::Quaternion::Angle(e->root->rotation(), engine::Quaternion::LookRotation({1, 0, 0})) > 0.01f) {
    e->RotateTowards(0.01f, {1, 0, 0});
    ++frames;
  }
  EXPECT_NEAR(frames, 75, 1) << "90 degrees in 0.75 s";
  // A direction with no horizontal part gives nothing to turn to, so the enemy keeps facing x.
  e->RotateTowards(0.01f, {0, 1, 0});  // straight up: nothing
  EXPECT_LT(engine::Quaternion::Angle(e->root->rotation(), engine::Quaternion::LookRotation({1, 0, 0})), 0.02f);
}

}  // namespace
}  // namespace game
