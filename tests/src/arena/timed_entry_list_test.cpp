// The tower driver: towers age and expire (only those that started with time), the two removals,
// a turret that finds a visible enemy in range, turns to it and fires while aimed, a beam tower's
// per-second burn, and a paused game that freezes every tower.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/arena/timed_entry_list.h"
#include "src/weapon_kinds/sustained_fire_weapon.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// A turret weapon that counts the hooks the driver runs.
class CountingTurret : public WeaponBase {
 public:
  int aimed_frames = 0;
  int frames = 0;
  void ExtraHookA() override { ++aimed_frames; }
  void ExtraHookB(float /*dt*/) override { ++frames; }
};

class TimedEntryListTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    list = MakeWith<TimedEntryList>("towers");
    Step();  // its start
  }
  void TearDown() override {
    engine::Time::set_time_scale(1.0f);
    CombatTest::TearDown();
  }

  // A turret standing far from the player (at the origin): a base, a head that yaws, a focus part
  // that pitches and a muzzle ahead of it.
  template <class W>
  Ref<W> MakeTurret(Vector3 position) {
    auto weapon = MakeWith<W>("turret");
    weapon->transform()->set_position(position);
    auto head = MakeObject("head", weapon->transform());
    head->transform()->set_local_position({0, 1.2f, 0});
    auto focus = MakeObject("focus", head->transform());
    auto muzzle = MakeObject("muzzle", focus->transform());
    muzzle->transform()->set_local_position({0, 0, 0.8f});
    weapon->muzzle = muzzle->transform();
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    return weapon;
  }
  PlayerTower TurretTower(Ref<WeaponBase> weapon, float time_left, float range = 15) {
    PlayerTower tower;
    tower.tower_head = weapon->transform()->GetChild(0);
    tower.tower_origin = tower.tower_head->GetChild(0);
    tower.tower_weapon = weapon;
    tower.tower_kind = 1;
    tower.time_left = time_left;
    tower.tower_range = range;
    tower.gauge_icon = 19;
    return tower;
  }
  // An enemy whose body hitbox is on the layer the search overlaps.
  Target MakeTarget(Vector3 position) {
    Target t = MakeEnemy(position, next_spawn_id++);
    t.hitbox->game_object()->set_layer(engine::LayerMask::NameToLayer("Enemy"));
    return t;
  }
  const PlayerTower* Entry(int id) const { return list->Find(id); }

  Ref<TimedEntryList> list;
  int next_spawn_id = 1;
};

TEST_F(TimedEntryListTest, TowersAgeAndExpireOnlyWhenTheyStartedWithTime) {
  struct Case {
    float time_left;
    int frames;
    bool alive;
    float left_after;
  };
  const Case cases[] = {
      {0.0f, 120, true, 0.0f},    // unlimited
      {-1.0f, 120, true, -1.0f},  // unlimited, and never counted down
      {1.0f, 30, true, 0.5f},
      {1.0f, 61, false, 0.0f},
  };
  for (const Case& c : cases) {
    auto weapon = MakeTurret<CountingTurret>({50, 0, 0});
    const int id = list->AddTimedEntry(TurretTower(weapon, c.time_left)).tower_id;
    Step(c.frames, 1.0f / 60.0f);
    const PlayerTower* tower = Entry(id);
    ASSERT_EQ(tower != nullptr, c.alive) << "time " << c.time_left << " after " << c.frames << " frames";
    if (tower != nullptr) {
      EXPECT_NEAR(tower->time_left, c.left_after, 1e-3f);
      EXPECT_EQ(list->turret_count, 1) << "a live turret counts";
      EXPECT_EQ(weapon->frames, c.frames) << "its weapon gets its frame every frame";
      list->RemoveEntry(id);
    } else {
      EXPECT_FALSE(weapon->game_object()->active_self()) << "an expired turret is put away";
      EXPECT_EQ(list->turret_count, 0);
    }
  }
}

