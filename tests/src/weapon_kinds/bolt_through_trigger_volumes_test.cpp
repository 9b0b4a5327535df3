// A player's bolt flies through the level's trigger volumes (a spawn zone, a hazard pit) that stand
// between him and an enemy: they are no target of his, and a bolt that ended on one would never
// reach the enemy behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"
#include "src/arena/health_point_spawner.h"
#include "src/enemies/enemy.h"
#include "src/core/ids.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

struct VolumeRow {
  const char* volume;  // the trigger volume of stage 1 straight behind the player's start
  float enemy_z;       // where the enemy stands, beyond the volume's far side
};

class BoltThroughTriggerVolumesTest : public testing::ArenaTest, public ::testing::WithParamInterface<VolumeRow> {};

TEST_P(BoltThroughTriggerVolumesTest, TheStreamsBoltCrossesTheVolumeAndHurtsTheEnemyBehindIt) {
  const VolumeRow& row = GetParam();
  GameState::NewSaveData(0, 0);
  ASSERT_TRUE(LoadArena("stage_01", 5));
  spawner->set_enabled(false);
  SetSceneEnemiesAside();
  for (const Ref<HealthPointSpawner>& points : engine::Object::FindObjectsOfType<HealthPointSpawner>())
    points->game_object()->SetActive(false);
  const Ref<engine::BoxCollider> box = testing::Find<engine::BoxCollider>(row.volume);
  ASSERT_TRUE(box && box->is_trigger()) << row.volume;
  const Ref<engine::GameObject> volume = box->game_object();
  ASSERT_EQ(volume->layer(), engine::LayerMask::NameToLayer("Trigger")) << row.volume;

  // He holds the stream alone, a starting weapon whose shots are flying bolts, not traces.
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
    }
  const int id = kWeaponStream;
  const Ref<WeaponBase> weapon = player->SpawnWeapon(id, 0, false);
  ASSERT_TRUE(weapon) << "weapon " << id;

  const Vector3 at = player->transform()->position();
  const Vector3 volume_at = volume->transform()->position();
  ASSERT_LT(row.enemy_z, volume_at.z) << "the enemy stands beyond the volume";
  const Ref<Enemy> enemy = enemies->SpawnEnemy(enemies->enemy_pools.front().kind, Vector3{volume_at.x, at.y, row.enemy_z},
                                               true, false, 5000.0f, true);
  ASSERT_TRUE(enemy);
  const float health = enemy->health;
  StepUntil(60 * 3, [&] {
    if (player->paused) player->Resume();
    // The view turns to the enemy, whose aim point the volume hides from the player's start.
    const Vector3 eye = player->camera_transform->position();
    const Vector3 d = WeaponBase::AimPointOf(*enemy) - eye;
    constexpr float kDegrees = 57.29578f;
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
    PlayerInputState& in = *player->input;
    in.fire_a_held = true;
    in.fire_a_pressed = !weapon->is_firing;
    return weapon->damage_total > 0.0f;
  });
  EXPECT_GT(weapon->damage_total, 0.0f) << "a bolt through " << row.volume << " reached the enemy";
  EXPECT_LT(enemy->health, health);
}

INSTANTIATE_TEST_SUITE_P(Stage1, BoltThroughTriggerVolumesTest,
                         ::testing::Values(VolumeRow{"BurstPit", -13.0f}, VolumeRow{"SouthAmbush", -22.0f}),
                         [](const auto& info) { return std::string(info.param.volume); });

}  // namespace
}  // namespace game
