#pragma once
// One reset for every value the game keeps for the whole process rather than in a scene's objects:
// the central state, the class statics, the hooks and the text tables. Each layer adds the function
// that puts its own values back when it registers (src/core/core_layer.h), after the layers below it
// have added theirs; ResetProcessState runs them in that order, so a layer's reset may install its
// hooks over what the layers below left. A new static that a session changes gets its line in the
// reset of its layer (a GameStateData field needs none: GameState::Reset rebuilds the record).
namespace game {

using ProcessReset = void (*)();

// Adds `reset` after those added before it; adding it again changes nothing.
void AddProcessReset(ProcessReset reset);
// Puts every process-wide value of the game back to its start-of-process value and every hook back
// to what its layer installs. Each new engine runtime runs it before its first object, so that every
// session and every test starts as a fresh process does; never call it during a scene.
void ResetProcessState();

}  // namespace game
