#include "src/hud/hud_layer.h"

#include "src/arena/arena_layer.h"
#include "src/core/process_state.h"
#include "src/hud/number_panel.h"
#include "src/hud/preview_menu_host.h"

namespace game {

namespace {

// The number panel's single object and shown number, and the preview host, which the menus' layer
// installs again.
void ResetHudLayer() {
  NumberPanel::data = {};
  NumberPanel::lastNumber = 0;
  NumberPanel::instance = {};
  PreviewMenuHost::installed = nullptr;
}

}  // namespace

void RegisterHudLayer() {
  RegisterArenaLayer();
  AddProcessReset(&ResetHudLayer);
}

}  // namespace game
