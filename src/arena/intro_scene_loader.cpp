#include "src/arena/intro_scene_loader.h"

#include "engine/core/component_registry.h"
#include "engine/input/legacy_input.h"
#include "src/core/game_state.h"
#include "src/profile/startup.h"

namespace game {

const engine::FieldTable<IntroSceneLoader> IntroSceneLoader::fields{
    {"scene_variant_b", &IntroSceneLoader::scene_variant_b},
    {"scene_variant_a", &IntroSceneLoader::scene_variant_a},
    {"activation_delay", &IntroSceneLoader::activation_delay},
    {"intro_video", &IntroSceneLoader::intro_video}};
ENGINE_COMPONENT(IntroSceneLoader);

IntroSceneLoader::IntroSceneLoader() : scene_variant_b(kVariantBSceneName), scene_variant_a(kVariantASceneName) {}

void IntroSceneLoader::Start() {
  // The variant is read once: a profile change during the intro does not redirect the load.
  if (!pending_load) StartCoroutine(LoadFirstScene(GameState::IsVariantB() ? scene_variant_b : scene_variant_a));
  StartCoroutine(AllowActivationLater());
}

engine::Coroutine IntroSceneLoader::LoadFirstScene(std::string scene_name) {
  pending_load = engine::SceneManager::LoadSceneAsync(scene_name);
  pending_load->set_allow_scene_activation(false);
  while (!pending_load->is_done()) co_await engine::NextFrame{};
}

engine::Coroutine IntroSceneLoader::AllowActivationLater() {
  co_await engine::WaitForSeconds{activation_delay};
  if (pending_load) pending_load->set_allow_scene_activation(true);
}

void IntroSceneLoader::Update() {
  if (!video_started) {
    video_started = true;
    if (intro_video) intro_video->Play();
  }
  if (engine::Input::any_key()) {
    key_held = true;
  } else if (key_held) {
    // The switch follows the release of the skip key, so the key does not reach the next scene.
    key_held = false;
    if (pending_load) pending_load->set_allow_scene_activation(true);
  }
}

}  // namespace game
