// The shooting kinds' own rules: the records each kind adds at the highest level (at once, or from
// a reload start for a while), the kill stacks, the segment beam's points, the laser line's
// stretch, the tinted body, the stream's bursts, the returning throw's rounds and the joint beam's chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/weapon_kinds/bonus_shot_weapon.h"
#include "src/weapon_kinds/charging_beam_weapon.h"
#include "src/weapon_kinds/close_hit_buff_weapon.h"
#include "src/weapon_kinds/hit_stack_weapon.h"
#include "src/weapon_kinds/joint_beam_weapon.h"
#include "src/weapon_kinds/laser_line_weapon.h"
#include "src/weapon_kinds/level_scaled_bonus_weapon.h"
#include "src/weapon_kinds/pointer_beam_weapon.h"
#include "src/weapon_kinds/returning_throw_projectile.h"
#include "src/weapon_kinds/returning_throw_weapon.h"
#include "src/weapon_kinds/segment_beam_weapon.h"
#include "src/weapon_kinds/shield_fed_weapon.h"
#include "src/weapon_kinds/spin_up_weapon.h"
#include "src/weapon_kinds/spinning_visual_weapon.h"
#include "src/weapon_kinds/spiral_projectile.h"
#include "src/weapon_kinds/stream_weapon.h"
#include "src/weapon_kinds/tinted_shot_weapon.h"
#include "src/weapon_kinds/variant_fire_weapon.h"
#include "src/scene/player_input_state.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// Builds single weapons without loading an arena and calls their hooks directly: levels applied
// and removed, reloads, kills, shots and ticks. Results are read from the weapon's own fields, its
// pool and scene objects, and the run's shared modifier registry. A registry check builds the
// record it expects and looks that up, so the weapon's serial and type must be set before the
// record is made. Levels are taken away before the next is applied where a leftover bonus would
// blur the result. Time moves only as far as a test ticks it, which lets the timing checks count
// exact frames.
class ShootingKindsTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Step();  // the frame time the timed records count down by
  }
  template <class W>
  Ref<W> Make(int type_id) {
    auto weapon = MakeWith<W>("weapon " + std::to_string(type_id));
    weapon->type_id = type_id;
    // One zeroed counter per upgrade, so that a kind can index the list by upgrade number.
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = DefaultLevel();
    // Many records carry the serial as their condition value. A fresh number per weapon keeps the
    // record of one weapon from matching another's.
    weapon->serial = next_serial++;
    return weapon;
  }
  // A failed lookup comes back with stat key 0, so this works for records whose own key is not 0.
  static bool Registered(const ModifierRecord& r) { return RunModifiers::FindModifierRecord(r).stat_key != 0; }
  // A reload as the framework starts it: the magazine spent.
  static void SpendMagazine(WeaponBase& w) {
    w.ammo = 0;
    w.StartReload();
  }
  // Ticks this weapon by hand and nothing else: 60 calls are one second for its timers, while
  // projectiles and the player stand still.
  void Frames(WeaponBase& w, int n) {
    for (int i = 0; i < n; ++i) w.Tick(kFrame);
  }
  // A beam object: child 0 holds the four points.
  Ref<engine::Transform> MakeBeam(const std::string& name) {
    auto beam = MakeObject(name);
    auto points = MakeObject("points", beam->transform());
    for (const char* point : {"p0", "p1", "p2", "p3"}) MakeObject(point, points->transform());
    // Starts hidden, so a test that finds the beam active knows the weapon switched it on.
    beam->SetActive(false);
    return beam->transform();
  }
  // The weapon's pool holds `count` inactive objects carrying the projectile kind P.
  template <class P>
  void FillPool(WeaponBase& weapon, int count) {
    // Replaces whatever the pool held. A launch takes an object out of the list, so tests count
    // shots by how far the pool has shrunk.
    weapon.pool_prefab = MakeObject("prefab");
    weapon.pool.clear();
    for (int i = 0; i < count; ++i) {
      auto object = MakeObject("shot " + std::to_string(i));
      object->AddComponent<P>();
      object->SetActive(false);
      weapon.pool.push_back(object);
    }
  }
  int next_serial = 40;
};

struct LevelRecordCase {
  std::string kind;
  bool variant_b;
  bool adds;  // false: the kind adds nothing in this variant
  // Builds the weapon and gives back the record it should add at level 4 (stat key 0: none).
  std::function<ModifierRecord(ShootingKindsTest&, Ref<WeaponBase>&)> make;
};

// Build is public because the case lambdas stand outside the class and cannot reach the protected
// Make.
class LevelRecordTest : public ShootingKindsTest, public ::testing::WithParamInterface<LevelRecordCase> {
 public:
  template <class W>
  Ref<W> Build(int type_id) { return Make<W>(type_id); }
};

