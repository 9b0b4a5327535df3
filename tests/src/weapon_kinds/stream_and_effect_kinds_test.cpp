// The stream, beam and effect kinds in a default arena, where their own rules show beyond a shot:
// the count of the multi-stream weapons firing, the weapon-form revive answering a deadly hit, the beam's level salvo leaving a beam tower that
// burns an enemy, the fade of the marker's stand, the level effect that several effect-shot
// weapons share, and the level effect each beam kind keeps for itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/ids.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/run/periodic_effect.h"
#include "src/run/run_modifiers.h"
#include "src/player/player_controller.h"
#include "src/run_ui/level_up_screen.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/beam_marker_projectile.h"
#include "src/weapon_kinds/beam_sweep_weapon.h"
#include "src/weapon_kinds/beam_weapon.h"
#include "src/weapon_kinds/charging_beam_weapon.h"
#include "src/weapon_kinds/effect_shot_weapon.h"
#include "src/weapon_kinds/material_fader.h"
#include "src/weapon_kinds/multi_stream_weapon.h"
#include "src/weapon_kinds/reactive_effect_weapon.h"
#include "src/weapon_kinds/target_beam_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Polymorphic;
using engine::Ref;

class StreamAndEffectKindsTest : public testing::KindArenaTest {
 protected:
  // A hit that would kill him: nothing refuses or softens it.
  void DeadlyHit() {
    PlayerHit hit;
    hit.amount = player->GetMaxHealth() * 2.0f;
    hit.true_damage = true;
    hit.ignore_timers = true;
    player->TakeDamage(hit);
  }
  static long CountOwners(const RunEffect* effect) {
    const RunModifiers* run = RunModifiers::Current();
    return run == nullptr ? 0 : std::count(run->owners.begin(), run->owners.end(), effect);
  }
};

TEST_F(StreamAndEffectKindsTest, TheWeaponFormReviveHealsADeadlyHitOnceAndSpendsTheForm) {
  ASSERT_TRUE(LoadQuietArena());
  // Each of the three levels the weapon comes in at applies its revive upgrade again.
  const Ref<ReactiveEffectWeapon> weapon = HoldAs<ReactiveEffectWeapon>(2);
  ASSERT_TRUE(weapon) << "the content's weapon 33 plays the weapon-form revive";
  ASSERT_TRUE(weapon->granted_effect);
  EXPECT_EQ(CountOwners(weapon->granted_effect.get()), 1) << "the run holds the revive once";
  EXPECT_FALSE(weapon->GetFormFlag());
  Step();
  DeadlyHit();
  Step();
  EXPECT_NEAR(player->health, player->GetMaxHealth() * weapon->effect_values[2] / 100.0f, 1.0f)
      << "revived with the level's share of his health";
  EXPECT_TRUE(weapon->GetFormFlag()) << "the revive spent the weapon's form";
  EXPECT_TRUE(weapon->normal_model->active_self());
  EXPECT_FALSE(weapon->alternate_model->active_self());
  EXPECT_EQ(CountOwners(weapon->granted_effect.get()), 0) << "a spent revive leaves the run";
}

TEST_F(StreamAndEffectKindsTest, AMultiStreamWeaponIsCountedWhileItFiresAndLeavesTheCountOnceWhenItStops) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<MultiStreamWeapon> weapon = HoldAs<MultiStreamWeapon>(0);
  ASSERT_TRUE(weapon) << "the content's weapon 45 plays the multi-stream weapon";
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  Step(2);
  ASSERT_TRUE(StepUntil(60 * 3, [&] {
    KeepPlaying();
    AimAt(*enemy);
    // Either hand's button: the weapon fires from whichever hand holds it.
    player->input->fire_a_held = player->input->fire_b_held = true;
    player->input->fire_a_pressed = player->input->fire_b_pressed = !weapon->is_firing;
    return weapon->started;
  }));
  Step();
  EXPECT_EQ(player->active_stream_weapons, 1);
  EXPECT_TRUE(weapon->stream_particles[0]->is_playing() && weapon->streams[0]->game_object()->active_self());
  player->input->fire_a_held = player->input->fire_b_held = false;
  player->input->fire_a_pressed = player->input->fire_b_pressed = false;
  player->input->fire_a_released = player->input->fire_b_released = true;
  Step(3);
  EXPECT_EQ(player->active_stream_weapons, 0);
  EXPECT_FALSE(weapon->stream_particles[0]->is_playing()) << "the streams stop with the fire";
  weapon->OnFiringStopped();  // a stop with no shot since the last one
  EXPECT_EQ(player->active_stream_weapons, 0);
}

