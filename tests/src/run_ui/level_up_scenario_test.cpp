// A level-up in a run: experience past the requirement opens the level-up screen (from the default
// content's prefab) and pauses the game; taking a box gives the weapon and resumes the game with
// the short invulnerability; the weapon comes at its first level row.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "src/core/weapon_tables.h"
#include "src/run_ui/level_up_screen.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_run_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

class LevelUpScenarioTest : public testing::PlayerRunTest {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    testing::LoadDefaultTexts();
    // Three weapons the screen may offer, each with a prefab to be made from.
    auto rarities = engine::detail::NewObject<RarityTable>();
    auto classes = engine::detail::NewObject<WeaponClassTable>();
    for (int w = 0; w < LevelUpScreen::kWeaponIds; ++w) rarities->map.Add(WeaponId{w}, Rarity::Common);
    for (int w : {40, 41, 42}) {
      WeaponClassRecord record;
      record.classes = {WeaponClass{2}};
      classes->map.Add(WeaponId{w}, record);
      auto prefab = MakeWith<WeaponBase>("prefab");
      prefab->type_id = w;
      prefab->game_object()->SetActive(false);
      classes->second_map.Add(WeaponId{w}, prefab->game_object());
    }
    GameState::rarity_table = rarities;
    GameState::weapon_class_table = classes;
  }
  // A started player with the content's level-up screen; its panel.
  engine::Ref<engine::GameObject> PlayerWithScreen() {
    StartedPlayer();
    screen = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/run_ui/level_up_screen"))
                 ->GetComponent<LevelUpScreen>();
    EXPECT_TRUE(screen);
    screen->player = player;
    player->level_up_screen = screen;
    player->level_up_enabled = true;
    return screen->transform()->GetChild(0)->game_object();
  }
  // The experience for one level-up, which the player's next frame takes.
  void FillTheBar() { player->experience = static_cast<float>(player->experience_needed) + 0.5f; }

  engine::Ref<LevelUpScreen> screen;
};

TEST_F(LevelUpScenarioTest, ExperiencePastTheRequirementOpensTheScreenAndAPickResumes) {
  const engine::Ref<engine::GameObject> panel = PlayerWithScreen();
  ASSERT_TRUE(screen);
  const int level = player->level;

  // Each offered weapon's first level row: what the picked weapon must fire with.
  auto items = engine::detail::NewObject<WeaponItemTable>();
  for (int w : {40, 41, 42}) {
    WeaponItemRecord record;
    WeaponLevelRow row;
    row.stats.values = {20, 12, 1.2f, 3, 1, 10, 1, 60, 20};
    record.levels.push_back(row);
    items->map.Add(WeaponId{w}, record);
  }
  WeaponItemTable::BuildLevelMap(*items, player->weapon_level_map);

  player->experience = static_cast<float>(player->experience_needed) + 1.0f;
  player->CheckLevelUp();
  EXPECT_EQ(player->level, level + 1);
  EXPECT_TRUE(panel->active_self()) << "the level-up opens the screen";
  EXPECT_TRUE(player->paused) << "and pauses the game";
  ASSERT_FALSE(screen->choices.empty());
  ASSERT_EQ(screen->choices[0].kind, 0);
  const int weapon = screen->choices[0].weapon_id;
  EXPECT_NE(screen->choice_texts[0]->text().find("New weapon"), std::string::npos) << screen->choice_texts[0]->text();

  // The reveal and the early-click guard run on unscaled time, while the game is paused.
  Step(45);
  ASSERT_FALSE(screen->revealing);
  screen->choice_buttons[0]->on_click().Invoke();
  EXPECT_TRUE(player->HasWeapon(weapon)) << "the pick grants the weapon";
  const engine::Ref<WeaponBase> granted = player->FindWeaponByKey(weapon);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->level, 0);
  EXPECT_EQ(granted->level_stats.base_fire_rate, 3.0f) << "at its first level row, so it can fire";
  EXPECT_EQ(granted->level_stats.amount_bonus, 12);
  EXPECT_FALSE(panel->active_self());
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_GE(player->hit_invuln_timer, 0.5f) << "with the short invulnerability";
}

// Escape (the back action) and the gamepad's menu action leave an open screen waiting for its
// choice: the run stays paused under it.
TEST_F(LevelUpScenarioTest, TheBackAndMenuActionsLeaveAnOpenScreenWaitingForItsChoice) {
  const engine::Ref<engine::GameObject> panel = PlayerWithScreen();
  FillTheBar();
  Step(2);  // the frame's check opens the screen; the late frame pauses
  ASSERT_TRUE(panel->active_self());
  ASSERT_EQ(engine::Time::time_scale(), 0.0f);
  for (bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "menu action" : "back action");
    (menu ? player->input->menu_pressed : player->input->back_pressed) = true;
    Step(2);
    EXPECT_TRUE(panel->active_self());
    EXPECT_TRUE(player->paused);
    EXPECT_EQ(engine::Time::time_scale(), 0.0f);
    EXPECT_FALSE(player->input->menu_pressed || player->input->back_pressed) << "consumed";
  }
}

// A level-up with nothing to offer closes its screen at once, and the run goes on.
TEST_F(LevelUpScenarioTest, AScreenWithNothingToOfferLetsTheRunGoOn) {
  const engine::Ref<engine::GameObject> panel = PlayerWithScreen();
  GameState::weapon_class_table = engine::detail::NewObject<WeaponClassTable>();  // no weapon to offer
  const int level = player->level;
  FillTheBar();
  Step(2);
  EXPECT_EQ(player->level, level + 1);
  EXPECT_FALSE(panel->active_self());
  const double clock = player->run_time;
  Step(30);
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_GT(player->run_time, clock) << "the run's clock goes on";
}

// A shop opened earlier in the frame keeps the level-up waiting; it opens once the shop has closed.
TEST_F(LevelUpScenarioTest, ALevelUpWaitsForAShopOpenedEarlierInTheFrame) {
  const engine::Ref<engine::GameObject> panel = PlayerWithScreen();
  FillTheBar();
  player->OpenShop(false, false, false, 0, false, false);
  Step(2);
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_FALSE(panel->active_self()) << "not over the shop";
  shop->shopPanel->SetActive(false);
  player->Resume();
  Step(2);
  EXPECT_TRUE(panel->active_self());
  EXPECT_TRUE(player->paused);
}

}  // namespace
}  // namespace game
