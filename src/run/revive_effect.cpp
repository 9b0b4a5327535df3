#include "src/run/revive_effect.h"

#include "engine/core/polymorphic.h"

namespace game {

ENGINE_POLYMORPHIC(RunEffect, ReviveEffect);

const engine::FieldTable<ReviveEffect> ReviveEffect::fields{RunEffect::fields,
                                                            {{"heal_percent", &ReviveEffect::heal_percent},
                                                             {"heal_flat", &ReviveEffect::heal_flat},
                                                             {"duration", &ReviveEffect::duration},
                                                             {"kind", &ReviveEffect::kind}}};

}  // namespace game
