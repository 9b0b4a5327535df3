// The runner corridor's scripts on the default content (corridor_02): the segments move ahead of
// the player and back, the chaser runs him down and speeds up, the formation's fall closes the
// corridor and arms its exit, and the exit carries the player out on its timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "src/arena/cutscene_director.h"
#include "src/arena/fog_settings.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_exit.h"
#include "src/arena/ordered_child_list.h"
#include "src/arena/player_chaser.h"
#include "src/arena/player_sequence_object.h"
#include "src/arena/visual_world_scripts.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/part_boss_group.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/weapon_kinds/orbit_blade_weapon.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class CorridorScriptsTest : public testing::ArenaTest {
 protected:
  bool Load() {
    if (!LoadArena("corridor_02")) return false;
    corridor = GameState::spawn_point_list;
    auto chasers = engine::Object::FindObjectsOfType<PlayerChaser>();
    if (chasers.size() != 1 || !corridor) return false;
    chaser = chasers[0];
    exit = GameState::game_manager->sequence_object;
    return static_cast<bool>(exit);
  }
  void PlaceBody(float z) {
    const Vector3 at = player->transform()->position();
    player->transform()->set_position(Vector3{at.x, at.y, z});
  }
  // The chaser parked far behind, so that a test of something else is not run down.
  void ParkChaser() { chaser->transform()->set_position(Vector3{0, 1, -5000}); }
  float SegmentZ(int i) const { return corridor->transform()->GetChild(i)->position().z; }
  // Whether the scene's sound player plays the named sound now.
  static bool Playing(std::string_view name) {
    return GameState::sound_player && GameState::sound_player->IsPlayingOnEntries(std::string(name));
  }

  Ref<OrderedChildList> corridor;
  Ref<PlayerChaser> chaser;
  Ref<PlayerSequenceObject> exit;
};

TEST_F(CorridorScriptsTest, SegmentsMoveAheadAtTheFrontAndBackASegmentAndTheGapBehind) {
  ASSERT_TRUE(Load());
  ParkChaser();
  const float len = corridor->segment_length;
  const int last = corridor->last_index;
  ASSERT_GE(last, 2);
  EXPECT_FALSE(corridor->end_piece->game_object()->active_self()) << "the end cap waits hidden";
  PlaceBody(len - 0.5f);
  Step();
  EXPECT_EQ(corridor->shift_count, 0) << "short of the front plus a segment";
  PlaceBody(len);
  Step();
  EXPECT_EQ(corridor->front_z, len);
  EXPECT_EQ(corridor->shift_count, 1);
  EXPECT_FLOAT_EQ(SegmentZ(last), len * (last + 1)) << "the rearmost segment now leads";
  EXPECT_EQ(corridor->transform()->GetChild(last + 1), corridor->end_piece) << "the end cap stays last";
  PlaceBody(0);  // the front less a segment
  Step();
  EXPECT_EQ(corridor->front_z, 0.0f);
  EXPECT_FLOAT_EQ(SegmentZ(0), 0.0f) << "the leading segment went back behind";
  EXPECT_EQ(corridor->shift_count, 2) << "both directions count";

  // The move made when the count reaches the gap's turn opens a 140-unit gap with its object in it.
  corridor->shift_count = static_cast<int>(corridor->gap_after);
  const float before = SegmentZ(last);
  PlaceBody(corridor->front_z + len);
  Step();
  EXPECT_FLOAT_EQ(SegmentZ(last), before + OrderedChildList::kGapLength + len);
  const Vector3 gap = corridor->gap_object->position();
  EXPECT_FLOAT_EQ(gap.z, before + 117.25f);
  EXPECT_EQ(gap.x, 0.0f);
  EXPECT_EQ(gap.y, -2.0f);
  EXPECT_TRUE(corridor->gap_object->game_object()->active_self());
  // Until the next forward move, the way back waits 140 units further behind.
  const float front = corridor->front_z;
  PlaceBody(front - len - 1);
  Step();
  EXPECT_EQ(corridor->front_z, front) << "within the gap's margin";
  PlaceBody(front - len - OrderedChildList::kGapLength);
  Step();
  EXPECT_EQ(corridor->front_z, front - len);
}

