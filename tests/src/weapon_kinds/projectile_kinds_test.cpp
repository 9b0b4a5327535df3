// Projectile kinds in a default arena, where their own rules show beyond a strike: the split
// shot's four trail shots out of the enemy it struck at the highest level, the lobbed bomb's
// burning zone, the puddle's burn and bonuses, the delayed blast, the orb's growing burn and the
// re-hit shot's second strike, the straight shots' speed, how far and how long the shots that meet
// nothing fly, and the homing shots' turn back onto a target behind them. Each shot is launched by
// its weapon's own pool routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/math/layer_mask.h"
#include <string>
#include <tuple>
#include <typeinfo>

#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/level_up_screen.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/carried_effect_projectile.h"
#include "src/weapon_kinds/delayed_blast_projectile.h"
#include "src/weapon_kinds/expanding_orb_projectile.h"
#include "src/weapon_kinds/homing_projectile.h"
#include "src/weapon_kinds/impact_blast_projectile.h"
#include "src/weapon_kinds/impact_effect_projectile.h"
#include "src/weapon_kinds/lobbed_bomb_projectile.h"
#include "src/weapon_kinds/multi_stream_weapon.h"
#include "src/weapon_kinds/pickup_orb_weapon.h"
#include "src/weapon_kinds/rehit_projectile.h"
#include "src/weapon_kinds/seeking_sound_projectile.h"
#include "src/weapon_kinds/spiral_projectile.h"
#include "src/weapon_kinds/split_projectile.h"
#include "src/weapon_kinds/timed_stop_projectile.h"
#include "src/weapon_kinds/visual_stop_projectile.h"
#include "src/weapon_kinds/weapon_puddle_projectile.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_projectile.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

constexpr int kSplitShotWeapon = kWeaponCloseHitBuff;  // its pool holds the split shots
// The largest walled level, the beam boss's hall, is 90 m square: 127 m from corner to corner. A
// shot that dies short of that never reaches an enemy seen and aimed at across it.
constexpr float kLargestLevelCrossing = 127.0f;
// A shot that meets nothing is back in its pool within these seconds, not after a minute's flight;
// a spiral, slower, within its own.
constexpr int kSecondsToPool = 10;
constexpr int kSpiralSecondsToPool = 15;
constexpr int kFullGrowthSeconds = 5;  // a top-level spiral grows to its full size in these

class ProjectileKindsFixture : public testing::KindArenaTest {
 protected:
  // The kinds' own rules of the highest level row hold from it up: levels past it come from the
  // level-up screen's upgrade choices on a weapon at that row.
  static bool TopLevel(int level) { return level >= 4; }
  // The weapon at the level: at its row up to the highest one, raised past it as a run raises it.
  Ref<WeaponBase> HoldRaised(int weapon_id, int level) {
    const Ref<WeaponBase> weapon = Hold(weapon_id, std::min(level, 4));
    if (!weapon || !player->level_up_screen) return {};
    for (int l = 4; l < level; ++l) player->level_up_screen->ApplyUpgradeChoice({1, weapon_id, kUpgradeDamage});
    EXPECT_EQ(weapon->level, level);
    return weapon;
  }
  // The weapon's trail shots in flight: it fires none of its own, so these are the split shots.
  static int TrailShots(const WeaponBase& weapon) {
    return static_cast<int>(weapon.active_bullets.size() + weapon.queued_bullets.size());
  }
  // One shot of the weapon's pool launched from its muzzle toward the point, as its firing
  // routine launches it; its projectile kind, or none.
  template <class P>
  Ref<P> Launch(WeaponBase& weapon, engine::Vector3 toward) {
    const engine::Vector3 from = weapon.GetMountPosition();
    const Ref<engine::GameObject> shot =
        weapon.LaunchFromPool(engine::Quaternion::LookRotation((toward - from).normalized()), false);
    return shot ? shot->GetComponent<P>() : Ref<P>{};
  }
  // The floor below the enemy.
  static engine::Vector3 GroundBelow(const Enemy& enemy) {
    engine::RaycastHit hit;
    const engine::Vector3 at = enemy.transform()->position();
    return engine::Physics::Raycast(at, engine::Vector3::down(), hit, 10.0f, EnemyManager::ground_mask()) ? hit.point
                                                                                                           : at;
  }
  // A point on the floor `ahead` metres in front of the player and `side` to his right.
  engine::Vector3 FloorAt(float ahead, float side = 0.0f) const {
    engine::Vector3 f = player->transform()->forward();
    f.y = 0;
    f = f.normalized();
    engine::Vector3 at = player->transform()->position() + f * ahead + engine::Vector3{f.z, 0, -f.x} * side;
    at.y = 0;
    return at;
  }
  // Fires as the player does, aiming each frame, until the first shot of the kind is out; that
  // shot, or none within three seconds.
  template <class P, class Aim>
  Ref<P> FireOne(WeaponBase& weapon, Aim aim) {
    Ref<P> shot;
    StepWhileNot(60 * 3, [&] {
      for (const Ref<P>& p : engine::Object::FindObjectsOfType<P>())
        if (p->owner.get() == &weapon) shot = p;
      aim();
      player->input->fire_a_held = !shot;
      player->input->fire_a_pressed = !shot && !weapon.is_firing;
      return static_cast<bool>(shot);
    });
    player->input->fire_a_held = false;
    return shot;
  }
  // Takes out every enemy the arena still holds (its standing target among them), so that a homing
  // shot fired into the open air finds nothing to turn to.
  static void NothingToHomeOn() {
    for (const Ref<Enemy>& enemy : engine::Object::FindObjectsOfType<Enemy>()) enemy->game_object()->SetActive(false);
  }
  // Steps until the condition holds (at most the frames); whether it did.
  template <class F>
  bool StepWhileNot(int frames, F done) {
    for (int f = 0; f < frames; ++f) {
      if (done()) return true;
      KeepPlaying();
      Step();
    }
    return done();
  }
};

