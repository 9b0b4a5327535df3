// A run with the default content's player, HUD and run shop: clearing a wave opens the shop, a
// purchase with the gold held adds the item and lowers the gold, a re-roll changes the unlocked
// offers, and closing resumes the run.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/item_pool.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class RunShopScenarioTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    engine::Random::InitState(21);
    Localization::Registry = {};
    Localization::rows_loaded = false;
    Localization::LoadLanguage(GameLanguage::en_US);
    MakeWith<LocalizedTextRegistry>("texts");
    // The level's objects as the arena scene holds them: the game manager with the tables, and the
    // player, whose prefab carries its HUD and its run shop.
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/game_manager"));
    ASSERT_TRUE(GameState::game_manager);
    player = Instantiate<PlayerController>("prefabs/player/player");
    ASSERT_TRUE(player);
    hud = player->hud;
    shop = player->shop;
    ASSERT_TRUE(hud && shop) << "the player prefab links its HUD and shop";
    Step();
    player->paused = player->pause_pending = false;
    player->cinematic = false;
    engine::Time::set_time_scale(1.0f);
  }
  void TearDown() override {
    GameState::game_manager = {};
    GameStateTest::TearDown();
  }
  template <class T>
  engine::Ref<T> Instantiate(const char* path) {
    engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) return {};
    return engine::Object::Instantiate(prefab)->GetComponent<T>();
  }
  int FirstItemOffer() const {
    for (int i = 0; i < RunShop::kOfferCount; ++i)
      if (shop->offerSlots[static_cast<size_t>(i)].kind == 1) return i;
    return -1;
  }

  engine::Ref<GameHud> hud;
  engine::Ref<RunShop> shop;
  engine::Ref<PlayerController> player;
};

TEST_F(RunShopScenarioTest, AClearedWaveOpensTheShopAndClosingResumesTheRun) {
  ASSERT_EQ(shop->offerViews.size(), 4u);
  ASSERT_EQ(shop->loadoutRows.size(), 5u);
  player->gold = 500;
  // What the arena spawner does when a wave is cleared.
  player->OpenShop(false, false, false, 0, false, false);
  StepUntil(120, [&] { return !shop->openingDelayActive; });
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 0.0f) << "the shop pauses the run";
  for (const OfferSlot& s : shop->offerSlots) EXPECT_TRUE(s.filled);

  const int slot = FirstItemOffer();
  ASSERT_GE(slot, 0) << "a standard shop always offers a run item";
  const int item = shop->offerSlots[static_cast<size_t>(slot)].runItemId;
  const int price = shop->offerSlots[static_cast<size_t>(slot)].price;
  ASSERT_LE(price, player->gold);
  shop->Buy(slot);
  int index = -1;
  EXPECT_TRUE(player->item_pool->FindIdIndex(item, index));
  EXPECT_EQ(player->gold, 500 - price);
  EXPECT_TRUE(shop->offerViews[static_cast<size_t>(slot)]->sold_mark->active_self());
  EXPECT_TRUE(shop->shopIconSlots[static_cast<size_t>(index)].slot_object->active_self()) << "the icon row shows it";

  const auto before = shop->offerSlots;
  const int gold = player->gold;
  shop->RerollWithGold();
  EXPECT_LT(player->gold, gold);
  int changed = 0;
  for (int i = 0; i < RunShop::kOfferCount; ++i) {
    const OfferSlot& now = shop->offerSlots[static_cast<size_t>(i)];
    const OfferSlot& old = before[static_cast<size_t>(i)];
    EXPECT_FALSE(now.sold);
    changed += now.runItemId != old.runItemId || now.weaponId != old.weaponId ? 1 : 0;
  }
  EXPECT_GE(changed, 1) << "the unlocked offers are rolled again";

  StepUntil(120, [&] { return !shop->openingDelayActive; });
  shop->CloseShop();
  EXPECT_FALSE(shop->shopPanel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(player->paused);
  Step(3);
  EXPECT_GT(player->run_time, 0.0) << "the run clock goes on";
}

}  // namespace
}  // namespace game
