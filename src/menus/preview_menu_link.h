#pragma once
// The main menu's side of PreviewMenuHost: what the character preview, its trees and the loadout
// entries (all beside the HUD) ask of the menu, the selection panel and the loadout detail.
namespace game {

// Installs the host; the menus layer calls it when it registers.
void InstallPreviewMenuHost();

}  // namespace game