class ProjectileKindsTest : public ProjectileKindsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ProjectileKindsTest, OnlyAtTheHighestLevelASplitShotSendsFourShotsOutOfTheEnemyItStruck) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kSplitShotWeapon, level);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  int most = 0;
  bool struck = false;
  for (int f = 0; f < 60 * 3 && !(struck && most >= SplitProjectile::kSplitCount); ++f) {
    KeepPlaying();
    AimAt(*enemy);
    player->input->fire_a_held = true;
    player->input->fire_a_pressed = player->input->fire_a_pressed || !weapon->is_firing;
    Step();
    struck = struck || weapon->damage_total > 0.0f;
    if (struck) most = std::max(most, TrailShots(*weapon));
  }
  ASSERT_TRUE(struck) << "its shots strike the enemy in front";
  if (TopLevel(level)) {
    // A trail shot that starts out through the struck enemy ends at once, so that the four are not
    // always seen together: the draws of the level-4 row show all four.
    EXPECT_GE(most, level == 4 ? SplitProjectile::kSplitCount : 1);
  } else {
    EXPECT_EQ(most, 0) << "below the highest level nothing splits";
  }
}

TEST_P(ProjectileKindsTest, ALobbedBombLandsOnTheGroundAimedAtAndOnlyAtTheHighestLevelLeavesItsZoneBurning) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kWeaponCritDamageBoost, level);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(10.0f);
  ASSERT_TRUE(enemy);
  // The view on the enemy's feet from the muzzle: where it meets the ground is where the bomb
  // comes down.
  const auto aim_at_feet = [&] {
    const engine::Vector3 d = GroundBelow(*enemy) - weapon->GetMountPosition();
    player->look_angles.y = std::atan2(d.x, d.z) * 57.29578f;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
  };
  const Ref<LobbedBombProjectile> bomb = FireOne<LobbedBombProjectile>(*weapon, aim_at_feet);
  ASSERT_TRUE(bomb) << "weapon 13 fires lobbed bombs";
  float top = 0.0f;
  ASSERT_TRUE(StepWhileNot(60 * 8, [&] {
    top = std::max(top, bomb->transform()->position().y);
    return bomb->impacted || !bomb->game_object()->active_self();
  }));
  EXPECT_GT(top, LobbedBombProjectile::kRiseHeight * 0.8f) << "it was lobbed high before it came down";
  EXPECT_LT(engine::Vector3::Distance(bomb->landing_point, GroundBelow(*enemy)), 1.0f);
  const float landed = enemy->health;
  EXPECT_LT(landed, kToughEnemy) << "it came down on the enemy";
  Step(60 * 2);
  if (TopLevel(level)) {
    EXPECT_TRUE(bomb->game_object()->active_self() && bomb->lingering_zone->active_self());
    EXPECT_LT(enemy->health, landed - 0.5f * LobbedBombProjectile::kZoneDamagePerSecond) << "the zone burns on";
    Step(60 * 3);
    EXPECT_FALSE(bomb->game_object()->active_self()) << "the zone lasts four seconds";
  } else {
    EXPECT_FALSE(bomb->game_object()->active_self()) << "below the highest level the bomb ends where it lands";
    EXPECT_FLOAT_EQ(enemy->health, landed);
  }
}

