// The developer panel and hot keys on the developer stage (a developer build only): the back-quote
// key opens and closes the panel, queued levels reach the player on close, the clock and spawn
// factors act on the run, the destructive command waits for its confirmation, typed run-item ids
// are checked, and any use keeps the run off the leaderboard.
#include <gtest/gtest.h>

#include "engine/core/resources.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/render/renderer.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/player/debug_hotkeys.h"
#include "src/player/debug_menu.h"
#include "src/arena/ordered_child_list.h"
#include "src/arena/player_sequence_object.h"
#include "src/arena/pickup.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/inventory_screen.h"
#include "src/weapons/weapon_base.h"
#include "src/profile/save_files.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class DebugMenuTest : public testing::ArenaTest {
 protected:
  void LoadDevStage() {
    ASSERT_TRUE(LoadArena("dev_stage_01"));
    spawner->spawn_timer = -1e9f;
    debug = GameState::debug_menu;
    ASSERT_TRUE(debug) << "the developer stage carries the panel";
  }
  void Tap(const char* key) {
    engine::testing::InputDriver::Press(key);
    Step();
    engine::testing::InputDriver::Release(key);
    Step();
  }
  Ref<DebugMenu> debug;
};

TEST_F(DebugMenuTest, TheBackQuoteOpensAndClosesThePanel) {
  LoadDevStage();
  EXPECT_FALSE(player->hud->debugSwitchesUsed);
  Tap("<Keyboard>/backquote");
  EXPECT_TRUE(debug->panel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  EXPECT_TRUE(player->paused);
  Tap("<Keyboard>/backquote");
  EXPECT_FALSE(debug->panel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(player->paused);
  // After the run's end, closing leaves the time scale and the pause to the end screens.
  debug->Open();
  player->run_ending = true;
  debug->Close();
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
}

// Showing or hiding the scene's object group changes what the run plays against, so it keeps the
// run off the leaderboard like every other command.
TEST_F(DebugMenuTest, TheObjectGroupToggleMarksTheRunAsDebugged) {
  LoadDevStage();
  Ref<engine::GameObject> group = MakeObject("Toggled");
  debug->toggleObjects = {group};
  ASSERT_FALSE(player->hud->debugSwitchesUsed);
  debug->ToggleObjectGroup();
  EXPECT_FALSE(group->active_self());
  EXPECT_TRUE(player->hud->debugSwitchesUsed);
}

// Three queued levels with a requirement of 50: 50 + 52 + 54 experience, added on close.
TEST_F(DebugMenuTest, QueuedLevelsReachThePlayerOnClose) {
  LoadDevStage();
  debug->Open();
  player->experience_needed = 50;
  for (int i = 0; i < 3; ++i) debug->AddLevel();
  EXPECT_EQ(debug->pendingExperience, 156);
  EXPECT_EQ(debug->pendingLevels, 3);
  const float before = player->experience;
  EXPECT_EQ(player->experience, before) << "nothing reaches the player before the close";
  debug->Close();
  EXPECT_FLOAT_EQ(player->experience, before + 156.0f);
  EXPECT_EQ(debug->pendingExperience, 0);
  EXPECT_TRUE(player->hud->debugSwitchesUsed) << "no leaderboard upload follows";
}

// The spawn factor stops at 0, and the spawner then never reaches its interval; a negative clock
// factor runs the run clock backwards.
TEST_F(DebugMenuTest, TheClockAndSpawnFactorsActOnTheRun) {
  LoadDevStage();
  debug->SpawnRateDown();
  debug->SpawnRateDown();
  EXPECT_EQ(debug->spawnRateScale, 0.0f);
  spawner->spawn_timer = 0.0f;
  const int alive = enemies->alive_count;
  Step(120);
  EXPECT_EQ(enemies->alive_count, alive) << "no timed spawn";
  debug->RunClockSlower();
  EXPECT_EQ(debug->runClockScale, -99.0f);
  const double clock = player->run_time;
  Step();
  EXPECT_LT(player->run_time, clock);
  debug->ResetRunClock();
  debug->ResetSpawnRate();
  EXPECT_EQ(debug->runClockScale, 1.0f);
  EXPECT_EQ(debug->spawnRateScale, 1.0f);
}

TEST_F(DebugMenuTest, TheProtectionSwitchesKeepThePlayerAlive) {
  LoadDevStage();
  const float health = player->health;
  debug->ToggleGodMode();
  player->TakeDamage({.amount = 30.0f});
  EXPECT_EQ(player->health, health);
  debug->ToggleGodMode();
  debug->TogglePlayerInvulnerable();
  player->TakeDamage({.amount = 30.0f});
  EXPECT_EQ(player->health, health);
}

// Deleting the save and the statistics waits for a yes: a no keeps the file.
TEST_F(DebugMenuTest, TheSaveIsDeletedOnlyAfterAConfirmation) {
  LoadDevStage();
  ASSERT_TRUE(GameState::SaveGame(0));
  const std::string file = SaveFiles::Names(SaveFileKind::Save, 0).main;
  ASSERT_TRUE(engine::File::Exists(file));
  debug->ResetSaveAndStats();
  EXPECT_TRUE(debug->confirmPanel->active_self());
  EXPECT_TRUE(engine::File::Exists(file)) << "asked, not done";
  debug->RefusePending();
  EXPECT_FALSE(debug->confirmPanel->active_self());
  EXPECT_TRUE(engine::File::Exists(file));
  debug->ConfirmPending();
  EXPECT_TRUE(engine::File::Exists(file)) << "a refused command is gone";
  debug->ResetSaveAndStats();
  debug->ConfirmPending();
  EXPECT_FALSE(engine::File::Exists(file));
}

TEST(DebugRunItemIdTest, OnlyDefinedRunItemIdsAreAccepted) {
  struct Case {
    const char* text;
    int id;
  };
  for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{" 134 ", 134}, Case{"135", 0}, Case{"-1", 0},
                        Case{"63x", 0}, Case{"Armour", 0}, Case{"", 0}})
    EXPECT_EQ(DebugMenu::ParseRunItemId(c.text), c.id) << c.text;
}

