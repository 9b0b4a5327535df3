// A held weapon firing on a target through the player's fire input, frame by frame, and the group
// input handlers: the start-up guard, manual fire and the alternation bonus of the split layout.
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run/character_stats.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

// A starting weapon: every shot the weapon's tick allows is a hitscan shot along the camera.
class TestRifle : public WeaponBase {
 public:
  std::vector<float> damage_multipliers;  // the player's multiplier at each shot
  void Fire(bool /*automatic*/) override {
    if (PlayerController* p = PlayerController::Current()) damage_multipliers.push_back(p->GetDamageMultiplier());
    Shoot(false, 0, false, false, 0, false, 0, false, {});
  }
};

ENGINE_COMPONENT(TestRifle);

class WeaponScenarioTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    CharacterStats::active.crit_chance_bonus = -1;  // every hit deals the plain computed damage
    player->input = MakeWith<PlayerInputState>("input");
    player->group_capacity = {5, 5, 1, 1, 2};
    player->recoils = {MakeWith<WeaponRecoil>("recoil 0"), MakeWith<WeaponRecoil>("recoil 1")};
    // The starting weapon: one level row with 12 damage, a magazine of 100 and 4 shots a second.
    SetClasses(0, {0, 1});
    auto prefab = MakeWith<TestRifle>("rifle prefab");
    prefab->type_id = 0;
    prefab->game_object()->SetActive(false);
    classes->second_map.Add(WeaponId{0}, prefab->game_object());
    WeaponLevelRow row;
    row.stats.values = {12, 100, 1.5f, 4, 1, 0, 0, 100, 20};
    WeaponItemRecord item;
    item.levels = {row};
    SetItem(0, item);
    WeaponItemTable::BuildLevelMap(*items, player->weapon_level_map);
  }
  void TearDown() override {
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  // One frame of the player: its run clock, the group input, then every held weapon's tick.
  void PlayerFrame() {
    Step(1);
    player->clock_seconds += kFrame;
    player->HandleGroupFireInput(kFrame);
    for (int g = 0; g < PlayerController::kGroupCount; ++g) {
      for (auto& w : player->weapons[static_cast<size_t>(g)]) {
        if (w) w->Tick(kFrame);
      }
    }
  }
};

TEST_F(WeaponScenarioTest, AHeldWeaponDamagesATargetAtItsComputedRate) {
  auto weapon = player->SpawnWeapon(0, 0, false);
  ASSERT_TRUE(weapon);
  ASSERT_TRUE(weapon.As<TestRifle>());
  EXPECT_EQ(weapon->ammo, 100.0f);
  const auto target = MakeEnemy({0, 0, 15}, 1, 1e6f, 1.0f);
  for (int i = 0; i < 10; ++i) PlayerFrame();
  player->input->fire_a_held = true;  // one press starts the firing
  PlayerFrame();
  EXPECT_FALSE(player->input->fire_a_held);  // consumed
  ASSERT_EQ(target.hitbox->hits.size(), 1u);
  for (int i = 0; i < 120; ++i) PlayerFrame();  // two seconds at 4 shots a second
  const size_t hits = target.hitbox->hits.size();
  EXPECT_GE(hits, 8u);
  EXPECT_LE(hits, 10u);
  const float expected = weapon->ComputeDamage(15);
  for (const HitInfo& hit : target.hitbox->hits) {
    EXPECT_FLOAT_EQ(hit.damage, expected);
    EXPECT_TRUE(hit.weapon == weapon);
  }
  EXPECT_FLOAT_EQ(target.enemy->health, 1e6f - expected * static_cast<float>(hits));
  EXPECT_EQ(weapon->ammo, 100.0f - static_cast<float>(hits));
}

TEST_F(WeaponScenarioTest, PressesAtTheStartAndUnderReleasedManualFireAreOnlyConsumed) {
  auto weapon = player->SpawnWeapon(0, 0, false);
  auto rifle = weapon.As<TestRifle>();
  player->input->fire_a_held = true;
  player->HandleGroupFireInput(kFrame);  // run clock at 0
  EXPECT_FALSE(player->input->fire_a_held);
  EXPECT_TRUE(rifle->damage_multipliers.empty());
  for (int i = 0; i < 10; ++i) PlayerFrame();
  GameState::manual_fire = true;
  player->manual_fire_released = true;
  player->input->fire_a_held = true;
  player->HandleGroupFireInput(kFrame);
  EXPECT_FALSE(player->input->fire_a_held);
  EXPECT_TRUE(rifle->damage_multipliers.empty());
  EXPECT_FALSE(weapon->special_active);
}

TEST_F(WeaponScenarioTest, SplitLayoutGivesTheSecondHandItsAlternationBonus) {
  CharacterStats::active.reload_alternation_damage = true;
  player->alt_fire_layout = true;
  player->group0_limit = player->group1_limit = 2;
  auto first = player->SpawnWeapon(0, 0, false).As<TestRifle>();   // group 1
  auto second = player->SpawnWeapon(0, 0, false).As<TestRifle>();  // group 0
  ASSERT_EQ(first->group, 1);
  ASSERT_EQ(second->group, 0);
  for (int i = 0; i < 10; ++i) PlayerFrame();
  bool group0_button = true;
  player->TriggerGroupAction(0, group0_button, kFrame);
  bool group1_button = true;
  player->TriggerGroupAction(1, group1_button, kFrame);
  ASSERT_EQ(second->damage_multipliers.size(), 1u);
  ASSERT_EQ(first->damage_multipliers.size(), 1u);
  EXPECT_FLOAT_EQ(second->damage_multipliers[0], 0.0f);   // nothing before it
  EXPECT_FLOAT_EQ(first->damage_multipliers[0], 0.05f);   // group 0, then group 1
  first->fire_accumulator = 0;
  Step(30);  // past the shot interval
  group1_button = true;
  player->TriggerGroupAction(1, group1_button, kFrame);
  ASSERT_EQ(first->damage_multipliers.size(), 2u);
  EXPECT_FLOAT_EQ(first->damage_multipliers[1], 0.0f);  // the same group twice: no bonus
}

}  // namespace
}  // namespace game
