// The arena spawner on the default arenas: the interval rule, the group tables and steps with their
// exclusions and no repeats, the scripted waves' bursts and windows and when a wave counts as
// cleared, the finale's counted members, and the end of a loop: a new loop, or the end phase with
// its objectives, finale and overtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "src/arena/activation_points_objective.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/boss_objective.h"
#include "src/arena/destroy_targets_objective.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_exit.h"
#include "src/core/other_tables.h"
#include "src/hud/game_hud.h"
#include "src/core/localization.h"
#include "src/run/run_modifiers.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/player/player_controller.h"
#include "src/profile/unlock_registry.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

TEST(ArenaSpawnerTables, GroupTimesSizesAndHealthByLevelType) {
  EXPECT_EQ(ArenaEnemySpawner::GroupTimes(1), (std::array<double, 6>{330, 570, 750, 1020, 1320, 1620}));
  EXPECT_EQ(ArenaEnemySpawner::GroupTimes(4), ArenaEnemySpawner::GroupTimes(3));
  EXPECT_EQ(ArenaEnemySpawner::GroupTimes(8), ArenaEnemySpawner::GroupTimes(5));
  EXPECT_EQ(ArenaEnemySpawner::GroupTimes(7), (std::array<double, 6>{}));
  struct Case {
    int level_type, step, loops, finale_kinds, size;
  };
  const Case cases[] = {
      {1, 1, 0, 19, 1}, {1, 2, 0, 19, 2}, {1, 4, 0, 19, 3}, {1, 6, 0, 19, 4}, {3, 6, 0, 19, 5},
      {4, 5, 0, 19, 5}, {8, 5, 0, 19, 3}, {1, 3, 1, 19, 6}, {8, 3, 2, 19, 5},  // later loops: 5 per loop + step / 2
      {7, 4, 1, 19, 1}, {7, 4, 3, 19, 2}, {7, 4, 9, 19, 5}, {7, 100, 2, 19, 21}, {7, 1000, 0, 19, 34},
      {0, 1000, 0, 19, 34}, {5, 1000, 2, 19, 34},  // the boss's swarm: one size in every level type
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArenaEnemySpawner::GroupSize(c.level_type, c.step, c.loops, c.finale_kinds), c.size)
        << "level type " << c.level_type << ", step " << c.step << ", loops " << c.loops;
  }
  EXPECT_EQ(ArenaEnemySpawner::GroupHealth(1, 1), 10000.0f);
  EXPECT_EQ(ArenaEnemySpawner::GroupHealth(8, 6), 130000.0f);
  EXPECT_EQ(ArenaEnemySpawner::GroupHealth(7, 1), -1.0f);
  EXPECT_EQ(ArenaEnemySpawner::GroupHealth(1, 7), -1.0f);
}

TEST(ArenaSpawnerTables, KindTableOfTheFirstLevelType) {
  ArenaEnemySpawner spawner;
  spawner.level_type = 1;
  engine::Random::InitState(4);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(spawner.ChooseEnemyKind(10), 47);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) seen.insert(spawner.ChooseEnemyKind(1000));
  EXPECT_EQ(seen, (std::set<int>{47, 40, 48, 43, 36, 42, 46}));
  EXPECT_EQ(spawner.ChooseEnemyKind(1330), 45);
  spawner.level_type = 0;
  EXPECT_EQ(spawner.ChooseEnemyKind(10), 0) << "a wave arena has no timed spawns";
}

class ArenaSpawnerTest : public testing::ArenaTest {
 protected:
  // One spawner frame at the run clock t (the previous frame at t - dt).
  void FrameAt(double t, double dt = 1.0 / 60) {
    player->previous_run_clock = t - dt;
    player->run_time = t;
    player->update_reached = true;
    spawner->Update();
  }
  // A guarded kind (the armoured charger) refuses the hit: it is killed as a hit that gets through
  // would kill it.
  static void Kill(const Ref<Enemy>& e) {
    HitInfo hit;
    hit.damage = 1e9f;
    if (e->main_hitbox) e->main_hitbox->TakeHit(hit);
    if (e->is_alive) {
      e->health = 0;
      e->Die(e->main_hitbox, hit.damage, {}, false, false);
    }
  }
  // Frames of the frame time from the run clock `from` until `seconds` have passed.
  void RunFrom(double from, double seconds) {
    const double dt = engine::Time::delta_time();
    ASSERT_GT(dt, 0.0);
    for (double t = from; t < from + seconds; t += dt) FrameAt(t, dt);
  }
  std::string Announcement() const { return player->hud->announcementText->text(); }
  static std::string Tr(std::string_view key) { return Localization::Translate({}, key); }
  // Spawned enemies alive; the stage's standing targets (its health point, of kind 0) are no spawns.
  int Alive() const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies)
      n += e && e->kind_id != 0 && !e->scene_part && e->is_alive && e->game_object()->active_self() ? 1 : 0;
    return n;
  }
};