TEST_P(LevelRecordTest, TheHighestLevelAddsItsRecordAndTakingTheLevelAwayRemovesIt) {
  const LevelRecordCase& c = GetParam();
  // Set before the weapon is built and levelled, so both steps see the same variant.
  GameState::stats.game_variant = c.variant_b ? 1 : 0;
  Ref<WeaponBase> weapon;
  const ModifierRecord expected = c.make(*this, weapon);
  // Level 3 is applied and taken away first, which shows that the record belongs to level 4 and
  // not to any level being applied.
  weapon->OnLevelApplied(3);
  EXPECT_EQ(RunModifiers::FindModifierRecord(expected).stat_key, 0) << c.kind << ": nothing below the top level";
  weapon->OnLevelRemoved(3);
  weapon->OnLevelApplied(4);
  // A kind with nothing to add stops here; there is no record whose removal could be checked.
  if (!c.adds) {
    EXPECT_FALSE(Registered(expected)) << c.kind << ": no record in this variant";
    return;
  }
  EXPECT_TRUE(Registered(expected)) << c.kind;
  weapon->OnLevelRemoved(4);
  EXPECT_FALSE(Registered(expected)) << c.kind << ": gone with the level";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelRecordTest,
    ::testing::Values(
        LevelRecordCase{"tinted A", false, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          // The cast holds because the only caller is the parameterized test,
                          // which passes itself.
                          auto k = static_cast<LevelRecordTest&>(t).Build<TintedShotWeapon>(3);
                          // This value returns as the sixth argument of the expected record, 1.0f.
                          // The next case leaves the field alone and expects 0 there, with 15
                          // percent instead of 50.
                          k->condition_value = 1;
                          w = k;
                          return ModifierRecord(3, 0, 50, 0, 3, 1.0f, 0, 2, 1.0f);
                        }},
        LevelRecordCase{"tinted B", true, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<TintedShotWeapon>(3);
                          return ModifierRecord(3, 0, 15, 0, 3, 0.0f, 0, 2, 1.0f);  // condition value 0
                        }},
        LevelRecordCase{"spin-up", false, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<SpinUpWeapon>(7);
                          // The serial ties the bonus to this one weapon, so a second weapon of
                          // the same type would need a record of its own.
                          return ModifierRecord(3, 0, 4, 0, 2, static_cast<float>(w->serial), 0, 4, 1.0f);
                        }},
        LevelRecordCase{"pointer beam", false, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<PointerBeamWeapon>(36);
                          return ModifierRecord(43, 2.5f, 0, 0, 0, 0.0f, 0, 14, 1.0f);
                        }},
        LevelRecordCase{"bonus shot", false, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<BonusShotWeapon>(72);
                          return ModifierRecord(21, 50, 0, 0, 2, static_cast<float>(w->serial));
                        }},
        LevelRecordCase{"returning throw A", false, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<ReturningThrowWeapon>(29);
                          return ModifierRecord(63, 0, 100, 0, 2, static_cast<float>(w->serial), 0, 3, 3.0f);
                        }},
        LevelRecordCase{"joint beam A", false, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<JointBeamWeapon>(JointBeamWeapon::kTypeId);
                          return ModifierRecord(3, 0, 25, 0, 2, static_cast<float>(w->serial), 0, 3, 3.0f);
                        }},
        LevelRecordCase{"joint beam B", true, true,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<JointBeamWeapon>(JointBeamWeapon::kTypeId);
                          return ModifierRecord(86, 0, 2, 0, 0, 0.0f, 0, 10, 1.0f);  // no condition
                        }},
        LevelRecordCase{"returning throw B", true, false,
                        [](ShootingKindsTest& t, Ref<WeaponBase>& w) {
                          w = static_cast<LevelRecordTest&>(t).Build<ReturningThrowWeapon>(29);
                          // The same record as in case A, but here it must stay absent: the case
                          // proves that the variant switches the bonus off.
                          return ModifierRecord(63, 0, 100, 0, 2, static_cast<float>(w->serial), 0, 3, 3.0f);
                        }}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "spin-up" becomes "spin_up"
      // and "tinted A" becomes "tinted_A". Two kinds must not end up with the same name.
      std::string name = info.param.kind;
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST_F(ShootingKindsTest, TheBeamBonusesRunFromAReloadStartForTheirTimeAndOnlyOnce) {
  auto laser = Make<LaserLineWeapon>(4);
  auto segment = Make<SegmentBeamWeapon>(24);
  // Group 1 and damage bonus 5 return in the expected record as its condition value 1.0f and its
  // flat value 5.
  segment->group = 1;
  segment->level_stats.damage_bonus = 5;
  // The casts give the braced list one element type; the two smart pointers have different ones.
  for (WeaponBase* w : {static_cast<WeaponBase*>(laser.get()), static_cast<WeaponBase*>(segment.get())}) {
    w->ammo = 10;
    w->OnLevelApplied(4);
  }
  const ModifierRecord laser_bonus(3, 0, 50, 0, 2, static_cast<float>(laser->serial));
  const ModifierRecord group_bonus(102, 5, 0, 0, 1, 1.0f);  // the weapons of its group
  EXPECT_FALSE(Registered(laser_bonus)) << "prepared at the level, in force from a reload";
  EXPECT_FALSE(Registered(group_bonus));
  SpendMagazine(*laser);
  SpendMagazine(*segment);
  EXPECT_TRUE(Registered(laser_bonus));
  EXPECT_TRUE(Registered(group_bonus));
  // Right after the start this field holds the full length of the bonus, here the weapon's
  // cooldown.
  EXPECT_FLOAT_EQ(segment->timed_bonus.elapsed, segment->GetCooldown()) << "the group bonus lasts the reload";
  // A second reload start while it runs adds nothing.
  laser->reload_timer = 0;
  SpendMagazine(*laser);
  // Equal records add up in the registry, so a second copy would read 100 instead of 50.
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(laser_bonus).percent_value, 50.0f);
  // 170 frames are 2.83 s and the 15 that follow make 185, or 3.08 s, so the end at 3 s lies
  // between the two checks.
  Frames(*laser, 170);
  EXPECT_TRUE(Registered(laser_bonus)) << "2.8 s after the reload began";
  Frames(*laser, 15);
  EXPECT_FALSE(Registered(laser_bonus)) << "3 s after";
  // The segment weapon has not been ticked since its reload began, so its time cannot have run
  // out; taking the level away is what ends the bonus.
  segment->OnLevelRemoved(4);
  EXPECT_FALSE(Registered(group_bonus)) << "leaving the level ends it early";
}

