// What the later recharging kinds do beyond their charge cycle, each on its default prefab in a
// quiet arena: the strike's loan from health pickups, ...
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "src/arena/pickup.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run/run_modifiers.h"
#include "src/run/weapon_effects.h"
#include "src/run_ui/level_up_screen.h"
#include "src/weapon_kinds/decoy_summon_weapon.h"
#include "src/weapon_kinds/effect_strike_weapon.h"
#include "src/weapon_kinds/launch_pad_zone.h"
#include "src/weapon_kinds/sticky_bomb.h"
#include "src/weapon_kinds/sticky_bomb_weapon.h"
#include "src/weapon_kinds/swing_weapon.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/trigger_hit_zones.h"
#include "src/weapon_kinds/thrown_zone_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

using engine::Ref;

class RechargingKindsTest : public testing::KindArenaTest {
 protected:
  // A health drop collected where the player stands.
  void CollectHealthDrop() {
    Ref<engine::GameObject> go = MakeObject("health drop");
    go->set_tag("Pickup");
    go->AddComponent<engine::SphereCollider>();
    Ref<Pickup> pickup = go->AddComponent<Pickup>();
    pickup->pickup_kind = 5;
    player->OnTriggerEnter(go->GetComponent<engine::Collider>());
  }
  // The top-level strike, held, with a healing pickup collected after its first frames: its loan
  // has begun.
  Ref<EffectStrikeWeapon> StrikeWithALoan() {
    if (!LoadQuietArena()) return {};
    const Ref<EffectStrikeWeapon> strike = HoldAs<EffectStrikeWeapon>(4);
    if (!strike) return {};
    Step(2);
    player->health = 10;
    CollectHealthDrop();
    return strike;
  }
  // The view shows, and with it the view models and their clips.
  void ShowView() {
    if (player->camera) player->camera->game_object()->SetActive(true);
  }
};

// The upgrade a healing pickup lends the strike at its highest level.
constexpr std::size_t kLentUpgrade = 35;

TEST_F(RechargingKindsTest, AHealingPickupLendsTheTopLevelStrikeItsUpgradeOnceForTenSeconds) {
  for (const int level : {3, 4, 5}) {
    ASSERT_TRUE(LoadQuietArena());
    const Ref<EffectStrikeWeapon> strike = HoldAs<EffectStrikeWeapon>(std::min(level, 4));
    ASSERT_TRUE(strike) << "weapon " << kWeaponEffectStrike << " plays the effect strike";
    // Past the top row as the level-up screen's upgrade choices raise it.
    if (level > 4) player->level_up_screen->ApplyUpgradeChoice({1, kWeaponEffectStrike, kUpgradeDamage});
    ASSERT_EQ(strike->level, level);
    Step(2);
    player->health = 10;
    CollectHealthDrop();
    Step(2);
    const int lent = level >= 4 ? 1 : 0;
    EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], lent) << "level " << level;
    player->health = 10;
    CollectHealthDrop();
    Step(2);
    EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], lent) << "a second pickup lends nothing more, level " << level;
    Step(60 * 11);
    EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], 0) << "the loan ends after ten seconds, level " << level;
  }
}

TEST_F(RechargingKindsTest, AStrikesLoanEndsWithItsTopLevelOrWhenTheWeaponLeavesThePlayer) {
  auto loans = [] {
    const RunModifiers* run = RunModifiers::Current();
    return std::count_if(run->owners.begin(), run->owners.end(),
                         [](const RunEffect* e) { return dynamic_cast<const TemporaryUpgradeEffect*>(e) != nullptr; });
  };
  for (const bool sold : {true, false}) {
    const Ref<EffectStrikeWeapon> strike = StrikeWithALoan();
    ASSERT_TRUE(strike);
    Step(2);
    ASSERT_EQ(strike->upgrade_counts[kLentUpgrade], 1);
    if (sold) {
      ASSERT_TRUE(player->RemoveWeapon(strike->group, strike->slot, true, true, false));
    } else {
      OwnedItem::SetLevel(*strike, 3, true);
      OwnedItem::SetLevel(*strike, 4, true);
    }
    Step(2);
    EXPECT_EQ(loans(), 0) << (sold ? "sold" : "level lost") << ": the loan acts no more";
    EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], 0) << (sold ? "sold" : "level lost") << ": its upgrade is back";
    if (sold) continue;
    // Back at the top level, the next pickup lends for its own ten seconds and no more is taken back.
    player->health = 10;
    CollectHealthDrop();
    Step(2);
    EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], 1);
    Step(60 * 11);
    EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], 0);
    EXPECT_EQ(loans(), 0);
  }
}

// An upgrade choice past the top level leaves the level's rules as they were: a loan running goes
// on to its end, neither cut short nor lent again.
TEST_F(RechargingKindsTest, AnUpgradeChoicePastTheTopLevelLetsARunningLoanRunItsTime) {
  const Ref<EffectStrikeWeapon> strike = StrikeWithALoan();
  ASSERT_TRUE(strike);
  Step(60 * 5);
  ASSERT_EQ(strike->upgrade_counts[kLentUpgrade], 1);
  player->level_up_screen->ApplyUpgradeChoice({1, kWeaponEffectStrike, kUpgradeDamage});
  ASSERT_EQ(strike->level, 5);
  Step(2);
  EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], 1) << "the loan runs on";
  Step(60 * 6);
  EXPECT_EQ(strike->upgrade_counts[kLentUpgrade], 0) << "and ends ten seconds after the pickup";
}