TEST_F(CorridorScriptsTest, TheChaserRunsAtThePlayerKillsHimInReachAndSpeedsUpEveryThirtySeconds) {
  ASSERT_TRUE(Load());
  EXPECT_TRUE(Playing(PlayerChaser::kStartSound)) << "it sets off with its sound";
  const float start_speed = chaser->speed;
  const float start_z = chaser->transform()->position().z;
  Step(60);
  EXPECT_NEAR(chaser->transform()->position().z - start_z, start_speed, 0.2f) << "one second at its speed";
  EXPECT_EQ(chaser->body->root, chaser->transform()) << "hits and position follow the chaser";
  chaser->speed_timer = 29.9f;
  Step(7);
  EXPECT_FLOAT_EQ(chaser->speed, start_speed + 1);
  // A player who stands still is caught: the catch is credited to the body's kind.
  player->god_flag = false;
  chaser->transform()->set_position(player->transform()->position() + Vector3{0, 0, -7.5f});
  Step(2);
  EXPECT_LE(player->health, 0.0f);
  EXPECT_GT(PlayerController::damage_taken_by_kind[static_cast<std::size_t>(chaser->body->kind_id)], 0.0);
}

TEST_F(CorridorScriptsTest, TheChaserLeavesWhenItsBodyDies) {
  ASSERT_TRUE(Load());
  ParkChaser();
  chaser->body->health = 0;
  Step(2);
  EXPECT_FALSE(chaser) << "destroyed";
  EXPECT_TRUE(Playing(PlayerChaser::kLeaveSound)) << "with its sound";
}

