// The run screens' prefabs load and wire their parts: the level-up screen with four boxes and its
// action buttons, the item card with its rows, classes and badge, and the loadout grids.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "src/hud/game_hud.h"
#include "src/hud/pop_toggle_group.h"
#include "src/hud/stat_row_widget.h"
#include "src/hud/tooltip_panel.h"
#include "src/player/player_controller.h"
#include "src/run_ui/class_bonus_entry.h"
#include "src/run_ui/class_text_pair.h"
#include "src/run_ui/count_badge.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using RunUiContentTest = testing::GameStateTest;

// Four lists run side by side with one entry per box, so their sizes are asserted first: a short
// list then ends the test before the loop below indexes past its end.
TEST_F(RunUiContentTest, TheLevelUpScreenPrefabHasFourWiredBoxes) {
  auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/run_ui/level_up_screen");
  ASSERT_TRUE(prefab);
  auto screen = engine::Object::Instantiate(prefab)->GetComponent<LevelUpScreen>();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->transform()->child_count(), 1);
  EXPECT_FALSE(screen->transform()->GetChild(0)->game_object()->active_self()) << "the panel starts hidden";
  ASSERT_EQ(screen->choice_buttons.size(), 4u);
  ASSERT_EQ(screen->choice_texts.size(), 4u);
  ASSERT_EQ(screen->choice_frames.size(), 4u);
  ASSERT_EQ(screen->choice_pops.size(), 4u);
  // Index i has to mean the same box in each list. If pop 2 scaled frame 1, the sizes above would
  // still match, so the pop's target is compared with the frame of the same index.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(screen->choice_buttons[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(screen->choice_texts[static_cast<std::size_t>(i)]);
    const auto& pop = screen->choice_pops[static_cast<std::size_t>(i)];
    ASSERT_EQ(pop->entries.size(), 1u);
    EXPECT_EQ(pop->entries[0].scaleTarget, screen->choice_frames[static_cast<std::size_t>(i)]->transform());
  }
  EXPECT_EQ(screen->rarity_colors.size(), 6u);
  EXPECT_EQ(screen->class_colors.size(), 4u);
  // These are plain objects, not buttons, so each must be set and also carry a Button; the null
  // test comes first because GetComponent is called through the reference.
  for (const auto& object : {screen->banish_button, screen->lock_button, screen->reroll_button, screen->mode_cancel_object})
    EXPECT_TRUE(object && object->GetComponent<engine::Button>());
  EXPECT_TRUE(screen->tooltip && screen->tooltip->text);
  EXPECT_TRUE(screen->banishes_left_text && screen->locks_left_text && screen->rerolls_left_text);
}

TEST_F(RunUiContentTest, ThePlayerPrefabOpensItsOwnLevelUpScreen) {
  auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/player/player");
  ASSERT_TRUE(prefab);
  auto player = engine::Object::Instantiate(prefab)->GetComponent<PlayerController>();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->level_up_enabled) << "level-ups open the choice screen, not the shop";
  ASSERT_TRUE(player->level_up_screen);
  // Instantiating copies the whole hierarchy, and the screen's back reference has to point at the
  // copied player. One still aimed at the prefab would not equal the instance and would fail here.
  EXPECT_EQ(player->level_up_screen->player, player);
  EXPECT_EQ(player->level_up_screen->choice_buttons.size(), 4u);
  // Under the player's world transform the screen needs its own canvas and raycaster, or its boxes
  // are neither laid out on screen nor reached by a click.
  EXPECT_TRUE(player->level_up_screen->GetComponent<engine::Canvas>());
  EXPECT_TRUE(player->level_up_screen->GetComponent<engine::GraphicRaycaster>());
}