TEST_F(ShootingKindsTest, TheLevelScaledBonusReplacesThePreviousLevelsOne) {
  auto weapon = Make<LevelScaledBonusWeapon>(63);
  const float flat[] = {5, 7, 9, 12, 15};  // levels 0 to 4
  ModifierRecord last;
  for (int level = 0; level <= 4; ++level) {
    // The old level goes before the new one comes, and level 0 has nothing before it.
    if (level > 0) weapon->OnLevelRemoved(level - 1);
    weapon->OnLevelApplied(level);
    // Copied on each pass because the weapon rebuilds its record per level; the last copy is used
    // to check the removal after the loop.
    const ModifierRecord r = weapon->bonus_record;
    EXPECT_EQ(r.stat_key, 65);
    EXPECT_EQ(r.scale_condition_id, 16);
    // The lookup returns the registered total. At level 2 it must read 9; a leftover level 1 would
    // add its 7 and make 16.
    EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(r).flat_value, flat[level]) << "level " << level << " alone";
    last = r;
  }
  weapon->OnLevelRemoved(4);
  EXPECT_FALSE(Registered(last));
}

TEST_F(ShootingKindsTest, OnlyItsOwnCloseKillsAtTheTopLevelBuffForSevenSeconds) {
  auto weapon = Make<CloseHitBuffWeapon>(77);
  // Same type and same level as the first weapon, so only the identity of the killing weapon can
  // tell the two apart.
  auto other = Make<CloseHitBuffWeapon>(77);
  weapon->level = other->level = 4;
  weapon->OnLevelApplied(4);
  const ModifierRecord buff(37, 10, 0, 1);
  // The enemies stand 5 and 7 units away, one on each side of the kind's range limit.
  const Ref<Enemy> near = MakeEnemy({0, 0, 5}, 1).enemy;
  const Ref<Enemy> far = MakeEnemy({0, 0, 7}, 2).enemy;
  // Both rejected kills come before the accepted one. A buff already running would hide a wrong
  // grant.
  weapon->OnKill(weapon, far);
  weapon->OnKill(other, near);
  EXPECT_FALSE(Registered(buff)) << "a far kill, or another weapon's";
  weapon->OnKill(weapon, near);
  ASSERT_TRUE(Registered(buff));
  weapon->OnKill(weapon, near);
  // A second valid kill must leave the value at 10; stacking would read 20.
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(buff).flat_value, 10.0f) << "one at a time";
}

TEST_F(ShootingKindsTest, KillStacksAtTheTopLevelCapAtFiveAndAllGoAfterTheLastKill) {
  auto weapon = Make<HitStackWeapon>(6);
  weapon->OnLevelApplied(3);
  // Empty references are enough, since this kind counts a kill without looking at the weapon or
  // the victim.
  weapon->OnKill({}, {});
  EXPECT_EQ(weapon->stacks_held, 0) << "below the top level";
  weapon->OnLevelRemoved(3);
  weapon->OnLevelApplied(4);
  // Six kills against a cap of five. The first is 3 s old when the loop ends and its stack still
  // stands, so later kills must extend the time of the whole pile.
  for (int kill = 0; kill < 6; ++kill) {
    weapon->OnKill({}, {});
    Frames(*weapon, 30);  // half a second between kills
  }
  EXPECT_EQ(weapon->stacks_held, 5);
  // Describes a single stack of 10 percent. The lookup finds the sum of the equal records, 5 x 10
  // = 50.
  const ModifierRecord one(3, 0, 10, 0, 2, static_cast<float>(weapon->serial));
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(one).percent_value, 50.0f) << "five stacks of 10 %";
  Frames(*weapon, 110);  // 2.5 s after the sixth kill
  // The fifth kill is now 170 frames old, or 2.83 s, longer than the stacks last. They still stand
  // because the sixth kill restarted the time, although it added no stack.
  EXPECT_EQ(weapon->stacks_held, 5);
  // 30 frames in the loop, 110 and these 12 make 152 since the sixth kill, about 2.53 s. At 140
  // frames the stacks were still held.
  Frames(*weapon, 12);
  EXPECT_EQ(weapon->stacks_held, 0);
  EXPECT_FALSE(Registered(one)) << "all at once";
}

