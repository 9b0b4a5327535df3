#include "src/menus/collection_screen.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CollectionScreen> CollectionScreen::fields{
    {"constellation_detail", &CollectionScreen::constellation_detail}};
ENGINE_COMPONENT(CollectionScreen);
const engine::FieldTable<CollectionTabBar> CollectionTabBar::fields{};
ENGINE_COMPONENT(CollectionTabBar);

// The collection's cells, their new marks and the tabs come with the collection screen; until
// then nothing is new and there is nothing to build, choose or step.
void CollectionScreen::Init() {}
bool CollectionScreen::HasNewItem() const { return false; }
bool CollectionScreen::HasNewWeapon() const { return false; }
bool CollectionScreen::HasNewBestiaryEntry() const { return false; }
bool CollectionScreen::HasNewConstellation() const { return false; }
void CollectionScreen::SelectShownConstellation() {}
void CollectionTabBar::StepTab(int) {}

}  // namespace game