TEST_F(RunUiContentTest, TheHudsCardsAreWholeItemCards) {
  auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/hud/game_hud");
  ASSERT_TRUE(prefab);
  auto hud = engine::Object::Instantiate(prefab)->GetComponent<GameHud>();
  ASSERT_TRUE(hud);
  // Each card is asserted before its rows are read, as a null one would be dereferenced on the
  // next line. Eight rows is the count the item card prefab has by itself, so a cut-down copy in
  // the HUD fails.
  for (const auto& card : {hud->pickupCard, hud->cellItemCard}) {
    ASSERT_TRUE(card);
    EXPECT_EQ(card->stat_rows.size(), 8u);
  }
  EXPECT_TRUE(hud->loadout_page) << "cells and run-item icons ask whether the pause menu's loadout page is shown";
}

TEST_F(RunUiContentTest, TheItemCardPrefabHasItsRowsClassesAndBadge) {
  auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/run_ui/item_card");
  ASSERT_TRUE(prefab);
  auto card = engine::Object::Instantiate(prefab)->GetComponent<ItemCard>();
  ASSERT_TRUE(card);
  ASSERT_EQ(card->stat_rows.size(), 8u);
  // The && chains here test a reference before the field behind it, so an unset entry fails the
  // expectation instead of crashing the run.
  for (const auto& row : card->stat_rows) EXPECT_TRUE(row && row->label_text && row->value_text);
  ASSERT_EQ(card->class_icons.size(), 3u);
  for (const auto& icon : card->class_icons) EXPECT_TRUE(icon && icon->icon);
  ASSERT_EQ(card->class_texts.size(), 3u);
  for (const auto& pair : card->class_texts) EXPECT_TRUE(pair && pair->title_text && pair->bonus_text);
  EXPECT_TRUE(card->count_badge && card->count_badge->text && card->count_badge->second_object);
  EXPECT_TRUE(card->slot_row && card->slot_row->label_text);
  EXPECT_TRUE(card->base_price_text && card->base_price_text->transform()->parent());
  EXPECT_EQ(card->rarity_palette.size(), 6u) << "a colour for every rarity 0..5";
}

// The two loadout grids the player's prefab carries, the run shop's and the pause menu's, have a
// cell for every slot of the player's groups and none for a slot it does not have (the shop shows
// all of group 3 on one cell).
TEST_F(RunUiContentTest, TheLoadoutGridsHaveACellPerSlotOfThePlayersGroups) {
  auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/player/player");
  ASSERT_TRUE(prefab);
  auto player = engine::Object::Instantiate(prefab)->GetComponent<PlayerController>();
  ASSERT_TRUE(player && player->shop && player->hud && player->hud->loadoutGrid);
  // The loop below uses the group number as the index into both sets of rows, so both need their
  // five entries before it starts.
  ASSERT_EQ(player->shop->loadoutRows.size(), 5u);
  ASSERT_EQ(player->hud->loadoutGrid->child_count(), 5);
  // A row that is not set counts as 0 cells, so it shows up as a wrong count for a group with
  // capacity rather than as a null dereference.
  auto cells_in = [](const engine::Ref<engine::Transform>& row) {
    return row ? row->game_object()->GetComponentsInChildren<LoadoutSlotCell>(true).size() : 0u;
  };
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    SCOPED_TRACE(::testing::Message() << "group " << g);
    const auto capacity = static_cast<std::size_t>(player->group_capacity[static_cast<std::size_t>(g)]);
    // Group 3 is the exception in the shop only: with a capacity of 4, say, its shop row must hold
    // one cell while the pause menu's row must hold four.
    EXPECT_EQ(cells_in(player->shop->loadoutRows[static_cast<std::size_t>(g)]), g == 3 ? 1u : capacity);
    for (std::size_t j = 0; j < capacity; ++j) {
      const engine::Ref<LoadoutSlotCell> cell = player->shop->CellAt(g, static_cast<int>(j));
      ASSERT_TRUE(cell) << "shop slot " << j;
      EXPECT_EQ(cell->group, g);
      // CellAt must return a cell for each slot, in group 3 too, where the slots share one; that
      // cell cannot match each j, so only its group is compared there.
      if (g != 3) {
        EXPECT_EQ(cell->slot, static_cast<int>(j));
      }
    }
    EXPECT_EQ(cells_in(player->hud->loadoutGrid->GetChild(g)), capacity) << "the pause menu's row";
  }
}

}  // namespace
}  // namespace game
