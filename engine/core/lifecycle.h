#pragma once
// Engine-internal: building objects without messages, waking them, and delivering messages safely.
// Used by the scene and prefab loader and by the engine modules that send messages; not game code.
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_memory.h"

namespace engine::detail {

// Logs an exception that escaped a message: condition what(), stack the message name.
void ReportException(const char* what, const char* message);

// Calls f (one message to one behaviour); an exception is logged and the caller carries on.
template <class F>
void Deliver(const char* message, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportException(e.what(), message);
  } catch (...) {
    ReportException("unknown exception", message);
  }
}

// A game object that gets no messages and is never active in the hierarchy (prefabs, objects
// being built). Components added to it are not woken.
// `components`: room for that many components (the Transform among them) from the start.
Ref<GameObject> CreateDormantGameObject(std::string_view name, size_t components = 1);
bool IsDormant(const GameObject& object);
// Makes each root's hierarchy live, then runs every Awake, then every OnEnable, in order.
void WakeObjects(std::span<const Ref<GameObject>> roots);
inline void WakeObjects(std::initializer_list<Ref<GameObject>> roots) { WakeObjects(std::span(roots.begin(), roots.size())); }
// Runs Start for every behaviour waiting for it.
void RunStartPass();
// Destroys now everything Destroy has marked (delayed ones when due): the frame's destruction pass,
// for scene loads that must clear the old objects first.
void RunDestructionPass();

// A game object's components, transform first.
const ObjectList<Component>& ComponentsOf(const GameObject& object);
// Root game objects (no parent), live or dormant, in creation order.
std::vector<Ref<GameObject>> RootGameObjects();
bool IsMarkedForDestroy(const Object& object);
bool IsDontDestroyOnLoad(const Object& object);
// Creation serial: a later object has a larger one.
uint64_t CreationSerial(const Object& object);
// Restarts Time::time_since_level_load (scene loads).
void ResetLevelLoadTime();

}  // namespace engine::detail
