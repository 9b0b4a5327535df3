/*
 * Builds the scene that the level-up tests share: SetUp fills the weapon tables and hangs them on
 * GameState, makes a disabled player with empty weapon slots, then wires a screen to that player.
 * A test then calls Define to make ids offerable and Give to put weapons in the player's hands,
 * and Generate to roll the boxes. Tables, player and screen are shared by reference, so an edit
 * between two rolls shows in the next one.
 */
#pragma once
// A level-up screen with four boxes and its action buttons, the weapon tables it rolls from, and a
// player (not started) whose weapons the tests place by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/level_up_screen.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/support/default_texts.h"

namespace game::testing {

class LevelUpTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // A fixed seed makes the rolls repeat from run to run; tests that sweep seeds call InitState
    // again themselves.
    engine::Random::InitState(11);
    RunModifiers::CreateForRun();
    LoadDefaultTexts();
    // The game manager publishes its (empty) table slots when it wakes, so it comes first.
    manager = MakeWith<GameManager>("game manager");
    rarities = engine::detail::NewObject<RarityTable>();
    classes = engine::detail::NewObject<WeaponClassTable>();
    stats = engine::detail::NewObject<WeaponStatsTable>();
    GameState::rarity_table = rarities;
    GameState::weapon_class_table = classes;
    GameState::weapon_stats_table = stats;
    catalogue = engine::detail::NewObject<WeaponaryTable>();
    // Ids are padded to two digits, so 7 gives "weapon_07_name" and 12 gives "weapon_12_name". The
    // map key is the id plus one, while weapon_id holds the id itself.
    for (int w = 0; w < LevelUpScreen::kWeaponIds; ++w) {
      Weaponary entry;
      entry.name = "weapon_" + std::string(w < 10 ? "0" : "") + std::to_string(w) + "_name";
      entry.weapon_id = w;
      entry.category = 1;
      catalogue->map.Add(WeaponaryKey{w + 1}, entry);
    }
    manager->weaponary_table = catalogue;
    GameState::weaponary_table = catalogue;
    // Every weapon starts common, so a test that needs another rarity replaces the entry with
    // SetItem.
    for (int w = 0; w < LevelUpScreen::kWeaponIds; ++w) rarities->map.Add(WeaponId{w}, Rarity::Common);
    GameState::stats.choice_bonus_a = 1;
    // The run's first generation sets up the lock and banish counters, so a test that needs more
    // locks raises this before it first calls Generate.
    GameState::stats.choice_bonus_b = 1;
    GameState::options.option_flag_10 = true;  // no reveal unless a test wants one

