#pragma once
// The menus layer's registration call, and the one call a program makes to link and register the
// whole game (see src/core/core_layer.h).
namespace game {

void RegisterMenusLayer();
// Registers every layer; call once before the first scene loads (calling again does nothing).
void RegisterGame();

}  // namespace game
