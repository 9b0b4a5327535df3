// The pause menu's loadout grid on the default HUD: held weapons show their icon and level,
// empty slots their frame and, past the level-scaled limits of the two main groups, the lock; the
// icons and the weapon card tell the weapon's name and description while hovered.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/resources.h"
#include "engine/ui/event_data.h"
#include "src/arena/game_manager.h"
#include "src/core/game_utils.h"
#include "src/core/weapon_tables.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/weapon_card_hover.h"
#include "src/hud/weapon_name_hover.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Runs the pause menu on the real HUD prefab, so the grid's rows, child order and hover components
// come from the asset. SetUp points the inherited hud at the instantiated copy, and the helpers
// reach into the grid by group and slot index.
class PauseLoadoutTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    GameState::NewSaveData(1, 0);
    auto manager = MakeWith<GameManager>("game manager");
    // The tests look up expected icons in this same table through GameState::game_manager.
    manager->weaponary_table = engine::Resources::Load<WeaponaryTable>("tables/weaponary");
    ASSERT_TRUE(manager->weaponary_table);
    auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/hud/game_hud");
    ASSERT_TRUE(prefab);
    hud = engine::Object::Instantiate(prefab)->GetComponent<GameHud>();
    ASSERT_TRUE(hud);
    // The link is needed both ways and before the first frame: the HUD reads weapons and limits
    // from the player, and other code finds the HUD through the player.
    hud->player = player;
    player->hud = hud;
    Step();  // the HUD's start builds the grid's rows
    // One row per weapon group, 0 to 4. Cell() indexes without a bounds check, so a wrong count
    // has to stop the test here.
    ASSERT_EQ(hud->loadoutCells.size(), 5u);
  }
  // Puts a weapon straight into the player's list, bypassing any pickup logic. The slot is the
  // list's size before the push, so the first weapon of a group gets slot 0. It does not touch
  // group_count.
  Ref<WeaponBase> Hold(int group, int type_id, int level, int extra) {
    auto w = MakeWith<WeaponBase>("weapon");
    w->group = group;
    w->slot = static_cast<int>(player->weapons[static_cast<std::size_t>(group)].size());
    w->type_id = type_id;
    w->level = level;
    w->upgrade_applications = extra;
    player->weapons[static_cast<std::size_t>(group)].push_back(w);
    return w;
  }
  // The indices are unchecked: j must stay below the row's length, which is why the lock test
  // compares it with group_capacity first.
  const Ref<engine::Transform>& Cell(int g, int j) const {
    return hud->loadoutCells[static_cast<std::size_t>(g)][static_cast<std::size_t>(j)];
  }
  LoadoutSlotCell& SlotCell(int g, int j) const { return *Cell(g, j)->GetComponent<LoadoutSlotCell>(); }
  // The icon is the cell's second child and the level text is the icon's first, so reordering the
  // prefab's children breaks these helpers.
  Ref<engine::GameObject> Icon(int g, int j) const { return Cell(g, j)->GetChild(1)->game_object(); }
  std::string LevelText(int g, int j) const {
    return Icon(g, j)->transform()->GetChild(0)->GetComponent<engine::TMP_Text>()->text();
  }
};