TEST_F(RechargingKindsTest, TheThrownZoneOpensWhereItsBodyLandsAndHurtsTheEnemiesThatStandInIt) {
  ASSERT_TRUE(LoadQuietArena());
  ShowView();
  const Ref<ThrownZoneWeapon> weapon = HoldAs<ThrownZoneWeapon>(4);
  ASSERT_TRUE(weapon) << "weapon " << kWeaponThrownZone << " plays the thrown zone";
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  bool landed = false;
  StepUntil(60 * 15, [&] {
    KeepPlaying();
    AimAt(*enemy);
    landed = landed || weapon->landed;
    return weapon->damage_total > 0.0f;
  });
  EXPECT_TRUE(landed) << "the body landed and reported it";
  EXPECT_GT(weapon->damage_total, 0.0f) << "the zone hurt the enemy standing in it";
  ASSERT_TRUE(weapon->zone_transform);
  EXPECT_NEAR(weapon->zone_transform->local_scale().x, 0.76f, 1e-4f) << "a level-4 zone";
}

TEST_F(RechargingKindsTest, TheOpenedZonesPadLaunchesThePlayerStraightUpOncePerOpening) {
  ASSERT_TRUE(LoadQuietArena());
  ShowView();
  const Ref<ThrownZoneWeapon> weapon = HoldAs<ThrownZoneWeapon>(4);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  StepUntil(60 * 15, [&] {
    KeepPlaying();
    AimAt(*enemy);
    return weapon->zone_pad && weapon->zone_pad->armed;
  });
  ASSERT_TRUE(weapon->zone_pad && weapon->zone_pad->armed) << "the zone opened and armed its pad";
  // The player steps onto the pad and stays on it.
  const engine::Vector3 pad = weapon->zone_transform->position();
  player->horizontal_velocity = {5.0f, 0.0f};
  int launches = 0;
  bool rising = false;
  for (int frame = 0; frame < 60; ++frame) {
    KeepPlaying();
    if (!rising) player->transform()->set_position(pad + engine::Vector3{0.0f, 1.0f, 0.0f});
    Step();
    if (!rising && player->velocity_y > 20.0f) {
      ++launches;
      EXPECT_FLOAT_EQ(player->horizontal_velocity.x, 0.0f) << "the launch drops the horizontal speed";
    }
    rising = player->velocity_y > 20.0f;
  }
  EXPECT_EQ(launches, 1) << "one launch per opening";
  EXPECT_FALSE(weapon->zone_pad->armed);
}

