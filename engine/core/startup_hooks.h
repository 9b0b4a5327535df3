#pragma once
// Start-up hooks: functions the boot runs in three phases, in registration order within a phase:
//   ENGINE_RUNTIME_INITIALIZE(BeforeSceneLoad, &GameState::Bootstrap);
// Boot order: SubsystemRegistration, BeforeSceneLoad, the first scene, AfterSceneLoad, start pass.

namespace engine {

enum class RuntimeInitializeLoadType { SubsystemRegistration = 0, BeforeSceneLoad = 1, AfterSceneLoad = 2 };

namespace detail {
bool RegisterStartupHook(RuntimeInitializeLoadType phase, void (*fn)());
// Runs one phase's hooks (an exception is logged and the next hook runs).
void RunStartupHooks(RuntimeInitializeLoadType phase);
}  // namespace detail

}  // namespace engine

#define ENGINE_STARTUP_CONCAT_INNER(a, b) a##b
#define ENGINE_STARTUP_CONCAT(a, b) ENGINE_STARTUP_CONCAT_INNER(a, b)
// Registers fn (void()) to run at boot in `phase`: SubsystemRegistration, BeforeSceneLoad or AfterSceneLoad.
#define ENGINE_RUNTIME_INITIALIZE(phase, fn)                                                   \
  [[maybe_unused]] static const bool ENGINE_STARTUP_CONCAT(engine_runtime_initialize_, __LINE__) = \
      ::engine::detail::RegisterStartupHook(::engine::RuntimeInitializeLoadType::phase, fn)