// A bomb lobbed over the track level's pit, a trench without a floor along its east edge, meets
// nothing that ends it: it is back in its pool seconds after its throw, not after a minute's fall.
TEST_F(ProjectileKindsFixture, ABombLobbedIntoTheTrackLevelsPitIsBackInItsPoolSecondsAfterItsThrow) {
  constexpr float kPitEdgeX = 120.0f;  // the trench runs from here to ten metres east
  constexpr float kEast = 90.0f;       // the view's yaw towards +x
  GameState::NewSaveData(0, 0);
  ASSERT_TRUE(LoadArena("track_01", 5));
  spawner->set_enabled(false);
  SetSceneEnemiesAside();
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
    }
  const Ref<WeaponBase> weapon = Hold(kWeaponCritDamageBoost, 0);
  ASSERT_TRUE(weapon);
  engine::Vector3 edge = player->transform()->position();
  edge.x = kPitEdgeX - 1.0f;
  player->transform()->set_position(edge);
  // The view high up meets no ground: the bomb is lobbed a few metres on, over the pit.
  const Ref<LobbedBombProjectile> bomb = FireOne<LobbedBombProjectile>(*weapon, [&] {
    player->look_angles.y = kEast;
    player->look_angles.x = -40.0f;
  });
  ASSERT_TRUE(bomb);
  ASSERT_FALSE(bomb->aim_hit.collider);
  float lowest = 0.0f;
  EXPECT_TRUE(StepWhileNot(60 * kSecondsToPool, [&] {
    if (!bomb->game_object()->active_self()) return true;
    lowest = std::min(lowest, bomb->transform()->position().y);
    return false;
  })) << "back in its pool within seconds";
  EXPECT_LT(lowest, -2.0f) << "it fell into the pit";
}

TEST_P(ProjectileKindsTest, ALobbedBombThatComesDownOnTheFloorFarFromItsLandingPointEndsThereWithoutABlast) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kWeaponCritDamageBoost, level);
  ASSERT_TRUE(weapon);
  // The view high up meets no ground: the bomb is lobbed five metres on from where its first
  // flight ended, down to the height 0, far from its landing point below the player; there it
  // meets a raised floor, above that point.
  const Ref<engine::GameObject> raised = MakeObject("raised floor");
  raised->set_tag(WeaponProjectile::kFloorTag);
  raised->set_layer(engine::LayerMask::NameToLayer("Floor"));
  raised->transform()->set_position(FloorAt(10.5f) + engine::Vector3{0, 2.0f, 0});
  raised->transform()->set_rotation(engine::Quaternion::LookRotation(FloorAt(1.0f) - FloorAt(0.0f)));
  raised->AddComponent<engine::BoxCollider>()->set_size({8, 4, 7});  // its top 4 m up
  const Ref<LobbedBombProjectile> bomb = FireOne<LobbedBombProjectile>(*weapon, [&] { player->look_angles.x = -40.0f; });
  ASSERT_TRUE(bomb);
  ASSERT_FALSE(bomb->aim_hit.collider);
  float end_height = 0.0f;
  ASSERT_TRUE(StepWhileNot(60 * 8, [&] {
    end_height = bomb->transform()->position().y;
    return !bomb->game_object()->active_self();
  })) << "it ends";
  EXPECT_GT(end_height, 3.0f) << "at the raised floor's top, not under it";
  EXPECT_GE(engine::Vector3::Distance(bomb->transform()->position(), bomb->landing_point), LobbedBombProjectile::kLandingReach);
  EXPECT_FALSE(bomb->impacted) << "without a blast";
  EXPECT_NE(std::find(weapon->pool.begin(), weapon->pool.end(), bomb->game_object()), weapon->pool.end());
}

TEST_P(ProjectileKindsTest, APuddleBurnsWhatStandsInItUntilItsLifeEndsAndAtTheTopLevelGivesTheBonusesOnce) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kWeaponStream, level);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(4.5f);
  ASSERT_TRUE(enemy);
  const Ref<WeaponPuddleProjectile> puddle = Launch<WeaponPuddleProjectile>(*weapon, FloorAt(2.0f));
  ASSERT_TRUE(puddle) << "weapon 15's pool holds puddle shots";
  ASSERT_TRUE(StepWhileNot(60 * 2, [&] { return puddle->Landed(); }));
  const float landed = enemy->health;
  Step(60);
  EXPECT_LT(enemy->health, landed - 0.5f * weapon->ComputeDamage(0)) << "a second in the puddle burns about its damage";
  const ModifierRecord healing(kModHealingBonus, 10.0f, 0.0f, 5);
  const ModifierRecord speed(kModMoveSpeed, 5.0f, 0.0f, 5);
  const bool bonuses = RunModifiers::FindModifierRecord(healing).stat_key != 0 &&
                       RunModifiers::FindModifierRecord(speed).stat_key != 0;
  EXPECT_EQ(bonuses, TopLevel(level)) << "the player stands in it: only the top level gives him its bonuses";
  ASSERT_TRUE(StepWhileNot(60 * 5, [&] { return !puddle->game_object()->active_self(); }))
      << "the puddle's life ends";
  const float gone = enemy->health;
  Step(30);
  EXPECT_FLOAT_EQ(enemy->health, gone);
}