TEST_F(RechargingKindsTest, TheChainBeamsLinksBurnWhileTheChainIsOutAndItsMeterShowsWhatTheEnemyLost) {
  ASSERT_TRUE(LoadQuietArena());
  ShowView();
  GameState::options.auto_fire = true;
  const Ref<WeaponBase> chain = Hold(40, 0);
  ASSERT_TRUE(chain);
  Ref<SoundHitZone> burn;
  for (const Ref<SoundHitZone>& zone : chain->game_object()->GetComponentsInChildren<SoundHitZone>(true))
    burn = zone;
  ASSERT_TRUE(burn) << "the chain beam's links burn";
  const Ref<Enemy> enemy = EnemyAt(2.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  const float start = enemy->health;
  bool burned = false;
  bool released = false;
  StepUntil(60 * 5, [&] {
    KeepPlaying();
    AimAt(*enemy);
    if (enemy->continuous_damage_rate > 0.0f) burned = true;
    else if (burned) released = true;
    return false;
  });
  GameState::options.auto_fire = false;
  EXPECT_TRUE(burned) << "the chain's links gave the enemy contact damage";
  EXPECT_TRUE(released) << "and let go of it when the chain was put away";
  const float lost = start - enemy->health;
  ASSERT_GT(lost, 0.0f);
  EXPECT_NEAR(chain->damage_total, lost, 0.01f * lost) << "the meter records the damage the enemy took";
}

TEST_F(RechargingKindsTest, AShotDecoyBlastsTheEnemiesAroundItAndCountsNoKill) {
  ASSERT_TRUE(LoadQuietArena());
  ShowView();
  const Ref<DecoySummonWeapon> weapon = HoldAs<DecoySummonWeapon>(0);
  ASSERT_TRUE(weapon) << "weapon " << kWeaponDecoySummon << " plays the decoy summon";
  const Ref<Enemy> enemy = EnemyAt(5.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  StepUntil(60 * 10, [&] {
    KeepPlaying();
    AimAt(*enemy);
    return weapon->summon && weapon->summon->grounded && !weapon->summon->arming_pending;
  });
  const Ref<HoppingDecoySummon> decoy = weapon->summon;
  ASSERT_TRUE(decoy && decoy->grounded) << "the decoy was thrown and stands on the floor";
  ASSERT_TRUE(decoy->decoy_enemy);
  EXPECT_NE(std::find(enemies->live_enemies.begin(), enemies->live_enemies.end(), decoy->decoy_enemy),
            enemies->live_enemies.end())
      << "the decoy is a live enemy, which the player's weapons aim at";
  // An enemy comes up to the decoy, and another weapon's shot ends its health.
  enemy->transform()->set_position(decoy->transform()->position() + engine::Vector3{1.5f, 0.0f, 0.0f});
  Step();
  const float start = enemy->health;
  const int kills = player->run_kills;
  HitInfo shot;
  shot.damage = 10.0f;
  decoy->decoy_hitbox->TakeHit(shot);
  Step(2);
  EXPECT_TRUE(weapon->summon_finished) << "the decoy blew up";
  EXPECT_FALSE(decoy->game_object()->active_self());
  EXPECT_LT(enemy->health, start) << "its blast hurt the enemy next to it";
  EXPECT_EQ(player->run_kills, kills) << "the decoy's end is no kill";
}

// A bomb stuck to an enemy that dies goes off where that enemy's body goes away: the enemies
// around it take the blast and the weapon charges again, with no press and no fuse.
TEST_F(RechargingKindsTest, ABombStuckToAnEnemyThatDiesGoesOffThereAndTheWeaponChargesAgain) {
  ASSERT_TRUE(LoadQuietArena());
  ShowView();
  const Ref<WeaponBase> held = Hold(kWeaponStickyBomb, 4);
  const Ref<StickyBombWeapon> weapon = held.As<StickyBombWeapon>();
  ASSERT_TRUE(weapon) << "weapon " << kWeaponStickyBomb << " plays the sticky bomb";
  const Ref<Enemy> host = EnemyAt(5.0f);
  const Ref<Enemy> neighbour = EnemyAt(5.0f, 1.5f);
  ASSERT_TRUE(host && neighbour);
  host->move_speed = neighbour->move_speed = 0;
  StepUntil(60 * 5, [&] {
    KeepPlaying();
    AimAt(*host);
    return weapon->ready;
  });
  ASSERT_TRUE(weapon->ready) << "the raised hand charged the weapon";
  player->input->group2_pressed = true;
  Step(60);
  const Ref<StickyBomb> bomb = weapon->thrown_bomb;
  ASSERT_TRUE(bomb) << "the press threw a bomb";
  bomb->fuse_timer = 600.0f;  // only the host's going can set it off in this test
  // The bomb lies where it landed; the enemy walks onto it, with another one at its side.
  const engine::Vector3 lying = bomb->transform()->position();
  host->transform()->set_position(lying);
  neighbour->transform()->set_position(lying + engine::Vector3{1.5f, 0.0f, 0.0f});
  StepUntil(60, [&] {
    KeepPlaying();
    return bomb->stuck;
  });
  ASSERT_TRUE(bomb->stuck) << "the bomb stuck to the enemy that walked onto it";
  const float neighbour_start = neighbour->health;
  host->Die(host->main_hitbox, host->health, {}, false, true);
  StepUntil(60 * 10, [&] {
    KeepPlaying();
    return bomb->exploded;
  });
  EXPECT_TRUE(bomb->exploded) << "the bomb went off as its host's body went away";
  EXPECT_FALSE(host->game_object()->active_in_hierarchy());
  EXPECT_LT(neighbour->health, neighbour_start) << "the blast hurt the enemy beside the host";
  EXPECT_GT(weapon->damage_total, 0.0f);
  EXPECT_FALSE(weapon->ready) << "the bomb is gone: the weapon charges again";
  EXPECT_FALSE(bomb->game_object()->active_self()) << "the bomb went back to its pool";
}

// The weapon cards and the collection show each recharging weapon's name and description from the
// text table: every id of these kinds has both, and no two share a name.
TEST_F(RechargingKindsTest, EveryRechargingWeaponHasItsOwnNameAndADescriptionInTheTextTable) {
  ASSERT_TRUE(LoadQuietArena());
  testing::LoadDefaultTexts();
  ASSERT_TRUE(GameState::weaponary_table);
  std::vector<std::string> names;
  for (const int id : {2, 16, 22, 25, 27, 28, 30, 31, 32, 34, 35, 37, 38, 40, 42, 43, 44, 47, 52, 53, 54, 55, 56, 57,
                       58, 59}) {
    const Weaponary& row = GameState::weaponary_table->GetByWeaponId(id);
    for (const std::string* key : {&row.name, &row.description}) {
      const auto text = Localization::TextIndex.find(*key);
      ASSERT_NE(text, Localization::TextIndex.end()) << "weapon " << id << ": no text for " << *key;
      EXPECT_FALSE(Localization::Texts[static_cast<std::size_t>(text->second)].empty()) << *key;
    }
    names.push_back(Localization::Texts[static_cast<std::size_t>(Localization::TextIndex.at(row.name))]);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two weapons share a name";
}

}  // namespace
}  // namespace game
