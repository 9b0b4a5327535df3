#include "src/run_ui/loadout_slot_cell.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<LoadoutSlotCell> LoadoutSlotCell::fields{{"group", &LoadoutSlotCell::group},
                                                                  {"weapon_id", &LoadoutSlotCell::weapon_id},
                                                                  {"slot", &LoadoutSlotCell::slot},
                                                                  {"selectable", &LoadoutSlotCell::selectable},
                                                                  {"lock_overlay", &LoadoutSlotCell::lock_overlay},
                                                                  {"frame_image", &LoadoutSlotCell::frame_image},
                                                                  {"highlight_image", &LoadoutSlotCell::highlight_image},
                                                                  {"threshold_index", &LoadoutSlotCell::threshold_index}};

ENGINE_COMPONENT(LoadoutSlotCell);

void LoadoutSlotCell::LevelUp() {
  PlayerController* player = GameState::player.get();
  if (player == nullptr) return;
  WeaponBase* w = shop_detail::HeldAt(*player, group, slot);
  if (w == nullptr || w->level >= 4) return;
  const int a = w->level;
  WeaponBase* v = nullptr;
  shop_detail::ForEachHeld(*player, [&](WeaponBase& other, int g, int j) {
    if (v == nullptr && !(g == group && j == slot) && other.type_id == w->type_id && other.level == a) v = &other;
  });
  RunShop* shop = player->shop.get();
  if (v != nullptr) {
    // The copy in group 1, slot 0 stays; otherwise the other copy does.
    WeaponBase& kept = group == 1 && slot == 0 ? *w : *v;
    WeaponBase& merged = &kept == w ? *v : *w;
    OwnedItem::SetLevel(kept, a + 1, true);
    kept.spent_gold += merged.spent_gold;
    RemoveWeapon(merged.group, merged.slot, true);
    if (shop != nullptr) shop->RefreshLoadoutGrid();
  }
  if (shop != nullptr && shop->statsPanel) shop->statsPanel->RefreshStatRows(-1);
  if (v == nullptr) RunShop::PlayRefusal();
}

void LoadoutSlotCell::RemoveWeapon(int group_index, int slot_index, bool no_refund) {
  PlayerController* player = GameState::player.get();
  if (player == nullptr || !player->RemoveWeapon(group_index, slot_index, no_refund, false, true)) RunShop::PlayRefusal();
}

void LoadoutSlotCell::HideTooltips() {
  const PlayerController* player = GameState::player.get();
  if (player == nullptr) return;
  if (RunShop* shop = player->shop.get(); shop != nullptr && shop->IsOpen()) shop->HideTooltipAndDetails();
  if (GameHud* hud = player->hud.get(); hud != nullptr && hud->loadoutGrid && hud->loadoutGrid->game_object()->active_in_hierarchy()) {
    hud->HideTooltip2();
    hud->HideTooltip();
  }
}

}  // namespace game
