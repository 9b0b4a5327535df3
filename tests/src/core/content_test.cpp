// The default content: every table loads, its ids are complete and its cross-references resolve.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "src/arena/game_manager.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Each test starts from the reset state of the base fixture. Only the manager handle needs care
// here, because booting a scene fills it.
class ContentTest : public testing::GameStateTest {
 protected:
  void TearDown() override {
    // Cleared before the base teardown, so nothing that runs there can still reach the booted
    // manager through the static handle.
    GameState::game_manager = {};
    GameStateTest::TearDown();
  }
};

TEST_F(ContentTest, BootSceneHoldsAGameManagerWithValidTables) {
  runtime().Boot("boot");
  const GameManager* gm = GameState::game_manager.get();
  // Stops the test on a null manager, since the lines below dereference it.
  ASSERT_NE(gm, nullptr);
  // Each error logged during the boot becomes its own failure with its text, so one run shows them
  // all.
  for (const auto& m : LoggedOfType(engine::LogType::Error)) ADD_FAILURE() << m.condition;
  const std::vector<std::string> errors = gm->ValidateTables();
  for (const std::string& e : errors) ADD_FAILURE() << e;

  EXPECT_EQ(GameManager::LoadedContentLine(), "content: 79 weapons, 27 characters, 136 items, 121 enemies, 17 stages");
  EXPECT_EQ(gm->constellation_table->map.Count(), kConstellationCount);
  EXPECT_EQ(gm->character_item_table->map.Count(), kCharacterItemCount);
  EXPECT_EQ(gm->run_item_table->GetIdList().size(), static_cast<std::size_t>(kRunItemCount));
  EXPECT_EQ(GameState::run_item_table.get(), gm->run_item_table.get());
  ASSERT_NE(GameState::music_discs, nullptr);
  EXPECT_FALSE(GameState::music_discs->empty());

  // Cross-references the menus and the run rely on.
  for (int w = 0; w < kWeaponCount; ++w) {
    // Asking for id w must give the row that itself says w, which catches rows stored in the wrong
    // order.
    EXPECT_EQ(gm->weaponary_table->GetByWeaponId(w).weapon_id, w);
    EXPECT_GT(gm->weapon_stats_table->GetUpgradeOptionCount(static_cast<WeaponId>(w)), 0);
  }
  for (int k = 0; k < kCharacterKindCount; ++k)
    for (WeaponId w : gm->character_data_table->Get(static_cast<CharacterKind>(k)).weapons)
      EXPECT_FALSE(gm->weaponary_table->GetByWeaponId(static_cast<int>(w)).name.empty());
  for (StageId s : GameState::stage_ids) EXPECT_FALSE(gm->stage_table->Get(s).scene_name.empty());
  for (EnemyKind k : GameState::enemy_kind_list) EXPECT_FALSE(gm->bestiary_table->Get(k).name.empty());
  // BuildLevelMap fills the map passed in; a count below kWeaponCount would mean that some weapon
  // got no entry.
  WeaponLevelMap levels;
  WeaponItemTable::BuildLevelMap(*gm->weapon_item_table, levels);
  EXPECT_EQ(levels.Count(), kWeaponCount);
}

TEST_F(ContentTest, AMissingTableReferenceIsReported) {
  // This manager has no tables assigned. Only the first message is compared, so the weaponary
  // table must stay the first one checked.
  auto gm = MakeWith<GameManager>("Bare");
  const std::vector<std::string> errors = gm->ValidateTables();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "game manager: missing table reference 'weaponary_table'");
}

}  // namespace
}  // namespace game
