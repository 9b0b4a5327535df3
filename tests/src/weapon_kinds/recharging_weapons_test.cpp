// The recharging weapons: the charge cycle every recharging kind runs (the hand's indicator starts
// it, the run modifiers 160 and 138 shorten it, a cooldown cut carries its rest, auto-fire passes
// every second call), the model and hand components they sit on, and each kind played in a default
// arena, where it charges, discharges and hurts the enemies that walk in.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "src/enemies/enemy_manager.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/hud/game_hud.h"
#include "src/run/run_modifiers.h"
#include "src/scene/debug_switches.h"
#include "src/weapon_kinds/hand_indicator.h"
#include "src/weapon_kinds/aura_weapon.h"
#include "src/weapon_kinds/beam_sweep_weapon.h"
#include "src/weapon_kinds/evolving_strike_weapon.h"
#include "src/weapon_kinds/ground_zone_projectile.h"
#include "src/weapon_kinds/stacking_strike_weapon.h"
#include "src/weapon_kinds/sticky_bomb.h"
#include "src/weapon_kinds/sticky_bomb_weapon.h"
#include "src/weapon_kinds/swing_weapon.h"
#include "src/weapon_kinds/volley_weapon.h"
#include "src/weapon_kinds/zone_grenade_weapon.h"
#include "src/weapons/weapon_model.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;

class ChargeCycleTest : public testing::CombatTest {
 protected:
  // A swing weapon on a mount whose hand is down, refreshed as the player's equip refreshes it.
  Ref<SwingWeapon> MakeCharging(float cooldown) {
    mount = MakeObject("mount");
    hand = mount->AddComponent<HandIndicator>();
    auto weapon = MakeWith<SwingWeapon>("swing");
    weapon->type_id = 27;
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    WeaponLevelStats level = DefaultLevel();
    level.base_cooldown = cooldown;
    weapon->level_stats = level;
    weapon->mount = mount;
    weapon->RefreshWeaponModel(false);
    return weapon;
  }
  // A weapon of kind W with the default level, on a fresh mount whose hand is raised; the caller
  // gives it its prefabs and refreshes it as the player's equip does.
  template <class W>
  Ref<W> InRaisedHand(const char* name, int type_id) {
    mount = MakeObject("mount");
    hand = mount->AddComponent<HandIndicator>();
    hand->Set(true);
    auto weapon = MakeWith<W>(name);
    weapon->type_id = type_id;
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = DefaultLevel();
    weapon->mount = mount;
    return weapon;
  }
  // One frame of the weapon as the player runs it.
  void Frame(RechargingWeapon& weapon) {
    Step();
    weapon.Tick(engine::Time::delta_time());
  }
  // Frames from a discharge (and the swing's re-arm) until the weapon is ready again.
  int FramesToRecharge(SwingWeapon& weapon, int limit) {
    weapon.Fire(true);
    EXPECT_FALSE(weapon.ready) << "the discharge spends the charge";
    weapon.OnChargeStarted();
    for (int n = 1; n <= limit; ++n) {
      Frame(weapon);
      if (weapon.ready) return n;
    }
    return -1;
  }

  Ref<engine::GameObject> mount;
  Ref<HandIndicator> hand;
};

TEST_F(ChargeCycleTest, NothingChargesUntilTheHandIsRaisedAndTheFirstChargeIsThenComplete) {
  auto weapon = MakeCharging(1.0f);
  for (int i = 0; i < 120; ++i) Frame(*weapon);
  EXPECT_FALSE(weapon->ready) << "a hand that is down never charges";
  hand->Set(true);
  Frame(*weapon);
  EXPECT_TRUE(weapon->ready) << "the first charge is instant";
  EXPECT_TRUE(weapon->armed);
  // A full cycle then takes the cooldown.
  const int frames = FramesToRecharge(*weapon, 200);
  EXPECT_NEAR(frames, 60, 2);
}

