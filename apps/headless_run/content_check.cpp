#include "apps/headless_run/content_check.h"

#include <chrono>
#include <map>
#include <set>

#include "engine/core/content_loader.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "src/arena/game_manager.h"
#include "src/arena/intro_scene_loader.h"
#include "src/core/data_table.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/hud/credits_roll.h"
#include "src/hud/game_hud.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_page.h"
#include "src/menus/text_slideshow.h"
#include "src/profile/startup.h"

namespace runner {
namespace {

// The scenes to check, each once, in the order they were first named; for a stage's scene, the
// stage entries that name it, so that a scene that does not load is blamed on them as well.
class SceneQueue {
 public:
  void Add(const std::string& name, const std::string& named_by = {}) {
    if (name.empty()) return;
    if (!named_by.empty()) named_by_[name].push_back(named_by);
    if (queued_.insert(name).second) order_.push_back(name);
  }
  bool Next(std::string& name) {
    if (next_ >= order_.size()) return false;
    name = order_[next_++];
    return true;
  }
  const std::vector<std::string>& NamedBy(const std::string& name) { return named_by_[name]; }

 private:
  std::vector<std::string> order_;
  std::set<std::string> queued_;
  std::map<std::string, std::vector<std::string>> named_by_;
  std::size_t next_ = 0;
};

// What a loaded scene leads to: its game managers' tables (checked) and stages (queued), and the
// scenes its loaders name.
void FollowScene(const std::vector<engine::Ref<engine::GameObject>>& roots, engine::ContentCheck& check,
                 SceneQueue& queue, std::set<const game::StageTable*>& stage_tables) {
  for (const engine::Ref<engine::GameObject>& root : roots) {
    for (const auto& gm : root->GetComponentsInChildren<game::GameManager>(true)) {
      for (const std::string& e : gm->ValidateTables()) check.AddError(e);
      const game::StageTable* stages = gm->stage_table.get();
      if (stages == nullptr || !stage_tables.insert(stages).second) continue;
      const std::string file = "content/tables/" + stages->name() + ".json";
      for (const auto& [id, stage] : stages->map)
        queue.Add(stage.scene_name, file + ": entry '" + game::KeyText(id) + "'");
    }
    for (const auto& loader : root->GetComponentsInChildren<game::IntroSceneLoader>(true)) {
      queue.Add(loader->scene_variant_b);
      queue.Add(loader->scene_variant_a);
    }
    if (!root->GetComponentsInChildren<game::CreditsRoll>(true).empty()) queue.Add(std::string(game::CreditsRoll::kTargetScene));
    for (const auto& menu : root->GetComponentsInChildren<game::MainMenu>(true)) queue.Add(menu->run_scene_name);
    // A mode card's level that the content lacks is no error: the menu then plays the first corridor.
    for (const auto& card : root->GetComponentsInChildren<game::ModeCard>(true))
      if (engine::SceneManager::CanLoadScene(card->Level())) queue.Add(card->Level());
  }
}

}  // namespace

ContentReport CheckContent(const std::string& content_dir, const std::string& first_scene) {
  const auto start = std::chrono::steady_clock::now();
  ContentReport report;
  {
    engine::RuntimeOptions options;
    options.content_dir = content_dir;
    options.echo_log = false;  // the caller lists the errors, once each
    // No data folder: the check reads and writes nothing of the player's.
    engine::Runtime runtime(options);
    engine::ContentCheck check;
    SceneQueue queue;
    // The first scene, then the scenes the game loads by a name of its own: the start-up's, the
    // menus' and the end screens'.
    queue.Add(first_scene);
    for (const char* name : {game::kFirstSceneName, game::kVariantBSceneName, game::kVariantASceneName,
                             game::kCreditsSceneName, game::kVariantARunSceneName, game::kVariantATrackSceneName,
                             game::kDefaultRunSceneName})
      queue.Add(name);
    queue.Add(std::string(game::TextSlideshow::kEndScene));
    queue.Add(game::GameHud::kBossCutsceneScene);
    std::set<const game::StageTable*> stage_tables;
    std::string scene;
    while (queue.Next(scene)) {
      const bool loads = check.CheckScene(scene, [&](const std::vector<engine::Ref<engine::GameObject>>& roots) {
        FollowScene(roots, check, queue, stage_tables);
      });
      if (loads) {
        report.scenes.push_back(scene);
        continue;
      }
      for (const std::string& entry : queue.NamedBy(scene))
        check.AddError(entry + ": the stage's scene '" + scene + "' does not load");
    }
    // The text table, which the start-up reads by its path.
    if (!engine::Resources::Load<engine::TextAsset>(game::Localization::TextAssetPath))
      check.AddError("content/" + game::Localization::TextAssetPath + ": the text table is missing");
    report.errors = check.errors();
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

std::string ContentErrorText(const ContentReport& report) {
  const std::size_t n = report.errors.size();
  std::string text = "the content has " + std::to_string(n) + (n == 1 ? " error" : " errors") +
                     "; nothing was played and the data folder was not touched";
  for (const std::string& e : report.errors) text += "\n  " + e;
  return text;
}

}  // namespace runner
