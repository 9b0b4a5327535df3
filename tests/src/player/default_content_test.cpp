// The default content's run effects: every run item, constellation, prestige level and character
// item carries its effect list, and a run that starts with all of them in force applies them.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/run/skill_tree.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

class DefaultContentTest : public PlayerRunTest {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    // The game manager of the default content publishes every table when it wakes.
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/game_manager"));
    ASSERT_TRUE(GameState::game_manager);
  }
  void TearDown() override {
    GameState::game_manager = {};
    PlayerRunTest::TearDown();
  }
  // The weapon prefabs come with the default arena's weapons; the pool reports each one missing,
  // and so does the starting weapon's spawn.
  void ExpectNoErrors() {
    for (const auto& m : LoggedOfType(engine::LogType::Error)) {
      const bool missing_weapon_prefab = m.condition.rfind("weapon model pool: no prefab", 0) == 0 ||
                                         (m.condition.rfind("player: weapon ", 0) == 0 &&
                                          m.condition.find("has no prefab with a weapon component") != std::string::npos);
      if (!missing_weapon_prefab) ADD_FAILURE() << m.condition;
    }
  }
};

TEST_F(DefaultContentTest, EveryTableSourceOfARunCarriesEffects) {
  const RunItemDataTable& items = *GameState::run_item_table;
  for (int id = 1; id < kRunItemCount - 1; ++id) {
    const RunItemData item = items.Get(RunItemId{id});
    EXPECT_GT(item.effects.Count(), 0) << "run item " << id;
    EXPECT_EQ(item.value, 1) << "run item " << id << " takes part in rolls";
  }
  for (int c = 1; c < kConstellationCount; ++c) {
    if (c == 4 || c == 5 || c == 7 || c == 8 || c == 9 || c == 14 || c == 17 || c == 18 || c == 19 || (c >= 21 && c <= 25))
      continue;  // rows of records only
    EXPECT_GT(GameState::constellation_table->Get(ConstellationId{c}).effects.Count(), 0) << "constellation " << c;
  }
  for (int c = 0; c < 27; ++c) {
    const auto* levels = GameState::prestige_table->Get(CharacterId{c});
    ASSERT_NE(levels, nullptr);
    for (const PrestigeLevel& level : *levels) EXPECT_GT(level.effects.Count(), 0) << "prestige of character " << c;
  }
  for (int i = 0; i < kCharacterItemCount; ++i)
    EXPECT_GT(GameState::character_item_table->Get(CharacterItemId{i}).effects.Count(), 0) << "character item " << i;
  for (int k = 0; k < kCharacterKindCount; ++k) {
    const CharacterData data = GameState::character_data_table->Get(CharacterKind{k});
    ASSERT_TRUE(data.effects_prefab) << "kind " << k;
    EXPECT_TRUE(data.effects_prefab->GetComponent<SkillTreeRoot>()) << "kind " << k;
    ASSERT_TRUE(data.progress_object) << "kind " << k;
  }
}

TEST_F(DefaultContentTest, ARunWithEverySourceInForceStartsWithoutFaults) {
  GameState::stats.game_variant = 1;  // the variant whose skill trees and progress are per character
  GameState::stats.arena.character_rows.assign(6, CharacterProgress{});
  GameState::stats.arena.upgrade_card_values.assign(163, 1);
  GameState::stats.item_levels.assign(12, 2);
  GameState::run_flags_3 = {true, true, true};
  GameState::selected_character = 1;
  GameState::selected_items = {CharacterItemId{4}, CharacterItemId{9}, CharacterItemId{20}};
  GameState::inventory_entries = {InventoryEntry{InventoryItemId{1}}, InventoryEntry{InventoryItemId{4}}};
  GameState::equipped_items = {0, 1, -1, -1, -1};
  for (int c = 1; c < kConstellationCount; ++c) GameState::constellations_active[static_cast<std::size_t>(c)] = true;
  StartedPlayer();
  EXPECT_EQ(GameState::run_modifier_int, kConstellationCount - 1);
  EXPECT_GT(RunModifiers::record_count, 50);
  EXPECT_FALSE(RunModifiers::Current()->owners.empty());
  ASSERT_TRUE(GameState::run_modifier_list);
  ASSERT_EQ(GameState::run_modifier_list->entries.size(), 1u) << "one ability line, its deeper node kept";
  ASSERT_TRUE(GameState::run_modifier_list->entries[0].skill_info);
  EXPECT_EQ(GameState::run_modifier_list->entries[0].skill_info->name(), "Ability2");
  EXPECT_FALSE(player->item_pool->progress_locked.empty()) << "level 0 is below every track node";

  // Every item can be granted in one run, and the run goes on for a few seconds with all of it.
  for (int id = 1; id < kRunItemCount - 1; ++id) shop->GrantItem(id, -1, false, false);
  for (int i = 0; i < 120; ++i) {
    Step(1, 1.0f / 30.0f);
    RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
    for (int e : {1, 3, 9, 13, 16, 18, 19, 20, 22, 23}) RunModifiers::NotifyModifierOwners(e);
  }
  ExpectNoErrors();
  GameState::stats.game_variant = 0;
}

}  // namespace
}  // namespace game