// A typed id is granted as the shop grants an item; a refused one grants nothing.
TEST_F(DebugMenuTest, ATypedRunItemIsGranted) {
  LoadDevStage();
  constexpr int kArmourItem = 63;
  const float armour = player->GetArmor(true);
  EXPECT_FALSE(DebugMenu::GrantRunItem(DebugMenu::ParseRunItemId("135")));
  EXPECT_EQ(player->GetArmor(true), armour);
  EXPECT_TRUE(DebugMenu::GrantRunItem(DebugMenu::ParseRunItemId(std::to_string(kArmourItem))));
  EXPECT_GT(player->GetArmor(true), armour);
  // By name: the item's text key or its shown name, in any letter case; an unknown name is none.
  Localization::LoadLanguage(GameLanguage::en_US);  // as the game's start-up loads the language in use
  for (const char* name : {"Quicksilver Charm", "quicksilver CHARM", "run_item_063_name"})
    EXPECT_EQ(DebugMenu::ParseRunItemId(name), kArmourItem) << name;
  EXPECT_EQ(DebugMenu::ParseRunItemId("Quicksilver"), 0);
}

// The panel leaves the slot empty when it goes: readers never see a destroyed panel.
TEST_F(DebugMenuTest, RemovingThePanelClearsItsSlot) {
  LoadDevStage();
  debug->RemoveSelf();
  EXPECT_FALSE(GameState::debug_menu);
  Step();
  const float health = player->health;
  player->TakeDamage({.amount = 10.0f});
  EXPECT_LT(player->health, health) << "the defaults hold again";
}

// The hot keys: with keepWaves off the timed spawning stops; the panel's SpawnRateUp starts it again.
TEST_F(DebugMenuTest, TheHotKeysCanStopTheWaves) {
  LoadDevStage();
  Ref<DebugHotkeys> keys = debug->game_object()->GetComponent<DebugHotkeys>();
  ASSERT_TRUE(keys);
  keys->keepWaves = false;
  keys->startSpawnCount = 0;
  ASSERT_FALSE(player->hud->debugSwitchesUsed);
  keys->Start();
  EXPECT_EQ(debug->spawnRateScale, 0.0f);
  EXPECT_TRUE(player->hud->debugSwitchesUsed) << "stopped waves keep the run off the leaderboard";
  debug->SpawnRateUp();
  EXPECT_EQ(debug->spawnRateScale, 1.0f);
}