struct ModifierCycleCase {
  const char* name;
  int key;  // 0: none
  std::vector<int> frames;  // frames to recharge after each of four discharges (cooldown 1 s)
  bool rapid_fire = false;  // the developer panel's rapid-fire switch
};

class ModifierCycleTest : public ChargeCycleTest, public ::testing::WithParamInterface<ModifierCycleCase> {};

TEST_P(ModifierCycleTest, TheRunModifiersAndTheRapidFireSwitchShortenTheCharges) {
  const ModifierCycleCase& c = GetParam();
  if (c.key != 0) RunModifiers::AddModifier(ModifierRecord(c.key, 1.0f, 0.0f));
  DebugSwitches switches;
  switches.rapidFire = c.rapid_fire;
  GameState::debug_switches = &switches;
  auto weapon = MakeCharging(1.0f);
  hand->Set(true);
  Frame(*weapon);
  ASSERT_TRUE(weapon->ready);
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    EXPECT_NEAR(FramesToRecharge(*weapon, 200), c.frames[i], 2) << "charge " << i;
    if (c.key == kModInstantRecharge) {
      EXPECT_FLOAT_EQ(weapon->charge_timer, 1.0f) << "the timer stands full";
    }
  }
  GameState::debug_switches = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Keys, ModifierCycleTest,
                         ::testing::Values(ModifierCycleCase{"none", 0, {60, 60, 60, 60}},
                                           ModifierCycleCase{"instant", kModInstantRecharge, {1, 1, 1, 1}},
                                           ModifierCycleCase{"alternate", kModAlternateRecharge, {1, 60, 1, 60}},
                                           ModifierCycleCase{"rapid_fire", 0, {1, 1, 1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChargeCycleTest, RapidFireSwitchedOffLeavesTheNextChargeOneCooldownLong) {
  DebugSwitches switches;
  switches.rapidFire = true;
  GameState::debug_switches = &switches;
  auto weapon = MakeCharging(1.0f);
  hand->Set(true);
  Frame(*weapon);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(FramesToRecharge(*weapon, 5), 1) << "rapid fire charge " << i;
  switches.rapidFire = false;
  EXPECT_NEAR(FramesToRecharge(*weapon, 2000), 60, 2) << "the instant charges must not bank cooldown";
  GameState::debug_switches = nullptr;
}

TEST_F(ChargeCycleTest, ACooldownCutPastZeroMakesTheWeaponReadyAndCarriesTheRest) {
  auto weapon = MakeCharging(10.0f);
  hand->Set(true);
  Frame(*weapon);
  weapon->Fire(true);
  weapon->OnChargeStarted();
  while (weapon->charge_timer > 3.0f) Frame(*weapon);
  weapon->charge_timer = 3.0f;
  weapon->OnWeaponEvent(5);  // the framework's cooldown hook, in whole seconds
  EXPECT_TRUE(weapon->ready);
  EXPECT_NEAR(weapon->charge_timer, 8.0f, 1e-4f);
}

TEST_F(ChargeCycleTest, AutoFireAsksTheFrameworkOnEverySecondCallOnly) {
  GameState::options.auto_fire = true;
  auto weapon = MakeCharging(100.0f);
  hand->Set(true);
  MakeEnemy({0, 0, 1}, 1);
  std::vector<int> fired_on;
  for (int frame = 1; frame <= 4; ++frame) {
    Frame(*weapon);
    if (!weapon->ready) {
      fired_on.push_back(frame);
      weapon->OnChargeStarted();
      weapon->ready = true;  // stand ready again at once, to see the next call that fires
    }
  }
  EXPECT_EQ(fired_on, (std::vector<int>{2, 4}));
  GameState::options.auto_fire = false;
}

TEST_F(ChargeCycleTest, TheHandsMarkerShowsWhenRaisedAndOnlyClearHidesIt) {
  auto hud = MakeWith<GameHud>("hud");
  for (Ref<engine::GameObject>* slot : {&hud->hand_marker_a, &hud->hand_marker_b}) {
    *slot = MakeObject("marker");
    (*slot)->SetActive(false);
  }
  player->hud = hud;
  auto h = MakeWith<HandIndicator>("hand");
  h->side = true;  // the second hand's marker
  h->Set(true);
  EXPECT_TRUE(hud->hand_marker_b->active_self());
  EXPECT_FALSE(hud->hand_marker_a->active_self());
  h->Set(false);
  EXPECT_FALSE(h->on);
  EXPECT_TRUE(hud->hand_marker_b->active_self()) << "lowering the hand leaves its marker";
  h->Clear();
  EXPECT_FALSE(hud->hand_marker_b->active_self());
}

// The kinds' level records and stages, as the level setter and the hits reach them.
TEST_F(ChargeCycleTest, TheStrikeKindsLevelRecordsComeAndGoWithTheLevel) {
  auto stacking = MakeWith<StackingStrikeWeapon>("stacking");
  stacking->serial = 7;
  stacking->level = 3;
  stacking->OnLevelApplied(3);
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(stacking->BuildLevelRecord()).percent_value, 1.0f);
  stacking->OnLevelRemoved(3);
  stacking->level = 4;
  stacking->OnLevelApplied(4);
  const ModifierRecord level4 = stacking->BuildLevelRecord();
  // Records of one weapon and key add up in one entry: 2 there means the level-3 record went first.
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(level4).percent_value, 2.0f) << "doubled at the highest level";
  EXPECT_EQ(level4.scale_condition_id, 33);

  for (const int variant : {0, 1}) {
    GameState::stats.game_variant = variant;
    auto swing = MakeWith<SwingWeapon>("swing");
    swing->serial = 8 + variant;
    swing->OnLevelApplied(3);
    EXPECT_EQ(swing->level_bonus.stat_key, 0) << "nothing below the highest level";
    swing->OnLevelApplied(4);
    EXPECT_EQ(swing->level_bonus.stat_key, variant == 1 ? 3 : 33);
    EXPECT_EQ(swing->level_bonus.scale_condition_id, variant == 1 ? 11 : 0);
    const ModifierRecord bonus = swing->level_bonus;
    swing->OnLevelRemoved(4);
    EXPECT_EQ(RunModifiers::FindModifierRecord(bonus).stat_key, 0);
  }
  GameState::stats.game_variant = 0;
}

