// The run's HUD overlays on the default survival arena: the first enemies' health bars, the
// crosshair's firing look, the arrow towards an enemy behind the player, a grapple onto a pillar and
// the pause menu's loadout grid. Each plays through the game's own calls on the real content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/core/game_utils.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/hud/boss_bar_queue.h"
#include "src/hud/game_hud.h"
#include "src/hud/grapple_point_markers.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/hud/ui_tween_player.h"
#include "src/scene/player_input_state.h"
#include "engine/testing/input_driver.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// Steps a loaded stage_01 and compares what the HUD objects show with the game state behind them.
// A shared fixture loads the arena, ends the intro and keeps the player's HUD; its helpers find or
// spawn enemies, look up a boss bar, read the crosshair's size and aim the view. A test changes
// the game first, through hits, input flags or positions, then steps frames before it reads the
// overlay, which needs them to catch up. Waits are counted in frames, 60 to a second.
constexpr float kDegrees = 57.29578f;

class HudOverlaysScenario : public testing::ArenaTest {
 protected:
  // A fatal failure in here makes gtest skip the test body, so the tests can use hud without
  // checking it again.
  void SetUp() override {
    testing::ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_01", 5));
    // The intro ends as in play: the player's camera comes back.
    player->cinematic = true;
    player->EndIntro();
    hud = player->hud;
    ASSERT_TRUE(hud);
  }
  // The first live enemy of the manager's list, once the spawner has sent one.
  // The first spawned enemy; the stage's standing targets (its health point, of kind 0) are none.
  Ref<Enemy> FirstEnemy() {
    Ref<Enemy> found;
    // Gives up after 600 frames, ten seconds. The result is then still empty, so callers assert
    // it.
    StepUntil(60 * 10, [&] {
      // There is no break: if several enemies match in the same frame, the last one in the list is
      // kept.
      for (const Ref<Enemy>& e : enemies->live_enemies)
        if (e && e->is_alive && e->kind_id != 0) found = e;
      return static_cast<bool>(found);
    });
    return found;
  }
  // The arena's first kinds have behaviours of their own; the charger runs on the standard one.
  Ref<Enemy> SpawnCharger(Vector3 at) {
    // An enemy with another behaviour is turned into an empty Ref, so one null check by the caller
    // covers both a failed spawn and a wrong behaviour.
    const Ref<Enemy> e = enemies->SpawnEnemy(kChargerKind, at, true, false, -1, false);
    if (e && !e->behaviour.As<StandardEnemyBehaviour>()) return {};
    return e;
  }
  static constexpr int kChargerKind = 46;
  // The pointer leads into the queue's own entries, so look it up again after stepping instead of
  // keeping it. An entry that is not in use is skipped even if it still names the enemy; null
  // means no open bar.
  const BossBar* BarOf(const Ref<Enemy>& e) const {
    for (const BossBar& bar : hud->bossBarQueue->entries)
      if (bar.in_use && bar.boss == e) return &bar;
    return nullptr;
  }
  float CrosshairSize() const {
    const UiTweenPlayer& c = *hud->crosshairAnimator;
    return c.styles[static_cast<std::size_t>(c.styleIndex)].crosshair_refferences.rt->size_delta().x;
  }
  // Turns the player's view to a world point.
  void LookAt(Vector3 target) {
    const Vector3 d = target - player->camera_transform->position();
    // Yaw is measured from +z and pitch is positive downwards. For d = (5, 0, 5) the yaw is
    // atan2(5, 5) = 45 degrees and the pitch 0; for d = (0, -5, 5) the yaw is 0 and the pitch 45.
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
  }
  Ref<GameHud> hud;
};