    player = MakeWith<PlayerController>("player");
    player->set_enabled(false);  // these tests drive the screen, not a run
    // The capacities add up to 14 slots, which is the number of weapons the full-groups test
    // carries.
    player->group_capacity = {2, 2, 3, 3, 4};
    // Rows get their full length here because Give writes by index and never grows them.
    for (int g = 0; g < PlayerController::kGroupCount; ++g)
      player->weapons[static_cast<std::size_t>(g)].resize(static_cast<std::size_t>(player->group_capacity[static_cast<std::size_t>(g)]));
    GameState::player = player;
    MakeScreen();
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    RunModifiers::host = nullptr;
    GameStateTest::TearDown();
  }

  void MakeScreen() {
    auto root = MakeObject("level_up");
    panel = MakeObject("panel", root->transform());
    three_frame = MakeObject("three", panel->transform());
    four_frame = MakeObject("four", panel->transform());
    // The screen sits on the root, not on the panel, so hiding the panel leaves the screen's own
    // object active.
    screen = root->AddComponent<LevelUpScreen>();
    screen->player = player;
    screen->three_choice_frame = three_frame;
    screen->four_choice_frame = four_frame;
    // Button, text and frame are pushed together, so index i means the same box in all three
    // lists.
    for (int i = 0; i < LevelUpScreen::kBoxes; ++i) {
      auto button = MakeWith<engine::Button>("box " + std::to_string(i), panel->transform());
      screen->choice_buttons.push_back(button);
      screen->choice_texts.push_back(MakeWith<engine::TextMeshProUGUI>("text", button->transform()));
      screen->choice_frames.push_back(MakeWith<engine::Image>("frame", button->transform()));
    }
    // Red rises by 0.1 per entry, from 0 to 0.5, so a frame's colour tells which rarity entry was
    // used.
    for (int r = 0; r < 6; ++r) screen->rarity_colors.push_back(engine::Color{0.1f * static_cast<float>(r), 0, 0, 1});
    // The first entry, pure red, belongs to group 1: the four-box test looks for FF0000 in such a
    // weapon's heading.
    screen->class_colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    auto action = [&](const char* name) { return MakeWith<engine::Button>(name, panel->transform())->game_object(); };
    screen->banish_button = action("banish");
    screen->lock_button = action("lock");
    screen->reroll_button = action("reroll");
    screen->banish_unavailable_mark = MakeObject("banish mark", panel->transform());
    screen->lock_unavailable_mark = MakeObject("lock mark", panel->transform());
    screen->reroll_unavailable_mark = MakeObject("reroll mark", panel->transform());
    screen->normal_state_object = MakeObject("normal", panel->transform());
    screen->mode_cancel_object = MakeObject("cancel", panel->transform());
    screen->banishes_left_text = MakeWith<engine::TextMeshProUGUI>("banishes", panel->transform());
    screen->locks_left_text = MakeWith<engine::TextMeshProUGUI>("locks", panel->transform());
    screen->rerolls_left_text = MakeWith<engine::TextMeshProUGUI>("rerolls", panel->transform());
    player->level_up_screen = screen;
  }

  // Weapon `id` may go in the listed groups; `upgrades` are (upgrade, maximum count) pairs.
  void Define(int id, std::vector<int> groups, std::vector<std::pair<int, int>> upgrades = {}, int achievement = 0) {
    // Tests that define an id again clear classes->map and stats->map first.
    WeaponClassRecord record;
    for (int g : groups) record.classes.push_back(WeaponClass{g});
    record.achievement_id = achievement;
    classes->map.Add(WeaponId{id}, record);
    WeaponUpgradeRecord options;
    // Upgrade ids may have gaps: {3, 1} lets upgrade 3 be taken once and says nothing about 1 or
    // 2.
    for (auto [u, max] : upgrades) options.upgrade_options.push_back({WeaponUpgradeId{u}, max});
    stats->map.Add(WeaponId{id}, options);
    // The prefab a taken offer is made from.
    auto prefab = MakeWith<WeaponBase>("prefab " + std::to_string(id));
    prefab->type_id = id;
    // The prefab is only a template, so it is kept inactive.
    prefab->game_object()->SetActive(false);
    classes->second_map.Add(WeaponId{id}, prefab->game_object());
  }
  // A carried weapon in the next slot of the group.
  engine::Ref<WeaponBase> Give(int id, int group) {
    auto weapon = MakeWith<WeaponBase>("weapon " + std::to_string(id));
    weapon->type_id = id;
    // One zeroed counter per upgrade id, so tests can index by id even for upgrades the weapon was
    // not defined with.
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    const std::size_t g = static_cast<std::size_t>(group);
    // The group needs a free slot, as nothing here checks capacity or the class table. With two
    // slots in group 1, the first call fills slot 0 and the second slot 1; there is no room for a
    // third.
    player->weapons[g][static_cast<std::size_t>(player->group_count[g])] = weapon;
    ++player->group_count[g];
    return weapon;
  }
  int ActiveBoxes() const {
    int n = 0;
    // Counts the buttons on show rather than the choices, since all four buttons exist even when
    // fewer boxes are offered.
    for (const auto& b : screen->choice_buttons) n += b->game_object()->active_self() ? 1 : 0;
    return n;
  }
  // Generates and lets the early-click guard pass.
  void Generate() {
    screen->GenerateChoices(true, false);
    // Clicks are refused at 0.3 s and accepted at 0.6 s, so 1.0 lets a test click at once without
    // stepping frames.
    screen->open_time = 1.0f;
  }
  static bool Interactable(const engine::Ref<engine::GameObject>& button) {
    // The object must carry a Button, as the action buttons do; the "unavailable" marks are plain
    // objects without one.
    return button->GetComponent<engine::Button>()->interactable();
  }

  engine::Ref<RarityTable> rarities;
  engine::Ref<WeaponClassTable> classes;
  engine::Ref<WeaponStatsTable> stats;
  engine::Ref<WeaponaryTable> catalogue;
  engine::Ref<GameManager> manager;
  engine::Ref<PlayerController> player;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> three_frame;
  engine::Ref<engine::GameObject> four_frame;
  engine::Ref<LevelUpScreen> screen;
};

}  // namespace game::testing
