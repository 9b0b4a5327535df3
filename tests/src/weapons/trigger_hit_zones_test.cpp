// The contact-damage zones: entries add the owner's damage to the enemy's rate, any exit or
// release of any zone ends it, a hidden or re-configured zone lets go of every enemy it listed,
// and the capsule reaches the owner's projectile value B ahead, for its two tags only.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "src/run/character_stats.h"
#include "src/weapons/trigger_hit_zones.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Feeds enemy colliders to three kinds of contact zone by calling their trigger callbacks
// directly, and reads the effect from two places. Each zone keeps its own list of the enemies
// inside, while an enemy has a single continuous_damage_rate that all zones share. Entering adds
// the owner's computed damage to that rate, but leaving or releasing sets it to 0 instead of
// subtracting, so a zone can still list an enemy whose rate is already gone. Several tests
// therefore write a rate by hand before the step they check.
class TriggerHitZonesTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    CharacterStats::active.crit_chance_bonus = -1;  // the damages below are not rolled
  }
  void TearDown() override {
    // Static, so it is put back for the tests that follow.
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  // A zone as the weapon prefabs hold it: on a child of a shown part of the weapon.
  template <class Z>
  Ref<Z> MakeZone(Ref<WeaponBase> owner) {
    auto part = MakeObject("swing part");
    // The zone needs a parent, because hiding and showing act on the parent object and not on the
    // zone's own.
    auto zone = MakeWith<Z>("zone", part->transform());
    zone->owner = owner;
    return zone;
  }
  static Ref<engine::Collider> ColliderOf(const Target& t) { return t.hitbox->GetComponent<engine::Collider>(); }
};

TEST_F(TriggerHitZonesTest, EntriesAddToTheEnemysRateAndAnyExitEndsIt) {
  WeaponLevelStats strong = DefaultLevel();
  // Differs from the default 10, so the sum of both rates cannot be mistaken for one zone counted
  // twice.
  strong.damage_bonus = 30;
  auto toggled = MakeZone<ToggledHitZone>(MakeWeapon(19));
  auto sounding = MakeZone<SoundHitZone>(MakeWeapon(20, strong));
  const float a = toggled->owner->ComputeDamage(0);
  const float b = sounding->owner->ComputeDamage(0);
  ASSERT_GT(a, 0.0f);
  ASSERT_NE(a, b);
  const Target enemy = MakeEnemy({0, 0, 2}, 1);

  toggled->OnTriggerEnter(ColliderOf(enemy));
  EXPECT_FLOAT_EQ(enemy.enemy->continuous_damage_rate, a);
  sounding->OnTriggerEnter(ColliderOf(enemy));
  EXPECT_FLOAT_EQ(enemy.enemy->continuous_damage_rate, a + b) << "inside both zones: both damages";
  sounding->OnTriggerExit(ColliderOf(enemy));
  EXPECT_EQ(enemy.enemy->continuous_damage_rate, 0.0f) << "leaving either zone ends all contact damage";
  EXPECT_EQ(toggled->zone.inside.size(), 1u) << "the other zone still lists it";
  EXPECT_TRUE(sounding->zone.inside.empty());
  sounding->OnTriggerExit(ColliderOf(enemy));  // not listed: the rate is cleared, the list untouched
  // Takes the enemy off this zone's list as well, so that the next entry starts from a rate of 0
  // and an empty list.
  toggled->OnTriggerExit(ColliderOf(enemy));
  toggled->OnTriggerEnter(ColliderOf(enemy));
  EXPECT_FLOAT_EQ(enemy.enemy->continuous_damage_rate, a) << "no hit-once tracker: coming back adds again";
  EXPECT_EQ(toggled->zone.inside.size(), 1u);

  enemy.enemy->is_alive = false;  // a dead enemy is ignored
  sounding->OnTriggerEnter(ColliderOf(enemy));
  EXPECT_TRUE(sounding->zone.inside.empty());
}