TEST_F(ArenaSpawnerTest, SpawnIntervalFollowsTheLoopClock) {
  ASSERT_TRUE(LoadArena("stage_02"));  // level type 2
  spawner->spawn_timer = -1e9f;        // nothing spawns while the rule is read
  struct Case {
    double t;
    float interval;
  };
  for (const Case c : {Case{10, 0.5f}, Case{35, 1.0f}, Case{600, 0.5f}, Case{1800, 0.5f}, Case{1900, 0.25f}}) {
    FrameAt(c.t);
    EXPECT_FLOAT_EQ(spawner->spawn_interval, c.interval) << "at " << c.t;
  }
  spawner->level_type = 1;
  FrameAt(10);
  EXPECT_FLOAT_EQ(spawner->spawn_interval, 1.0f) << "the first level type is not halved early";
}

TEST_F(ArenaSpawnerTest, TimedSpawnsComeAtTheGatesOncePerInterval) {
  ASSERT_TRUE(LoadArena("stage_01"));
  Step(60 * 2 + 5);  // two seconds of the run clock at one spawn a second
  EXPECT_NEAR(player->run_time, 2.0, 0.1);
  EXPECT_EQ(Alive(), 4) << "two spawns of kind 47, which comes in pairs";
  for (const Ref<Enemy>& e : enemies->live_enemies) {
    if (!e || !e->game_object()->active_self() || e->kind_id == 0 || e->scene_part) continue;
    EXPECT_EQ(e->kind_id, 47);
    EXPECT_GT(e->root->position().magnitude(), 20.0f) << "at a gate";
  }
}

TEST_F(ArenaSpawnerTest, GroupStepsLeaveOutExcludedKindsAndThePreviousGroup) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->exclude_kind_34 = spawner->exclude_kind_53 = true;
  std::vector<int> previous;
  for (int round = 0; round < 30; ++round) {
    spawner->SpawnGroup(2);  // two members
    ASSERT_EQ(spawner->group_history_count, 2);
    std::vector<int> group(spawner->group_history.begin(), spawner->group_history.begin() + 2);
    for (int kind : group) {
      EXPECT_NE(kind, 34);
      EXPECT_NE(kind, 53);
      EXPECT_TRUE(std::find(previous.begin(), previous.end(), kind) == previous.end()) << "no repeat of " << kind;
    }
    EXPECT_NE(group[0], group[1]);
    previous = group;
  }
  // The step fires once, in the frame that crosses its time.
  spawner->spawn_timer = -1e9f;
  spawner->group_history_count = 0;
  FrameAt(329.9);
  EXPECT_EQ(spawner->group_history_count, 0);
  FrameAt(330.0);
  EXPECT_EQ(spawner->group_history_count, 1) << "step 1 of the first level type: one member";
  spawner->group_history_count = 7;  // a mark that another step would reset
  FrameAt(330.0 + 1.0 / 60);
  EXPECT_EQ(spawner->group_history_count, 7);
}

TEST_F(ArenaSpawnerTest, AWaveClearsOnlyOnceEveryGateIsDoneAndTheFieldIsEmpty) {
  ASSERT_TRUE(LoadArena("stage_00"));
  // A burst at once, then a window from 10 to 20 on the gate clock.
  GateData burst;
  burst.enemys_spawn_data = {{47, 1, 0}};
  GateData window;
  window.window_start = 10;
  window.window_end = 20;
  window.enemys_spawn_data = {{40, 2, 0}};
  ArenaWave wave;
  wave.gates_data = {burst, window};
  spawner->waves = {wave, wave};
  spawner->ResetWaves();
  spawner->current_wave = 0;
  const int level = player->level;

  ASSERT_TRUE(StepUntil(60, [&] { return Alive() == 2; })) << "the burst: a pair of kind 47";
  EnemyManager::DismissAllEnemies();
  ASSERT_TRUE(StepUntil(60, [&] { return enemies->alive_count == 0; }));
  Step(60 * 3);
  EXPECT_EQ(spawner->current_wave, 0) << "the field is empty between the gates: not cleared";
  EXPECT_FALSE(player->paused);

  ASSERT_TRUE(StepUntil(60 * 25, [&] { return Alive() >= 2; })) << "the window releases its two";
  EXPECT_EQ(spawner->waves[0].gates_data[1].pending.size(), 1u);
  EnemyManager::DismissAllEnemies();
  ASSERT_TRUE(StepUntil(60 * 25, [&] { return spawner->current_wave == 1; }));
  EXPECT_GE(spawner->waves[0].progress, 20.0f);
  EXPECT_EQ(player->level, level + 1);
  EXPECT_TRUE(player->paused) << "the shop opened";
}