TEST_P(ProjectileKindsTest, ASalvoShotBlastsWhereItsLifeEndsTwiceAsWideAtTheTopLevel) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(MultiStreamWeapon::kTypeId, level);
  ASSERT_TRUE(weapon);
  // A first shot straight ahead shows where its life ends; the enemy then stands four and a half metres
  // beside that point, off the flight's line, for a second shot.
  const engine::Vector3 ahead = weapon->GetMountPosition() + FloorAt(10.0f) - FloorAt(0.0f);
  Ref<DelayedBlastProjectile> shot = Launch<DelayedBlastProjectile>(*weapon, ahead);
  ASSERT_TRUE(shot) << "weapon 45's pool holds delayed-blast shots";
  engine::Vector3 end;
  const auto flies = [&] {
    end = shot->transform()->position();
    return !shot->game_object()->active_self();
  };
  ASSERT_TRUE(StepWhileNot(60 * 2, flies));
  const float reach = engine::Vector3::Distance(FloorAt(0.0f), engine::Vector3{end.x, 0, end.z});
  const Ref<Enemy> enemy = EnemyAt(reach, 4.5f);
  ASSERT_TRUE(enemy);
  Step(2);
  shot = Launch<DelayedBlastProjectile>(*weapon, ahead);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(StepWhileNot(60 * 2, flies));
  const float lost = kToughEnemy - enemy->health;
  if (TopLevel(level)) {
    EXPECT_GT(lost, 0.0f) << "the blast reaches six metres";
  } else {
    EXPECT_FLOAT_EQ(lost, 0.0f) << "below it the blast reaches no farther than three metres";
  }
}

TEST_P(ProjectileKindsTest, AnOrbStopsOnTheEnemyItStrikesBurnsItEveryFrameAndShrinksToNothingInItsLastSecond) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kWeaponScaledBoost, level);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;  // it stays inside the orb to its end
  ASSERT_TRUE(FireOne<ExpandingOrbProjectile>(*weapon, [&] { AimAt(*enemy); })) << "weapon 65 fires expanding orbs";
  // A level may fire a fan of them: the one that struck is followed.
  Ref<ExpandingOrbProjectile> orb;
  ASSERT_TRUE(StepWhileNot(60 * 2, [&] {
    for (const Ref<ExpandingOrbProjectile>& p : engine::Object::FindObjectsOfType<ExpandingOrbProjectile>())
      if (p->owner == weapon && p->halted) orb = p;
    return static_cast<bool>(orb);
  })) << "it stops where it strikes";
  // The rest of its orbs are put away, and it fires no more, so that what the enemy loses is the
  // followed orb's.
  for (const Ref<ExpandingOrbProjectile>& p : engine::Object::FindObjectsOfType<ExpandingOrbProjectile>())
    if (p != orb) p->game_object()->SetActive(false);
  int burning = 0;
  bool shrunk = false;
  float last = enemy->health;
  float at_end = 0.0f;  // the enemy's health before the frame the orb ended
  const float damage = weapon->ComputeDamage(0);
  ASSERT_TRUE(StepWhileNot(60 * 10, [&] {
    weapon->ammo = 0;
    if (!orb->game_object()->active_self()) {
      at_end = last;
      return true;
    }
    if (enemy->health < last) ++burning;
    last = enemy->health;
    if (!shrunk && orb->lifetime <= 0.5f) {
      shrunk = true;
      const float life = orb->lifetime;
      EXPECT_NEAR(orb->CurrentRadius(), life * life * life * weapon->GetAreaValue(), 1e-4f);
    }
    return false;
  }));
  EXPECT_GT(burning, 60) << "it burns the enemy inside it frame after frame";
  EXPECT_TRUE(shrunk);
  // The burst deals half the weapon's damage; a frame's burn is a sixtieth of it.
  Step(3);
  const float end_loss = at_end - enemy->health;
  if (TopLevel(level)) {
    EXPECT_GT(end_loss, 0.2f * damage) << "at the top level its end bursts";
  } else {
    EXPECT_LT(end_loss, 0.1f * damage) << "below the top level it ends without a burst";
  }
}