TEST_F(PauseLoadoutTest, HeldWeaponsShowIconAndLevelAndEmptySlotsTheirLockByGroupLimit) {
  // Limits and weapons are set before the menu opens, because the grid is read right after that
  // call with no frame in between.
  player->group0_limit = 2;
  player->group1_limit = 1;
  Hold(0, 3, 2, 1);
  Hold(1, 20, 0, 0);
  hud->OpenPauseMenu();
  const WeaponaryTable& table = *GameState::game_manager->weaponary_table;

  EXPECT_TRUE(Icon(0, 0)->active_self());
  EXPECT_EQ(Icon(0, 0)->GetComponent<engine::Image>()->sprite(), table.GetByWeaponId(3).sprite);
  // The numeral is level plus extra levels plus one: 2 + 1 + 1 gives IV, and the fresh weapon
  // below, 0 + 0 + 1, gives I.
  EXPECT_EQ(LevelText(0, 0), "IV") << "level 2, one extra level";
  EXPECT_EQ(LevelText(1, 0), "I");
  EXPECT_TRUE(SlotCell(0, 0).selectable);
  EXPECT_EQ(SlotCell(0, 0).weapon_id, 3);
  EXPECT_EQ(SlotCell(1, 0).group, 1);
  EXPECT_EQ(Icon(0, 0)->GetComponent<WeaponNameHover>()->weaponId, 3);

  // Empty slots: group 0 is open up to its limit of 2, group 1 up to 1; groups 2 to 4 never lock.
  struct Expect {
    int g, j;
    bool locked;
  };
  // A slot locks once its index reaches the limit: with limit 2, index 1 is open and index 2
  // locked; with limit 1, index 1 is already locked.
  for (const Expect e : {Expect{0, 1, false}, Expect{0, 2, true}, Expect{1, 1, true}, Expect{2, 0, false}}) {
    // A slot past the group's capacity has no cell to look at, so its row is passed over.
    if (e.j >= player->group_capacity[static_cast<std::size_t>(e.g)]) continue;
    EXPECT_FALSE(Icon(e.g, e.j)->active_self()) << e.g << "," << e.j;
    EXPECT_FALSE(SlotCell(e.g, e.j).selectable);
    EXPECT_EQ(SlotCell(e.g, e.j).lock_overlay->active_self(), e.locked) << e.g << "," << e.j;
  }
}

TEST_F(PauseLoadoutTest, EmptyCellsTakeTheFinerFrameOnASixteenByTenScreenOnly) {
  // 1920 / 1200 is 1.6, exactly sixteen by ten, while 1920 / 1080 is about 1.78. Closing the menu
  // at the end of a pass gives the second size an opening of its own.
  for (auto [w, h, multiplier] : {std::tuple{1920, 1200, 2.0f}, std::tuple{1920, 1080, 5.0f}}) {
    engine::Screen::SetResolution(w, h, false);
    Step();  // the new size applies from the next frame
    hud->OpenPauseMenu();
    EXPECT_FLOAT_EQ(Cell(0, 0)->GetComponent<engine::Image>()->pixels_per_unit_multiplier(), multiplier) << w << "x" << h;
    hud->ClosePauseMenu();
  }
}

TEST_F(PauseLoadoutTest, HoversTellTheWeaponOnlyOnThePauseMainPage) {
  Hold(0, 3, 0, 0);
  hud->OpenPauseMenu();
  engine::PointerEventData pointer{};
  // The handlers are called directly with a default event, so no cursor position or raycast is
  // involved.
  WeaponNameHover& hover = *Icon(0, 0)->GetComponent<WeaponNameHover>();
  ASSERT_TRUE(hover.highlight);
  hover.OnPointerEnter(pointer);
  EXPECT_TRUE(hover.highlight->enabled());
  EXPECT_TRUE(hud->tooltip->game_object()->active_self());
  EXPECT_EQ(hud->tooltip->text->text(), Tr(WeaponBase::GetWeaponNameById(3)));
  hover.OnPointerExit(pointer);
  EXPECT_FALSE(hover.highlight->enabled());
  EXPECT_FALSE(hud->tooltip->game_object()->active_self());

  // A sub-page open: the highlight follows the pointer, no tooltip shows.
  hud->pauseMainPage->SetActive(false);
  hover.OnPointerEnter(pointer);
  EXPECT_TRUE(hover.highlight->enabled());
  EXPECT_FALSE(hud->tooltip->game_object()->active_self());
  hud->pauseMainPage->SetActive(true);

  // The argument includes inactive objects, as the card may sit on a hidden one. Exactly one is
  // expected, which makes cards[0] unambiguous.
  const auto cards = hud->game_object()->GetComponentsInChildren<WeaponCardHover>(true);
  ASSERT_EQ(cards.size(), 1u);
  WeaponCardHover& card = *cards[0];
  // The id is set by hand because no weapon is bound to the card in this test.
  card.weaponId = 3;
  card.OnPointerEnter(pointer);
  EXPECT_EQ(card.graphic->color(), card.hoverColor);
  EXPECT_TRUE(card.detail->game_object()->active_self());
  EXPECT_TRUE(hud->tooltip->game_object()->active_self());
  card.OnPointerExit(pointer);
  EXPECT_EQ(card.graphic->color(), card.normalColor);
  EXPECT_FALSE(card.detail->game_object()->active_self());
  EXPECT_FALSE(hud->tooltip->game_object()->active_self());
}

}  // namespace
}  // namespace game
