#pragma once
// The intro scene: plays the intro video while the first real scene loads behind it, and lets that
// scene in after a fixed delay or as soon as the player presses and releases any key.
#include <memory>
#include <string>

#include "engine/app/video_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"

namespace game {

class IntroSceneLoader : public engine::Behaviour {
 public:
  std::string scene_variant_b;  // the first scene in variant B
  std::string scene_variant_a;  // the first scene in variant A
  float activation_delay = 6.0f;  // seconds after start at which the loaded scene may activate
  std::shared_ptr<engine::AsyncOperation> pending_load;
  engine::Ref<engine::VideoPlayer> intro_video;
  bool video_started = false;
  bool key_held = false;

  IntroSceneLoader();

  void Start() override;
  void Update() override;
  // Loads the scene with its activation held back and waits until the engine has switched to it.
  engine::Coroutine LoadFirstScene(std::string scene_name);
  // Lets the loaded scene in once the delay has passed.
  engine::Coroutine AllowActivationLater();

  static const engine::FieldTable<IntroSceneLoader> fields;
};

}  // namespace game