TEST_F(HudOverlaysScenario, StandardEnemiesOpenBarsThatFollowTheirHealthAndCloseAtDeath) {
  ASSERT_TRUE(hud->bossBarQueue);
  const Vector3 p = player->transform()->position();
  const Ref<Enemy> first = SpawnCharger(p + Vector3{0, 0, 20});
  const Ref<Enemy> second = SpawnCharger(p + Vector3{5, 0, 20});
  ASSERT_TRUE(first && second);
  Step();
  const BossBar* bar = BarOf(first);
  ASSERT_NE(bar, nullptr) << "the behaviour's start opened a bar";
  ASSERT_NE(BarOf(second), nullptr);
  EXPECT_TRUE(bar->bar_root->active_self());
  ASSERT_TRUE(first->main_hitbox);
  HitInfo hit;
  // Taken in full, this hit leaves a ratio of 0.6. The test accepts anything below 0.7 and
  // compares the images with the measured ratio, so it does not rest on the exact damage.
  hit.damage = first->max_health * 0.4f;
  EXPECT_FALSE(first->main_hitbox->TakeHit(hit)) << "not a kill";
  Step(150);  // the fill-in stopped at the hit and the trail caught up
  bar = BarOf(first);
  ASSERT_NE(bar, nullptr);
  const float ratio = first->health / first->max_health;
  EXPECT_LT(ratio, 0.7f);
  EXPECT_NEAR(bar->boss_health_bar_image_fill->fill_amount(), ratio, 1e-4f);
  EXPECT_NEAR(bar->trail_image_fill->fill_amount(), ratio, 1e-4f);
  EXPECT_NEAR(BarOf(second)->boss_health_bar_image_fill->fill_amount(), 1.0f, 1e-4f) << "untouched: full";
  // One more than what is left, so the hit kills whatever the first one took.
  hit.damage = first->health + 1.0f;
  EXPECT_TRUE(first->main_hitbox->TakeHit(hit)) << "the kill";
  Step(2);
  EXPECT_EQ(BarOf(first), nullptr) << "the bar closed with the enemy's death";
  EXPECT_NE(BarOf(second), nullptr);
}

TEST_F(HudOverlaysScenario, FiringTheStartingWeaponGrowsTheCrosshairAndItReturnsToIdle) {
  ASSERT_TRUE(hud->crosshairAnimator);
  const UiTweenPlayer& crosshair = *hud->crosshairAnimator;
  const CrosshairData& style = crosshair.styles[static_cast<std::size_t>(crosshair.styleIndex)];
  ASSERT_TRUE(style.crosshair_refferences.rt->game_object()->active_self()) << "the run's start showed the style";
  const float idle = style.idle_state.size;
  EXPECT_NEAR(CrosshairSize(), idle, 1.0f);
  ASSERT_TRUE(FirstEnemy());
  player->input->fire_a_pressed = true;
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return (crosshair.layerFlags & UiTweenPlayer::kFireBit) != 0; }))
      << "a shot switched the firing look on";
  float largest = 0;
  // The largest size over a second is kept, so the check does not depend on the frame in which the
  // peak falls.
  for (int f = 0; f < 60; ++f) {
    Step();
    largest = std::max(largest, CrosshairSize());
  }
  EXPECT_GT(largest, idle + 3.0f) << "grown towards the firing look";
  player->input->fire_a_pressed = false;
  player->input->fire_a_released = true;  // the button goes up
  Step(120);
  EXPECT_EQ(crosshair.layerFlags & UiTweenPlayer::kFireBit, 0);
  EXPECT_NEAR(CrosshairSize(), idle, 1.0f) << "back to the idle look";
}