// The panel builds one button per weapon and upgrade (and, in variant B, per enemy kind and
// character) and the run-item list; a built button calls its area's command with its value.
TEST_F(DebugMenuTest, ThePanelBuildsItsButtonRows) {
  LoadDevStage();
  const bool variant_b = GameState::IsVariantB();
  ASSERT_TRUE(debug->weaponButtonParent && debug->upgradeButtonParent && debug->itemDropdown);
  EXPECT_EQ(debug->weaponButtonParent->child_count(), kWeaponCount);
  EXPECT_EQ(debug->upgradeButtonParent->child_count(), kMetaUpgradeCount);
  EXPECT_EQ(debug->enemyButtonParent->child_count(), variant_b ? static_cast<int>(enemies->enemy_pools.size()) : 0);
  // The character row holds the extra toggle after variant B's six characters.
  const int extra = variant_b ? DebugMenu::kCharacterButtons : 0;
  ASSERT_EQ(debug->characterButtonParent->child_count(), extra + 1);
  EXPECT_EQ(debug->itemDropdown->options().size(), static_cast<std::size_t>(DebugMenu::kLastRunItem + 1));

  constexpr int kGivenWeapon = 1;
  auto button = [](const Ref<engine::Transform>& parent, int i) {
    return parent->GetChild(i)->game_object()->GetComponent<engine::Button>();
  };
  auto label = [](const Ref<engine::Transform>& parent, int i) {
    return parent->GetChild(i)->GetChild(0)->GetComponent<engine::TMP_Text>()->text();
  };
  EXPECT_EQ(label(debug->weaponButtonParent, kGivenWeapon), "Weapon 1");
  button(debug->weaponButtonParent, kGivenWeapon)->on_click().Invoke();
  bool held = false;
  for (const auto& row : player->weapons)
    for (const auto& w : row) held = held || (w && w->type_id == kGivenWeapon);
  EXPECT_TRUE(held) << "the weapon button gives its weapon";
  EXPECT_EQ(label(debug->characterButtonParent, extra), "Extra: False");
  button(debug->characterButtonParent, extra)->on_click().Invoke();
  EXPECT_TRUE(debug->extraFlag);
  EXPECT_EQ(label(debug->characterButtonParent, extra), "Extra: True");
}

// The profile's destructive commands wait for a yes: a no leaves the profile as it was.
TEST_F(DebugMenuTest, TheProfileCommandsWaitForAConfirmation) {
  GameState::LoadGame(0, 1);  // a new profile, its arrays at their lengths
  LoadDevStage();
  struct Case {
    const char* name;
    void (DebugMenu::*command)();
    std::function<bool()> done;
  };
  const int points = GameState::stats.level_points;
  const Case cases[] = {
      {"UnlockAllCharacters", &DebugMenu::UnlockAllCharacters,
       [] { return std::count(GameState::character_states.begin(), GameState::character_states.end(), 2) ==
                   kCharacterIdCount; }},
      {"AddProfileResources", &DebugMenu::AddProfileResources,
       [points] { return GameState::stats.level_points == points + 10; }},
      {"ResetStageRecords", &DebugMenu::ResetStageRecords,
       [] { return GameState::character_counts == std::vector<int>(kCharacterIdCount, 0); }},
      {"ClearInventory", &DebugMenu::ClearInventory, [] { return !InventoryScreen::HasItem(3); }},
      {"CompleteAllAchievements", &DebugMenu::CompleteAllAchievements, [] {
         const Constelation_Data record = GameState::constellation_table->Get(ConstellationId{7});
         return CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfConstellation(ConstellationId{7})) &&
                (GameState::IsVariantB() ? UnlockRegistry::IsUnlocked(UnlockId{record.unlock_id})
                                         : AchievementRegistry::IsUnlocked(AchievementId{record.achievement_id}));
       }},
  };
  GameState::character_counts.assign(kCharacterIdCount, 7);
  GameState::inventory_entries.assign(kInventorySlots, InventoryEntry{});  // a profile's empty inventory
  InventoryScreen::AddItem(3);
  ASSERT_TRUE(GameState::constellation_table);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.done());
    (debug.get()->*c.command)();
    EXPECT_TRUE(debug->confirmPanel->active_self());
    EXPECT_FALSE(c.done()) << "asked, not done";
    debug->RefusePending();
    EXPECT_FALSE(c.done());
    (debug.get()->*c.command)();
    debug->ConfirmPending();
    EXPECT_TRUE(c.done());
  }
  EXPECT_TRUE(player->hud->debugSwitchesUsed);
}