TEST_P(ProjectileKindsTest, AReHitBoltsChainComesBackToTheFirstEnemyAndFromTheTopLevelStrikesItDoubly) {
  const int level = GetParam();
  // Both variants: the chain's strikes are no contact hits, which variant B allows once a flight.
  for (const int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    ASSERT_TRUE(LoadQuietArena());
    GameState::stats.game_variant = variant;
    const Ref<WeaponBase> weapon = HoldRaised(kWeaponRehitShot, level);
    ASSERT_TRUE(weapon);
    // A bolt at the first enemy; the second stands close enough for the chain to jump to it and back.
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
      const Ref<Enemy> first = EnemyAt(6.0f + attempt, 0.0f);
      const Ref<Enemy> second = EnemyAt(6.0f + attempt, 2.5f);
      ASSERT_TRUE(first && second);
      first->move_speed = 0;
      second->move_speed = 0;
      Step(10);  // they settle on the ground
      const Ref<RehitProjectile> bolt = Launch<RehitProjectile>(*weapon, WeaponBase::AimPointOf(*first));
      ASSERT_TRUE(bolt) << "weapon 60's pool holds re-hit bolts";
      std::vector<float> strikes;   // what the first enemy lost to each strike
      std::vector<bool> critical;   // whether that strike was a critical one
      float last = first->health;
      StepWhileNot(60 * 5, [&] {
        if (first->health < last) {
          strikes.push_back(last - first->health);
          critical.push_back(weapon->last_hit_critical);
        }
        last = first->health;
        return !bolt->game_object()->active_self();
      });
      EXPECT_FALSE(bolt->game_object()->active_self()) << "the chain ends with its last strike";
      if (!TopLevel(level)) {
        EXPECT_EQ(strikes.size(), 1u) << "below the top row the chain is too short to come back";
        shown = true;
        continue;
      }
      EXPECT_LT(second->health, kToughEnemy) << "the chain jumped to the second enemy";
      ASSERT_EQ(strikes.size(), 2u) << "the chain came back to the first enemy";
      if (critical[0] != critical[1]) continue;  // a pair whose critical rolls differ is tried again
      EXPECT_NEAR(strikes[1], strikes[0] * RehitProjectile::kRehitFactor, 0.01f * strikes[0]);
      shown = true;
    }
    EXPECT_TRUE(shown) << "every pair of strikes rolled different critical hits";
  }
}

TEST_P(ProjectileKindsTest, ATimedStopShotEasesToAStopOverHalfItsReachAndSoundsItsEnd) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kWeaponEffectShot, level);
  ASSERT_TRUE(weapon);
  ASSERT_TRUE(GameState::sound_player);
  // Up into the open air, where it meets nothing.
  const Ref<TimedStopProjectile> shot =
      Launch<TimedStopProjectile>(*weapon, weapon->GetMountPosition() + engine::Vector3{0, 10, 3});
  ASSERT_TRUE(shot) << "weapon 70's pool holds timed stop shots";
  const float travel = 0.5f * weapon->level_stats.reach_bonus;
  EXPECT_FLOAT_EQ(shot->travel_duration, travel);
  EXPECT_FALSE(shot->halted);
  Step(static_cast<int>(60 * travel) + 5);
  ASSERT_TRUE(shot->game_object()->active_self()) << "it hangs where it stopped";
  const engine::Vector3 stopped = shot->transform()->position();
  Step(10);
  EXPECT_LT(engine::Vector3::Distance(shot->transform()->position(), stopped), 0.05f) << "it has stopped";
  ASSERT_TRUE(StepWhileNot(60 * 6, [&] { return !shot->game_object()->active_self(); })) << "its life ends";
  EXPECT_TRUE(GameState::sound_player->IsPlaying(shot->end_sound)) << "it sounds its end";
}

// A ring fired into the open air: its spirals advance past the far corner of the largest level
// (growing to their full size at the top level, in five seconds) and are back in the pool seconds
// later, not a minute on, while the weapon fires a ring a second.
TEST_P(ProjectileKindsTest, ASpiralRingAdvancesAcrossTheLargestLevelAndIsBackInItsPoolSecondsLater) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(kWeaponImpactVariantFire, level);
  ASSERT_TRUE(weapon);
  const Ref<SpiralProjectile> spiral = FireOne<SpiralProjectile>(*weapon, [&] { player->look_angles.x = -80.0f; });
  ASSERT_TRUE(spiral) << "weapon 50's pool holds spirals";
  const auto back_in_pool = [&] { return !spiral->game_object()->active_self(); };
  EXPECT_FALSE(StepWhileNot(60 * kFullGrowthSeconds, back_in_pool)) << "it flies on for seconds";
  if (TopLevel(level) && spiral->visual) {
    EXPECT_NEAR(spiral->visual->local_scale().x, 10.0f, 0.01f) << "grown";
  }
  float farthest = 0.0f;
  EXPECT_TRUE(StepWhileNot(60 * kSpiralSecondsToPool, [&] {
    if (back_in_pool()) return true;
    farthest = std::max(farthest, engine::Vector3::Distance(spiral->spiral_origin, spiral->transform()->position()));
    return false;
  })) << "and is back in the pool within seconds";
  EXPECT_GT(farthest, kLargestLevelCrossing) << "it advanced past the far corner of the largest level";
}

