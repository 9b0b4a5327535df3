/*
 * Setting a texture makes it both the main and the next one in the same call, so the two fields
 * agree afterwards.
 */
#include "src/hud/menu_backdrop.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<MenuBackdrop> MenuBackdrop::fields{{"main_texture", &MenuBackdrop::main_texture},
                                                            {"next_texture", &MenuBackdrop::next_texture}};
ENGINE_COMPONENT(MenuBackdrop);

void MenuBackdrop::SetTexture(engine::Ref<engine::Texture2D> texture) {
  next_texture = texture;
  main_texture = texture;
}

}  // namespace game