TEST_F(TimedEntryListTest, AnExpiredTowerAtTheFrontDoesNotSkipTheOneBehind) {
  auto first = MakeTurret<CountingTurret>({50, 0, 0});
  auto second = MakeTurret<CountingTurret>({60, 0, 0});
  list->AddTimedEntry(TurretTower(first, 0.01f));
  const int behind = list->AddTimedEntry(TurretTower(second, 0)).tower_id;
  Step();
  ASSERT_EQ(list->entries.size(), 1u);
  EXPECT_EQ(list->entries[0].tower_id, behind);
  EXPECT_EQ(first->frames, 0);
  EXPECT_EQ(second->frames, 1) << "driven in the frame the front one expired";
}

TEST_F(TimedEntryListTest, RemovalByIdLeavesTheVisualsToTheOwnerAndRemoveAtCleansUp) {
  struct Case {
    int kind;
    bool by_index;
    bool object_active_after;
    int entry_id_after;  // the weapon's tower id; -1: its own tower id stays
  };
  const Case cases[] = {{1, false, true, -1}, {1, true, false, 0}, {0, false, true, -1}, {0, true, false, -1}};
  for (const Case& c : cases) {
    auto weapon = MakeTurret<CountingTurret>({50, 0, 0});
    auto beam = MakeObject("beam");
    PlayerTower tower = TurretTower(weapon, 0);
    tower.tower_kind = c.kind;
    tower.beam_object = beam->transform();
    list->AddTimedEntry(PlayerTower{});  // another tower in front
    const int id = list->AddTimedEntry(tower).tower_id;
    weapon->timed_entry_id = id;
    if (c.by_index) {
      list->RemoveAt(1);
    } else {
      list->RemoveEntry(id);
    }
    EXPECT_EQ(Entry(id), nullptr);
    ASSERT_EQ(list->entries.size(), 1u) << "the other tower stays";
    const Ref<engine::GameObject> shown = c.kind == 1 ? weapon->game_object() : beam;
    EXPECT_EQ(shown->active_self(), c.object_active_after) << "kind " << c.kind << " by index " << c.by_index;
    EXPECT_EQ(weapon->timed_entry_id, c.entry_id_after < 0 ? id : c.entry_id_after);
    list->entries.clear();
  }
}

TEST_F(TimedEntryListTest, ATurretTurnsToTheVisibleEnemyInRangeAndFiresOnlyWhileAimed) {
  auto weapon = MakeTurret<SustainedFireWeapon>({50, 0, 0});
  weapon->profile.damage_bonus = 10;
  weapon->profile.base_fire_rate = 10;
  weapon->profile.shots_per_direction = 1;
  weapon->profile.reach_bonus = 100;
  Target beyond = MakeTarget({50, 1.2f, -20});  // outside the range of 15
  auto wall = MakeObject("wall");                // hides the enemy behind it
  wall->transform()->set_position({50, 1.2f, 4});
  wall->set_layer(engine::LayerMask::NameToLayer("Obstacle"));
  wall->AddComponent<engine::BoxCollider>()->set_size({4, 4, 0.2f});
  Target hidden = MakeTarget({50, 1.2f, 8});
  Target seen = MakeTarget({58, 1.2f, 0});  // to the side: the head must turn a quarter
  const int id = list->AddTimedEntry(TurretTower(weapon, 0)).tower_id;
  EXPECT_FLOAT_EQ(weapon->level_stats.base_fire_rate, 10.0f) << "the turret fires with its own profile";
  Step(2);  // warm-up, then the search
  ASSERT_EQ(Entry(id)->tower_target, seen.enemy);
  Step(10);
  EXPECT_FALSE(Entry(id)->aim_locked) << "10 frames turn 40 degrees of 90";
  EXPECT_TRUE(weapon->active_bullets.empty()) << "nothing fired before it is aimed";
  Step(60);
  EXPECT_TRUE(Entry(id)->aim_locked);
  EXPECT_GT(Vector3::Dot(Entry(id)->tower_origin->forward(), {1, 0, 0}), 0.999f);
  EXPECT_GT(seen.hitbox->hits.size(), 3u) << "about 10 shots a second reach it";
  EXPECT_LT(seen.enemy->health, seen.enemy->max_health);
  EXPECT_TRUE(beyond.hitbox->hits.empty());
  EXPECT_TRUE(hidden.hitbox->hits.empty());
  // Its target killed and put away, it searches again: nothing else is in view.
  seen.enemy->health = 0;
  seen.enemy->game_object()->SetActive(false);
  Step(2);
  EXPECT_FALSE(Entry(id)->tower_target);
  EXPECT_FALSE(Entry(id)->aim_locked);
}