TEST_F(ShootingKindsTest, EachSegmentPlacesTheBeamOfItsIndexWithItsPointsAlongIt) {
  auto weapon = Make<SegmentBeamWeapon>(24);
  weapon->beams = {MakeBeam("beam 0"), MakeBeam("beam 1")};
  // Set by hand because no shot is fired here; the visual is placed by a direct call.
  weapon->is_firing = true;
  // The firing routine gives a segment's index as its count: 1 places beam 1.
  EXPECT_TRUE(weapon->DrawShotVisual({0, 0, 0}, {0, 0, 8}, {}, 1, 0));
  EXPECT_FALSE(weapon->beams[0]->game_object()->active_self());
  ASSERT_TRUE(weapon->beams[1]->game_object()->active_self());
  const Ref<engine::Transform> points = weapon->beams[1]->GetChild(0);
  // The four points sit at 0, a quarter, a half and the whole of the 8 unit segment, so they are
  // not evenly spaced.
  const float z[] = {0, 2, 4, 8};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(points->GetChild(k)->position().z, z[k], 1e-4f) << "point " << k;
  // Indexes past the beams, negative ones, and a reloading weapon place nothing.
  weapon->DrawShotVisual({0, 0, 0}, {0, 0, 4}, {}, 2, 0);
  weapon->DrawShotVisual({0, 0, 0}, {0, 0, 4}, {}, -1, 0);
  weapon->reload_timer = 1;
  // Index 0 names a beam that exists, so the running reload is the one thing that can refuse it.
  weapon->DrawShotVisual({0, 0, 0}, {0, 0, 4}, {}, 0, 0);
  EXPECT_FALSE(weapon->beams[0]->game_object()->active_self());
  // The last accepted segment was 8 long and the refused ones 4. A value of 4 here would mean that
  // a refused call moved the beam.
  EXPECT_NEAR(points->GetChild(3)->position().z, 8.0f, 1e-4f);
}

TEST_F(ShootingKindsTest, TheSegmentBeamsLingerAMomentWithTheFireInputOption) {
  for (bool option : {true, false}) {
    GameState::manual_fire = option;
    // A fresh weapon per pass, so no delay left over from the first option carries into the
    // second.
    auto weapon = Make<SegmentBeamWeapon>(24);
    weapon->beams = {MakeBeam("beam")};
    weapon->is_firing = true;
    weapon->PlaceInstance({0, 0, 0}, {0, 0, 8}, {}, 0);
    weapon->SetFiring(false, false);
    // With the option on, the beam outlives the stop; with it off, it is hidden in the same call.
    EXPECT_EQ(weapon->beams[0]->game_object()->active_self(), option) << "option " << option;
    Frames(*weapon, 9);  // 0.15 s: not past the delay yet
    EXPECT_EQ(weapon->beams[0]->game_object()->active_self(), option);
    // The tenth frame brings the time to 0.167 s, which is past the delay; the ninth, at 0.15 s,
    // was not.
    Frames(*weapon, 1);
    EXPECT_FALSE(weapon->beams[0]->game_object()->active_self());
  }
}

TEST_F(ShootingKindsTest, ALaserLineStretchesHalfTheDistanceToItsRaysEnd) {
  auto weapon = Make<LaserLineWeapon>(4);
  auto line = MakeObject("line");
  // Hidden first, so the launch has to show it.
  line->SetActive(false);
  weapon->lines = {line->transform()};
  weapon->LaunchVisual({}, {0, 0, 6}, 0, 0);
  EXPECT_TRUE(line->active_self());
  const Vector3 scale = line->transform()->local_scale();
  EXPECT_FLOAT_EQ(scale.x, 0.01f);
  // The ray is 6 units long and the scale is half of that, 3. The width of 0.01 does not depend on
  // the distance.
  EXPECT_FLOAT_EQ(scale.z, 3.0f);
  EXPECT_GT(line->transform()->forward().z, 0.999f);
  // The last argument picks the line. Index 1 is past the single line here, and the call must
  // return without touching anything.
  weapon->LaunchVisual({}, {0, 0, 6}, 0, 1);  // no second line: nothing
  // Stops once while the weapon is not marked as firing and once while it is; the line must be
  // hidden after the second.
  weapon->SetFiring(false, false);
  weapon->is_firing = true;
  weapon->SetFiring(false, false);
  EXPECT_FALSE(line->active_self()) << "hidden when firing stops";
}

