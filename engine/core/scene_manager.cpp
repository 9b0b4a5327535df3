/*
 * Queues scene loads and carries them out at the end of a frame. LoadScene and LoadSceneAsync only
 * record a request; RunSceneChange, run by the frame's scene-change phase, picks it up, so the
 * calling code finishes before its scene goes away. Both paths end in LoadSceneNow, which builds
 * the new objects, clears the old ones, wakes the new ones and then raises the loaded event.
 * Requests and the active scene share one static state, emptied whenever a runtime is created or
 * destroyed.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/content_loader.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_state.h"
#include "engine/core/serialization_internal.h"

namespace engine {

struct SceneManagerAccess {
  static AsyncOperation& Op(AsyncOperation& op) { return op; }
  static std::string& scene(AsyncOperation& op) { return op.scene_; }
  static int& mode(AsyncOperation& op) { return op.mode_; }
  static int& frames(AsyncOperation& op) { return op.frames_; }
  static bool& is_done(AsyncOperation& op) { return op.is_done_; }
  static float& progress(AsyncOperation& op) { return op.progress_; }
};

namespace {

using Access = SceneManagerAccess;

struct PendingLoad {
  std::string name;
  LoadSceneMode mode;
};

struct SceneState {
  Scene active;
  std::optional<PendingLoad> pending;
  std::vector<std::shared_ptr<AsyncOperation>> async_ops;
};

SceneState& SceneData() {
  static SceneState s;
  return s;
}

void Reset() {
  SceneData() = SceneState{};
  // The event is a static of its own outside SceneState, so its listeners must be dropped
  // separately or they would carry over into the next runtime.
  SceneManager::scene_loaded().RemoveAllListeners();
  SceneManager::scene_loaded().persistent_calls.clear();
}

// Root game objects in creation order.
std::vector<Ref<GameObject>> Roots() {
  std::vector<Ref<GameObject>> out;
  for (Object* o : detail::LiveObjectsInCreationOrder()) {
    if (detail::ObjectAccess::is_component(*o)) continue;  // most objects: no cast for them
    if (auto* go = dynamic_cast<GameObject*>(o); go != nullptr && !go->transform()->parent()) {
      out.push_back(Ref<GameObject>(go));
    }
  }
  return out;
}

// End of frame, after the destruction pass.
void RunSceneChange() {
  SceneState& s = SceneData();
  if (s.pending) {
    // Copied and cleared before loading: callbacks run by the load may call LoadScene again, and
    // that new request must survive until the next frame.
    PendingLoad p = *s.pending;
    s.pending.reset();
    detail::LoadSceneNow(p.name, p.mode);
  }
  const int frames_needed = Runtime::current() != nullptr ? Runtime::current()->options().async_load_frames : 2;
  // Walks a copy because the loop erases finished operations and load callbacks may append new
  // ones; one appended during the loop is first counted next frame.
  std::vector<std::shared_ptr<AsyncOperation>> ops = s.async_ops;
  for (const auto& op : ops) {
    int& frames = Access::frames(*op);
    ++frames;
    // With 2 frames needed, progress reads 0.45, then 0.9, and min holds it there while activation
    // is withheld. Zero or fewer frames gives 0.9 at once and avoids dividing by zero.
    Access::progress(*op) =
        frames_needed <= 0 ? 0.9f : 0.9f * static_cast<float>(std::min(frames, frames_needed)) / frames_needed;
    if (frames >= frames_needed && op->allow_scene_activation()) {
      std::erase(SceneData().async_ops, op);
      detail::LoadSceneNow(Access::scene(*op), static_cast<LoadSceneMode>(Access::mode(*op)));
      Access::progress(*op) = 1;
      Access::is_done(*op) = true;
    }
  }
}

[[maybe_unused]] const bool scene_manager_registered =
    detail::RegisterFrameHook(detail::FramePhase::kSceneChange, 0, &RunSceneChange) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &Reset) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, &Reset);

}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  // The name is copied because the caller's view may be gone by the end of the frame.
  SceneData().pending = PendingLoad{std::string(name), mode};
}

bool SceneManager::CanLoadScene(std::string_view name) {
  if (!detail::IsSafeContentPath(name)) return false;
  const std::ifstream in(detail::ContentDir() + "/scenes/" + std::string(name) + ".json", std::ios::binary);
  return static_cast<bool>(in);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Access::scene(*op) = std::string(name);
  Access::mode(*op) = static_cast<int>(mode);
  // Ownership is shared with the caller, so the load goes ahead even if the returned pointer is
  // dropped.
  SceneData().async_ops.push_back(op);
  return op;
}

Scene SceneManager::GetActiveScene() { return SceneData().active; }

Event<Scene, LoadSceneMode>& SceneManager::scene_loaded() {
  static Event<Scene, LoadSceneMode> event;
  return event;
}

namespace detail {

bool LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  std::string file = "scenes/" + std::string(name) + ".json";
  Json doc;
  ContentBuild build = BuildSceneFile(name, doc);
  // Leaving here, before the sweep, keeps the running scene and the active scene's name as they
  // were.
  if (!build.ok()) {
    LogBuildErrors(build);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    // Prefabs are dormant roots and stay; so do the objects kept across loads.
    for (const Ref<GameObject>& root : Roots()) {
      GameObject* go = root.get();
      if (go == nullptr || IsDormant(*go) || IsDontDestroyOnLoad(*go)) continue;
      Object::Destroy(root);
    }
    // Destroys the old roots now, while GetActiveScene still names the old scene, so their
    // teardown is over before any new object wakes.
    RunDestructionPass();
    SceneData().active = Scene(std::string(name), true);
    ResetLevelLoadTime();
  }
  WakeObjects(build.roots);
  RunSceneSections(name, doc, "content/" + file);
  SceneManager::scene_loaded().Invoke(Scene(std::string(name), true), mode);
  return true;
}

}  // namespace detail
}  // namespace engine