TEST_F(TimedEntryListTest, ABeamTowerBurnsItsWeaponsDamagePerSecondEveryFrameWhereverThePlayerStands) {
  struct Case {
    Vector3 position;  // of the tower; the player stands at the origin
    int hits;          // in 30 frames after the search
  };
  const Case cases[] = {{{50, 0, 0}, 30}, {{5, 0, 0}, 30}};
  for (const Case& c : cases) {
    auto weapon = MakeWeapon(0);
    auto pivot = MakeObject("pivot");
    pivot->transform()->set_position(c.position);
    auto eye = MakeObject("eye", pivot->transform());
    auto effect = eye->AddComponent<engine::ParticleSystem>();
    auto audio = pivot->AddComponent<engine::AudioSource>();
    Target target = MakeTarget(c.position + Vector3{-4, 0, 4});
    PlayerTower tower;
    tower.tower_origin = eye->transform();
    tower.beam_object = pivot->transform();
    tower.beam_effect = effect;
    tower.tower_weapon = weapon;
    tower.tower_range = 10;
    const int id = list->AddTimedEntry(tower).tower_id;
    Step(2);  // warm-up, then the search
    Step(30);
    EXPECT_EQ(static_cast<int>(target.hitbox->hits.size()), c.hits) << "tower at x " << c.position.x;
    ASSERT_FALSE(target.hitbox->hits.empty());
    const HitInfo& hit = target.hitbox->hits.back();
    EXPECT_EQ(hit.weapon, weapon);
    EXPECT_FALSE(hit.continuous);
    EXPECT_NEAR(hit.damage, weapon->ComputeDamage(0) / 60.0f, 1e-4f) << "a frame's worth of the damage";
    EXPECT_GT(Vector3::Dot(pivot->transform()->forward(), Vector3{-1, 0, 1}.normalized()), 0.999f);
    EXPECT_TRUE(effect->is_playing());
    // A target that walks out of the tower's range is let go.
    target.enemy->transform()->set_position(c.position + Vector3{-14, 0, 0});
    Step(2);
    EXPECT_FALSE(Entry(id)->tower_target) << "tower at x " << c.position.x;
    // Nothing in view: the beam goes quiet and finds its sound on the beam object.
    target.enemy->health = 0;
    target.enemy->game_object()->SetActive(false);
    Step(2);
    EXPECT_FALSE(effect->is_playing());
    EXPECT_EQ(Entry(id)->beam_audio, audio);
    EXPECT_FALSE(audio->is_playing());
    list->entries.clear();
  }
}

// The beam burns whatever hitbox its ray meets first: an enemy stepping in front of the target
// takes the burn in its place, and the target takes it again once the way is clear.
TEST_F(TimedEntryListTest, ABeamTowerBurnsTheEnemyThatStepsIntoItsRayInPlaceOfItsTarget) {
  auto weapon = MakeWeapon(0);
  auto pivot = MakeObject("pivot");
  pivot->transform()->set_position({50, 0, 0});
  auto eye = MakeObject("eye", pivot->transform());
  Target target = MakeTarget({46, 0, 4});
  Target blocker = MakeTarget({30, 0, 30});
  PlayerTower tower;
  tower.tower_origin = eye->transform();
  tower.beam_object = pivot->transform();
  tower.tower_weapon = weapon;
  tower.tower_range = 10;
  list->AddTimedEntry(tower);
  Step(2);  // warm-up, then the search
  Step(5);
  const size_t before = target.hitbox->hits.size();
  ASSERT_GT(before, 0u);
  blocker.enemy->transform()->set_position({48, 0, 2});
  Step(5);
  EXPECT_GE(blocker.hitbox->hits.size(), 4u) << "the enemy in the way is burnt";
  const size_t blocked = target.hitbox->hits.size();
  EXPECT_LE(blocked, before + 1) << "the target behind it is not";
  blocker.enemy->transform()->set_position({30, 0, 30});
  Step(5);
  EXPECT_GE(target.hitbox->hits.size(), blocked + 4) << "the way clear, the target is burnt again";
}

