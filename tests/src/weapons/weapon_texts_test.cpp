// The weapon texts of the cards: the level descriptions of both variants (plain rows, fragments,
// composites and the two lists), the upgrade names and descriptions.
#include <gtest/gtest.h>

#include <string>

#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

class WeaponTextsTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    testing::LoadDefaultTexts();
  }
};

struct LevelTextCase {
  bool variant_b;
  int weapon;
  int level;
  std::string expected;
};

TEST_F(WeaponTextsTest, LevelDescriptionsOfBothVariants) {
  const LevelTextCase cases[] = {
      // A weapon whose row has only a level-5 entry, in both variants.
      {true, 1, 3, ""},
      {true, 1, 5, "Every fifth shot deals <mark>+25%</mark> damage and slows by 30%."},
      {false, 1, 5, "Every fifth shot deals <mark>+25%</mark> damage and slows by 30%."},
      // Numbers in variant A, shared fragments in variant B.
      {false, 20, 1, "Acid burns with <mark>1</mark> strength."},
      {false, 20, 5, "Acid burns with <mark>5</mark> strength."},
      {true, 20, 1, "Acid burns with <mark>faint</mark> strength."},
      {true, 20, 2, "Acid burns with <mark>growing</mark> strength."},
      {true, 20, 3, "Acid burns with <mark>weak</mark> strength."},
      {true, 20, 4, "Acid burns with <mark>solid</mark> strength."},
      {true, 20, 5, "Acid burns with <mark>great</mark> strength."},
      // Decimal numbers and the fragment W.
      {true, 14, 5, "Rails deal <mark>+40%</mark> damage, 2.5x width."},
      {true, 15, 5, "Both barrels fire <mark>a blinding flash</mark>."},
      // Composite texts: first key, separator, second key, end.
      {true, 35, 4, "The aura <mark>burns around you</mark>."},
      {true, 35, 5, "The aura <mark>burns around you</mark>. It also <mark>shields you for 10%</mark> of your health."},
      {true, 61, 5, "Claws rend with <mark>mighty</mark> force.\nBleeding 0.1x for <mark>10 s</mark>"},
      {true, 71, 1, ""},
      {true, 71, 2, "Bolts pierce <mark>10</mark> enemies."},
      // A second key of its own at level 5 (weapon 53).
      {true, 53, 2, ""},
      {true, 53, 3, "Strikes <mark>hit harder</mark>."},
      {true, 53, 5, "Strikes <mark>hit much harder</mark>."},
      // Weapon 11 has a variant-A row only; weapons without rows and levels out of range are empty.
      {false, 11, 5, "Shots <mark>ricochet once</mark>."},
      {true, 11, 5, ""},
      {true, 5, 5, ""},
      {false, 35, 5, ""},
      {true, 20, 0, ""},
      {true, 20, 6, ""},
      {true, 79, 5, ""},
      // The two lists.
      {true, 56, 1,
       "20% blast damage\n1 decoy, 200% blast area\n25% hop speed\n15% throw range\n0.3s between hops\nLures the enemies."},
      {true, 56, 5,
       "20% blast damage\n<mark>3</mark> hops, 1 decoy, 200% blast area\n25% hop speed, <mark>+25%</mark>\n"
       "15% throw range, <mark>+50%</mark>\n0.3s between hops, <mark>-50%</mark>\n<mark>Lures every enemy</mark>"},
      {true, 67, 2, "Fires 10 bolts every 5 s\n1 ember per kill\nFlames burn <mark>intense</mark>"},
      {true, 67, 4,
       "Fires 10 bolts every 5 s\n1 ember per kill\nFlames burn <mark>heavy</mark>\n20% ignite chance, 10 s"},
      {true, 67, 5,
       "Fires 10 bolts every 5 s\n1 ember per kill\nFlames burn <mark>devastating</mark>\n20% ignite chance, 10 s\n"
       "<mark>50% explosion, 25 radius</mark>"},
  };
  for (const LevelTextCase& c : cases) {
    const std::string got = c.variant_b ? WeaponBase::BuildLevelUpText({}, c.weapon, c.level)
                                        : WeaponBase::BuildUpgradeText({}, c.weapon, c.level);
    EXPECT_EQ(got, c.expected) << (c.variant_b ? "B" : "A") << " weapon " << c.weapon << " level " << c.level;
  }
}

TEST_F(WeaponTextsTest, UpgradeNamesAndDescriptions) {
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 0, 4), "Damage");
  // Upgrade 2 has its own names for weapons 9, 18 and 26.
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 2, 5), "Magazine");
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 2, 9), "Extra flame");
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 2, 18), "Extra nails");
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 2, 26), "Extra teeth");
  // 11 and 23 share the fallback name; past 45 there is none.
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 11, 4), "Upgrade");
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 23, 4), "Upgrade");
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 45, 4), "Apex");
  EXPECT_EQ(WeaponBase::BuildUpgradeName({}, 46, 4), "");

  EXPECT_EQ(WeaponBase::BuildUpgradeDescription({}, 13), "Hits burn for 10% of their damage over 15 s.");
  EXPECT_EQ(WeaponBase::BuildUpgradeDescription({}, 35), "Sweeps hit 10% wider, 0.2 s faster.");
  EXPECT_EQ(WeaponBase::BuildUpgradeDescription({}, 43), "Eclipses 3 times, 0.02 per second, 5 s.");
  EXPECT_EQ(WeaponBase::BuildUpgradeDescription({}, 0), "More damage per hit.");
  EXPECT_EQ(WeaponBase::BuildUpgradeDescription({}, 46), "");
  EXPECT_EQ(WeaponBase::BuildUpgradeDescription({}, -1), "");
}

}  // namespace
}  // namespace game
