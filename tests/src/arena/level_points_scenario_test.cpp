// The survival arenas' curve-jump ledges and stage 1's health point, from the default content: a
// player within reach of a ledge sees the prompt and leaps with the interact key; a shot point
// leaves a health pickup, and once that is collected a point comes back after the respawn time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/arena/curve_jump_point.h"
#include "src/arena/health_point_spawner.h"
#include "src/arena/pickup.h"
#include "src/core/localization.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/hud/game_hud.h"
#include "src/hud/minimap_controller.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class LevelPointsTest : public testing::ArenaTest {
 protected:
  void LoadQuietArena() {
    ASSERT_TRUE(LoadArena("stage_01"));
    testing::LoadDefaultTexts();
    spawner->spawn_timer = -1e9f;  // no timed spawns: the arena holds only what the test brings
    Step();
  }
  template <class T>
  Ref<T> Named(const std::string& name) {
    for (const auto& c : engine::Object::FindObjectsOfType<T>())
      if (c->game_object()->name() == name) return c;
    return {};
  }
};

// --- Curve jumps -----------------------------------------------------------------------------

struct ReachCase {
  const char* name;
  float distance;
  bool in_reach;
};

class CurveJumpReachTest : public LevelPointsTest, public ::testing::WithParamInterface<ReachCase> {};

// The ledge point is moved to the player (the player stands still on the floor, so only the point's
// distance changes); holding interact in reach starts the leap on the first frame in reach.
TEST_P(CurveJumpReachTest, ThePromptAndTheLeapNeedThePlayerWithinFiveMetres) {
  LoadQuietArena();
  Ref<CurveJumpPoint> point = Named<CurveJumpPoint>("JumpUp");
  ASSERT_TRUE(point);
  EXPECT_FALSE(point->promptCanvas->game_object()->active_self()) << "the world prompt is hidden at start";
  player->hud->messageBox->SetActive(false);
  player->input->interact_held = true;
  point->transform()->set_position(player->transform()->position() + Vector3{GetParam().distance, 0, 0});
  Step();
  EXPECT_EQ(player->hud->messageBox->active_self(), GetParam().in_reach);
  EXPECT_EQ(player->movement_mode, GetParam().in_reach ? 1 : 0);
  if (GetParam().in_reach) {
    EXPECT_EQ(player->hud->messageText->text(), Localization::Translate({}, "hud_message_1", {"", ""}));
    EXPECT_EQ(player->curve_points.back(), point->target->position()) << "the curve ends on the ledge";
  }
}

