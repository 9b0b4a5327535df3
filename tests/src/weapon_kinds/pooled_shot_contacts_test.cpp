// What stops the shots that fly by their own engine messages (the volley's homing bolt, the
// critical strike's straight bolt, the splash shot) and what they fly through, in a quiet default
// arena: a shot launched from its weapon's pool at an enemy, with something placed on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/weapon_kinds/splash_shot.h"
#include "src/weapons/pooled_shot.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

enum class InTheWay {
  kNothing,        // the enemy's body is struck
  kHeadOnly,       // only the enemy's head can be struck (its body collider is off)
  kWall,           // a solid wall of the level
  kWallTrigger,    // a trigger volume that carries the wall's tag
  kTriggerVolume,  // a level trigger volume (spawn zone, hazard pit)
};

struct ContactRow {
  const char* name;
  int weapon_id;
  InTheWay in_the_way;
  bool reaches_enemy;  // the enemy behind loses health to the shot
};

class PooledShotContactsTest : public testing::KindArenaTest, public ::testing::WithParamInterface<ContactRow> {
 protected:
  // A box across the line of fire, `ahead` metres in front of the player.
  void PlaceAcross(float ahead, const char* tag, const char* layer, bool trigger) {
    Vector3 f = player->transform()->forward();
    f.y = 0;
    f = f.normalized();
    const Ref<engine::GameObject> box = MakeObject("in the way");
    box->set_tag(tag);
    box->set_layer(engine::LayerMask::NameToLayer(layer));
    box->transform()->set_position(player->transform()->position() + f * ahead);
    box->transform()->set_rotation(engine::Quaternion::LookRotation(f));
    const Ref<engine::BoxCollider> collider = box->AddComponent<engine::BoxCollider>();
    collider->set_size({8, 8, 0.5f});
    collider->set_is_trigger(trigger);
  }
};

TEST_P(PooledShotContactsTest, AShotStrikesTheEnemyOrStopsAtWhatStandsInItsWay) {
  const ContactRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(row.weapon_id, 0);
  ASSERT_TRUE(weapon) << "weapon " << row.weapon_id;
  const Ref<Enemy> enemy = EnemyAt(10.0f);
  ASSERT_TRUE(enemy);
  enemy->move_speed = 0;
  Step(10);  // it settles on the ground
  Vector3 aim = WeaponBase::AimPointOf(*enemy);
  switch (row.in_the_way) {
    case InTheWay::kNothing:
      break;
    case InTheWay::kHeadOnly: {
      const Ref<engine::Collider> body = enemy->GetComponent<engine::Collider>();
      ASSERT_TRUE(body);
      body->set_enabled(false);
      Ref<engine::Transform> head;
      for (int c = 0; c < enemy->transform()->child_count(); ++c)
        if (enemy->transform()->GetChild(c)->game_object()->tag() == "EnemyPart") head = enemy->transform()->GetChild(c);
      ASSERT_TRUE(head) << "the enemy's head hitbox";
      aim = head->position();
      // The splash shot is lobbed: aimed above the head by what it falls on its way there.
      if (row.weapon_id == kWeaponVariantShot) {
        const float t = engine::Vector3::Distance(weapon->GetMountPosition(), aim) / weapon->GetProjectileValueA();
        aim.y += 0.5f * 9.81f * t * t;
      }
      break;
    }
    case InTheWay::kWall:
      PlaceAcross(5.0f, "Obstacle", "Obstacle", false);
      break;
    case InTheWay::kWallTrigger:
      PlaceAcross(5.0f, "Obstacle", "Obstacle", true);
      break;
    case InTheWay::kTriggerVolume:
      PlaceAcross(5.0f, "Untagged", "Trigger", true);
      break;
  }
  const float health = enemy->health;
  const Vector3 from = weapon->GetMountPosition();
  const Ref<engine::GameObject> shot = weapon->LaunchFromPool(engine::Quaternion::LookRotation((aim - from).normalized()), false);
  ASSERT_TRUE(shot && shot->GetComponent<PooledShot>()) << "the weapon's pool holds shots of their own kind";
  for (int f = 0; f < 60 * 2 && shot->active_self(); ++f) {
    KeepPlaying();
    Step();
  }
  EXPECT_FALSE(shot->active_self()) << "the shot ended";
  if (row.reaches_enemy) {
    EXPECT_LT(enemy->health, health) << "the shot reached the enemy";
  } else {
    EXPECT_FLOAT_EQ(enemy->health, health) << "the shot stopped before the enemy";
  }
}

