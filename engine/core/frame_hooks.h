#pragma once
// Where the other engine modules plug their per-frame and per-runtime work in. Frame hooks are not
// for game code; runtime hooks are also where game and platform modules put their process-wide
// state back, so that a later session in the same process plays as the first did. Register from a
// static initialiser in the module's .cpp:
//   static const bool registered = engine::detail::RegisterFrameHook(FramePhase::kFixedStep, 0, &StepWorld);
#include <string_view>

namespace engine::detail {

// Points of Runtime::Step, in frame order.
enum class FramePhase {
  kFrameStart,   // after the clocks advance, before the first start pass
  kFixedStep,    // inside each fixed step, after FixedUpdate: physics step, trigger and collision messages
  kInput,        // after the fixed steps
  kNavigation,   // after input, before the second start pass
  kAnimation,    // after coroutines and Invoke: animators and directors (their events)
  kClocks,       // after LateUpdate: audio and particle clocks
  kLayout,       // after the clocks, before end-of-frame coroutines: UI layout
  kSceneChange,  // after the destruction pass: pending scene loads
};

// Points of a runtime's life.
enum class RuntimeEvent {
  kCreated,    // the runtime exists, no object yet
  kDestroyed,  // every object has been freed
};

using HookFn = void (*)();

// Hooks of one phase run by ascending priority, then registration order.
bool RegisterFrameHook(FramePhase phase, int priority, HookFn fn);
bool RegisterRuntimeHook(RuntimeEvent event, int priority, HookFn fn);

// The boot sequence behind Runtime::Boot (start-up hooks and the first scene), set by the scene module.
using BootFn = void (*)(std::string_view first_scene);
bool SetBootSequence(BootFn fn);

}  // namespace engine::detail
