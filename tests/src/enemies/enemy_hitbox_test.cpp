// The one way anything damages an enemy: refusals, the weak-spot multiplier, the on-hit statuses
// of weapon upgrades and damage kinds, the events in their order, life steal, the kill and the
// flags the damage number reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/arena/timed_entry_list.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/profile/meta_upgrades.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::EnemyTest;
using testing::EventLog;

// Builds enemies in code, strikes them through their hitbox and reads the outcome off the enemy,
// the player, the weapon, the HUD and the run's modifier registry. Unless a test changes it, an
// enemy of the ordinary kind has 100 health, so a plain hit of 10 leaves 90. Modifiers, stats rows
// and upgrade levels go in before the hit that should feel them. The fixture creates the registry
// anew for each test, and event order is read from a log that only tests calling LogEvents fill.
class HitboxTest : public EnemyTest {
 protected:
  Ref<EnemyHitbox> Box(const Ref<Enemy>& e) { return e->main_hitbox; }
  // Logs events 19 (weak spot), 1 (hit), 13 (kill), 16 (standard death), 21 and 0 in the order raised.
  void LogEvents() {
    // The registry is handed a plain pointer, so the fixture keeps the effect in log_effect. That
    // member outlives TearDown, which destroys the registry first.
    log_effect = std::make_unique<EventLog>(&events);
    log_effect->event_id = 19;
    log_effect->extra_event_ids = {1, 13, 16};
    RunModifiers::RegisterOwner(log_effect.get());
  }
  // Declared before log_effect, so it is destroyed after the effect that writes through a pointer
  // to it.
  std::vector<int> events;
  std::unique_ptr<EventLog> log_effect;
};

// One row of the refusal table. A source at the origin counts as no source at all, which is why a
// kind 85 enemy accepts such a hit.
struct RefusalCase {
  const char* name;
  int kind;
  Vector3 source;  // the enemy faces +z from the origin
  bool pierce;
  int weapon_type;  // -1: no weapon
  bool accepted;
};