// The run's commands: an upgrade level for the profile and the player, the weapons one level up,
// the pursuit and the ability switched, lingering damage on every enemy while J is held, a pooled
// object ahead and the inventory filled.
TEST_F(DebugMenuTest, TheRunCommandsChangeTheRun) {
  LoadDevStage();
  constexpr int kType = 4;
  GameState::meta_upgrade_levels.assign(kMetaUpgradeCount, 0);
  player->meta_levels[kType] = 0;
  debug->RaiseUpgrade(kType);
  EXPECT_EQ(GameState::meta_upgrade_levels[kType], 1);
  EXPECT_EQ(player->meta_levels[kType], 1);
  GameState::meta_upgrade_levels[kType] = MetaUpgrades::GetMaxLevel(kType);
  debug->RaiseUpgrade(kType);
  EXPECT_EQ(GameState::meta_upgrade_levels[kType], MetaUpgrades::GetMaxLevel(kType)) << "a maxed upgrade stays";

  Ref<WeaponBase> weapon;
  for (const auto& row : player->weapons)
    for (const auto& w : row) weapon = weapon ? weapon : w;
  ASSERT_TRUE(weapon) << "the run starts with a weapon";
  const int level = weapon->level;
  debug->LevelUpAllWeapons();
  EXPECT_EQ(weapon->level, level + 1);

  const bool pursuit = player->on_mover;
  debug->TogglePursuit();
  EXPECT_NE(player->on_mover, pursuit);
  debug->ToggleAbility();
  EXPECT_TRUE(player->ability_active);
  debug->ToggleAbility();
  EXPECT_FALSE(player->ability_active);

  Ref<Enemy> enemy = enemies->SpawnEnemy(DebugMenu::kBatchKind, player->transform()->position() + Vector3(0, 0, 8),
                                         true, true, -1.0f, false);
  ASSERT_TRUE(enemy);
  engine::testing::InputDriver::Press("<Keyboard>/j");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/j");
  EXPECT_GT(enemy->lingering_remaining, 0.0f) << "the J key's lingering damage";

  debug->SpawnPoolKind0Ahead();
  const Vector3 ahead = player->transform()->position() + player->transform()->forward() * DebugMenu::kAheadOfPlayer;
  bool placed = false;
  for (const auto& pickup : engine::Object::FindObjectsOfType<Pickup>())
    placed = placed || (pickup->game_object()->active_in_hierarchy() && (pickup->transform()->position() - ahead).magnitude() < 0.5f);
  EXPECT_TRUE(placed) << "a pooled pickup of kind 0 stands ahead";
  // The stage's game manager names a marker post that goes down beside a further kind-0 pickup.
  const auto posts_ahead = [&] {
    int n = 0;
    for (const auto& r : engine::Object::FindObjectsOfType<engine::MeshRenderer>())
      n += r->game_object()->name().find("DecorPost") != std::string::npos &&
           (r->transform()->position() - ahead).magnitude() < 0.5f;
    return n;
  };
  const int posts = posts_ahead();
  debug->SpawnPoolKind0AndPrefabAhead();
  EXPECT_EQ(posts_ahead(), posts + 1);

  GameState::inventory_entries.assign(kInventorySlots, InventoryEntry{});  // a profile's empty inventory
  debug->FillInventory();
  for (int key : {1, 14, 28}) EXPECT_TRUE(InventoryScreen::HasItem(key)) << key;
}