TEST_F(TimedEntryListTest, APausedGameFreezesEveryTower) {
  auto weapon = MakeTurret<CountingTurret>({50, 0, 0});
  PlayerTower tower = TurretTower(weapon, 5);
  tower.warmup = 1;
  const int id = list->AddTimedEntry(tower).tower_id;
  engine::Time::set_time_scale(0);
  Step(30);
  EXPECT_FLOAT_EQ(Entry(id)->time_left, 5.0f);
  EXPECT_FLOAT_EQ(Entry(id)->warmup_elapsed, 0.0f);
  EXPECT_EQ(weapon->frames, 0);
  engine::Time::set_time_scale(1);
  Step(30);
  EXPECT_NEAR(Entry(id)->time_left, 4.5f, 1e-3f);
  EXPECT_EQ(weapon->frames, 30);
}

// Sustained fire: as many shots as the rate allows in the aimed frame, the remainder kept.
TEST_F(TimedEntryListTest, SustainedFireSpendsTheFrameTimeAtItsRate) {
  struct Case {
    float rate;
    float accumulator_before;
    int shots;
    float accumulator_after;
  };
  const Case cases[] = {{10, 0, 2, 0.05f}, {10, 0.08f, 3, 0.03f}, {0, 0.3f, 0, 0.3f}, {-2, 0.3f, 0, 0.3f}};
  Step(1, 0.25f);  // the frame time the hook reads
  for (const Case& c : cases) {
    auto weapon = MakeTurret<SustainedFireWeapon>({50, 0, 0});
    weapon->level_stats.base_fire_rate = c.rate;
    weapon->level_stats.shots_per_direction = 1;
    weapon->level_stats.reach_bonus = 100;
    ASSERT_FLOAT_EQ(weapon->GetFireRate(), c.rate);
    weapon->fire_accumulator = c.accumulator_before;
    weapon->ExtraHookA();
    EXPECT_EQ(static_cast<int>(weapon->active_bullets.size()), c.shots) << "rate " << c.rate;
    EXPECT_NEAR(weapon->fire_accumulator, c.accumulator_after, 1e-4f);
  }
}

TEST_F(TimedEntryListTest, ATurretGlowsWhileAskedAndFadesAfterOnItsOwnMaterial) {
  auto weapon = MakeTurret<SustainedFireWeapon>({50, 0, 0});
  auto renderer = weapon->game_object()->AddComponent<engine::MeshRenderer>();
  auto second = weapon->transform()->GetChild(0)->game_object()->AddComponent<engine::MeshRenderer>();
  renderer->set_shared_materials({engine::detail::NewObject<engine::Material>()});
  weapon->glow_renderers = {renderer, second};
  weapon->RefreshWeaponModel(false);
  ASSERT_TRUE(weapon->glow_material);
  EXPECT_EQ(second->shared_material(), weapon->glow_material) << "one material for the whole weapon";
  weapon->glowing = true;
  weapon->glow_timer = 1.0f;
  for (int i = 0; i < 30; ++i) weapon->ExtraHookB(1.0f / 60.0f);
  const float top = weapon->glow_level;
  EXPECT_GE(top, TurretWeapon::kGlowTop);
  EXPECT_LT(top, TurretWeapon::kGlowTop + 1.0f / 60.0f) << "it stops rising at the top";
  EXPECT_FLOAT_EQ(weapon->glow_material->GetFloat(TurretWeapon::kGlowProperty), top);
  for (int i = 0; i < 60; ++i) weapon->ExtraHookB(1.0f / 60.0f);
  EXPECT_FALSE(weapon->glowing) << "its time ran out";
  EXPECT_FLOAT_EQ(weapon->glow_level, 0.0f) << "faded, and never below 0";
}

}  // namespace
}  // namespace game
