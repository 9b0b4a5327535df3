/*
 * Registers the component and lists its two text references as fields; the item card fills the
 * texts.
 */
#include "src/run_ui/class_text_pair.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ClassTextPair> ClassTextPair::fields{{"title_text", &ClassTextPair::title_text},
                                                              {"bonus_text", &ClassTextPair::bonus_text}};
ENGINE_COMPONENT(ClassTextPair);

}  // namespace game
