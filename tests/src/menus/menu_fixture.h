#pragma once
// Menu tests: the game's content seen through a folder of its own, whose scenes add a minimal run
// scene (no arena is authored yet), and helpers that click the menu's widgets.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_testing.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/profile/save_records.h"
#include "src/profile/startup.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/inventory_screen.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// The run scene that the stage table names for the first stage, and variant A's run scene.
inline constexpr const char* kTestRunScene = "stage_01";
inline constexpr const char* kTestRunSceneA = "corridor_01";

class MenuContentTest : public GameStateTest {
 protected:
  engine::RuntimeOptions MakeOptions() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "menu-content-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create the content folder";
    content_dir_ = pattern;
    const fs::path real = PROJECT_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() == "scenes") continue;
      fs::create_directory_symlink(entry.path(), fs::path(content_dir_) / entry.path().filename());
    }
    fs::create_directory(fs::path(content_dir_) / "scenes");
    // The test's run scenes replace the real ones; writing through a link would overwrite the content.
    for (const auto& entry : fs::directory_iterator(real / "scenes")) {
      if (entry.path().stem() == kTestRunScene || entry.path().stem() == kTestRunSceneA) continue;
      fs::create_symlink(entry.path(), fs::path(content_dir_) / "scenes" / entry.path().filename());
    }
    for (const char* scene : {kTestRunScene, kTestRunSceneA})
      std::ofstream(fs::path(content_dir_) / "scenes" / (std::string(scene) + ".json"))
          << R"({"objects": [{"name": "RunLevel"}]})";
    engine::RuntimeOptions options = GameStateTest::MakeOptions();
    options.content_dir = content_dir_;
    return options;
  }

  void TearDown() override {
    GameStateTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(content_dir_, ignored);
  }

  // A profile of the variant in the current slot, then that variant's menu scene, started.
  // `before_scene` changes the profile between its load and the menu's start.
  MainMenu* LoadMenu(int variant, const std::function<void()>& before_scene = {}) {
    GameState::ReadSettings(false);
    // Each variant has its own slot, as the start-up's launch option gives it.
    GameState::LoadGame(variant == 1 ? GameState::settings.slot_variant_b : GameState::settings.slot_variant_a, variant);
    // The start-up loads the language with the profile.
    Localization::LoadLanguage(GameLanguage::en_US);
    // By the time the menus come, the boot scene's game manager has published the unlock table, which
    // the unlocks granted below are defined by.
    GameState::unlock_data = engine::Resources::Load<UnlockData>("tables/unlocks");
    if (before_scene) before_scene();
    SaveRequests::scene_change_requested = false;
    engine::SceneManager::LoadScene(variant == 1 ? kVariantBSceneName : kVariantASceneName);
    MainMenu* previous = GameState::main_menu.get();
    EXPECT_TRUE(StepUntilNewMenu(previous)) << ActiveScene();
    return GameState::main_menu.get();
  }

  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

  // The started menu of a scene other than `previous`.
  bool StepUntilNewMenu(const MainMenu* previous, int frames = 30) {
    return StepUntil(frames, [previous] {
      MainMenu* m = GameState::main_menu.get();
      return m != nullptr && m != previous && m->started;
    });
  }

  // Clicks the widget at the centre of the object's rect, as the pointer would.
  void Click(const engine::Ref<engine::GameObject>& object) {
    ASSERT_TRUE(object);
    const engine::Vector3 p = object->transform()->position();
    pointer_.Click({p.x, p.y});
    Step();
  }

  // A descendant of the menu's canvas by its name path ("MainPage/PlayB").
  static engine::Ref<engine::GameObject> Find(const std::string& path) {
    MainMenu* menu = GameState::main_menu.get();
    if (menu == nullptr || !menu->canvas_rect) return {};
    engine::Ref<engine::Transform> at = menu->canvas_rect;
    size_t start = 0;
    while (at && start <= path.size()) {
      const size_t end = path.find('/', start);
      const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      engine::Ref<engine::Transform> next;
      for (int i = 0; i < at->child_count() && !next; ++i)
        if (at->GetChild(i)->game_object()->name() == name) next = at->GetChild(i);
      at = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return at ? at->game_object() : engine::Ref<engine::GameObject>{};
  }

  engine::testing::PointerDriver pointer_;
  std::string content_dir_;
};

}  // namespace game::testing