TEST_F(ArenaSpawnerTest, OnlyTheFinaleMembersAreCountedAndTheLastKillUnlocks) {
  ASSERT_TRUE(LoadArena("stage_07"));  // level type 7
  spawner->spawn_timer = -1e9f;
  FrameAt(1801);
  // Without the volley turret, whose arrival clears the field of the members come before it, and
  // without the gate, whose parts (no members) take their host with them.
  spawner->exclude_kind_70 = true;
  spawner->exclude_kind_53 = true;
  spawner->SpawnGroup(1000);
  const int members = spawner->group_alive;
  ASSERT_GT(members, 0);
  EXPECT_EQ(static_cast<int>(spawner->counted_members.size()), members);
  // Timed spawns meanwhile are no members, whatever their behaviour class.
  spawner->SpawnAtRandomPoint(47);
  spawner->SpawnAtRandomPoint(42);
  Step();
  EXPECT_EQ(spawner->group_alive, members);
  std::vector<Ref<Enemy>> counted;
  for (const auto& m : spawner->counted_members) counted.push_back(m.enemy);
  for (const Ref<Enemy>& e : enemies->live_enemies) {
    if (e && e->is_alive && std::find(counted.begin(), counted.end(), e) == counted.end()) Kill(e);
  }
  Step(2);
  EXPECT_EQ(spawner->group_alive, members) << "other deaths do not count";
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{ArenaEnemySpawner::kUnlockFinaleGroup}));
  for (const Ref<Enemy>& e : counted) Kill(e);
  Step(2);
  EXPECT_EQ(spawner->group_alive, 0);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{ArenaEnemySpawner::kUnlockFinaleGroup}));
}

TEST_F(ArenaSpawnerTest, OvertimeToughensNewEnemiesEverySecondOnlyInARunThatEnds) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->spawn_timer = -1e9f;
  const ModifierRecord loops(83, 1, 0);
  const ModifierRecord overlong(190, 1, 0);
  struct Case {
    int level_type;
    bool loop_modifier, overlong_modifier;
    float bonus;  // after 3.5 s past the loop length
  };
  const Case cases[] = {
      {1, false, false, 1500}, {2, false, false, 1500}, {8, false, false, 1500},
      {0, false, false, 0},    {7, false, false, 0},  // no overtime for these level types
      {1, true, false, 0},                              // a looping run starts a new loop instead
      {1, true, true, 1500},                            // 190 stops the looping
  };
  for (const Case& c : cases) {
    spawner->level_type = c.level_type;
    spawner->overtime_timer = 0;
    enemies->loop_count = 0;
    enemies->difficulty[0].health_flat = 0;
    if (c.loop_modifier) RunModifiers::AddModifier(loops);
    if (c.overlong_modifier) RunModifiers::AddModifier(overlong);
    RunFrom(1790, 9.9);
    EXPECT_EQ(enemies->difficulty[0].health_flat, 0.0f) << "nothing before the loop length";
    RunFrom(1800, 3.5);
    EXPECT_EQ(enemies->difficulty[0].health_flat, c.bonus)
        << "level type " << c.level_type << ", modifiers " << c.loop_modifier << c.overlong_modifier;
    if (c.loop_modifier) RunModifiers::RemoveModifier(loops, true);
    if (c.overlong_modifier) RunModifiers::RemoveModifier(overlong, true);
  }
}

