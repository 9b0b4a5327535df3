#pragma once
// SceneManager: synchronous and asynchronous scene loads at the end of the frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  Scene() = default;
  Scene(std::string name, bool is_loaded) : name_(std::move(name)), is_loaded_(is_loaded) {}
  const std::string& name() const { return name_; }
  bool is_loaded() const { return is_loaded_; }

 private:
  std::string name_;
  bool is_loaded_ = false;
};

// An asynchronous load: progress reaches 0.9 after the runtime's async_load_frames, then the
// scene activates at the end of the first frame in which allow_scene_activation is true.
class AsyncOperation {
 public:
  bool allow_scene_activation() const { return allow_scene_activation_; }
  void set_allow_scene_activation(bool v) { allow_scene_activation_ = v; }
  bool is_done() const { return is_done_; }
  float progress() const { return progress_; }

 private:
  friend struct SceneManagerAccess;
  std::string scene_;
  int mode_ = 0;
  int frames_ = 0;
  bool allow_scene_activation_ = true;
  bool is_done_ = false;
  float progress_ = 0;
};

class SceneManager {
 public:
  SceneManager() = delete;
  // Loads content/scenes/NAME.json at the end of this frame, after destruction. Repeated calls
  // collapse; a call for another scene replaces the pending one. Single destroys every object not
  // kept with DontDestroyOnLoad first; the new objects all wake (in file order) before any Start.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // {name, is_loaded} of the last scene loaded Single.
  static Scene GetActiveScene();
  // Whether content/scenes/NAME.json is there to load (a name that leaves the folder is not).
  static bool CanLoadScene(std::string_view name);
  // Called after each load, once the new objects are awake and before their Start.
  static Event<Scene, LoadSceneMode>& scene_loaded();
};

namespace detail {
// Loads a scene at once (the boot sequence, the end-of-frame pass); false with errors logged.
bool LoadSceneNow(std::string_view name, LoadSceneMode mode);
}  // namespace detail

}  // namespace engine
