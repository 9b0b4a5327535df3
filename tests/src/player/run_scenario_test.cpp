// A run from start to end: a character whose constellation and equipment add records, an item
// taken mid-run that changes a weapon's damage at its next shot, the end of the run and a new run
// that starts clean.
#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "engine/physics/collider.h"
#include "src/arena/pickup.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

class RunScenarioTest : public PlayerRunTest {
 protected:
  template <class T>
  static engine::Ref<T> Load(const std::string& json) {
    engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/scenario.json", "asset");
    EXPECT_TRUE(build.ok()) << (build.errors.empty() ? "" : build.errors.front());
    return build.asset.As<T>();
  }
  void SetUp() override {
    PlayerRunTest::SetUp();
    GameState::constellation_table = Load<ConstellationTable>(R"({"asset": "ConstellationTable", "fields": {"map": {"pairs": [
      {"key": 30, "value": {"name": "c", "modifiers": [{"stat_key": 3, "percent_value": 10}]}}]}}})");
    GameState::constellations_active[30] = true;
    GameState::inventory_item_table = Load<InventoryItemTable>(R"({"asset": "InventoryItemTable", "fields": {"map": {"pairs": [
      {"key": 3, "value": {"name": "i", "run_modifiers": [{"stat_key": 3, "percent_value": 5}], "effects": {"effects": [
        {"type": "AddRecordsEffect", "fields": {"event_id": 16, "max_uses": 1,
                                                "records": [{"stat_key": 2, "flat_value": 10}]}}]}}}]}}})");
    GameState::inventory_entries = {InventoryEntry{InventoryItemId{3}}};
    GameState::equipped_items = {0, -1, -1, -1, -1};
    GameState::run_item_table = Load<RunItemDataTable>(R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [
      {"key": 40, "value": {"name": "r", "value": 1, "max_count": 1, "modifiers": [{"stat_key": 3, "percent_value": 25}]}}]},
      "id_list": [40]}})");
  }
  // The damage of the weapon's next shot: its level damage under the run's key-3 stat.
  static float NextShotDamage(const WeaponBase& weapon) {
    return RunModifiers::GetModifiedStat(weapon.level_stats.damage_bonus, ModifierKey::Damage, true);
  }
  // The first weapon held in the two main groups (the starting weapon's group is its class choice).
  engine::Ref<WeaponBase> FirstWeapon() const {
    for (int g = 0; g < 2; ++g)
      for (const auto& w : player->weapons[static_cast<std::size_t>(g)])
        if (w) return w;
    return {};
  }
  void OpenChestAndAccept() {
    auto go = MakeObject("chest");
    go->set_tag("Pickup");
    auto collider = go->AddComponent<engine::SphereCollider>();
    go->AddComponent<Pickup>()->pickup_kind = 9;
    RunModifiers::AddModifier(ModifierRecord(197, 0, -100));  // the chest rolls from the ordinary items
    player->OnTriggerEnter(collider);
    hud->inputLockTime = 0.0f;  // the panel's input lock has run out
    hud->AcceptPickup();
  }
};

TEST_F(RunScenarioTest, ARunFromStartToEndAndANewRunThatStartsClean) {
  StartedPlayer();
  engine::Ref<WeaponBase> weapon = FirstWeapon();
  ASSERT_TRUE(weapon) << "the starting weapon";
  weapon->level_stats.damage_bonus = 10;
  EXPECT_FLOAT_EQ(NextShotDamage(*weapon), 11.5f) << "constellation +10 %, equipment +5 %";
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 110.0f) << "the equipment's effect, once";

  OpenChestAndAccept();
  EXPECT_EQ(player->item_pool->owned.size(), 1u);
  EXPECT_FLOAT_EQ(NextShotDamage(*weapon), 14.0f) << "the item acts on the next shot";

  player->TakeDamage({.amount = 1000.0f});
  EXPECT_TRUE(player->run_ending) << "the run ends";
  engine::Object::Destroy(player->game_object());
  Step();

  // A new run: the registry, the item pool and the equipment's effect start afresh.
  StartedPlayer();
  weapon = FirstWeapon();
  ASSERT_TRUE(weapon);
  weapon->level_stats.damage_bonus = 10;
  EXPECT_FLOAT_EQ(NextShotDamage(*weapon), 11.5f);
  EXPECT_TRUE(player->item_pool->owned.empty());
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 100.0f);
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 110.0f) << "the equipment's effect has its use again";
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

}  // namespace
}  // namespace game