TEST_F(ShootingKindsTest, TheTintedBodyShowsTheLastOfUpgradesTwelveAndThirteen) {
  auto weapon = Make<TintedShotWeapon>(3);
  weapon->body_renderer = MakeWith<engine::MeshRenderer>("body");
  // Two separate objects, so comparing the references tells which upgrade set the material.
  weapon->upgrade12_material = engine::detail::NewObject<engine::Material>();
  weapon->upgrade13_material = engine::detail::NewObject<engine::Material>();
  weapon->ApplyUpgrade(12);
  EXPECT_EQ(weapon->body_renderer->shared_material(), weapon->upgrade12_material);
  weapon->ApplyUpgrade(13);
  EXPECT_EQ(weapon->body_renderer->shared_material(), weapon->upgrade13_material);
  // Both upgrades are held by now. Going back to twelve shows that the latest one wins, not the
  // higher number.
  weapon->ApplyUpgrade(12);
  EXPECT_EQ(weapon->body_renderer->shared_material(), weapon->upgrade12_material);
  weapon->ApplyUpgrade(5);
  EXPECT_EQ(weapon->body_renderer->shared_material(), weapon->upgrade12_material) << "other upgrades leave it";
}

TEST_F(ShootingKindsTest, AHeldStreamBurstsAtMostEveryHalfSecond) {
  auto weapon = Make<StreamWeapon>(15);
  // A burst takes one object out of the pool, so 8 minus the pool size is the number of bursts.
  FillPool<WeaponProjectile>(*weapon, 8);
  weapon->ammo = 50;
  if (!player->input) player->input = MakeWith<PlayerInputState>("input");
  // With the button held, the weapon fires spaced bursts instead of its looping stream, as the
  // last check confirms.
  player->input->fire_a_held = true;
  // The calls come at frames 0, 12 and 24. The second and third fall inside the 30 frames after
  // the first burst, so the pool goes from 8 to 7 and stays there.
  for (int shot = 0; shot < 3; ++shot) {  // three shots 0.2 s apart
    weapon->Fire(false);
    Frames(*weapon, 12);
  }
  EXPECT_EQ(weapon->pool.size(), 7u) << "one burst";
  Frames(*weapon, 6);  // 0.5 s after the burst
  // Frame 42 counted from the burst, so the half second is over and the pool drops to 6.
  weapon->Fire(false);
  EXPECT_EQ(weapon->pool.size(), 6u) << "the next one";
  EXPECT_FALSE(weapon->looping) << "the held fire never starts the stream";
}

TEST_F(ShootingKindsTest, TheShieldFedWeaponShootsOnlyOnShieldAndItsTopLevelAddsEntryThreesRecord) {
  auto weapon = Make<ShieldFedWeapon>(68);
  for (int lv = 0; lv < 5; ++lv) {
    ShieldLevelEntry e;
    // Entry 3 is the one with a threshold, and the percentages run 0, 10, 20, 30, 40, so a record
    // shows which entry it was built from.
    e.threshold = lv == 3 ? 8.0f : 0.0f;  // the top entry has none of its own
    e.percent = 10.0f * static_cast<float>(lv);
    weapon->level_table.push_back(e);
  }
  player->shield_current = 0;
  weapon->Fire(false);
  EXPECT_TRUE(weapon->active_bullets.empty()) << "no shield, no shot";
  // Current shield and pool are both raised to one point, enough for a single shot.
  player->shield_current = 1;
  player->shield_pool = 1;
  weapon->Fire(false);
  EXPECT_EQ(weapon->active_bullets.size(), 1u);
  EXPECT_LE(player->shield_current, 0.0f) << "the shot took the point";
  // The point is gone, so this call must not shoot and the bullet count stays at 1.
  weapon->Fire(false);
  EXPECT_EQ(weapon->active_bullets.size(), 1u);
  weapon->OnLevelApplied(4);
  // Level 4 uses the entry before its own: 30 percent with threshold 8. Entry 4 would give 40
  // percent with threshold 0, and that record must not be registered.
  const ModifierRecord entry3 = weapon->BuildRecord(3);
  EXPECT_EQ(entry3, ModifierRecord(3, 0, 30, 0, 19, 8.0f, 3));
  EXPECT_TRUE(Registered(entry3));
  EXPECT_FALSE(Registered(weapon->BuildRecord(4)));
  weapon->OnLevelRemoved(4);
  EXPECT_FALSE(Registered(entry3));
}

