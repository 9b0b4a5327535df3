#pragma once
// The run-choice screens on a small main-menu fixture: the default tables from the boot scene, a
// fresh profile, an event system, a main menu with its character grid and mode page, the content
// prefabs of the screens, and a platform service whose leaderboard answers the test gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_testing.h"
#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"
#include "src/menus/character_grid.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_page.h"
#include "src/player/input_scheme_watcher.h"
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
    runtime().Boot("boot");
    Step();  // the new profile's scene reload
    ASSERT_TRUE(GameState::game_manager);
    events_ = MakeWith<engine::EventSystem>("EventSystem");
    menu_ = MakeWith<MainMenu>("MainMenu");
    grid_ = menu_->game_object()->AddComponent<CharacterGrid>();
    mode_page_ = menu_->game_object()->AddComponent<ModePage>();
    menu_->input_scheme_watcher = menu_->game_object()->AddComponent<InputSchemeWatcher>();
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

  engine::Ref<engine::EventSystem> events_;
  engine::Ref<MainMenu> menu_;
  engine::Ref<CharacterGrid> grid_;
  engine::Ref<ModePage> mode_page_;
  engine::Ref<FakeBoards> boards_;
};

}  // namespace game::testing