TEST_F(TriggerHitZonesTest, HidingOrReleasingAZoneLetsGoOfEveryEnemyInside) {
  auto toggled = MakeZone<ToggledHitZone>(MakeWeapon(19));
  auto sounding = MakeZone<SoundHitZone>(MakeWeapon(20));
  const Target first = MakeEnemy({0, 0, 2}, 1);
  const Target second = MakeEnemy({1, 0, 2}, 2);
  for (const Target* t : {&first, &second}) {
    toggled->OnTriggerEnter(ColliderOf(*t));
    sounding->OnTriggerEnter(ColliderOf(*t));
  }
  // Both enemies drop to 0 although the other zone still lists them and had added its damage too.
  toggled->HideParent();
  EXPECT_FALSE(toggled->transform()->parent()->game_object()->active_self());
  EXPECT_TRUE(toggled->zone.inside.empty());
  EXPECT_EQ(first.enemy->continuous_damage_rate, 0.0f);
  EXPECT_EQ(second.enemy->continuous_damage_rate, 0.0f);
  toggled->ShowParent();
  EXPECT_TRUE(toggled->transform()->parent()->game_object()->active_self());

  // Hiding the first zone has already cleared the rates; fresh values are needed to see the second
  // zone clear them.
  first.enemy->continuous_damage_rate = second.enemy->continuous_damage_rate = 5;
  sounding->ReleaseAndHide();
  EXPECT_EQ(first.enemy->continuous_damage_rate, 0.0f);
  EXPECT_EQ(second.enemy->continuous_damage_rate, 0.0f);
  EXPECT_TRUE(sounding->zone.inside.empty());
  EXPECT_FALSE(sounding->transform()->parent()->game_object()->active_self());
}

TEST_F(TriggerHitZonesTest, CapsuleReachesValueBAheadAndTakesItsTwoTagsOnly) {
  WeaponLevelStats reach = DefaultLevel();
  reach.reach_bonus = 8;
  auto owner = MakeWeapon(45, reach);
  const float length = owner->GetProjectileValueB();
  ASSERT_GT(length, 0.0f);
  auto zone = MakeZone<CapsuleHitZone>(owner);
  zone->capsule = zone->game_object()->AddComponent<engine::CapsuleCollider>();
  zone->capsule->set_is_trigger(true);
  // The owner and the capsule have to be set first, as the capsule is sized from the owner's
  // value.
  zone->Configure();
  EXPECT_FLOAT_EQ(zone->capsule->height(), length);
  // Axis 2 is z, the zone's forward.
  EXPECT_EQ(zone->capsule->direction(), 2);
  // Centred half its length ahead, the capsule begins at the zone's origin and does not reach
  // behind it.
  EXPECT_FLOAT_EQ(zone->capsule->center().z, length * 0.5f);

  const Target tagged = MakeEnemy({0, 0, 3}, 1);  // the fixture's hitboxes carry the second tag
  const Target untagged = MakeEnemy({0, 0, 4}, 2);
  untagged.hitbox->game_object()->set_tag("Untagged");
  zone->OnTriggerEnter(ColliderOf(untagged));
  EXPECT_EQ(untagged.enemy->continuous_damage_rate, 0.0f);
  // A marker value: an exit that was not ignored would set it to 0.
  untagged.enemy->continuous_damage_rate = 7;
  zone->OnTriggerExit(ColliderOf(untagged));
  EXPECT_EQ(untagged.enemy->continuous_damage_rate, 7.0f) << "exits of other tags are ignored too";

  zone->OnTriggerEnter(ColliderOf(tagged));
  EXPECT_FLOAT_EQ(tagged.enemy->continuous_damage_rate, owner->ComputeDamage(3.0f)) << "damage at its distance";
  zone->Configure();
  EXPECT_EQ(tagged.enemy->continuous_damage_rate, 0.0f) << "a re-configured zone releases whom it listed";
  EXPECT_TRUE(zone->zone.inside.empty());
  // Configure emptied the list, so the enemy has to enter again before disabling has anything to
  // release.
  zone->OnTriggerEnter(ColliderOf(tagged));
  zone->game_object()->SetActive(false);
  EXPECT_EQ(tagged.enemy->continuous_damage_rate, 0.0f) << "disabling the zone releases it";
}

}  // namespace
}  // namespace game
