#pragma once
// The run-choice screens on a small main-menu fixture: the default tables from the boot scene, a
// fresh profile, an event system, a main menu with its character grid and mode page, the content
// prefabs of the screens, and a platform service whose leaderboard answers the test gives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_testing.h"
#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"
#include "src/hud/menu_list_navigator.h"
#include "src/menus/character_grid.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_page.h"
#include "src/menus/prestige_level_row.h"
#include "src/profile/startup.h"
#include "src/scene/input_scheme_watcher.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// Records the leaderboard requests and the opened user pages; answers only when told to.
class FakeBoards : public PlatformService {
 public:
  struct Request {
    int board = 0;
    int last = 0;
    LeaderboardCallback callback;
  };
  std::vector<Request> requests;
  std::vector<std::string> opened_pages;

  void RequestLeaderboardEntries(int board, LeaderboardCallback callback, int, int last, bool, bool, bool) override {
    requests.push_back({board, last, std::move(callback)});
  }
  void OpenUserPage(const std::string& user_id_text) override { opened_pages.push_back(user_id_text); }
  // Answers request i (the callback it was given).
  void Answer(std::size_t i, const std::vector<LeaderboardEntry>& entries, bool ok = true) {
    ASSERT_LT(i, requests.size());
    requests[i].callback(entries, ok);
  }
};

inline LeaderboardEntry Entry(int rank, std::string name, bool own = false, std::string id = "") {
  LeaderboardEntry e;
  e.global_rank = rank;
  e.name = std::move(name);
  e.is_local_user = own;
  e.user_id_text = id.empty() ? std::to_string(1000 + rank) : std::move(id);
  e.score = 10000 - rank;
  return e;
}

class MenuTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // A fresh profile and the default content's game manager, which publishes every table; the
    // fixture is the scene, so the profile asks for no scene of its own.
    GameState::ReadSettings(false);
    GameState::LoadGame(GameState::settings.slot_variant_a, 0);
    SaveRequests::scene_change_requested = false;
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/game_manager"));
    // The sound player, which makes its mixer twin; both hold the menu music the run start needs.
    engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("audio/sound_player"));
    Step();
    ASSERT_TRUE(GameState::game_manager);
    events_ = MakeWith<engine::EventSystem>("EventSystem");
    menu_ = MakeWith<MainMenu>("MainMenu");
    grid_ = menu_->game_object()->AddComponent<CharacterGrid>();
    mode_page_ = menu_->game_object()->AddComponent<ModePage>();
    menu_->input_watcher = menu_->game_object()->AddComponent<InputSchemeWatcher>();
    // What the run start needs of the scene besides the sound players: a chosen mode card (the menu
    // scenes name one in both variants; the mode page changes it).
    menu_->selected_mode_card = MakeWith<ModeCard>("ModeCard");
    GameState::main_menu = menu_;
    boards_ = MakeWith<FakeBoards>("Platform");
    GameState::platform_services = boards_;
    // What the menu's profile upkeep grants at every start: each character owns its weapons.
    for (int c = 0; c < kCharacterKindCount; ++c)
      for (WeaponId w : GameState::character_data_table->Get(CharacterKind{c}).weapons)
        GameState::SetCharacterWeaponState(c, static_cast<int>(w), 2);
  }
  void TearDown() override {
    GameState::main_menu = {};
    GameState::platform_services = {};
    GameStateTest::TearDown();
  }

  static void UseVariant(int variant) { GameState::stats.game_variant = variant; }

  // A live copy of a content prefab's component, under `parent` when given.
  template <class T>
  engine::Ref<T> Spawn(const char* path, engine::Ref<engine::Transform> parent = {}) {
    engine::Ref<T> prefab = engine::Resources::Load<T>(path);
    EXPECT_TRUE(prefab) << path;
    if (!prefab) return {};
    return parent ? engine::Object::Instantiate(prefab, parent, false) : engine::Object::Instantiate(prefab);
  }

  // What a gamepad does to a widget: select it, then submit.
  void Press(engine::Ref<engine::GameObject> widget) {
    ASSERT_TRUE(widget);
    events_->SetSelectedGameObject(widget);
    engine::testing::NavigationDriver().Submit();
  }
  template <class T>
  void Press(engine::Ref<T> widget) {
    ASSERT_TRUE(widget);
    Press(widget->game_object());
  }

  // The object at a path of child names under root (a failure when there is none).
  static engine::Ref<engine::GameObject> Child(engine::Ref<engine::GameObject> root, std::string_view path) {
    engine::Ref<engine::Transform> at = root->transform();
    while (!path.empty() && at) {
      const std::size_t slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      engine::Ref<engine::Transform> next;
      for (int i = 0; i < at->child_count() && !next; ++i)
        if (at->GetChild(i)->game_object()->name() == name) next = at->GetChild(i);
      at = next;
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    EXPECT_TRUE(at) << "no child " << path;
    return at ? at->game_object() : engine::Ref<engine::GameObject>{};
  }
  template <class T>
  static engine::Ref<T> ChildComponent(engine::Ref<engine::GameObject> root, std::string_view path) {
    auto child = Child(root, path);
    return child ? child->GetComponent<T>() : engine::Ref<T>{};
  }

  // The variant-A character page, with the menu's character grid pointed at its parts (what the
  // main-menu scene does).
  engine::Ref<engine::GameObject> AddCharacterPage() {
    auto page = Spawn<engine::GameObject>("prefabs/menus/character_page_a");
    if (!page) return {};
    grid_->cell_prefab = engine::Resources::Load<CharacterCell>("prefabs/menus/character_cell");
    grid_->cell_parent_a = Child(page, "Cells")->transform();
    auto detail = Child(page, "Detail");
    grid_->detail_panel = detail;
    grid_->name_text = ChildComponent<engine::TMP_Text>(detail, "Name");
    grid_->weapon_text = ChildComponent<engine::TMP_Text>(detail, "Weapon");
    grid_->description_text = ChildComponent<engine::TMP_Text>(detail, "Description");
    grid_->extra_object = Child(detail, "Extra");
    grid_->select_button = ChildComponent<engine::Button>(detail, "Select");
    grid_->select_label = ChildComponent<engine::TMP_Text>(detail, "Select/Label");
    for (int i = 0; i < 4; ++i)
      grid_->stat_bars[static_cast<std::size_t>(i)] = ChildComponent<engine::Slider>(detail, "Bars/Bar" + std::to_string(i));
    for (int i = 1; i <= 3; ++i)
      grid_->character_item_cards.push_back(
          ChildComponent<PrestigeLevelRow>(detail, "PrestigeCards/Level" + std::to_string(i)));
    menu_->item_detail_panel = ChildComponent<ItemDetailPanel>(page, "WeaponDetail");
    mode_page_->character_page_a = page;
    mode_page_->character_detail_panel = detail;
    return page;
  }

  // The mode page, with the menu's mode page component pointed at its parts.
  engine::Ref<engine::GameObject> AddModePage() {
    auto page = Spawn<engine::GameObject>("prefabs/menus/mode_page");
    if (!page) return {};
    ModePage& m = *mode_page_;
    m.mode_card_parent = Child(page, "Cards")->transform();
    m.marker_prefab = engine::Resources::Load<ModeCardMarker>("prefabs/menus/mode_card_marker");
    m.mode_page = page;
    m.mode_page_frame = Child(page, "Frame");
    m.constellation_info_group = Child(page, "Constellation/Info");
    m.constellation_icon = ChildComponent<engine::Image>(page, "Constellation/Info/Icon");
    m.constellation_name_text = ChildComponent<engine::TMP_Text>(page, "Constellation/Name");
    m.constellation_description_text = ChildComponent<engine::TMP_Text>(page, "Constellation/Description");
    m.no_constellation_objects = {Child(page, "Constellation/NoneA"), Child(page, "Constellation/NoneB")};
    m.side_list = ChildComponent<MenuListNavigator>(page, "SideList");
    m.stage_hint_graphics = {ChildComponent<engine::Graphic>(page, "StartHints/Hint0"),
                             ChildComponent<engine::Graphic>(page, "StartHints/Hint1")};
    return page;
  }

  engine::Ref<engine::EventSystem> events_;
  engine::Ref<MainMenu> menu_;
  engine::Ref<CharacterGrid> grid_;
  engine::Ref<ModePage> mode_page_;
  engine::Ref<FakeBoards> boards_;
};

}  // namespace game::testing