class RefusalTest : public HitboxTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShieldedKindsTakeOnlyTheHitsTheirRulesAllow) {
  const RefusalCase c = GetParam();
  // The fixture has no row for kinds 85 and 50, so each case writes its own with 100 health before
  // the enemy is made. For the plain kind this replaces the existing row.
  Attributes(c.kind, 100, 1, 1, 0);
  Ref<Enemy> e = MakeEnemy(c.kind);
  player->pierce_shields = c.pierce;
  HitInfo hit = Hit(10, c.weapon_type >= 0 ? MakeWeapon(c.weapon_type) : Ref<WeaponBase>{});
  hit.source_position = c.source;
  Box(e)->TakeHit(hit);
  // Health tells the two outcomes apart: an accepted hit of 10 leaves 90, a refused one leaves
  // 100.
  EXPECT_FLOAT_EQ(e->health, c.accepted ? 90.0f : 100.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusalTest,
    ::testing::Values(RefusalCase{"kind 85 hit from the front", 85, {0, 0, 5}, false, -1, false},
                      RefusalCase{"kind 85 hit from behind", 85, {0, 0, -5}, false, -1, true},
                      RefusalCase{"kind 85 without a source", 85, {0, 0, 0}, false, -1, true},
                      RefusalCase{"kind 85 with pierced shields", 85, {0, 0, 5}, true, -1, true},
                      RefusalCase{"kind 50 without a weapon", 50, {0, 0, 0}, false, -1, false},
                      RefusalCase{"kind 50 with another weapon", 50, {0, 0, 0}, false, 3, false},
                      RefusalCase{"kind 50 with weapon 27", 50, {0, 0, 0}, false, 27, true},
                      RefusalCase{"a plain kind", EnemyTest::kKind, {0, 0, 5}, false, -1, true}));

TEST_F(HitboxTest, DeadInactiveImmuneAndFarHitsAreRefusedTheTimedModifierIsNot) {
  Ref<Enemy> e = MakeEnemy();
  Box(e)->ignore_hits = true;
  EXPECT_FALSE(Box(e)->TakeHit(Hit(10)));
  Box(e)->ignore_hits = false;
  // The limit is bracketed rather than pinned: z 31 is refused and z 29 accepted, so a limit
  // anywhere between the two passes.
  Box(e)->range_limited = true;
  e->transform()->set_position({0, 0, 31});
  EXPECT_FALSE(Box(e)->TakeHit(Hit(10)));
  e->transform()->set_position({0, 0, 29});
  Box(e)->TakeHit(Hit(10));
  EXPECT_FLOAT_EQ(e->health, 90);

  Attributes(50, 100, 1, 1, 0);
  Ref<Enemy> guarded = MakeEnemy(50);
  HitInfo timed = Hit(10);
  timed.damage_kind = DamageKind::TimedModifier;
  Box(guarded)->TakeHit(timed);
  EXPECT_FLOAT_EQ(guarded->health, 100) << "refused by kind 50's rule";
  EXPECT_EQ(RunModifiers::timed_count, 1) << "damage kind 10 adds its modifier before any refusal";
  // The hit's damage becomes the modifier's amount: a base of 0 for stat 187 reads back as 10.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0, 187, true), 10);

  // Health is still 90 here, so the refusal rests on the is_alive flag and not on the health.
  e->is_alive = false;
  EXPECT_FALSE(Box(e)->TakeHit(Hit(10)));
  EXPECT_TRUE(e->is_inactive) << "a hit on a dead enemy marks it inactive";
}

TEST_F(HitboxTest, AWeakSpotMultipliesByStat174OfTheUpgrade28ValueAndRaisesEvent19BeforeEvent1) {
  LogEvents();
  GameState::meta_upgrade_levels[28] = 5;
  const float crit = MetaUpgrades::GetUpgrade28Value();
  ASSERT_NEAR(crit, 1.7f, 1e-5f);
  Ref<Enemy> e = MakeEnemy();
  // 1.5 is the lowest multiplier that counts as a weak spot, but it is not the factor applied. The
  // hit does 10 x 1.7 = 17 and leaves 83, where a factor of 1.5 would leave 85.
  Box(e)->damage_multiplier = 1.5f;
  Box(e)->TakeHit(Hit(10));
  EXPECT_NEAR(e->health, 100 - 10 * crit, 1e-4f);
  EXPECT_TRUE(e->hit_was_weak_spot);
  EXPECT_EQ(events, (std::vector<int>{19, 1}));

  events.clear();
  Ref<Enemy> other = MakeEnemy();
  Box(other)->damage_multiplier = 1.5f;
  HitInfo plain = Hit(10);
  // The same hitbox multiplier with the hit's own opt-out: full health less 10, no weak-spot flag
  // and no event 19.
  plain.ignore_weak_spot = true;
  Box(other)->TakeHit(plain);
  EXPECT_FLOAT_EQ(other->health, 90);
  EXPECT_FALSE(other->hit_was_weak_spot);
  EXPECT_EQ(events, (std::vector<int>{1}));

  Ref<Enemy> armoured = MakeEnemy();
  Box(armoured)->damage_multiplier = 0.5f;
  Box(armoured)->TakeHit(Hit(10));
  EXPECT_FLOAT_EQ(armoured->health, 90) << "below 1.5 no multiplier";
  EXPECT_TRUE(armoured->hit_was_weak_spot) << "but not a plain area: the number shows it";
}

// Scale 32 of the damage query counts the live turrets of the tower driver's last update: beam
// towers do not count, and without a driver there is no scale.
TEST_F(HitboxTest, TheLiveTurretsScaleTheDamageQuery) {
  // The amount is multiplied by the scale: two turrets give 10 + 2 x 5 = 20 damage and leave 80,
  // while no turrets add nothing and leave 90.
  RunModifiers::AddModifier(ModifierRecord(3, 5.0f, 0.0f, 0, 0, 0.0f, 0, 32, 1.0f));  // +5 per turret
  struct Case {
    const char* name;
    bool driver;
    std::vector<int> kinds;  // the towers' kinds: 0 beam, 1 turret
    float health_after;
  };
  const Case cases[] = {{"no driver", false, {}, 90},
                        {"beam towers only", true, {0, 0}, 90},
                        {"two turrets and a beam tower", true, {1, 0, 1}, 80}};
  for (const Case& c : cases) {
    // Clears the driver of the previous case. The assertion below relies on the new driver
    // registering itself here.
    GameState::timed_entry_list = {};
    if (c.driver) {
      auto towers = MakeWith<TimedEntryList>("towers");
      ASSERT_TRUE(GameState::timed_entry_list == towers);
      for (int kind : c.kinds) {
        PlayerTower tower;
        tower.tower_kind = kind;
        towers->AddTimedEntry(tower);
      }
      // The count is taken in Update, not when a tower is added, so the hits must come after this
      // call.
      towers->Update();  // counts the turrets
    }
    Ref<Enemy> e = MakeEnemy();
    Box(e)->TakeHit(Hit(10, MakeWeapon(3)));
    EXPECT_FLOAT_EQ(e->health, c.health_after) << c.name;
    Ref<Enemy> other = MakeEnemy();
    Box(other)->TakeHit(Hit(10));
    EXPECT_FLOAT_EQ(other->health, c.health_after) << c.name << ", a hit without a weapon";
  }
}

TEST_F(HitboxTest, AKillingHitKillsOnceRaisesTheKillEventsAndLeavesTheNumberFlags) {
  LogEvents();
  Ref<WeaponBase> weapon = MakeWeapon(3);
  weapon->last_hit_critical = true;
  // The last argument gives the enemy a StandardEnemyBehaviour; the other tests here do without
  // one.
  Ref<Enemy> e = MakeEnemy(kKind, 0, {}, true);
  EXPECT_TRUE(Box(e)->TakeHit(Hit(150, weapon)));
  EXPECT_FALSE(e->is_alive);
  EXPECT_TRUE(e->hit_was_critical);
  EXPECT_EQ(e->last_attacker, weapon);
  // The whole hit is recorded although the enemy had only 100 health to lose; the overkill is not
  // cut off here or in the player's total.
  EXPECT_FLOAT_EQ(e->recent_damage, 150);
  EXPECT_NEAR(PlayerController::damage_dealt_total, 150.0, 1e-6);
  EXPECT_EQ(player->run_kills, 1);
  EXPECT_EQ(events, (std::vector<int>{1, 16, 13})) << "hit, standard death, kill";
  EXPECT_FALSE(Box(e)->TakeHit(Hit(150, weapon)));
  EXPECT_EQ(player->run_kills, 1) << "a dead enemy dies once";
}

TEST_F(HitboxTest, AContinuousHitAddsToTheDamageRateAndNeverKills) {
  Ref<WeaponBase> weapon = MakeWeapon(3);
  weapon->last_hit_critical = true;
  Ref<Enemy> e = MakeEnemy();
  // 500 is five times the enemy's health, so it would kill at once if it were taken as an ordinary
  // hit instead of a rate.
  HitInfo zone = Hit(500, weapon);
  zone.continuous = true;
  EXPECT_FALSE(Box(e)->TakeHit(zone));
  EXPECT_FLOAT_EQ(e->health, 100);
  EXPECT_FLOAT_EQ(e->continuous_damage_rate, 500);
  EXPECT_TRUE(e->continuous_was_critical);
  EXPECT_FLOAT_EQ(weapon->damage_total, 0) << "a rate is credited as the enemy loses it, not at entry";
  EXPECT_EQ(e->continuous_weapon, weapon) << "the weapon the rate is credited to";
  EXPECT_FLOAT_EQ(hud->hitMarkerTime, 1.0f) << "a continuous hit still shows the marker";
  Box(e)->ClearContinuousDamage();
  EXPECT_FLOAT_EQ(e->continuous_damage_rate, 0);
  EXPECT_FALSE(e->continuous_weapon);
}

TEST_F(HitboxTest, LifeStealStunAndTheHealOfDamageKind8) {
  RunModifiers::AddModifier(ModifierRecord(38, 10, 0));  // life steal 0.1
  player->health = 50;
  Ref<Enemy> e = MakeEnemy();
  HitInfo hit = Hit(50);
  hit.stagger = 1.5f;
  hit.damage_kind = DamageKind::HealPlayer;
  Box(e)->TakeHit(hit);
  // Two heals add up: life steal gives 0.1 x 50 x 0.002 = 0.01 and the damage kind gives a flat
  // 0.25, so the player ends at 50.26.
  EXPECT_NEAR(player->health, 50 + 0.1f * 50 * 0.002f + 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(e->stun_remaining, 1.5f);
}

TEST_F(HitboxTest, WeaponUpgradesPutTheirStatusesOnTheEnemy) {
  WeaponStatsRecord row;
  row.value_14 = 2;     // immobilise seconds
  row.value_15 = 3;     // immunity
  row.value_16 = 4;     // damage-over-time seconds
  row.value_17 = 0.1f;  // of the health per tick
  row.value_37 = 6;     // vulnerable seconds
  row.value_38 = 0.5f;  // extra damage factor while vulnerable
  row.value_42 = 7;     // the mark
  row.value_43 = 9;     // spread radius per upgrade-31 level
  StatsRow(3, row);
  Ref<WeaponBase> weapon = MakeWeapon(3, {{12, 1}, {13, 1}, {25, 1}, {30, 1}, {31, 1}, {43, 1}});
  Ref<Enemy> e = MakeEnemy();
  Box(e)->TakeHit(Hit(10, weapon));
  EXPECT_FLOAT_EQ(e->immobilize_remaining, 2);
  EXPECT_FLOAT_EQ(e->immobilize_immunity, 3);
  EXPECT_FLOAT_EQ(e->dot_remaining, 4);
  // Taken before the hit's own damage comes off: 0.1 x 100 = 10, where the health left after the
  // hit would give 9.
  EXPECT_FLOAT_EQ(e->dot_per_tick, 10) << "a tenth of the health at the hit";
  EXPECT_FLOAT_EQ(e->vulnerable_remaining, 6);
  EXPECT_FLOAT_EQ(e->mark_value, 7);
  EXPECT_TRUE(e->spreads_on_death);
  EXPECT_FLOAT_EQ(e->spread_radius, 9);
  EXPECT_FLOAT_EQ(e->tag_remaining, 3);
  // The hit that makes the enemy vulnerable does not profit from it: it does 10, and only the next
  // one does 15.
  EXPECT_FLOAT_EQ(e->health, 90);
  Box(e)->TakeHit(Hit(10, weapon));
  EXPECT_FLOAT_EQ(e->health, 75) << "vulnerable: 10 + 0.5 x 10";

  // Without a weapon only damage kinds 2 and 3 act.
  Ref<Enemy> other = MakeEnemy();
  HitInfo bursts = Hit(1);
  bursts.damage_kind = DamageKind::Bursts;
  bursts.no_burst_mark = true;
  Box(other)->TakeHit(bursts);
  EXPECT_EQ(other->burst_charges, 2);
  HitInfo freeze = Hit(1);
  freeze.damage_kind = DamageKind::Immobilize;
  Box(other)->TakeHit(freeze);
  // Without a weapon the times do not come from the row above: the immunity is 2 here, where the
  // row gave 3.
  EXPECT_FLOAT_EQ(other->immobilize_remaining, 2);
  EXPECT_FLOAT_EQ(other->immobilize_immunity, 2);
}

// The blast upgrade's burst is the weapon's own area damage: it reaches the enemies around the
// struck one and spares the struck enemy, and its hits set off no burst of their own.
TEST_F(HitboxTest, TheBlastUpgradeBurstsOnTheEnemiesAroundButNeverBurstsAgain) {
  WeaponStatsRecord row;
  row.value_6 = 0.5f;  // the burst's share of the hit's damage
  row.value_7 = 3;     // its radius per upgrade-6 count
  StatsRow(3, row);
  Ref<WeaponBase> weapon = MakeWeapon(3, {{kUpgradeBlast, 1}});
  // With one upgrade the radius is 3. The neighbour 2 units away is inside it, the one at 4.5 is
  // outside it but only 2.5 from the neighbour, so a second burst starting there would show as
  // lost health.
  Ref<Enemy> struck = MakeEnemy();
  Ref<Enemy> near = MakeEnemy(kKind, 0, {2, 0, 0});
  Ref<Enemy> beyond = MakeEnemy(kKind, 0, {4.5f, 0, 0});  // within a burst's radius of `near` only
  Step();
  Box(struck)->TakeHit(Hit(20, weapon));
  EXPECT_FLOAT_EQ(struck->health, 80);
  EXPECT_FLOAT_EQ(near->health, 90) << "half the hit's damage";
  EXPECT_FLOAT_EQ(beyond->health, 100);
  // 20 from the hit itself plus 0.5 x 20 = 10 from the burst on the one neighbour.
  EXPECT_FLOAT_EQ(weapon->damage_total, 30) << "the weapon's meter counts the burst";
}

TEST_F(HitboxTest, TheExecuteStatKillsOrdinaryEnemiesBelowItsShareButNeverBosses) {
  RunModifiers::AddModifier(ModifierRecord(127, 50, 0));  // below half health
  Ref<Enemy> e = MakeEnemy();
  // The first hit leaves 60, above the half, and the enemy lives. The second leaves 45, which is
  // below it, and so kills although health remained.
  EXPECT_FALSE(Box(e)->TakeHit(Hit(40)));
  EXPECT_TRUE(Box(e)->TakeHit(Hit(15)));
  EXPECT_FALSE(e->is_alive);
  Ref<Enemy> boss = MakeEnemy(kKind, Enemy::kBossTier);
  // Sized from the boss's own maximum, so whatever its tier makes of the health, 40 percent is
  // left, below the execute share.
  EXPECT_FALSE(Box(boss)->TakeHit(Hit(boss->max_health * 0.6f)));
  EXPECT_TRUE(boss->is_alive);
}

TEST_F(HitboxTest, ExecuteHitsTheWholeHealthOrAQuarterForBossBarsOncePerCooldown) {
  Ref<Enemy> e = MakeEnemy();
  e->execute_cooldown = 0.5f;
  // The argument is the cooldown that a successful execute sets, as the boss-bar case below reads
  // back. While one is still running the call does nothing.
  Box(e)->Execute(2);
  EXPECT_FLOAT_EQ(e->health, 100) << "cooling down";
  e->execute_cooldown = 0;
  Box(e)->Execute(2);
  EXPECT_FALSE(e->is_alive);
  Ref<Enemy> bar = MakeEnemy();
  bar->shows_boss_bar = true;
  bar->health = bar->max_health;
  Box(bar)->Execute(2);
  // A quarter of 100 comes off, and the boss bar's fill follows in the same call.
  EXPECT_FLOAT_EQ(bar->health, 75);
  EXPECT_FLOAT_EQ(bar->execute_cooldown, 2);
  EXPECT_FLOAT_EQ(hud->bossBarImage->fill_amount(), 0.75f);
}

// Stat 108 heals on a weapon hit at most once a second, for the whole run.
TEST_F(HitboxTest, TheHealOnHitComesBackEverySecond) {
  RunModifiers::AddModifier(ModifierRecord(108, 2, 0));
  Ref<WeaponBase> weapon = MakeWeapon(3);
  Ref<Enemy> e = MakeEnemy();
  e->health = e->max_health = 1000;
  player->health = 50;
  player->cinematic = false;  // the intro is over: the player's timers run
  Step();
  Box(e)->TakeHit(Hit(1, weapon));
  EXPECT_FLOAT_EQ(player->health, 52);
  // No frame runs between these two hits, so the timer has not moved and the second finds the heal
  // still waiting.
  Box(e)->TakeHit(Hit(1, weapon));
  EXPECT_FLOAT_EQ(player->health, 52) << "not twice within a second";
  Step(65);
  Box(e)->TakeHit(Hit(1, weapon));
  EXPECT_FLOAT_EQ(player->health, 54) << "again a second later";
}

}  // namespace
}  // namespace game