TEST_F(StreamAndEffectKindsTest, TheTopLevelBeamSalvoLeavesABeamTowerThatBurnsTheEnemyBelowIt) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<BeamWeapon> weapon = HoldAs<BeamWeapon>(4);
  ASSERT_TRUE(weapon) << "the content's weapon 51 plays the beam";
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  // He only looks at the enemy: the marker the salvo throws strikes it and lands below it.
  const bool towered = StepUntil(60 * 14, [&] {
    KeepPlaying();
    AimAt(*enemy);
    return weapon->damage_total > 0.0f;
  });
  ASSERT_TRUE(towered) << "no beam tower burnt the enemy in 14 s";
  const TimedEntryList* towers = GameState::timed_entry_list.get();
  ASSERT_NE(towers, nullptr);
  ASSERT_EQ(towers->entries.size(), 1u);
  const PlayerTower& tower = towers->entries.front();
  EXPECT_EQ(tower.tower_kind, 0);
  EXPECT_TRUE(tower.tower_weapon == weapon);
  EXPECT_LT(engine::Vector3::Distance(tower.beam_object->transform()->position(), enemy->transform()->position()),
            BeamMarkerProjectile::kTowerRange);
}

TEST_F(StreamAndEffectKindsTest, TheBeamMarkersStandFadesFromFiveToZeroInFiveSecondsAndStaysOut) {
  ASSERT_TRUE(LoadQuietArena());
  // Made as the marker projectile makes it at its first landing.
  const auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/weapons/projectiles/beam_marker_ground");
  ASSERT_TRUE(prefab);
  const Ref<engine::GameObject> marker = engine::Object::Instantiate(prefab);
  const Ref<MaterialFader> fader = marker->transform()->GetChild(0)->GetChild(0)->GetComponent<MaterialFader>();
  ASSERT_TRUE(fader) << "the marker's stand fades";
  const Ref<engine::Renderer> stand = fader->GetComponent<engine::Renderer>();
  const Ref<engine::Material> authored =
      prefab->transform()->GetChild(0)->GetChild(0)->GetComponent<engine::Renderer>()->shared_material();
  ASSERT_TRUE(authored);
  auto value = [&] { return stand->shared_material()->GetFloat(fader->fade_property_a); };
  Step(150);  // 2.5 s: half the time left, at a scale of 4.5
  EXPECT_NEAR(value(), 2.25f, 0.05f);
  EXPECT_EQ(stand->shared_material()->GetFloat(fader->fade_property_b), value()) << "both parameters fade together";
  EXPECT_NE(stand->shared_material(), authored)
      << "the marker fades its own copy of the material";
  Step(60 * 4);
  EXPECT_EQ(value(), 0.0f);
  Step(60 * 30);
  EXPECT_EQ(value(), 0.0f) << "long after the fade the effect stays out";
}

TEST_F(StreamAndEffectKindsTest, EffectShotWeaponsAtTheTopLevelShareOneEffectUntilTheLastLeavesTheLevel) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<EffectShotWeapon> first = HoldAs<EffectShotWeapon>(4);
  const Ref<EffectShotWeapon> second = HoldAs<EffectShotWeapon>(4);
  ASSERT_TRUE(first && second) << "the content's weapon 70 plays the effect shot";
  auto registered = [] {
    const RunModifiers* run = RunModifiers::Current();
    return std::count_if(run->owners.begin(), run->owners.end(),
                         [](const RunEffect* e) { return dynamic_cast<const PeriodicEffect*>(e) != nullptr; });
  };
  EXPECT_EQ(registered(), 1) << "the second weapon shares the first one's effect";
  // Selling a weapon takes its level away; the removals the effect queues end with the next event.
  ASSERT_TRUE(player->RemoveWeapon(first->group, first->slot, true, true, false));
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  EXPECT_EQ(registered(), 1) << "one weapon is still at the level";
  ASSERT_TRUE(player->RemoveWeapon(second->group, second->slot, true, true, false));
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  EXPECT_EQ(registered(), 0);
}

// The kinds that hand the run a scene effect of their own at the highest level, and where they
// keep it.
struct LevelEffectRow {
  const char* name;
  int weapon_id;
  RunEffect* (*effect)(WeaponBase&);
};

class LevelEffectKindsTest : public StreamAndEffectKindsTest, public ::testing::WithParamInterface<LevelEffectRow> {};