// The homing bolt stops at anything that carries the wall's tag; the straight bolt only at a solid
// wall; the splash shot splashes on walls as on the floor.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PooledShotContactsTest,
    ::testing::Values(ContactRow{"HomingEnemy", kWeaponVolley, InTheWay::kNothing, true},
                      ContactRow{"HomingHead", kWeaponVolley, InTheWay::kHeadOnly, true},
                      ContactRow{"HomingWall", kWeaponVolley, InTheWay::kWall, false},
                      ContactRow{"HomingWallTrigger", kWeaponVolley, InTheWay::kWallTrigger, false},
                      ContactRow{"HomingTriggerVolume", kWeaponVolley, InTheWay::kTriggerVolume, true},
                      ContactRow{"StraightEnemy", kWeaponCritStrike, InTheWay::kNothing, true},
                      ContactRow{"StraightHead", kWeaponCritStrike, InTheWay::kHeadOnly, true},
                      ContactRow{"StraightWall", kWeaponCritStrike, InTheWay::kWall, false},
                      ContactRow{"StraightWallTrigger", kWeaponCritStrike, InTheWay::kWallTrigger, true},
                      ContactRow{"StraightTriggerVolume", kWeaponCritStrike, InTheWay::kTriggerVolume, true},
                      ContactRow{"SplashEnemy", kWeaponVariantShot, InTheWay::kNothing, true},
                      ContactRow{"SplashHead", kWeaponVariantShot, InTheWay::kHeadOnly, true},
                      ContactRow{"SplashWall", kWeaponVariantShot, InTheWay::kWall, false},
                      ContactRow{"SplashTriggerVolume", kWeaponVariantShot, InTheWay::kTriggerVolume, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A splash shot that meets the floor sounds its splash; one sent up at the sky, which meets
// nothing, ends once it has flown its weapon's reach and goes back to the pool, so that the
// weapon's later shots reuse it.
TEST_F(PooledShotContactsTest, ASplashShotSoundsOnTheFloorAndOneThatMeetsNothingEndsAfterItsReach) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponVariantShot, 0);
  ASSERT_TRUE(weapon);
  ASSERT_TRUE(GameState::sound_player);
  const Vector3 from = weapon->GetMountPosition();
  Vector3 f = player->transform()->forward();
  f.y = 0;
  const Vector3 floor_ahead = Vector3{from.x, 0, from.z} + f.normalized() * 3.0f;
  Ref<engine::GameObject> shot =
      weapon->LaunchFromPool(engine::Quaternion::LookRotation((floor_ahead - from).normalized()), false);
  ASSERT_TRUE(shot && shot->GetComponent<SplashShot>());
  const std::string sound = shot->GetComponent<SplashShot>()->splash_sound;
  for (int k = 0; k < 60 && shot->active_self(); ++k) Step();
  EXPECT_FALSE(shot->active_self()) << "it splashed on the floor";
  EXPECT_TRUE(GameState::sound_player->IsPlaying(sound)) << "the splash sounds";

  shot = weapon->LaunchFromPool(engine::Quaternion::LookRotation(engine::Vector3::up()), false);
  ASSERT_TRUE(shot);
  const float life = weapon->GetProjectileValueB() / weapon->GetProjectileValueA();
  for (int k = 0; k < static_cast<int>(60 * (life + 0.5f)) && shot->active_self(); ++k) {
    KeepPlaying();
    Step();
  }
  EXPECT_FALSE(shot->active_self()) << "it ends after flying its reach";
  EXPECT_NE(std::find(weapon->pool.begin(), weapon->pool.end(), shot), weapon->pool.end())
      << "it is back in the pool, for the weapon's later shots";
}

}  // namespace
}  // namespace game