TEST_F(CorridorScriptsTest, TheFormationsFallClosesTheCorridorAndTheExitCarriesThePlayerOutOnItsTimings) {
  ASSERT_TRUE(Load());
  ParkChaser();
  GameManager& gm = *GameState::game_manager;
  ASSERT_TRUE(gm.part_boss_group);
  PartBossGroup& group = *gm.part_boss_group;
  // The formation is called up where the run nears its length.
  const float call_z = group.transform()->position().z - 18;
  for (const float at : {call_z - 6, call_z}) {
    PlaceBody(at);
    Step(3);
  }
  ASSERT_TRUE(group.game_object()->active_self());
  ASSERT_GT(group.max_health_sum, 0.0f);
  ParkChaser();
  EXPECT_FALSE(exit->armed);
  const float progress_before = gm.GetModeProgress();
  for (const Ref<BossVisualHooks>& part : group.parts) {
    Enemy& e = *part->owner;
    HitInfo hit;
    hit.damage = e.health + 1;
    e.main_hitbox->TakeHit(hit);
    Step();
    player->health = 100;
    if (player->paused) player->Resume();
  }
  EXPECT_EQ(group.parts_remaining, 0);
  Step();
  EXPECT_TRUE(corridor->stopped);
  EXPECT_TRUE(corridor->end_piece->game_object()->active_self());
  EXPECT_TRUE(exit->armed);
  EXPECT_NEAR(gm.GetModeProgress() - progress_before, 10.0f, 0.01f) << "the objective's tenth";

  // The player walks into the exit: 2 s of push, then 3 s of carried move. His orbiting blades ride
  // with him through it and are let go at its end.
  const Ref<FogSettings> fog = exit->fog_settings;
  ASSERT_TRUE(fog && exit->reveal_object);
  const Ref<OrbitBladeWeapon> blades = player->SpawnWeapon(kWeaponOrbitBlade, -1, false).As<OrbitBladeWeapon>();
  Step();
  if (player->paused) player->Resume();
  ASSERT_TRUE(blades && blades->blades[0]);
  const float orbit_height = blades->orbit_height;
  ASSERT_TRUE(player->charge_over_time);
  PlaceBody(exit->transform()->position().z);
  ASSERT_TRUE(StepUntil(3, [&] { return exit->running; })) << "the next physics step meets the exit";
  EXPECT_TRUE(player->weapons_held && player->movement_locked && player->ability_locked);
  EXPECT_EQ(blades->blades[0]->parent(), player->body) << "the weapons hear of the sequence's start";
  EXPECT_FALSE(player->charge_over_time) << "no passive charge from here on";
  EXPECT_FALSE(player->alive) << "no healing";
  EXPECT_TRUE(player->look_at_active) << "the view turns to the exit";
  EXPECT_EQ(player->push_timer, 0.0f) << "nothing throws him off the forced move";
  Step(118);  // 1.97 s
  EXPECT_EQ(exit->progress, 0.0f) << "the carry waits for the start delay";
  Step(2);
  const Vector3 start = exit->player_start;
  EXPECT_EQ(exit->player_target, start + exit->travel_offset);
  Step(1);
  EXPECT_TRUE(Playing(PlayerSequenceObject::kCarrySoundA) && Playing(PlayerSequenceObject::kCarrySoundB))
      << "the carried move starts with its two sounds";
  Step(49);  // 0.83 s into the move
  EXPECT_FALSE(exit->reveal_object->active_self());
  Step(12);  // past a third
  EXPECT_TRUE(exit->reveal_object->active_self());
  EXPECT_NE(engine::RenderSettings::fog_density(), fog->density) << "the fog changes 3.5 s after the start";
  Step(30);
  EXPECT_EQ(engine::RenderSettings::fog_density(), fog->density);
  ASSERT_TRUE(StepUntil(120, [&] { return !exit; }));
  EXPECT_EQ(player->sequence_end_value, PlayerSequenceObject::kSequenceEndValue);
  EXPECT_FALSE(blades->blades[0]->parent()) << "and of its end";
  EXPECT_EQ(blades->orbit_height, orbit_height - 100.0f);
  EXPECT_FALSE(corridor->transform()->GetChild(0)->game_object()->active_self()) << "the corridor behind is hidden";
  EXPECT_TRUE(corridor->end_piece->game_object()->active_self());
  EXPECT_GT(gm.victory_countdown, 0.0f) << "carried out, the corridor run is won";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using ExitArenaTest = testing::ArenaTest;

// Variant A's mode-9 arena: its exit opens when the run clock reaches the loop's end, and the
// player who walks in clears the stage with its whole progress, which raises the mode reached.
TEST_F(ExitArenaTest, TheExitOpensAtTheLoopsEndAndClearingItRaisesTheModeReached) {
  ASSERT_TRUE(LoadArena("arena_09"));
  GameManager& gm = *GameState::game_manager;
  ASSERT_EQ(static_cast<int>(gm.mode), 9);
  EXPECT_FALSE(enemies->is_variant_b) << "a variant-A enemy manager";
  // Each scorch mark has its own copy of the decal material, with one of the marks' textures.
  const auto decals = engine::Object::FindObjectsOfType<RandomDecalTexture>();
  ASSERT_FALSE(decals.empty());
  for (const auto& d : decals) {
    ASSERT_TRUE(d->projector->material());
    EXPECT_NE(d->projector->material(), d->source_material);
    const auto texture = d->projector->material()->GetTexture(RandomDecalTexture::kTextureProperty);
    EXPECT_NE(std::find(d->textures.begin(), d->textures.end(), texture), d->textures.end());
  }
  LevelExit& exit = *GameState::level_points->exit_objective;
  spawner->waves.clear();
  player->run_time = 900;
  Step();
  EXPECT_NEAR(gm.GetModeProgress(), 49.5f, 0.1f) << "run-time progress: 99 % over the loop";
  EXPECT_FALSE(exit.activated);
  player->run_time = 1799.9;
  ASSERT_TRUE(StepUntil(30, [&] { return exit.activated; }));
  player->health = 100;
  player->transform()->set_position(exit.transform()->position() + Vector3{0, 1.75f, 0});
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return player->run_completed; }));
  EXPECT_NEAR(gm.GetModeProgress(), 100.0f, 0.01f);
  EXPECT_EQ(GameState::highest_mode_reached, 9);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using WonStageTest = testing::ArenaTest;

// A won boss stage goes back to the menu through the cutscene; another won stage goes straight there.
TEST_F(WonStageTest, AWonBossStageLeavesThroughTheCutscene) {
  struct Case {
    int mode;
    const char* next;
  };
  for (const Case c : {Case{4, "boss_cutscene"}, Case{5, "menu_a"}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(LoadArena("corridor_02"));
    GameState::game_manager->mode = StageId{c.mode};
    // The stage is won: its victory countdown runs out and the run ends completed.
    GameState::game_manager->BeginVictory();
    ASSERT_TRUE(StepUntil(30 * 60, [&] { return player->run_completed; }));
    ASSERT_TRUE(player->hud);
    player->hud->QuitRunToMenu(true);
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.next);
    if (c.mode == 4) {
      EXPECT_EQ(engine::Object::FindObjectsOfType<CutsceneDirector>().size(), 1u);
    }
  }
}

}  // namespace
}  // namespace game
