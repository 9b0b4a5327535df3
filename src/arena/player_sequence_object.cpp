#include "src/arena/player_sequence_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "src/core/game_state.h"

namespace game {

void PlayerSequenceObject::Awake() { GameState::sequence_object = engine::Ref<engine::Behaviour>(this); }

ENGINE_COMPONENT(PlayerSequenceObject);
ENGINE_COMPONENT(SequenceGate);

const engine::FieldTable<PlayerSequenceObject> PlayerSequenceObject::fields{{"armed", &PlayerSequenceObject::armed}};

const engine::FieldTable<SequenceGate> SequenceGate::fields{{"armed", &SequenceGate::armed},
                                                            {"blocked", &SequenceGate::blocked}};

}  // namespace game
