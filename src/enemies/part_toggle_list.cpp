/*
 * Switches an enemy's child objects on and off through two messages bound by name, both of which
 * end in one bounds-checked setter.
 */
#include "src/enemies/part_toggle_list.h"

#include <cstddef>

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<PartToggleList> PartToggleList::fields{{"parts", &PartToggleList::parts}};
const engine::MessageTable<PartToggleList> PartToggleList::messages{{"ShowPart", &PartToggleList::ShowPart},
                                                                    {"HidePart", &PartToggleList::HidePart}};
ENGINE_COMPONENT(PartToggleList);

void PartToggleList::SetPart(int index, bool on) {
  // The range is checked before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(parts.size())) return;
  if (const engine::Ref<engine::GameObject>& part = parts[static_cast<std::size_t>(index)]) part->SetActive(on);
}

}  // namespace game
