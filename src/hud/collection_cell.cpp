#include "src/hud/collection_cell.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CollectionCell> CollectionCell::fields{{"image", &CollectionCell::image},
                                                                {"second_image", &CollectionCell::second_image},
                                                                {"toggle", &CollectionCell::toggle}};

void CollectionCell::SetSprite(engine::Ref<engine::Sprite> sprite) {
  if (image) image->set_sprite(sprite);
  if (second_image) second_image->set_sprite(sprite);
}

ENGINE_COMPONENT(CollectionCell);

}  // namespace game