// A chain of three joints, 4 and 6 units long, bent at the second joint; the enemy stands on the
// second segment, its near side 2 units after the bend.
TEST_F(ShootingKindsTest, TheJointBeamStopsAtTheFirstEnemyAlongItsBentChainAndHurtsItByTheFrame) {
  auto weapon = Make<JointBeamWeapon>(JointBeamWeapon::kTypeId);
  weapon->muzzle = MakeObject("muzzle", weapon->transform())->transform();
  // Positions are local to the muzzle. The segments measure 4 along z and then 6 along x, 10 in
  // all.
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 4}, Vector3{6, 0, 4}}) {
    auto joint = MakeObject("joint", weapon->muzzle);
    joint->transform()->set_local_position(p);
    weapon->joints.push_back(joint->transform());
  }
  weapon->beam_renderer = MakeWith<engine::MeshRenderer>("beam");
  const auto material = engine::detail::NewObject<engine::Material>();
  // The test keeps the same material object that the renderer gets, so it can read back the
  // progress the weapon writes.
  weapon->beam_renderer->set_shared_materials({material});
  weapon->beam_end = MakeObject("end")->transform();
  weapon->beam_end->game_object()->SetActive(false);
  weapon->RefreshWeaponModel(false);
  // Must run before the cast: progress is a share of total_length, which is measured here from the
  // joints.
  weapon->MeasureChain();
  EXPECT_FLOAT_EQ(weapon->total_length, 10.0f);
  // The centre is at x = 2.5 with radius 0.5, so the beam meets the enemy at x = 2. That is 4 + 2
  // = 6 of the 10 units, a progress of 0.6.
  auto enemy = MakeEnemy({2.5f, 0, 4}, 1, 1000, 0.5f);
  // Read before the bare cast. Since the later check finds only one frame spent after a cast and a
  // shot, the cast itself costs nothing.
  const float magazine = weapon->ammo;

  weapon->CastAlongChain();
  EXPECT_NEAR(material->GetFloat(weapon->progress_property), 0.6f, 0.01f);
  EXPECT_NEAR(Vector3::Distance(weapon->beam_end->position(), {2, 0, 4}), 0.0f, 0.05f);
  // Asserted because the next lines read the first hit.
  ASSERT_EQ(enemy.hitbox->hits.size(), 1u);
  // The damage depends on the straight distance from the camera to the beam's end, not on the
  // length travelled along the bent chain.
  const float eye_distance = Vector3::Distance(player->camera_transform->position(), weapon->beam_end->position());
  // The beam hits on each frame it is cast, so a hit carries the damage for one second times the
  // frame time.
  EXPECT_NEAR(enemy.hitbox->hits[0].damage, weapon->ComputeDamage(eye_distance) * engine::Time::delta_time(), 1e-3f)
      << "a frame's share of the damage";
  EXPECT_FALSE(enemy.hitbox->hits[0].continuous);

  // Firing runs the same cast, shows the end and spends a frame of ammunition.
  weapon->Fire(false);
  EXPECT_TRUE(weapon->beam_end->game_object()->active_self());
  EXPECT_EQ(enemy.hitbox->hits.size(), 2u);
  // Ammunition is counted in seconds of fire here: a shot takes the frame time, not a whole round.
  EXPECT_NEAR(weapon->ammo, magazine - engine::Time::delta_time(), 1e-4f);

  // Nothing in the way: the beam runs the whole chain.
  enemy.enemy->transform()->set_position({2.5f, 0, 30});
  weapon->CastAlongChain();
  // With nothing hit, progress is the full 1, the end sits on the last joint at (6, 0, 4) and the
  // hit count stays at 2.
  EXPECT_FLOAT_EQ(material->GetFloat(weapon->progress_property), 1.0f);
  EXPECT_NEAR(Vector3::Distance(weapon->beam_end->position(), {6, 0, 4}), 0.0f, 1e-4f);
  EXPECT_EQ(enemy.hitbox->hits.size(), 2u);
  weapon->OnFiringStopped();
  EXPECT_FALSE(weapon->beam_end->game_object()->active_self());
  EXPECT_FALSE(weapon->effects_playing);
}

