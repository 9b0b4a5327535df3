// Every weapon prefab of the default content, as a player meets it: built from its prefab, held by
// the player of a default arena and fired at an enemy standing in front of him, it damages that
// enemy within a few seconds, and its own damage meter counts the damage. One row per prefab of the
// content's weapon class table; a kind that needs a case of its own adds a column to the row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "src/arena/health_point_spawner.h"
#include "src/core/ids.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

struct PrefabRow {
  int weapon_id;
  // Where the enemy stands; 0: the weapon's own reach (see below).
  float enemy_distance = 0.0f;
  // A kind that deals no damage of its own has its own test of what it gives instead.
  bool deals_damage = true;
  // How long the weapon may take: a companion is thrown after three seconds and must land and run.
  int seconds = 5;
};

// The kinds that need a case of their own: the orbiting blades strike at their ring, the sweep
// within half its reach, the companion needs its throw, landing and run, and the buff roll gives
// the player buffs.
constexpr int kBladeWeapon = 18;
constexpr int kSweepWeapon = 19;
constexpr int kBuffRollWeapon = 20;
constexpr int kCompanionWeapon = 21;

std::vector<PrefabRow> Rows() {
  std::vector<PrefabRow> rows;
  for (int id = 0; id < kWeaponCount; ++id) {
    PrefabRow row{id};
    if (id == kBladeWeapon) row.enemy_distance = 2.5f;
    if (id == kSweepWeapon) row.enemy_distance = 3.0f;
    if (id == kBuffRollWeapon) row.deals_damage = false;
    if (id == kCompanionWeapon) row.seconds = 8;
    rows.push_back(row);
  }
  return rows;
}

class WeaponPrefabTest : public testing::ArenaTest, public ::testing::WithParamInterface<PrefabRow> {
 protected:
  static constexpr float kEnemyDistance = 8.0f;
  // A melee weapon (category 2) reaches 3 m: its enemy stands within that, where it strikes from.
  static constexpr float kMeleeDistance = 2.5f;
  static constexpr float kEnemyHealth = 5000.0f;  // more than any weapon deals in that time

  // The button of the weapon's group: the fire button for the two main groups, the group's own
  // button for the side groups. Held every frame; pressed again while the weapon is not firing.
  void PressFire(int group, bool press) {
    PlayerInputState& in = *player->input;
    switch (group) {
      case 2: in.group2_pressed = in.group2_pressed || press; break;
      case 3: in.group3_pressed = in.group3_pressed || press; break;
      default:
        in.fire_a_held = true;
        in.fire_a_pressed = in.fire_a_pressed || press;
        break;
    }
  }
  // The view turns to the enemy's aim point, as the scripted player's aim does.
  void AimAt(const Enemy& enemy) {
    const Vector3 eye = player->camera_transform->position();
    const Vector3 at = WeaponBase::AimPointOf(enemy);
    const Vector3 d = at - eye;
    constexpr float kDegrees = 57.29578f;
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
  }
};

TEST_P(WeaponPrefabTest, HeldAndFiredAtAnEnemyInFrontItDealsItsOwnDamage) {
  const int id = GetParam().weapon_id;
  GameState::NewSaveData(0, 0);  // a new profile's options place the weapon models
  ASSERT_TRUE(LoadArena("stage_01", 5));
  spawner->set_enabled(false);  // the one enemy below is the only target
  SetSceneEnemiesAside();
  // Stage 1's health point, a standing target of no kind in the enemy list, leaves the arena too.
  for (const Ref<HealthPointSpawner>& points : engine::Object::FindObjectsOfType<HealthPointSpawner>())
    points->game_object()->SetActive(false);
  std::erase_if(enemies->live_enemies, [](const Ref<Enemy>& e) {
    if (!e || e->kind_id != 0) return false;
    e->game_object()->SetActive(false);
    return true;
  });
  const Ref<engine::GameObject> prefab = GameState::weapon_class_table->GetPrefab(WeaponId{id});
  char path[64];
  std::snprintf(path, sizeof path, "prefabs/weapons/weapon_%02d", id);
  ASSERT_TRUE(prefab == engine::Resources::Load<engine::GameObject>(path))
      << "the content's prefab of weapon " << id;
  bool holdable = false;
  for (WeaponClass c : GameState::weapon_class_table->GetClassIds(WeaponId{id}))
    holdable = holdable || static_cast<int>(c) < PlayerController::kGroupCount;
  if (!holdable) GTEST_SKIP() << "weapon " << id << ": none of its classes is a group the player holds";
  if (!GetParam().deals_damage) GTEST_SKIP() << "weapon " << id << " deals no damage of its own";

  // He holds this weapon alone.
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
    }
  const Ref<WeaponBase> weapon = player->SpawnWeapon(id, 0, false);
  ASSERT_TRUE(weapon) << "weapon " << id;
  ASSERT_EQ(weapon->type_id, id);

  const Vector3 eye = player->transform()->position();
  const Vector3 ahead = player->transform()->forward();
  const float distance = GetParam().enemy_distance > 0.0f ? GetParam().enemy_distance
                         : weapon->Category() == 2   ? kMeleeDistance
                                                     : kEnemyDistance;
  const Vector3 spot = eye + Vector3{ahead.x, 0, ahead.z}.normalized() * distance;
  const Ref<Enemy> enemy = enemies->SpawnEnemy(enemies->enemy_pools.front().kind, spot, true, false, kEnemyHealth, true);
  ASSERT_TRUE(enemy);
  const float health = enemy->health;
  Step(2);  // the enemy joins the crowd; the weapon is ready

  const int seconds = GetParam().seconds;
  const bool dealt = StepUntil(60 * seconds, [&] {
    if (player->paused) player->Resume();
    AimAt(*enemy);
    PressFire(weapon->group, !weapon->is_firing);
    return weapon->damage_total > 0.0f;
  });
  EXPECT_TRUE(dealt) << "weapon " << id << " dealt no damage in " << seconds << " s";
  EXPECT_NEAR(health - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total)
      << "what the enemy in front lost is what the weapon's meter counts";
}

INSTANTIATE_TEST_SUITE_P(Content, WeaponPrefabTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return "weapon_" + std::to_string(info.param.weapon_id); });

}  // namespace
}  // namespace game
