// Projectile kinds in a default arena, where their own rules show beyond a strike: the split
// shot's four trail shots out of the enemy it struck at the highest level, the lobbed bomb's
// burning zone, the puddle's burn and bonuses, the delayed blast, the orb's growing burn and the
// re-hit shot's second strike, and the straight shots' speed. Each shot is launched by its
// weapon's own pool routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/carried_effect_projectile.h"
#include "src/weapon_kinds/delayed_blast_projectile.h"
#include "src/weapon_kinds/effect_shot_weapon.h"
#include "src/weapon_kinds/expanding_orb_projectile.h"
#include "src/weapon_kinds/impact_blast_projectile.h"
#include "src/weapon_kinds/impact_effect_projectile.h"
#include "src/weapon_kinds/lobbed_bomb_projectile.h"
#include "src/weapon_kinds/multi_stream_weapon.h"
#include "src/weapon_kinds/pickup_orb_weapon.h"
#include "src/weapon_kinds/rehit_projectile.h"
#include "src/weapon_kinds/split_projectile.h"
#include "src/weapon_kinds/visual_stop_projectile.h"
#include "src/weapon_kinds/weapon_puddle_projectile.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_projectile.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

constexpr int kSplitShotWeapon = kWeaponCloseHitBuff;  // its pool holds the split shots

class ProjectileKindsTest : public testing::KindArenaTest, public ::testing::WithParamInterface<int> {
 protected:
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

TEST_P(ProjectileKindsTest, OnlyAtTheHighestLevelASplitShotSendsFourShotsOutOfTheEnemyItStruck) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kSplitShotWeapon, level);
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
  if (level == 4) {
    EXPECT_GE(most, SplitProjectile::kSplitCount);
  } else {
    EXPECT_EQ(most, 0) << "below the highest level nothing splits";
  }
}

TEST_P(ProjectileKindsTest, ALobbedBombLandsOnTheGroundAimedAtAndOnlyAtTheHighestLevelLeavesItsZoneBurning) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponCritDamageBoost, level);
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
  if (level == 4) {
    EXPECT_TRUE(bomb->game_object()->active_self() && bomb->lingering_zone->active_self());
    EXPECT_LT(enemy->health, landed - 0.5f * LobbedBombProjectile::kZoneDamagePerSecond) << "the zone burns on";
    Step(60 * 3);
    EXPECT_FALSE(bomb->game_object()->active_self()) << "the zone lasts four seconds";
  } else {
    EXPECT_FALSE(bomb->game_object()->active_self()) << "below the highest level the bomb ends where it lands";
    EXPECT_FLOAT_EQ(enemy->health, landed);
  }
}

TEST_P(ProjectileKindsTest, APuddleBurnsWhatStandsInItUntilItsLifeEndsAndAtTheTopLevelGivesTheBonusesOnce) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponStream, level);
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
  EXPECT_EQ(bonuses, level == 4) << "the player stands in it: only the top level gives him its bonuses";
  ASSERT_TRUE(StepWhileNot(60 * 5, [&] { return !puddle->game_object()->active_self(); }))
      << "the puddle's life ends";
  const float gone = enemy->health;
  Step(30);
  EXPECT_FLOAT_EQ(enemy->health, gone);
}

TEST_P(ProjectileKindsTest, ASalvoShotBlastsWhereItsLifeEndsTwiceAsWideAtTheTopLevel) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(MultiStreamWeapon::kTypeId, level);
  ASSERT_TRUE(weapon);
  // A first shot straight ahead shows where its life ends; the enemy then stands three metres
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
  const Ref<Enemy> enemy = EnemyAt(reach, 3.0f);
  ASSERT_TRUE(enemy);
  Step(2);
  shot = Launch<DelayedBlastProjectile>(*weapon, ahead);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(StepWhileNot(60 * 2, flies));
  const float lost = kToughEnemy - enemy->health;
  if (level == 4) {
    EXPECT_GT(lost, 0.0f) << "the blast reaches six metres";
  } else {
    EXPECT_FLOAT_EQ(lost, 0.0f) << "the blast reaches three metres";
  }
}

