// The run's minimap on the default survival arena: its camera turns with the player's view, and an
// enemy's icon lasts as long as the enemy is in the field and goes when the enemy goes back to its
// pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/hud/game_hud.h"
#include "src/hud/minimap_controller.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class HudMinimapScenario : public testing::ArenaTest {};

TEST_F(HudMinimapScenario, TheMinimapCameraStaysAboveThePlayerAndTurnsWithHisView) {
  ASSERT_TRUE(LoadArena("stage_01", 5));
  player->cinematic = true;
  player->EndIntro();
  ASSERT_TRUE(player->hud && player->hud->minimap && player->hud->minimap->minimapCamera);
  const engine::Transform& camera = *player->hud->minimap->minimapCamera->transform();
  for (const float yaw : {90.0f, 200.0f}) {
    player->look_angles.y = yaw;
    Step(2);
    const Vector3 p = player->transform()->position();
    EXPECT_NEAR(camera.position().x, p.x, 1e-3f);
    EXPECT_NEAR(camera.position().z, p.z, 1e-3f);
    EXPECT_GT(camera.position().y, p.y);
    // The view's yaw, within the camera shake's jitter.
    EXPECT_NEAR(std::remainder(camera.euler_angles().y - yaw, 360.0f), 0.0f, 0.5f) << yaw;
  }
}

TEST_F(HudMinimapScenario, AnEnemysIconLeavesTheMinimapWhenTheEnemyGoesBackToItsPool) {
  ASSERT_TRUE(LoadArena("stage_01", 5));
  player->cinematic = true;
  player->EndIntro();
  ASSERT_TRUE(player->hud && player->hud->minimap);
  MinimapController& minimap = *player->hud->minimap;
  // The charger runs on the standard behaviour, whose start registers the enemy on the minimap.
  constexpr int kChargerKind = 46;
  const Ref<Enemy> e = enemies->SpawnEnemy(kChargerKind, player->transform()->position() + Vector3{0, 0, 20}, true,
                                           false, -1, false);
  ASSERT_TRUE(e && e->behaviour.As<StandardEnemyBehaviour>());
  Step();
  const MinimapTarget record = e->minimap_target;
  ASSERT_TRUE(record);
  ASSERT_TRUE(record.icon_transform->game_object()->active_self());
  ASSERT_TRUE(e->main_hitbox);
  HitInfo hit;
  hit.damage = e->health + 1.0f;
  EXPECT_TRUE(e->main_hitbox->TakeHit(hit));
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return !e->game_object()->active_self(); })) << "the corpse went back to its pool";
  Step();
  // Parked far below the arena, the enemy would otherwise keep an icon pinned at the minimap's edge.
  EXPECT_FALSE(record.icon_transform->game_object()->active_self());
  EXPECT_EQ(std::find(minimap.active.begin(), minimap.active.end(), record), minimap.active.end());
  // Its next life registers it again, with one icon.
  const Ref<Enemy> again = enemies->SpawnEnemy(kChargerKind, player->transform()->position() + Vector3{0, 0, 20}, true,
                                               false, -1, false);
  ASSERT_TRUE(again);
  Step();
  ASSERT_TRUE(again->minimap_target);
  EXPECT_TRUE(again->minimap_target.icon_transform->game_object()->active_self());
  EXPECT_EQ(std::count_if(minimap.active.begin(), minimap.active.end(),
                          [&](const MinimapTarget& r) { return r.icon_transform == again->minimap_target.icon_transform; }),
            1);
}

}  // namespace
}  // namespace game