TEST_P(LevelEffectKindsTest, EachWeaponRegistersItsOwnKeyedLevelEffectAndLeavingTheLevelTakesOnlyThatOneAway) {
  const LevelEffectRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> first = Hold(row.weapon_id, 4);
  ASSERT_TRUE(first);
  // A character whose loadout has room for two of them.
  auto& room = player->group_capacity[static_cast<std::size_t>(first->group)];
  room = std::max(room, 2);
  const Ref<WeaponBase> second = Hold(row.weapon_id, 4);
  ASSERT_TRUE(second);
  RunEffect* authored = row.effect(*first);
  ASSERT_NE(authored, nullptr) << "the content's weapon " << row.weapon_id << " plays its kind with a level effect";
  ASSERT_NE(first->serial, second->serial);
  // The run's copies of the effect, and those among them handed over by the weapon of the key.
  auto copies = [authored] {
    const RunModifiers* run = RunModifiers::Current();
    return std::count_if(run->owners.begin(), run->owners.end(),
                         [&](const RunEffect* e) { return typeid(*e) == typeid(*authored); });
  };
  auto keyed = [authored](int key) {
    const RunModifiers* run = RunModifiers::Current();
    return std::count_if(run->owners.begin(), run->owners.end(), [&](const RunEffect* e) {
      return typeid(*e) == typeid(*authored) && e->weapon_key == key;
    });
  };
  EXPECT_EQ(copies(), 2);
  EXPECT_EQ(keyed(first->serial), 1);
  EXPECT_EQ(keyed(second->serial), 1);
  // Selling a weapon takes its level away; the removal is done with the next event.
  ASSERT_TRUE(player->RemoveWeapon(first->group, first->slot, true, true, false));
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  EXPECT_EQ(copies(), 1) << "the sold weapon's effect acts no more";
  EXPECT_EQ(keyed(first->serial), 0);
  EXPECT_EQ(keyed(second->serial), 1);
}

TEST_P(LevelEffectKindsTest, RaisedToTheTopRowAndPastItByUpgradeChoicesTheWeaponKeepsOneCopy) {
  const LevelEffectRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(row.weapon_id, 3);
  ASSERT_TRUE(weapon && player->level_up_screen);
  RunEffect* authored = row.effect(*weapon);
  ASSERT_NE(authored, nullptr);
  auto keyed = [&] {
    const RunModifiers* run = RunModifiers::Current();
    return std::count_if(run->owners.begin(), run->owners.end(), [&](const RunEffect* e) {
      return typeid(*e) == typeid(*authored) && e->weapon_key == weapon->serial;
    });
  };
  auto copy = [&]() -> const PeriodicEffect* {
    for (const RunEffect* e : RunModifiers::Current()->owners)
      if (typeid(*e) == typeid(*authored) && e->weapon_key == weapon->serial) return dynamic_cast<const PeriodicEffect*>(e);
    return nullptr;
  };
  EXPECT_EQ(keyed(), 0);
  const PeriodicEffect* at_top = nullptr;
  float elapsed_at_top = 0.0f;
  for (const int level : {4, 5}) {
    player->level_up_screen->ApplyUpgradeChoice({1, row.weapon_id, kUpgradeDamage});
    ASSERT_EQ(weapon->level, level);
    Step(30);  // the player's ticks run the effect's clock
    EXPECT_EQ(keyed(), 1) << "level " << level;
    ASSERT_NE(copy(), nullptr) << "the content's level effect is periodic";
    if (level == 4) {
      at_top = copy();
      elapsed_at_top = at_top->elapsed;
      continue;
    }
    // Past the top row the same copy runs on: its period is not started again.
    EXPECT_EQ(copy(), at_top);
    EXPECT_GT(copy()->elapsed, elapsed_at_top);
  }
  ASSERT_TRUE(player->RemoveWeapon(weapon->group, weapon->slot, true, true, false));
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  EXPECT_EQ(keyed(), 0) << "sold past the top row";
}

template <class W, Polymorphic<RunEffect> W::*member>
RunEffect* EffectOf(WeaponBase& weapon) {
  W* kind = dynamic_cast<W*>(&weapon);
  return kind == nullptr ? nullptr : (kind->*member).get();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelEffectKindsTest,
    ::testing::Values(
        LevelEffectRow{"beam_sweep", kWeaponBeamSweep, EffectOf<BeamSweepWeapon, &BeamSweepWeapon::level_effect>},
        LevelEffectRow{"charging_beam", kWeaponChargingBeam,
                       EffectOf<ChargingBeamWeapon, &ChargingBeamWeapon::run_effect>},
        LevelEffectRow{"target_beam", TargetBeamWeapon::kTypeId,
                       EffectOf<TargetBeamWeapon, &TargetBeamWeapon::level_effect>}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