TEST_F(ShootingKindsTest, EachRoundTheChargingBeamSpendsChargesTheAbilityAlsoAfterAReload) {
  auto weapon = Make<ChargingBeamWeapon>(74);
  // Charge per round, indexed by level: level 1 gives 0.2.
  weapon->charge_per_level = {0.1f, 0.2f};
  weapon->level = 1;
  weapon->RefreshWeaponModel(false);
  const float magazine = weapon->ammo;
  player->ability_charge = 0;
  // The ammunition is lowered by hand; the weapon notices the drop in its tick and pays for it
  // there.
  weapon->ammo -= 3.5f;  // three and a half rounds fired
  Frames(*weapon, 1);
  EXPECT_NEAR(player->ability_charge, 0.2f, 1e-4f) << "one round a frame";
  // Four more frames are enough for the two whole rounds left, 3 x 0.2 = 0.6. The half round stays
  // unpaid, however many frames pass.
  Frames(*weapon, 4);
  EXPECT_NEAR(player->ability_charge, 0.6f, 1e-4f) << "three whole rounds";
  // The reload fills the magazine; its rounds count again, and its end brings a bonus.
  weapon->ammo = 0;
  weapon->StartReload();
  // The charge goes from 0.6 to 1.1, so emptying the magazine and reloading brings a bonus of 0.5.
  weapon->FinishReload(0, true);
  EXPECT_FLOAT_EQ(weapon->ammo, magazine);
  EXPECT_NEAR(player->ability_charge, 1.1f, 1e-4f);
  // Two whole rounds in three frames add 0.4, from 1.1 to 1.5. If the count had not restarted with
  // the reload, these rounds would bring nothing.
  weapon->ammo -= 2.5f;
  Frames(*weapon, 3);
  EXPECT_NEAR(player->ability_charge, 1.5f, 1e-4f) << "the refilled magazine's rounds charge";
  // A reload of a part-spent magazine counts its rounds again but brings no bonus.
  weapon->StartReload();
  weapon->FinishReload(0, true);
  EXPECT_NEAR(player->ability_charge, 1.5f, 1e-4f) << "the bonus comes once per magazine fired empty";
  // The marker is the ammunition level up to which rounds have been paid, so a reload has to lift
  // it to the full magazine.
  EXPECT_FLOAT_EQ(weapon->ammo_marker, magazine);
  // A level past the table (a run's extra level-ups) charges as its last entry.
  weapon->level = 5;
  // Level 5 is past the two entries, so the last one applies: one whole round adds 0.2 and gives
  // 1.7.
  weapon->ammo -= 1.5f;
  Frames(*weapon, 2);
  EXPECT_NEAR(player->ability_charge, 1.7f, 1e-4f);
  // A kill's instant reload (certain here) refills the magazine: its rounds count again at once.
  WeaponStatsRecord row;
  row.value_12 = 1.0f;
  SetStats(74, row);
  // The instant reload needs this upgrade held as well as the chance set in the row above.
  weapon->upgrade_counts[kUpgradeEffectDuration] = 1;
  // No tick runs between this drop and the refill, so these five rounds are not paid. The 1.5
  // fired afterwards add one round, 1.7 + 0.2 = 1.9.
  weapon->ammo -= 5.0f;
  weapon->TryInstantReload();
  ASSERT_FLOAT_EQ(weapon->ammo, magazine);
  weapon->ammo -= 1.5f;
  Frames(*weapon, 2);
  EXPECT_NEAR(player->ability_charge, 1.9f, 1e-4f) << "the first round after the refill charges";
}

TEST_F(ShootingKindsTest, TheChargingBeamRegistersItsRunEffectAtTheHighestLevelAndPutsItAwayAfter) {
  auto weapon = Make<ChargingBeamWeapon>(74);
  weapon->run_effect = engine::Polymorphic<RunEffect>::Make<RunEffect>();
  // A plain pointer used for identity alone; the weapon keeps the effect alive throughout the
  // test.
  const RunEffect* effect = weapon->run_effect.get();
  // Reads the run's list of owners afresh on each call, so it shows the state at that moment.
  auto active = [&] {
    const RunModifiers* run = RunModifiers::Current();
    return std::count(run->owners.begin(), run->owners.end(), effect) > 0;
  };
  weapon->OnLevelApplied(3);
  EXPECT_FALSE(active());
  weapon->OnLevelApplied(4);
  EXPECT_TRUE(active());
  weapon->OnLevelRemoved(4);
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);  // the removal lands with the next event
  EXPECT_FALSE(active());
}

TEST_F(ShootingKindsTest, ASpiralShotIsARingOfSixThatTurnsTogetherAndGrowsAtTheTopLevel) {
  // From the top level row up: the level-up screen raises a weapon past it.
  for (const int level : {4, 5}) {
    SCOPED_TRACE(level);
    auto weapon = Make<VariantFireWeapon>(50);
    weapon->ring_count = 6;
    weapon->level = level;
    FillPool<SpiralProjectile>(*weapon, 6);
    for (const auto& object : weapon->pool) {
      auto visual = MakeObject("visual", object->transform());
      object->GetComponent<SpiralProjectile>()->visual = visual->transform();
    }
    weapon->ammo = 10;
    weapon->Fire(false);
    EXPECT_TRUE(weapon->pool.empty()) << "six launched by one shot";
    std::vector<Ref<SpiralProjectile>> ring;
    // The search covers the whole scene, where spirals from the previous pass may still be flying;
    // the owner check keeps this weapon's six.
    for (const Ref<SpiralProjectile>& p : engine::Object::FindObjectsOfType<SpiralProjectile>())
      if (p->owner == weapon) ring.push_back(p);
    ASSERT_EQ(ring.size(), 6u);
    // The search gives no useful order. Sorted by angle, neighbours are 60 degrees apart and entry
    // k lies 60 x k from the first.
    std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a->spiral_angle < b->spiral_angle; });
    // RestoreVisual is the step that moves, turns and grows a spiral, so 150 calls play 2.5 s of
    // flight.
    for (int f = 0; f < 150; ++f)
      for (const auto& p : ring) p->RestoreVisual(kFrame);  // 2.5 s
    for (size_t k = 0; k < ring.size(); ++k) {
      EXPECT_NEAR(ring[k]->spiral_angle - ring[0]->spiral_angle, 60.0f * static_cast<float>(k), 1e-3f);
      // The damage factor grows with the time flown, and all six must agree because they were
      // launched together.
      EXPECT_NEAR(ring[k]->damage_factor, 2.0f, 1e-3f) << "twice the damage after 2.5 s";
    }
    // 2.5 s out, 2.5 units from the ring's axis.
    const Vector3 off = ring[0]->transform()->position() - ring[0]->spiral_origin;
    EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y), 2.5f, 0.01f);
    // The scale rises by 1.8 a second from 1, so 2.5 s give 1 + 4.5 = 5.5.
    EXPECT_NEAR(ring[0]->visual->local_scale().x, 5.5f, 1e-3f) << "half grown";
    // Back in the pool and fired again: the same spirals start small once more.
    for (const auto& p : ring) p->StopVisual();
    // The stopped spirals are back in the pool, so this shot launches the same six objects.
    weapon->Fire(false);
    for (const auto& p : ring) {
      ASSERT_TRUE(p->game_object()->active_self());
      p->RestoreVisual(kFrame);
      // One frame of growth is 1.8 / 60 = 0.03 on top of 1. A spiral that kept its old scale would
      // go on from 5.5.
      EXPECT_NEAR(p->visual->local_scale().x, 1.03f, 1e-3f) << "a new flight grows from its own size";
    }
  }
}