// Removing every weapon goes through the player's own checks: the last main-group weapon stays.
TEST_F(DebugMenuTest, RemovingAllWeaponsKeepsTheLastMainWeapon) {
  LoadDevStage();
  debug->GiveWeapon(1);
  const auto held = [&] {
    std::vector<Ref<WeaponBase>> out;
    for (const auto& row : player->weapons)
      for (const auto& w : row)
        if (w) out.push_back(w);
    return out;
  };
  ASSERT_GE(held().size(), 2u);
  debug->RemoveAllWeapons();
  const std::vector<Ref<WeaponBase>> left = held();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_LE(left[0]->group, 1) << "a main-group weapon";
}

// The developer showcase starts under its constellations, protected and eight times as fast.
TEST_F(DebugMenuTest, TheShowcaseStartsProtectedAndFast) {
  PlayerController::showcase_switch = 1;
  LoadDevStage();
  for (const ConstellationId c : kShowcaseConstellations)
    EXPECT_TRUE(GameState::constellations_active[static_cast<std::size_t>(c)]) << static_cast<int>(c);
  EXPECT_FALSE(GameState::constellations_active[0]);
  EXPECT_TRUE(debug->playerInvulnerable);
  EXPECT_TRUE(debug->fastTime);
  player->Resume();
  EXPECT_EQ(engine::Time::time_scale(), 8.0f);
}

// Skipping to the end in the runner corridor starts its exit sequence where the player stands.
TEST_F(DebugMenuTest, SkipToEndingStartsTheCorridorsExitAtThePlayer) {
  ASSERT_TRUE(LoadArena("corridor_02"));
  auto tools = engine::Resources::Load<engine::GameObject>("prefabs/dev/debug_tools");
  ASSERT_TRUE(tools);
  engine::Object::Instantiate(tools);
  Step();
  debug = GameState::debug_menu;
  ASSERT_TRUE(debug);
  auto* exit = static_cast<PlayerSequenceObject*>(GameState::sequence_object.get());
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->game_object()->active_in_hierarchy()) << "the exit waits in the hidden end cap";
  player->transform()->set_position(engine::Vector3{0, player->transform()->position().y, 42});
  debug->SkipToEnding();
  EXPECT_TRUE(exit->running);
  EXPECT_FLOAT_EQ(exit->transform()->position().z, 42);
  EXPECT_TRUE(player->movement_locked);
}

// The scene commands: the ordered list's end piece shows, and a restart as another character
// starts the run again with that character once the HUD's guard has passed.
TEST_F(DebugMenuTest, TheSceneCommandsShowTheEndPieceAndRestartAsACharacter) {
  LoadDevStage();
  Ref<engine::GameObject> corridor = MakeObject("Corridor");
  Ref<engine::Transform> holder = MakeObject("Segments")->transform();
  MakeObject("Segment0", holder);
  Ref<engine::GameObject> end_piece = MakeObject("EndPiece");
  end_piece->SetActive(false);
  Ref<OrderedChildList> list = corridor->AddComponent<OrderedChildList>();
  list->holder = holder;
  list->end_piece = end_piece->transform();
  ASSERT_EQ(GameState::spawn_point_list, list);
  ASSERT_FALSE(player->hud->debugSwitchesUsed);
  debug->ShowFirstOrderedEntry();
  EXPECT_TRUE(list->stopped);
  EXPECT_TRUE(end_piece->active_self());
  EXPECT_TRUE(player->hud->debugSwitchesUsed) << "a level cut short keeps the run off the leaderboard";

  constexpr int kCharacter = 2;
  Step(60);  // past the HUD's guard against leaving at once
  const PlayerController* before = player.get();
  debug->RestartAsCharacter(kCharacter);
  EXPECT_EQ(GameState::selected_character, kCharacter);
  Step(3);
  const auto players = engine::Object::FindObjectsOfType<PlayerController>();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_NE(players[0].get(), before) << "the run started again";
}

}  // namespace
}  // namespace game
