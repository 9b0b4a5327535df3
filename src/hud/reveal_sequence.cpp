#include "src/hud/reveal_sequence.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<RevealSequence> RevealSequence::fields{};
ENGINE_COMPONENT(RevealSequence);

// The animated entries come with the reveal sequence.
void RevealSequence::ShowEntry(int index) { currentIndex = index; }

}  // namespace game
