/*
 * Keeps a list of functions for each boot phase and installs the boot sequence that runs them
 * around the first scene's load.
 */
#include "engine/core/startup_hooks.h"

#include <string_view>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene_manager.h"

namespace engine::detail {
namespace {

// Function-local: registrations run from other libraries' static initialisers.
std::vector<void (*)()>& Hooks(RuntimeInitializeLoadType phase) {
  static std::vector<void (*)()> hooks[3];
  return hooks[static_cast<int>(phase)];
}

void BootFirstScene(std::string_view first_scene) {
  RunStartupHooks(RuntimeInitializeLoadType::SubsystemRegistration);
  RunStartupHooks(RuntimeInitializeLoadType::BeforeSceneLoad);
  // An empty name boots without a scene. The load's result is not checked, so the AfterSceneLoad
  // hooks run in either case.
  if (!first_scene.empty()) LoadSceneNow(first_scene, LoadSceneMode::Single);
  RunStartupHooks(RuntimeInitializeLoadType::AfterSceneLoad);
}

[[maybe_unused]] const bool startup_hooks_registered = SetBootSequence(&BootFirstScene);

}  // namespace

bool RegisterStartupHook(RuntimeInitializeLoadType phase, void (*fn)()) {
  if (fn == nullptr) return false;
  Hooks(phase).push_back(fn);
  return true;
}

void RunStartupHooks(RuntimeInitializeLoadType phase) {
  const std::vector<void (*)()>& hooks = Hooks(phase);
  // Indexing and rereading the size lets a hook register another in the same phase: push_back may
  // move the storage, and the newcomer still runs in this pass.
  for (size_t i = 0; i < hooks.size(); ++i) Deliver("RuntimeInitializeOnLoadMethod", [&] { hooks[i](); });
}

}  // namespace engine::detail