TEST_P(ProjectileKindsTest, AnOrbStopsOnTheEnemyItStrikesBurnsItEveryFrameAndShrinksToNothingInItsLastSecond) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponScaledBoost, level);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  ASSERT_TRUE(FireOne<ExpandingOrbProjectile>(*weapon, [&] { AimAt(*enemy); })) << "weapon 65 fires expanding orbs";
  // A level may fire a fan of them: the one that struck is followed.
  Ref<ExpandingOrbProjectile> orb;
  ASSERT_TRUE(StepWhileNot(60 * 2, [&] {
    for (const Ref<ExpandingOrbProjectile>& p : engine::Object::FindObjectsOfType<ExpandingOrbProjectile>())
      if (p->owner == weapon && p->halted) orb = p;
    return static_cast<bool>(orb);
  })) << "it stops where it strikes";
  int burning = 0;
  bool shrunk = false;
  float last = enemy->health;
  ASSERT_TRUE(StepWhileNot(60 * 10, [&] {
    if (!orb->game_object()->active_self()) return true;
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
}

TEST_P(ProjectileKindsTest, OnlyAtTheTopLevelAReHitShotStrikesAnEnemyItStruckBeforeDoubly) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponRehitShot, level);
  ASSERT_TRUE(weapon);
  // Two strikes of one flight on the same enemy, as a bouncing shot comes back to it; a pair
  // whose critical rolls differ is tried again on a fresh shot.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const Ref<Enemy> enemy = EnemyAt(3.0f + attempt);
    ASSERT_TRUE(enemy);
    const Ref<EnemyHitbox> hitbox = enemy->main_hitbox;
    const Ref<RehitProjectile> shot = Launch<RehitProjectile>(*weapon, FloorAt(-5.0f) + engine::Vector3{0, 1, 0});
    ASSERT_TRUE(hitbox) << "the enemy's hitbox";
    ASSERT_TRUE(shot) << "weapon 60's pool holds re-hit shots";
    shot->DealDamage(hitbox);
    const bool first_critical = weapon->last_hit_critical;
    const float first = kToughEnemy - enemy->health;
    shot->DealDamage(hitbox);
    const float second = kToughEnemy - enemy->health - first;
    shot->StopVisual();
    if (first_critical != weapon->last_hit_critical) continue;
    EXPECT_NEAR(second, first * (level == 4 ? RehitProjectile::kRehitFactor : 1.0f), 0.01f * first);
    return;
  }
  FAIL() << "every pair of strikes rolled different critical hits";
}

INSTANTIATE_TEST_SUITE_P(Levels, ProjectileKindsTest, ::testing::Values(0, 4),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

// The shots that fly straight along their aim, each launched by the weapon whose pool holds it.
struct StraightShotRow {
  const char* prefab;
  int weapon_id;
  bool (*is_kind)(const WeaponProjectile&);
};

template <class P>
bool IsKind(const WeaponProjectile& shot) {
  return typeid(shot) == typeid(P);
}

class StraightShotTest : public testing::KindArenaTest, public ::testing::WithParamInterface<StraightShotRow> {};

TEST_P(StraightShotTest, AShotFliesAtTheSpeedItWasLaunchedWith) {
  const StraightShotRow& row = GetParam();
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
  ASSERT_TRUE(shot && row.is_kind(*shot)) << row.prefab << " is the weapon's shot";
  ASSERT_GT(shot->speed, 0.0f);
  const float start = engine::Time::time();
  Step(12);
  ASSERT_TRUE(shot->game_object()->active_self()) << "still in flight";
  const float flown = engine::Vector3::Distance(from, shot->transform()->position());
  EXPECT_NEAR(flown, shot->speed * (engine::Time::time() - start), 0.1f * flown);
}

INSTANTIATE_TEST_SUITE_P(
    Prefabs, StraightShotTest,
    ::testing::Values(StraightShotRow{"bolt", EffectShotWeapon::kTypeId, IsKind<WeaponProjectile>},
                      StraightShotRow{"crit_bolt", kWeaponSwingShot, IsKind<WeaponProjectile>},
                      StraightShotRow{"trail_bolt", kWeaponScatterVariantFire, IsKind<ImpactEffectProjectile>},
                      StraightShotRow{"carried_effect", kWeaponTriggerShot, IsKind<CarriedEffectProjectile>},
                      StraightShotRow{"impact_blast", kWeaponBonusShot, IsKind<ImpactBlastProjectile>},
                      StraightShotRow{"rehit_bolt", kWeaponRehitShot, IsKind<RehitProjectile>},
                      StraightShotRow{"salvo_blast", kWeaponMultiStream, IsKind<DelayedBlastProjectile>},
                      StraightShotRow{"split_shot", kSplitShotWeapon, IsKind<SplitProjectile>},
                      StraightShotRow{"visual_stop_shot", kWeaponHeldVariantShot, IsKind<VisualStopProjectile>},
                      StraightShotRow{"pickup_orb", kWeaponPickupOrb, IsKind<PickupOrbProjectile>}),
    [](const auto& info) { return std::string(info.param.prefab); });

}  // namespace
}  // namespace game