TEST_F(HudOverlaysScenario, AnEnemyBehindThePlayerGetsTheBottomArrow) {
  ASSERT_TRUE(enemies->is_variant_b) << "the arenas play variant B";
  ASSERT_TRUE(GameState::level_points->enemy_list_watcher);
  const Ref<Enemy> e = FirstEnemy();
  ASSERT_TRUE(e && e->agent);
  Step(3);  // the agent joins the crowd
  // Dropping y and normalizing keeps the distance at 5 whatever the camera's pitch: a forward of
  // (0, -0.6, 0.8) becomes (0, 0, 1), not a shorter step of 0.8.
  Vector3 forward = player->camera_transform->forward();
  forward.y = 0;
  const Vector3 behind = player->transform()->position() - forward.normalized() * 5.0f;
  ASSERT_TRUE(e->agent->Warp(behind));
  Step(2);
  // Nine tenths of the way from the middle to the lower edge, after an integer halving: a height
  // of 1080 gives -0.9 * 540 = -486.
  const float bottom = -0.9f * static_cast<float>(engine::Screen::height() / 2);
  int shown = 0;
  for (const ArrowEnemyClose& arrow : NearbyEnemyArrows::arrows) {
    // Arrows that are switched off stay in the list, so only the enabled ones are counted and
    // measured.
    if (!arrow.arrow_graphic->enabled()) continue;
    ++shown;
    EXPECT_FLOAT_EQ(arrow.arrow_transform->local_position().y, bottom);
    EXPECT_LT(std::fabs(arrow.arrow_transform->local_position().x), 150.0f);
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(HudOverlaysScenario, InteractAtAGrapplePointPullsThePlayerUpAndTheMarkerShowsItsCooldown) {
  const auto markers = engine::Object::FindObjectsOfType<GrapplePointMarkers>();
  ASSERT_EQ(markers.size(), 1u);
  GrapplePointMarkers& grapple = *markers[0];
  ASSERT_FALSE(grapple.grapplePoints.empty());
  GrapplingHookData& point = grapple.grapplePoints[0];
  const Vector3 target = point.grappling_hook_transform->position();
  LookAt(target + Vector3{0, 1, 0});
  Step(2);
  ASSERT_TRUE(point.marker_rect);
  EXPECT_TRUE(point.marker_rect->game_object()->active_self()) << "aimed at with a clear line";
  player->input->interact_held = true;
  // The button is held for this one frame only; the pull has to go on without it.
  Step();
  player->input->interact_held = false;
  EXPECT_NE(player->movement_mode, 0) << "the attach move started";
  // The cooldown starts with the attach, not with the landing. The tolerance of 0.05 s covers
  // about three frames.
  EXPECT_NEAR(point.cooldown_left, grapple.cooldown, 0.05f);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return player->movement_mode == 0; }));
  EXPECT_LT((player->transform()->position() - target).magnitude(), 3.0f) << "he ends at the point";
  Step(30);
  EXPECT_FLOAT_EQ(point.cooldown_graphic->color().a, 1.0f);
  EXPECT_FLOAT_EQ(point.ready_graphic->color().a, 0.0f);
  EXPECT_GT(point.cooldown_fill->fill_amount(), 0.8f);
  EXPECT_LT(point.cooldown_fill->fill_amount(), 1.0f);
}

TEST_F(HudOverlaysScenario, ThePauseMenuLoadoutGridShowsTheHeldWeaponsIconsAndLevels) {
  const GameManager& gm = *GameState::game_manager;
  Step(30);
  // The runner's Escape at its time limit.
  engine::testing::InputDriver::Press("<Keyboard>/escape");
  // No frame follows the release below, so the pause seen there comes from the press alone.
  Step(2);
  engine::testing::InputDriver::Release("<Keyboard>/escape");
  ASSERT_TRUE(player->paused);
  ASSERT_TRUE(hud->pausePanel->active_self());
  int filled = 0;
  for (std::size_t g = 0; g < hud->loadoutCells.size(); ++g) {
    const auto& held = player->weapons[g];
    for (std::size_t j = 0; j < hud->loadoutCells[g].size(); ++j) {
      const Ref<engine::Transform>& cell = hud->loadoutCells[g][j];
      ASSERT_TRUE(cell && cell->child_count() > 1);
      const Ref<engine::GameObject> icon = cell->GetChild(1)->game_object();
      // A group can have more cells than weapons. A missing or empty slot gives null, and its cell
      // must then hide the icon.
      const WeaponBase* w = j < held.size() ? held[j].get() : nullptr;
      if (w == nullptr) {
        EXPECT_FALSE(icon->active_self()) << g << "," << j;
        continue;
      }
      ++filled;
      EXPECT_TRUE(icon->active_self());
      const Ref<engine::Sprite> sprite = gm.weaponary_table->GetByWeaponId(w->type_id).sprite;
      EXPECT_TRUE(sprite);
      EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), sprite);
      // The label counts from one and adds the upgrades: level 2 with one upgrade application is 2
      // + 1 + 1 = 4, shown as IV.
      EXPECT_EQ(icon->transform()->GetChild(0)->GetComponent<engine::TMP_Text>()->text(),
                GameUtils::ToRoman(w->level + w->upgrade_applications + 1));
    }
  }
  // Without this an empty loadout would pass, as every cell would merely have to hide its icon.
  EXPECT_GE(filled, 1) << "the starting weapon";
}

}  // namespace
}  // namespace game
