#pragma once
// The runner's hands: it plays only through the simulated devices and the UI event system, as a
// player would. The finders read the scene to know where a widget is; the choices go through clicks,
// navigation events and device input.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_data.h"

namespace runner {

// A click or navigation event runs the game's handlers at once, between frames. This counts the
// ones running: the run benchmarks book what they allocate to the game, not to the runner.
inline int g_dispatch_depth = 0;

// Widgets of the active scene, found by a path of object names.
class WidgetFinder {
 public:
  // The object at `path` ("Canvas/MainPage/PlayB"), searched from every root of the loaded scene;
  // a path may start anywhere below a root ("MainPage/PlayB"). Null when there is none.
  static engine::Ref<engine::GameObject> Find(std::string_view path);
  // The object at `path` below `root` (the root's own name not included); null when there is none.
  static engine::Ref<engine::GameObject> FindUnder(const engine::Ref<engine::GameObject>& root, std::string_view path);
  // True when the object is active in the hierarchy and its selectable (if any) is interactable and
  // reachable by the pointer.
  static bool Clickable(const engine::Ref<engine::GameObject>& object);
  // The centre of the object's rect in screen pixels.
  static engine::Vector2 ScreenCentre(const engine::Ref<engine::GameObject>& object);
};

// Clicks widgets through the event system's pointer.
class PointerDriver {
 public:
  // Clicks the centre of the widget; false (nothing sent) when the widget cannot be clicked or the
  // pointer would land on another widget drawn above it.
  bool Click(const engine::Ref<engine::GameObject>& widget);
};

// Gamepad-style navigation through the event system.
class NavigationDriver {
 public:
  void Move(engine::MoveDirection direction);
  void Submit();
  void Cancel();
};

// Keys, mouse and gamepad on the engine's simulated devices; the game reads them through its input
// actions. Holds are kept until released, and only changes are sent.
class InputDriver {
 public:
  // Holds or releases a button path ("<Keyboard>/w", "<Mouse>/leftButton", "<Gamepad>/buttonSouth").
  void Hold(const std::string& path, bool down);
  // Presses and releases the button over the next frames (the release is sent by `EndFrame`).
  void Tap(const std::string& path);
  void MoveMouse(engine::Vector2 delta);
  void Stick(const std::string& path, engine::Vector2 value);
  // Releases everything held.
  void ReleaseAll();
  // Sends the releases of the taps made in the previous frame; call once per frame before acting.
  void BeginFrame();

 private:
  // Paths whose strings outlive their entries, so that a path pressed and released all run long is
  // copied once: the first `count` are the list.
  struct PathList {
    PathList();  // with room for the paths a player holds at once
    std::vector<std::string> paths;
    std::size_t count = 0;
    std::vector<std::string>::const_iterator begin() const { return paths.begin(); }
    std::vector<std::string>::const_iterator end() const { return paths.begin() + static_cast<std::ptrdiff_t>(count); }
    bool Contains(const std::string& path) const;
    void Add(const std::string& path);
    void Remove(const std::string& path);  // the others keep their order
  };
  PathList held_;
  PathList tapped_;
};

}  // namespace runner