TEST_F(ArenaSpawnerTest, ALoopingRunStartsAgainAtTheFirstWaveWithBiggerGroups) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->spawn_timer = -1e9f;
  RunModifiers::AddModifier(ModifierRecord(83, 1, 0));
  GateData gate;
  gate.enemys_spawn_data = {{40, 2, 0}};
  ArenaWave wave;
  wave.gates_data = {gate};
  spawner->waves = {wave, wave};
  spawner->ResetWaves();
  spawner->current_wave = 1;
  spawner->waves[0].progress = 50;
  spawner->waves[0].gates_data[0].pending.clear();
  const float damage = enemies->difficulty[0].damage_multiplier;

  FrameAt(1799.99);
  EXPECT_EQ(enemies->loop_count, 0);
  FrameAt(1800.0);
  EXPECT_EQ(enemies->loop_count, 1);
  EXPECT_EQ(spawner->current_wave, 0);
  EXPECT_LT(spawner->waves[0].progress, 1.0f) << "the waves start over";
  EXPECT_EQ(spawner->waves[0].gates_data[0].pending.size(), 1u);
  EXPECT_GT(enemies->difficulty[0].damage_multiplier, damage) << "enemies hit harder each loop";
  EXPECT_EQ(Announcement(), Tr(ArenaEnemySpawner::kNewLoopText));
  EXPECT_FALSE(player->finale_reached);
  FrameAt(1800.0 + 1.0 / 60);
  EXPECT_EQ(enemies->loop_count, 1) << "one new loop per crossing";
  // The group steps come again on the loop's own clock, five members more per loop.
  spawner->group_history_count = 0;
  FrameAt(1800.0 + 330.0);
  EXPECT_EQ(spawner->group_history_count, 5);
  EXPECT_EQ(enemies->loop_count, 1);
}

TEST_F(ArenaSpawnerTest, TheFinaleComesOnceAtTheEndTimeOfTheLevelType) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->spawn_timer = -1e9f;
  auto finale = engine::GameObject::Create("finale");
  GameState::level_points->finale_prefab = finale;
  auto copies = [] {
    int n = 0;
    for (const auto& t : engine::Object::FindObjectsOfType<engine::Transform>()) {
      if (t->game_object()->name() != "finale(Clone)") continue;
      ++n;
      EXPECT_LT(t->position().magnitude(), 1e-4f) << "at the world origin";
    }
    return n;
  };
  struct Case {
    int level_type;
    double end;
  };
  int expected = 0;
  for (const Case c : {Case{1, 1980}, Case{2, 2100}, Case{8, 2100}, Case{7, 2700}}) {
    spawner->level_type = c.level_type;
    player->finale_reached = false;
    FrameAt(c.end - 0.01);
    EXPECT_FALSE(player->finale_reached) << "level type " << c.level_type;
    FrameAt(c.end);
    EXPECT_TRUE(player->finale_reached) << "level type " << c.level_type;
    EXPECT_EQ(copies(), ++expected);
    EXPECT_EQ(Announcement(), Tr(ArenaEnemySpawner::kFinaleText));
    FrameAt(c.end + 1.0 / 60);
    EXPECT_EQ(copies(), expected) << "once";
  }
}

// Every stage of the default content, and variant A's corridor, brings in its finale at the end time
// of its level type, and defeating it clears the stage: the run ends as completed, not as a death.
// Each stage is fast-forwarded to just before the end time and played on in the game's own frames.
TEST_F(ArenaSpawnerTest, EveryStageOfTheDefaultContentIsWonByDefeatingItsFinale) {
  engine::SceneManager::LoadScene("boot");
  Step();
  ASSERT_TRUE(GameState::game_manager && GameState::game_manager->stage_table);
  std::vector<std::string> scenes;
  for (StageId id : GameState::game_manager->stage_table->map.Keys()) {
    scenes.push_back(GameState::game_manager->stage_table->Get(id).scene_name);
  }
  scenes.push_back("corridor_01");  // what variant A plays, whichever mode is picked
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(LoadArena(scene));
    spawner->spawn_timer = -1e9f;  // the arena's crowd is not what this is about
    const double end = spawner->level_type == 1 ? 1980 : spawner->level_type == 7 ? 2700 : 2100;
    player->run_time = end - 0.1;
    ASSERT_TRUE(StepUntil(30, [&] { return player->finale_reached; }));
    Step(3);  // the finale's slot fills, and the pool wakes the body
    Ref<Enemy> finale;
    for (const Ref<Enemy>& e : enemies->live_enemies) {
      if (e && e->kind_id == 50 && e->is_alive && e->game_object()->active_in_hierarchy()) finale = e;
    }
    ASSERT_TRUE(finale) << "the finale brings in its enemy";
    // Only weapons 27 and 74 hurt it: the player takes one up, as a level-up would give it.
    const Ref<WeaponBase> weapon = player->SpawnWeapon(27, 0, false);
    ASSERT_TRUE(weapon);
    HitInfo hit;
    hit.weapon = weapon;
    hit.damage = 1e9f;
    finale->main_hitbox->TakeHit(hit);
    ASSERT_FALSE(finale->is_alive);
    // What the kill drops may raise his level: he closes the level-up screen and plays on.
    ASSERT_TRUE(StepUntil(60 * 4, [&] {
      if (player->paused && !player->run_ending) player->Resume();
      return player->run_ending;
    }));
    EXPECT_EQ(player->end_reason, 1) << "a stage clear";
    EXPECT_GT(player->health, 0);
  }
}