TEST_F(ChargeCycleTest, TheEvolvingStrikeLightsOneStagePerFrameAsItsStacksGrow) {
  auto weapon = MakeWith<EvolvingStrikeWeapon>("evolving");
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  weapon->level_stats = DefaultLevel();
  weapon->stage_material = engine::detail::NewObject<engine::Material>();
  weapon->RefreshWeaponModel(false);
  ASSERT_TRUE(weapon->ready_material);
  EXPECT_NE(weapon->ready_material, weapon->stage_material) << "a look of its own";
  weapon->stack_count = 600;
  std::vector<int> stages;
  for (int i = 0; i < 4; ++i) {
    weapon->Tick(engine::Time::delta_time());
    stages.push_back(weapon->stage);
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_FLOAT_EQ(weapon->ready_material->GetFloat("_Stage3"), 1.0f);
  EXPECT_FLOAT_EQ(weapon->stage_material->GetFloat("_Stage1"), 0.0f) << "the template stays unlit";
}

TEST_F(ChargeCycleTest, LevelFourKillsLengthenTheStandingZonesUntilTheirGainReachesTenSeconds) {
  auto weapon = MakeWith<ZoneGrenadeWeapon>("grenade");
  weapon->zone_life_bonus = 2.0f;
  weapon->level = 4;
  auto zone = MakeWith<GroundZoneProjectile>("zone");
  zone->stack = 9.5f;
  zone->lifetime = 3.0f;
  weapon->live_zones.push_back(zone);
  auto other = MakeWith<SwingWeapon>("other");
  weapon->OnKill(other, {});
  EXPECT_FLOAT_EQ(zone->stack, 9.5f) << "another weapon's kill adds nothing";
  weapon->OnKill(weapon, {});
  weapon->OnKill(weapon, {});
  EXPECT_FLOAT_EQ(zone->stack, 11.5f);
  EXPECT_FLOAT_EQ(zone->lifetime, 5.0f);
  weapon->level = 3;
  zone->stack = 0.0f;
  weapon->OnKill(weapon, {});
  EXPECT_FLOAT_EQ(zone->stack, 0.0f) << "only at the highest level";
}

// The sticky bomb: thrown, stuck to an enemy, set off by the next press, and thrown again from the
// pool free of the enemy it stuck to.
TEST_F(ChargeCycleTest, ABombThatStuckComesBackFromThePoolFreeToStickAgain) {
  GameState::enemy_manager = MakeWith<EnemyManager>("manager");
  auto templ = MakeObject("bomb");
  templ->AddComponent<engine::Rigidbody>();
  templ->AddComponent<engine::SphereCollider>()->set_radius(0.3f);
  templ->AddComponent<StickyBomb>()->body = templ->GetComponent<engine::Rigidbody>();
  templ->SetActive(false);
  auto weapon = InRaisedHand<StickyBombWeapon>("sticky", 2);
  weapon->pool_prefab = templ;
  weapon->pool_prewarm_count = 1;
  weapon->RefreshWeaponModel(false);
  Step();
  weapon->Tick(engine::Time::delta_time());
  ASSERT_TRUE(weapon->ready);
  const auto target = MakeEnemy({0, 0, 5}, 1);
  target.hitbox->game_object()->set_tag("EnemyPart");

  weapon->Fire(true);
  const Ref<StickyBomb> bomb = weapon->thrown_bomb;
  ASSERT_TRUE(bomb);
  Step();
  bomb->StickTo(target.hitbox->GetComponent<engine::Collider>());
  ASSERT_TRUE(bomb->stuck);
  EXPECT_TRUE(weapon->ready) << "the throw keeps the charge for the detonation";
  weapon->Fire(true);
  EXPECT_TRUE(bomb->exploded);
  EXPECT_FALSE(weapon->ready) << "no bomblets: the charge starts again";

  weapon->ready = true;
  weapon->Fire(true);
  ASSERT_EQ(weapon->thrown_bomb, bomb) << "the pool's bomb again";
  EXPECT_FALSE(bomb->stuck);
  EXPECT_FALSE(bomb->transform()->parent()) << "off its former host";
  EXPECT_TRUE(bomb->game_object()->active_in_hierarchy());
  target.enemy->game_object()->SetActive(false);
  EXPECT_TRUE(bomb->game_object()->active_in_hierarchy()) << "the old host's going does not take it";
  GameState::enemy_manager = {};
}

// The bomblet upgrade: each bomb that goes off leaves a split of bomblets from the weapon's pool;
// the next press sets off every live one (each clears its entry and goes back to the pool), and
// the next bomb's split fills the list anew.
TEST_F(ChargeCycleTest, APressSetsOffEveryLiveBombletAndTheNextSplitFillsTheListAnew) {
  constexpr int kBomblets = 3;
  WeaponStatsRecord row;
  row.value_21 = kBomblets;
  row.value_19 = 2.0f;
  row.value_20 = 0.5f;
  SetStats(2, row);
  GameState::enemy_manager = MakeWith<EnemyManager>("manager");
  auto bomb_templ = MakeObject("bomb");
  bomb_templ->AddComponent<StickyBomb>();
  bomb_templ->SetActive(false);
  auto bomblet_templ = MakeObject("bomblet");
  bomblet_templ->AddComponent<ClusterBomblet>();
  bomblet_templ->SetActive(false);
  auto weapon = InRaisedHand<StickyBombWeapon>("sticky", 2);
  weapon->pool_prefab = bomb_templ;
  weapon->pool_prewarm_count = 1;
  weapon->bomblet_prefab = bomblet_templ;
  weapon->RefreshWeaponModel(false);
  weapon->ApplyUpgrade(StickyBombWeapon::kBombletUpgrade);
  ASSERT_EQ(weapon->bomb_pool.size(), static_cast<size_t>(kBomblets));
  Step();
  weapon->Tick(engine::Time::delta_time());
  ASSERT_TRUE(weapon->ready);

  auto live_count = [&] {
    int n = 0;
    for (const Ref<ClusterBomblet>& b : weapon->live_bomblets) n += b && b->game_object()->active_self() ? 1 : 0;
    return n;
  };
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 600 && !weapon->ready; ++n) Frame(*weapon);  // the recharge after the last set-off
    ASSERT_TRUE(weapon->ready) << "round " << round;
    weapon->Fire(true);
    const Ref<StickyBomb> bomb = weapon->thrown_bomb;
    ASSERT_TRUE(bomb) << "round " << round;
    weapon->Fire(true);  // the press sets the thrown bomb off
    EXPECT_TRUE(bomb->exploded);
    ASSERT_EQ(weapon->live_bomblets.size(), static_cast<size_t>(kBomblets)) << "round " << round;
    EXPECT_EQ(live_count(), kBomblets) << "round " << round;
    EXPECT_TRUE(weapon->bomb_pool.empty());
    for (int i = 0; i < kBomblets; ++i) EXPECT_EQ(weapon->live_bomblets[static_cast<size_t>(i)]->slot_index, i);
    EXPECT_TRUE(weapon->ready) << "live bomblets keep the charge for their detonation";
    weapon->Fire(true);
    EXPECT_EQ(live_count(), 0) << "round " << round;
    for (const Ref<ClusterBomblet>& b : weapon->live_bomblets) EXPECT_FALSE(b) << "each clears its entry";
    EXPECT_EQ(weapon->bomb_pool.size(), static_cast<size_t>(kBomblets)) << "all back in the pool";
    EXPECT_FALSE(weapon->ready);
  }
  GameState::enemy_manager = {};
}

