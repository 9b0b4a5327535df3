// Starting a run from the menu behind a loading overlay, the menu music and quitting.
#include <string>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_page.h"

namespace game {
namespace {

// The run starts with this disc's clip in the menu music entry.
constexpr size_t kRunStartDisc = 3;

bool HasMusicEntry(const char* name) {
  FAudioSettings settings;
  return GameState::mixer_sound_player && GameState::mixer_sound_player->sounds.TryGetValue(name, settings);
}

}  // namespace

void MainMenu::StartRun() {
  if (loading) return;
  if (!GameState::IsVariantB() && no_constellation_object && no_constellation_object->active_self())
    GameState::selected_constellation = 0;
  if (!selected_mode_card || !GameState::sound_player || !HasMusicEntry(kMenuMusicSoundName) ||
      GameState::music_discs == nullptr) {
    engine::Debug::LogError("main menu: the run cannot start (mode card, sound players or music missing)");
    return;
  }
  GameState::sound_player->StopSound(kMenuMusicSoundName, true);
  // With fewer than four discs the run starts without the run-start disc.
  if (GameState::music_discs->size() > kRunStartDisc)
    GameState::SetFirstMusicClip(kMenuMusicSoundName, (*GameState::music_discs)[kRunStartDisc].music_clip);
  GameState::runs_started += 1;
  GameState::show_reward_popup = false;
  GameState::mode_card_kind = GameState::IsVariantB() ? 0 : selected_mode_card->mode_kind;
  if (!GameState::IsVariantB() && run_scene_name == selected_mode_card->Level() &&
      !engine::SceneManager::CanLoadScene(run_scene_name)) {
    // A mode whose level the content does not hold yet still plays: in the first corridor.
    engine::Debug::LogWarning("main menu: mode " + std::to_string(selected_mode_card->mode_kind) + " names the scene '" +
                              run_scene_name + "', which the content does not hold; the run plays '" +
                              kVariantARunSceneName + "'");
    run_scene_name = kVariantARunSceneName;
  }
  scene_load = engine::SceneManager::LoadSceneAsync(run_scene_name);
  scene_load->set_allow_scene_activation(false);
  if (loading_overlay) loading_overlay->game_object()->SetActive(true);
  loading = true;
  loading_fade_speed = 1.0f;
  scene_load_wait = 0;
}

void MainMenu::UpdateLoadingFade() {
  float alpha = 1.0f;
  if (loading_overlay) {
    engine::Color c = loading_overlay->color();
    c.a += engine::Time::delta_time() * loading_fade_speed;
    loading_overlay->set_color(c);
    alpha = c.a;
  }
  if (!(alpha > 0.9999f) || !scene_load) return;
  if (!scene_load->allow_scene_activation()) {
    scene_load->set_allow_scene_activation(true);
    return;
  }
  // A loaded run scene replaces the menu, so a menu still running after the load reports done, or
  // long after it was let in, is looking at a scene that will never come.
  scene_load_wait += engine::Time::unscaled_delta_time();
  if (scene_load->is_done()) AbandonRunLoad("the scene '" + run_scene_name + "' could not be loaded");
  else if (scene_load_wait > scene_load_timeout) AbandonRunLoad("loading the scene '" + run_scene_name + "' timed out");
}

void MainMenu::AbandonRunLoad(const std::string& why) {
  engine::Debug::LogError("main menu: the run did not start: " + why);
  if (scene_load) scene_load->set_allow_scene_activation(false);
  scene_load.reset();
  loading = false;
  loading_fade_speed = 0;
  if (loading_overlay) {
    engine::Color c = loading_overlay->color();
    c.a = 0;
    loading_overlay->set_color(c);
    loading_overlay->game_object()->SetActive(false);
  }
  // The run was not played: the count and the menu music go back to how they were.
  GameState::runs_started -= 1;
  StartMenuMusic();
}

void MainMenu::SetRunScene(const std::string& name) { run_scene_name = name; }

void MainMenu::Quit() { engine::Application::Quit(); }

void MainMenu::OpenCredits() { engine::SceneManager::LoadScene(kCreditsSceneName); }

void MainMenu::StartMenuMusic() {
  if (GameState::music_discs == nullptr || GameState::music_discs->empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(GameState::music_discs->size()));
  GameState::SetFirstMusicClip(kMenuMusicSoundName, (*GameState::music_discs)[static_cast<size_t>(index)].music_clip);
  GameState::PickDifferentRandomIndex(index);
  if (!GameState::sound_player) return;
  GameState::sound_player->StopSound(kMenuMusicSoundName, false);
  GameState::sound_player->PlaySound(kMenuMusicSoundName, 0, 1.0f);
}

}  // namespace game
