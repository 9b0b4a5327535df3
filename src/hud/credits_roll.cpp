#include "src/hud/credits_roll.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"

namespace game {

const engine::FieldTable<CreditsRoll> CreditsRoll::fields{{"target_scene", &CreditsRoll::target_scene}};
ENGINE_COMPONENT(CreditsRoll);

// The scrolling and the prompt's look come with the credits roll.
void CreditsRoll::End() { set_enabled(false); }

void CreditsRoll::LoadTargetScene() {
  if (!target_scene.empty()) engine::SceneManager::LoadScene(target_scene);
}

}  // namespace game