// The volley's burst: ten shots an eighth of a second apart, and a long frame fires what it
// covers but never more than the burst has left.
TEST_F(ChargeCycleTest, AVolleyFiresTenShotsAndALongFrameNeverOverdrawsTheNextBurst) {
  auto weapon = InRaisedHand<VolleyWeapon>("volley", 30);
  weapon->RefreshWeaponModel(false);
  Frame(*weapon);
  ASSERT_TRUE(weapon->ready);
  weapon->Fire(true);
  EXPECT_EQ(weapon->volley_left, 10);
  // Frames of 0.3 s cover two or three shots each: 2, 2, 3, 2, and then one shot is left for a
  // frame that covers two.
  std::vector<int> left;
  for (int i = 0; i < 5; ++i) {
    Step(1, 0.3f);
    left.push_back(weapon->volley_left);
  }
  EXPECT_EQ(left, (std::vector<int>{8, 6, 3, 1, 0})) << "the last frame fires the one shot left, and no more";
  EXPECT_FALSE(weapon->ready) << "the burst is over: the charge starts again";
  EXPECT_TRUE(weapon->armed);
  weapon->ready = true;
  weapon->Fire(true);
  EXPECT_EQ(weapon->volley_left, 10) << "the next burst is a full one";
}

// The beam shoots only while beam time is left: a weapon that never discharged shoots nothing, and
// one discharge shoots on each frame of its 1.5 s.
TEST_F(ChargeCycleTest, TheBeamShootsOnlyWhileItsTimeLasts) {
  auto weapon = MakeWith<BeamSweepWeapon>("beam");
  weapon->type_id = 57;
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  weapon->level_stats = DefaultLevel();
  mount = MakeObject("mount");
  hand = mount->AddComponent<HandIndicator>();
  weapon->mount = mount;
  weapon->RefreshWeaponModel(false);
  const auto target = MakeEnemy({0, 0, 5}, 1);
  for (int i = 0; i < 10; ++i) Frame(*weapon);
  EXPECT_EQ(target.hitbox->hits.size(), 0u) << "no beam, no shot";
  hand->Set(true);
  Frame(*weapon);
  weapon->Fire(true);
  int frames = 0;
  while (weapon->beam_time_left > 0.0f && frames < 200) {
    Frame(*weapon);
    ++frames;
  }
  EXPECT_NEAR(frames, 90, 1);
  EXPECT_NEAR(static_cast<int>(target.hitbox->hits.size()), 90, 1) << "a shot on each frame of the beam";
}