TEST_F(ArenaSpawnerTest, TheEndPhaseActivatesTheObjectiveOfTheModeKind) {
  ASSERT_TRUE(LoadArena("stage_12"));  // holds an objective of every kind
  spawner->spawn_timer = -1e9f;
  GameManager& gm = *GameState::game_manager;
  LevelPoints& points = *GameState::level_points;
  ASSERT_TRUE(points.exit_objective && points.activation_objective && points.destroy_objective &&
              points.boss_objective && points.mode11_objective);
  struct Case {
    int mode;
    int objective;  // 0 exit, 1 activation, 2 destroy, 3 boss, 4 beacon delivery, -1 none
    std::string_view text;
  };
  const Case cases[] = {
      {9, 0, ArenaEnemySpawner::kEndPhaseTextA},  {10, 1, ArenaEnemySpawner::kEndPhaseTextB},
      {13, 1, ArenaEnemySpawner::kEndPhaseTextB}, {12, 2, ArenaEnemySpawner::kEndPhaseTextC},
      {16, 2, ArenaEnemySpawner::kEndPhaseTextC}, {15, 3, ArenaEnemySpawner::kEndPhaseTextD},
      {11, 4, BeaconDeliveryObjective::kAnnouncement}, {2, -1, ""},
  };
  for (const Case& c : cases) {
    points.exit_objective->activated = false;
    points.activation_objective->active = false;
    points.destroy_objective->active = false;
    points.boss_objective->active = false;
    points.mode11_objective->active = false;
    spawner->finale_announced = false;
    gm.mode = static_cast<StageId>(c.mode);
    player->hud->announcementText->set_text("");
    FrameAt(1799.9);
    const std::array<bool, 5> before{points.exit_objective->activated, points.activation_objective->active,
                                     points.destroy_objective->active, points.boss_objective->active,
                                     points.mode11_objective->active};
    EXPECT_EQ(before, (std::array<bool, 5>{})) << "mode " << c.mode << ": nothing before the loop length";
    FrameAt(1800.5);
    const std::array<bool, 5> after{points.exit_objective->activated, points.activation_objective->active,
                                    points.destroy_objective->active, points.boss_objective->active,
                                    points.mode11_objective->active};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], i == c.objective) << "mode " << c.mode;
    EXPECT_EQ(Announcement(), c.text.empty() ? std::string{} : Tr(c.text)) << "mode " << c.mode;
  }
  // Kind 15 announces once per run; the others repeat theirs until the end time.
  gm.mode = static_cast<StageId>(15);
  FrameAt(1801.0);
  EXPECT_EQ(Announcement(), Tr(ArenaEnemySpawner::kEndPhaseTextD));
  player->hud->announcementText->set_text("");
  FrameAt(1802.0);
  EXPECT_EQ(Announcement(), "") << "kind 15 announced already";
  gm.mode = static_cast<StageId>(9);
  FrameAt(2099.0);
  EXPECT_EQ(Announcement(), Tr(ArenaEnemySpawner::kEndPhaseTextA));
  player->hud->announcementText->set_text("");
  FrameAt(2100.0);
  EXPECT_EQ(Announcement(), Tr(ArenaEnemySpawner::kFinaleText)) << "at the end time only the finale speaks";
  player->hud->announcementText->set_text("");
  FrameAt(2101.0);
  EXPECT_EQ(Announcement(), "");
  EXPECT_TRUE(points.exit_objective->activated) << "the hook itself runs on";
}

}  // namespace
}  // namespace game
