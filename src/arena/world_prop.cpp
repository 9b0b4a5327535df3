/*
 * Swaps the materials of a set of renderers and restores them by index from a copy taken on the
 * first call.
 */
#include "src/arena/world_prop.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<WorldProp> WorldProp::fields{{"renderers", &WorldProp::renderers},
                                                      {"alternative_material", &WorldProp::alternative_material}};
ENGINE_COMPONENT(WorldProp);

void WorldProp::SetMaterialVariant(bool use_alternative) {
  if (saved_materials.empty()) {
    // An unset renderer still gets an empty entry, which keeps both lists aligned.
    for (const engine::Ref<engine::Renderer>& r : renderers)
      saved_materials.push_back(r ? r->shared_materials() : std::vector<engine::Ref<engine::Material>>{});
  }
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    engine::Renderer* r = renderers[i].get();
    if (r == nullptr) continue;
    if (use_alternative) {
      // One reference per existing slot: a renderer with three slots gets the alternative three
      // times.
      r->set_shared_materials(std::vector<engine::Ref<engine::Material>>(r->shared_materials().size(), alternative_material));
    } else if (i < saved_materials.size()) {
      r->set_shared_materials(saved_materials[i]);
    }
  }
}

}  // namespace game