INSTANTIATE_TEST_SUITE_P(Reach, CurveJumpReachTest,
                         ::testing::Values(ReachCase{"just_inside", 4.99f, true}, ReachCase{"exactly_five", 5.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every survival arena carries both ledge points; the wave arenas carry none.
TEST(CurveJumpContentTest, EverySurvivalArenaHasItsLedges) {
  for (int stage : {0, 1, 8, 9, 16}) {
    std::ifstream in(std::filesystem::path(PROJECT_CONTENT_DIR) / "scenes" /
                     ((stage < 10 ? "stage_0" : "stage_") + std::to_string(stage) + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << stage;
    const bool survival = stage >= 1 && stage <= 8;
    EXPECT_EQ(text.find("\"CurveJumpPoint\"") != std::string::npos, survival) << stage;
  }
}

// --- The health point ------------------------------------------------------------------------

struct RespawnCase {
  const char* name;
  float respawn_seconds;
};

class HealthPointCycleTest : public LevelPointsTest, public ::testing::WithParamInterface<RespawnCase> {
 protected:
  std::vector<Ref<Enemy>> ShownPoints(const HealthPointSpawner& hp) {
    std::vector<Ref<Enemy>> out;
    for (const HealthPoint& spot : hp.healthPoints)
      if (spot.health_point_enemy && spot.health_point_enemy->display_object->active_in_hierarchy())
        out.push_back(spot.health_point_enemy);
    return out;
  }
};

// The whole cycle: one point shown and listed with the enemies, shot down by the player's weapon,
// a health pickup at its spot that the minimap follows, collected, then after the respawn time
// (a time of 0 brings it back at once) exactly one point again, at full health.
TEST_P(HealthPointCycleTest, AShotPointLeavesAPickupAndComesBackAfterItIsCollected) {
  LoadQuietArena();
  Ref<HealthPointSpawner> hp = Named<HealthPointSpawner>("HealthPoints");
  ASSERT_TRUE(hp);
  ASSERT_EQ(hp->healthPoints.size(), 3u);
  hp->respawnSeconds = GetParam().respawn_seconds;
  std::vector<Ref<Enemy>> shown = ShownPoints(*hp);
  ASSERT_EQ(shown.size(), 1u);
  Ref<Enemy> point = shown[0];
  const auto& live = enemies->live_enemies;
  EXPECT_EQ(std::count(live.begin(), live.end(), point), 1) << "the weapons and the enemy loop see the point";
  ASSERT_TRUE(point->minimap_target);
  EXPECT_EQ(point->minimap_target.kind, HealthPointSpawner::kMinimapIcon);

  HitInfo hit;
  hit.weapon = player->weapons[0].empty() ? Ref<WeaponBase>{} : player->weapons[0].front();
  hit.damage = point->max_health + 1;
  ASSERT_TRUE(point->main_hitbox);
  point->main_hitbox->TakeHit(hit);
  Step();
  ASSERT_TRUE(hp->pickup) << "the destroyed point leaves its pickup";
  EXPECT_TRUE(ShownPoints(*hp).empty());
  Ref<Pickup> pickup = hp->pickup->GetComponent<Pickup>();
  EXPECT_EQ(pickup->pickup_kind, HealthPointSpawner::kPickupPoolKind);
  ASSERT_TRUE(point->minimap_target);
  EXPECT_TRUE(point->minimap_target.target_transform == hp->pickup->transform()) << "the minimap follows the pickup";

  // Left lying, the pickup keeps the timer from starting.
  Step(30);
  for (const HealthPoint& spot : hp->healthPoints) EXPECT_LE(spot.respawn_timer, 0.0f);

  player->health = 50;
  player->transform()->set_position(pickup->transform()->position());
  ASSERT_TRUE(StepUntil(600, [&] { return !pickup->game_object()->active_self(); })) << "the player takes it";
  EXPECT_GT(player->health, 50.0f);
  ASSERT_TRUE(StepUntil(static_cast<int>(GetParam().respawn_seconds * 60) + 120,
                        [&] { return !ShownPoints(*hp).empty(); }));
  shown = ShownPoints(*hp);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->health, shown[0]->max_health);
  EXPECT_TRUE(shown[0]->minimap_target && shown[0]->minimap_target.target_transform == shown[0]->transform());
  EXPECT_EQ(std::count(live.begin(), live.end(), shown[0]), 1);
  // The collected pickup is not taken for the new point's: the new point stays until it is shot.
  Step(GetParam().respawn_seconds > 0 ? static_cast<int>(GetParam().respawn_seconds * 60) + 60 : 60);
  EXPECT_EQ(ShownPoints(*hp).size(), 1u);
  for (const HealthPoint& spot : hp->healthPoints) EXPECT_LE(spot.respawn_timer, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Respawn, HealthPointCycleTest,
                         ::testing::Values(RespawnCase{"after_two_seconds", 2.0f}, RespawnCase{"of_no_time", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A spawner without spots shows nothing and never fails.
TEST_F(LevelPointsTest, ASpawnerWithoutSpotsStaysIdle) {
  LoadQuietArena();
  auto go = MakeObject("empty");
  Ref<HealthPointSpawner> hp = go->AddComponent<HealthPointSpawner>();
  Step(3);
  EXPECT_TRUE(hp->healthPoints.empty());
  EXPECT_FALSE(hp->pickup);
}

}  // namespace
}  // namespace game