TEST_F(ShootingKindsTest, ReturningThrowsGiveTheirRoundsBackAndAThrowWithoutACarrierIsNotAwaited) {
  auto weapon = Make<ReturningThrowWeapon>(29);
  FillPool<ReturningThrowProjectile>(*weapon, 4);
  weapon->level_stats.amount_bonus = 6;  // a magazine of six
  // Taken from the weapon rather than written as 6, so the checks follow whatever the magazine
  // works out to.
  const float magazine = static_cast<float>(weapon->GetAmount());
  weapon->ammo = magazine;
  weapon->Fire(false);
  weapon->Fire(false);
  EXPECT_EQ(weapon->in_flight, 2);
  EXPECT_FLOAT_EQ(weapon->ammo, magazine - 2);
  // The first carrier back brings one round; the last, with nothing carried out, fills it all.
  weapon->in_flight = 1;
  weapon->OnWeaponEvent(1);
  // Four rounds were left of six, and one comes back to make five.
  EXPECT_FLOAT_EQ(weapon->ammo, magazine - 1);
  // Lowered to 1 so that the two rules give different results: one round returned would make 2, a
  // full refill makes 6.
  weapon->ammo = 1;
  weapon->in_flight = 0;
  weapon->OnWeaponEvent(1);
  EXPECT_FLOAT_EQ(weapon->ammo, magazine);
  // During the special ability a throw has no carrier: nothing waits for it to come back.
  player->ability_time_left = 2;
  weapon->Fire(false);
  // The count must stay at 0. A throw counted here without a carrier would keep the magazine
  // waiting for a catch that cannot come, though the round itself is still spent.
  EXPECT_EQ(weapon->in_flight, 0);
  EXPECT_FLOAT_EQ(weapon->ammo, magazine - 1);
}

TEST_F(ShootingKindsTest, AReturningThrowFliesOutAndBackInOneCooldownGrowingHalfway) {
  auto weapon = Make<ReturningThrowWeapon>(29);
  FillPool<ReturningThrowProjectile>(*weapon, 1);
  // Fetched before the shot, because firing takes the object out of the pool.
  Ref<ReturningThrowProjectile> throw_ = weapon->pool[0]->GetComponent<ReturningThrowProjectile>();
  throw_->spin_visual = MakeObject("visual", throw_->transform())->transform();
  weapon->ammo = 5;
  // The whole trip takes one cooldown, so a second makes the expected flight 60 frames.
  weapon->level_stats.base_cooldown = 1;  // one second out and back
  weapon->Fire(false);
  ASSERT_TRUE(throw_->game_object()->active_self());
  ASSERT_TRUE(throw_->returns_ammo);
  float widest = 0;
  float farthest = 0;
  int frames = 0;
  // The limit of 70 frames ends the loop if the throw is never caught, and the frame check below
  // then fails instead of hanging.
  while (throw_->game_object()->active_self() && frames < 70) {
    throw_->Move(kFrame);
    ++frames;
    // The scale peaks halfway and the distance at the turn, so both maxima are collected along the
    // flight.
    widest = std::max(widest, throw_->spin_visual->local_scale().x);
    farthest = std::max(farthest, throw_->transform()->position().z);
  }
  EXPECT_NEAR(frames, 60, 1) << "caught after one cooldown";
  EXPECT_NEAR(widest, 10.0f, 0.05f) << "ten times its size halfway";
  EXPECT_GT(farthest, 0.5f * weapon->GetProjectileValueB());
  // The object is inactive after the catch but keeps the scale of its last frame, which must be
  // close to 1 again.
  EXPECT_NEAR(throw_->spin_visual->local_scale().x, 1.0f, 0.05f) << "its own size again at the catch";
  EXPECT_EQ(weapon->in_flight, 0);
  // One shot left 4 of the 5 rounds. The catch brings the count in flight to 0, which refills the
  // magazine instead of returning one round.
  EXPECT_FLOAT_EQ(weapon->ammo, static_cast<float>(weapon->GetAmount())) << "nothing else out: a full magazine";
}

}  // namespace
}  // namespace game