// The aura: on, it hurts what is in its sphere and shows its effect only in frames with a landed
// hit; switched off early it keeps its charge and its used time drains back.
TEST_F(ChargeCycleTest, TheAuraShowsItsEffectOnlyWhileItsHitsLandAndKeepsItsChargeWhenSwitchedOff) {
  mount = MakeObject("mount");
  hand = mount->AddComponent<HandIndicator>();
  hand->Set(true);
  auto weapon = MakeWith<AuraWeapon>("aura");
  weapon->type_id = 35;
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  weapon->level_stats = DefaultLevel();
  weapon->channel_durations = {3, 3, 3, 3, 3};
  weapon->drain_rates = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  auto sphere = MakeObject("sphere", weapon->transform());
  weapon->hit_collider = sphere->AddComponent<engine::SphereCollider>();
  sphere->GetComponent<engine::SphereCollider>()->set_radius(3.0f);
  weapon->aura_effect = MakeObject("effect");
  weapon->aura_effect->SetActive(false);
  weapon->mount = mount;
  Step();  // its start takes the sphere's transform as its centre
  weapon->RefreshWeaponModel(false);
  Frame(*weapon);
  ASSERT_TRUE(weapon->ready);
  weapon->Fire(true);
  ASSERT_TRUE(weapon->active);
  Frame(*weapon);
  EXPECT_FALSE(weapon->aura_effect->active_self()) << "nothing in reach: no hit, no effect";
  const auto target = MakeEnemy({0, 0, 1}, 1);
  Frame(*weapon);
  EXPECT_GT(target.hitbox->hits.size(), 0u);
  EXPECT_TRUE(weapon->touching) << "the landed hit told the weapon";
  EXPECT_TRUE(weapon->aura_effect->active_self());
  const float used = weapon->used_time;
  weapon->Fire(true);  // off again, early
  EXPECT_FALSE(weapon->active);
  EXPECT_TRUE(weapon->ready) << "switched off early, it keeps its charge";
  Frame(*weapon);
  EXPECT_LT(weapon->used_time, used) << "the used time drains back";
}

// The model's sway: a damped spring that the look movement pushes and the pause holds.
TEST_F(ChargeCycleTest, TheModelsSwayIsCappedFrozenWhilePausedAndSettles) {
  auto model = MakeWith<WeaponModel>("model");
  model->AccumulateSwing(50.0f, -50.0f, 80.0f, 6.0f);
  model->AccumulateSwing(50.0f, -50.0f, 80.0f, 6.0f);
  EXPECT_FLOAT_EQ(model->velocity_x, 60.0f);
  EXPECT_FLOAT_EQ(model->velocity_y, -60.0f);
  player->paused = true;
  Step(10);
  EXPECT_FLOAT_EQ(model->velocity_x, 60.0f) << "frozen while paused";
  EXPECT_FLOAT_EQ(model->angle_x, 0.0f);
  player->paused = false;
  Step(1);
  EXPECT_GT(model->angle_x, 0.0f);
  Step(600);
  EXPECT_NEAR(model->angle_x, 0.0f, 0.05f) << "it settles back to rest";
  EXPECT_NEAR(model->velocity_x, 0.0f, 0.05f);
  EXPECT_FALSE(model->RearmLinkedWeapon()) << "no linked weapon: nothing to re-arm";
}

}  // namespace
}  // namespace game