INSTANTIATE_TEST_SUITE_P(Levels, ProjectileKindsTest, ::testing::Values(0, 4, 5),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

// A pooled shot, the weapon whose pool holds it, and the class it must be.
struct ShotKindRow {
  const char* shot;
  int weapon_id;
  bool (*is_kind)(const WeaponProjectile&);
};

// A test name of a shot row and a level.
template <class Info>
std::string ShotAtLevelName(const Info& info) {
  return std::string(std::get<0>(info.param).shot) + "_level_" + std::to_string(std::get<1>(info.param));
}

template <class P>
bool IsKind(const WeaponProjectile& shot) {
  return typeid(shot) == typeid(P);
}

// The pooled shots that fly on along their aim until they meet something.
class OpenAirShotTest : public ProjectileKindsFixture,
                        public ::testing::WithParamInterface<std::tuple<ShotKindRow, int>> {};

// A shot fired into the open air flies on past the far corner of the largest level, so that it
// reaches an enemy seen and aimed at across it, and is back in its pool seconds after its launch,
// not after a minute's flight far past the walls.
TEST_P(OpenAirShotTest, AShotThatMeetsNothingFliesAcrossTheLargestLevelAndIsBackInItsPoolSecondsLater) {
  const auto& [row, level] = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  NothingToHomeOn();
  const Ref<WeaponBase> weapon = HoldRaised(row.weapon_id, level);
  ASSERT_TRUE(weapon);
  const engine::Vector3 from = weapon->GetMountPosition();
  const Ref<WeaponProjectile> shot = FireOne<WeaponProjectile>(*weapon, [&] { player->look_angles.x = -80.0f; });
  ASSERT_TRUE(shot && row.is_kind(*shot)) << row.shot << " is the weapon's shot";
  float farthest = 0.0f;
  EXPECT_TRUE(StepWhileNot(60 * kSecondsToPool, [&] {
    if (!shot->game_object()->active_self()) return true;
    farthest = std::max(farthest, engine::Vector3::Distance(from, shot->transform()->position()));
    return false;
  })) << "back in its pool within seconds";
  EXPECT_GT(farthest, kLargestLevelCrossing) << "it flew past the far corner of the largest level";
}

INSTANTIATE_TEST_SUITE_P(
    Shots, OpenAirShotTest,
    ::testing::Combine(
        ::testing::Values(ShotKindRow{"trail_bolt", kWeaponScatterVariantFire, IsKind<ImpactEffectProjectile>},
                          ShotKindRow{"seeking_shot", kWeaponFanVariant, IsKind<SeekingSoundProjectile>},
                          ShotKindRow{"visual_stop_shot", kWeaponHeldVariantShot, IsKind<VisualStopProjectile>},
                          ShotKindRow{"carried_effect", kWeaponTriggerShot, IsKind<CarriedEffectProjectile>},
                          ShotKindRow{"impact_blast", kWeaponBonusShot, IsKind<ImpactBlastProjectile>},
                          ShotKindRow{"split_shot", kSplitShotWeapon, IsKind<SplitProjectile>},
                          ShotKindRow{"rehit_bolt", kWeaponRehitShot, IsKind<RehitProjectile>}),
        ::testing::Values(0, 4, 5)),
    [](const auto& info) { return ShotAtLevelName(info); });

// The shots of weapons that fire on their own (the volley's homing bolt, the swing's bolt, which it
// fires from its top level), launched by their weapon's pool routine at a level it fires them at.
struct LaunchedShotRow {
  const char* shot;
  int weapon_id;
  int level;
};

class LaunchedOpenAirShotTest : public ProjectileKindsFixture, public ::testing::WithParamInterface<LaunchedShotRow> {};

TEST_P(LaunchedOpenAirShotTest, AShotThatMeetsNothingFliesAcrossTheLargestLevelAndIsBackInItsPoolSecondsLater) {
  const LaunchedShotRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  NothingToHomeOn();
  const Ref<WeaponBase> weapon = HoldRaised(row.weapon_id, row.level);
  ASSERT_TRUE(weapon);
  const engine::Vector3 from = weapon->GetMountPosition();
  const Ref<engine::GameObject> shot =
      weapon->LaunchFromPool(engine::Quaternion::LookRotation(engine::Vector3::up()), false);
  ASSERT_TRUE(shot) << row.shot;
  float farthest = 0.0f;
  EXPECT_TRUE(StepWhileNot(60 * kSecondsToPool, [&] {
    if (!shot->active_self()) return true;
    farthest = std::max(farthest, engine::Vector3::Distance(from, shot->transform()->position()));
    return false;
  })) << "back in its pool within seconds";
  EXPECT_GT(farthest, kLargestLevelCrossing) << "it flew past the far corner of the largest level";
}

INSTANTIATE_TEST_SUITE_P(Shots, LaunchedOpenAirShotTest,
                         ::testing::Values(LaunchedShotRow{"homing_bolt", kWeaponVolley, 0},
                                           LaunchedShotRow{"homing_bolt", kWeaponVolley, 4},
                                           LaunchedShotRow{"crit_bolt", kWeaponSwingShot, 4}),
                         [](const auto& info) {
                           return std::string(info.param.shot) + "_level_" + std::to_string(info.param.level);
                         });

// The shots that fall, each launched by the weapon whose pool holds it.
struct FallingShotRow {
  const char* shot;
  int weapon_id;
};

class FallingShotTest : public ProjectileKindsFixture,
                        public ::testing::WithParamInterface<std::tuple<FallingShotRow, int>> {};

// A shot lobbed steeply up flies the longest flight that lands: it comes back down to the floor
// before its life ends, not ending in mid-air on its way.
TEST_P(FallingShotTest, AShotLobbedSteeplyUpComesBackDownToTheFloorBeforeItsLifeEnds) {
  const auto& [row, level] = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = HoldRaised(row.weapon_id, level);
  ASSERT_TRUE(weapon);
  constexpr float kSteep = 80.0f * 3.14159265f / 180.0f;  // above the floor
  engine::Vector3 ahead = player->transform()->forward();
  ahead.y = 0;
  const engine::Vector3 aim = ahead.normalized() * std::cos(kSteep) + engine::Vector3::up() * std::sin(kSteep);
  const Ref<engine::GameObject> shot = weapon->LaunchFromPool(engine::Quaternion::LookRotation(aim), false);
  ASSERT_TRUE(shot) << row.shot;
  float top = 0.0f;
  float last_height = 0.0f;
  EXPECT_TRUE(StepWhileNot(60 * kSecondsToPool, [&] {
    if (!shot->active_self()) return true;
    last_height = shot->transform()->position().y;
    top = std::max(top, last_height);
    return false;
  })) << "back in its pool within seconds";
  EXPECT_GT(top, 15.0f) << "it rose high";
  EXPECT_LT(last_height, 1.5f) << "it ended where it came down to the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Shots, FallingShotTest,
    ::testing::Combine(::testing::Values(FallingShotRow{"shell", kWeaponLowHealthGuard},
                                         FallingShotRow{"splash_shot", kWeaponVariantShot}),
                       ::testing::Values(0, 4)),
    [](const auto& info) { return ShotAtLevelName(info); });

// The shots that fly straight along their aim, each launched by the weapon whose pool holds it.
class StraightShotTest : public testing::KindArenaTest, public ::testing::WithParamInterface<ShotKindRow> {};

TEST_P(StraightShotTest, AShotFliesAtTheSpeedItWasLaunchedWith) {
  const ShotKindRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(row.weapon_id, 0);
  ASSERT_TRUE(weapon);
  // Ahead and up, into the open air: nothing stops it on the way.
  engine::Vector3 ahead = player->transform()->forward();
  ahead.y = 0;
  const engine::Vector3 from = weapon->GetMountPosition();
  const Ref<engine::GameObject> launched = weapon->LaunchFromPool(
      engine::Quaternion::LookRotation((ahead.normalized() + engine::Vector3{0, 0.5f, 0}).normalized()), false);
  ASSERT_TRUE(launched);
  const Ref<WeaponProjectile> shot = launched->GetComponent<WeaponProjectile>();
  ASSERT_TRUE(shot && row.is_kind(*shot)) << row.shot << " is the weapon's shot";
  ASSERT_GT(shot->speed, 0.0f);
  const float start = engine::Time::time();
  Step(12);
  ASSERT_TRUE(shot->game_object()->active_self()) << "still in flight";
  const float flown = engine::Vector3::Distance(from, shot->transform()->position());
  EXPECT_NEAR(flown, shot->speed * (engine::Time::time() - start), 0.1f * flown);
}

INSTANTIATE_TEST_SUITE_P(
    Prefabs, StraightShotTest,
    ::testing::Values(ShotKindRow{"bolt", kWeaponLevelScaledBonus, IsKind<WeaponProjectile>},
                      ShotKindRow{"crit_bolt", kWeaponSwingShot, IsKind<WeaponProjectile>},
                      ShotKindRow{"trail_bolt", kWeaponScatterVariantFire, IsKind<ImpactEffectProjectile>},
                      ShotKindRow{"carried_effect", kWeaponTriggerShot, IsKind<CarriedEffectProjectile>},
                      ShotKindRow{"impact_blast", kWeaponBonusShot, IsKind<ImpactBlastProjectile>},
                      ShotKindRow{"rehit_bolt", kWeaponRehitShot, IsKind<RehitProjectile>},
                      ShotKindRow{"salvo_blast", kWeaponMultiStream, IsKind<DelayedBlastProjectile>},
                      ShotKindRow{"split_shot", kSplitShotWeapon, IsKind<SplitProjectile>},
                      ShotKindRow{"visual_stop_shot", kWeaponHeldVariantShot, IsKind<VisualStopProjectile>},
                      ShotKindRow{"pickup_orb", kWeaponPickupOrb, IsKind<PickupOrbProjectile>}),
    [](const auto& info) { return std::string(info.param.shot); });

// The homing shots whose search may pick an enemy behind them, each launched by the weapon whose
// pool holds it, at a level whose turn is the slowest (the turn grows with the weapon's shot speed)
// and at the top row: the seeking shot, whose search starts on an enemy in a wedge ahead and then
// picks any one near it, and the volley's homing bolt, whose search takes the first enemy near it.
struct HomingShotRow {
  const char* shot;
  int weapon_id;
  int level;
  float behind;      // metres behind the player of the enemy the search is to pick
  bool decoy_ahead;  // an enemy ahead too, which the search needs to start
  const Enemy* (*target_of)(const engine::GameObject& shot);
};

const Enemy* SeekingShotTarget(const engine::GameObject& shot) {
  const Ref<WeaponProjectile> p = shot.GetComponent<WeaponProjectile>();
  return p && p->target ? p->target->owner.get() : nullptr;
}

const Enemy* HomingBoltTarget(const engine::GameObject& shot) {
  const Ref<HomingProjectile> p = shot.GetComponent<HomingProjectile>();
  return p && p->target ? p->target->owner.get() : nullptr;
}

class HomingShotTest : public ProjectileKindsFixture, public ::testing::WithParamInterface<HomingShotRow> {};

// A shot whose target is behind it turns back onto that one, standing where it stands, and strikes
// it well within its life; it does not circle it.
TEST_P(HomingShotTest, AShotWhoseTargetIsBehindItTurnsBackAndStrikesIt) {
  const HomingShotRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  NothingToHomeOn();
  const Ref<WeaponBase> weapon = Hold(row.weapon_id, row.level);
  ASSERT_TRUE(weapon);
  // The one ahead stands to the side, inside the seeking shot's wedge and clear of its forward cast.
  const Ref<Enemy> ahead = row.decoy_ahead ? EnemyAt(9.2f, 13.1f) : Ref<Enemy>{};
  const Ref<Enemy> behind = EnemyAt(-row.behind);
  ASSERT_TRUE(behind && (ahead || !row.decoy_ahead));
  Step(30);  // they land where they were placed
  const engine::Vector3 ahead_spot = ahead ? ahead->transform()->position() : engine::Vector3{};
  const engine::Vector3 behind_spot = behind->transform()->position();
  engine::Vector3 forward = player->transform()->forward();
  forward.y = 0;
  const float life = weapon->GetProjectileValueB();  // what each shot is given at its launch
  bool seen = false;
  for (int n = 0; n < 12 && !seen; ++n) {
    const float before = behind->health;
    const Ref<engine::GameObject> launched =
        weapon->LaunchFromPool(engine::Quaternion::LookRotation(forward.normalized()), false);
    ASSERT_TRUE(launched) << row.shot;
    seen = row.target_of(*launched) == behind.get();
    const float start = engine::Time::time();
    StepWhileNot(60 * kSecondsToPool, [&] {
      if (ahead) ahead->transform()->set_position(ahead_spot);
      behind->transform()->set_position(behind_spot);
      return !launched->active_self();
    });
    if (!seen) continue;
    EXPECT_LT(behind->health, before) << "the shot struck the enemy behind it";
    EXPECT_LT(engine::Time::time() - start, 0.5f * life) << "well within its life";
  }
  EXPECT_TRUE(seen) << "a shot's search picked the enemy behind it";
}

INSTANTIATE_TEST_SUITE_P(
    Shots, HomingShotTest,
    ::testing::Values(HomingShotRow{"seeking_shot", kWeaponFanVariant, 0, 6.0f, true, SeekingShotTarget},
                      HomingShotRow{"homing_bolt", kWeaponVolley, 0, 12.0f, false, HomingBoltTarget},
                      HomingShotRow{"homing_bolt", kWeaponVolley, 4, 12.0f, false, HomingBoltTarget}),
    [](const auto& info) { return std::string(info.param.shot) + "_level_" + std::to_string(info.param.level); });

}  // namespace
}  // namespace game
