// The hover texts of the run's screens: a class icon's name and bonus in the shop's tooltip, and a
// run-item icon's tooltip in the shop or on the pause menu's loadout page, from the content's shop.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"
#include "src/hud/tooltip_panel.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/class_bonus_entry.h"
#include "src/run_ui/run_item_tooltip_trigger.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

class HoverTextTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/run_ui/run_shop");
    ASSERT_TRUE(prefab);
    shop = engine::Object::Instantiate(prefab)->GetComponent<RunShop>();
    ASSERT_TRUE(shop && shop->tooltip && shop->secondaryTooltip);
    player->shop = shop;
  }
  static std::string Shown(const engine::Ref<TooltipPanel>& panel) {
    return panel->game_object()->active_self() && panel->text ? panel->text->text() : std::string();
  }
};

// The class name in capitals, and from the level the weapon would bring the bonus of that level.
TEST_F(HoverTextTest, AClassIconShowsItsNameAndTheBonusOfTheLevelItWouldBring) {
  catalogue->second_map.Add(WeaponClass{7}, WeaponClassItem{"weapon_class_energy", "", {}, {}});
  ASSERT_TRUE(player->upgrade_levels);
  player->upgrade_levels->levels[7] = 1;
  auto entry = MakeWith<ClassBonusEntry>("class icon");
  entry->class_id = 7;
  shop->shopPanel->SetActive(true);
  struct Case {
    int offset;  // 0 on a carried weapon's card, 1 on an offer's
    bool has_line;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.offset);
    entry->level_offset = c.offset;
    entry->ShowHover();
    const std::string text = Shown(shop->tooltip);
    EXPECT_NE(text.find("ENERGY"), std::string::npos) << text;
    EXPECT_EQ(text.find(entry->FormatBonusLine(*player->upgrade_levels, 2, false)) != std::string::npos, c.has_line) << text;
    entry->HideHover();
    EXPECT_FALSE(shop->tooltip->game_object()->active_self());
  }
}

// The run-item tooltip goes where the player looks: the shop while its panel is up, else the
// pause menu's loadout page, else nowhere.
TEST_F(HoverTextTest, ARunItemIconShowsItsTooltipOnTheScreenThatIsOpen) {
  hud->loadout_page = MakeObject("loadout page");
  hud->tooltip3 = engine::Object::Instantiate(shop->secondaryTooltip->game_object())->GetComponent<TooltipPanel>();
  auto icon = MakeWith<RunItemTooltipTrigger>("icon");
  icon->run_item_id = 3;
  icon->title = "Lucky coin";
  icon->body_key = "item_3_description";
  struct Case {
    const char* name;
    bool shop_open;
    bool loadout_open;
  };
  for (const Case c : {Case{"shop", true, true}, Case{"loadout page", false, true}, Case{"neither", false, false}}) {
    SCOPED_TRACE(c.name);
    shop->shopPanel->SetActive(c.shop_open);
    hud->loadout_page->SetActive(c.loadout_open);
    icon->Show();
    EXPECT_EQ(Shown(shop->secondaryTooltip), c.shop_open ? "Lucky coin" : "");
    EXPECT_EQ(Shown(hud->tooltip3), !c.shop_open && c.loadout_open ? "Lucky coin" : "");
    icon->Hide();
    EXPECT_FALSE(shop->secondaryTooltip->game_object()->active_self());
    EXPECT_FALSE(hud->tooltip3->game_object()->active_self());
  }
}

}  // namespace
}  // namespace game
