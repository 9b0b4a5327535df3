/*
 * Explains one slot of the loadout grid on hover and merges or removes the weapon in it. The cell
 * holds no weapon itself: group and slot are looked up in the live player's weapon rows at each
 * action, so an emptied slot is noticed at once. Hovering leads to ShowTooltip, which sends its
 * output to the shop, the pause menu's HUD page or both, depending on which is showing. Merging
 * and selling both end in RemoveWeapon, which plays the refusal sound when the player turns the
 * removal down.
 */
#include "src/run_ui/loadout_slot_cell.h"

#include <string>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

Player* LivePlayer() { return GameState::player.get(); }

bool ShownInShop(const Player* p) {
  return p != nullptr && p->shop && p->shop->shopPanel && p->shop->shopPanel->active_self();
}

// Asks for the state in the hierarchy, because the page's own flag can stay on while a parent that
// contains it is hidden.
bool ShownInPauseMenu(const Player* p) {
  return p != nullptr && p->hud && p->hud->loadout_page && p->hud->loadout_page->active_in_hierarchy();
}

void PlayRefusal() {
  if (GameState::sound_player) GameState::sound_player->PlaySound(LoadoutSlotCell::kRefusalSound, 0, 1.0f);
}

// An index out of range and an empty slot both give an empty Ref, so callers need a single test.
engine::Ref<WeaponBase> WeaponAt(const Player& p, int group, int slot) {
  if (group < 0 || group >= Player::kGroupCount) return {};
  const auto& row = p.weapons[static_cast<std::size_t>(group)];
  if (slot < 0 || slot >= static_cast<int>(row.size())) return {};
  return row[static_cast<std::size_t>(slot)];
}

}  // namespace

const engine::FieldTable<LoadoutSlotCell> LoadoutSlotCell::fields{
    {"group", &LoadoutSlotCell::group},
    {"weapon_id", &LoadoutSlotCell::weapon_id},
    {"slot", &LoadoutSlotCell::slot},
    {"selectable", &LoadoutSlotCell::selectable},
    {"lock_overlay", &LoadoutSlotCell::lock_overlay},
    {"frame_image", &LoadoutSlotCell::frame_image},
    {"highlight_image", &LoadoutSlotCell::highlight_image},
    {"threshold_index", &LoadoutSlotCell::threshold_index}};
const engine::MessageTable<LoadoutSlotCell> LoadoutSlotCell::messages{{"ShowHover", &LoadoutSlotCell::ShowHover},
                                                                      {"HideTooltips", &LoadoutSlotCell::HideTooltips},
                                                                      {"LevelUp", &LoadoutSlotCell::LevelUp}};
ENGINE_COMPONENT(LoadoutSlotCell);

void LoadoutSlotCell::ShowHover() {
  const Player* p = LivePlayer();
  if (p == nullptr || !p->shop) return;
  RunShop::ClearSelectionUnlessGamepad();
  ShowTooltip(threshold_index);
}

void LoadoutSlotCell::HideTooltips() {
  const Player* p = LivePlayer();
  if (ShownInShop(p)) p->shop->HideTooltipAndDetails();
  if (ShownInPauseMenu(p)) {
    p->hud->HideTooltip2();
    p->hud->HideTooltip();
  }
}

void LoadoutSlotCell::ShowTooltip(int index) {
  Player* p = LivePlayer();
  if (p == nullptr) return;
  const bool in_shop = ShownInShop(p);
  const bool in_pause_menu = ShownInPauseMenu(p);
  const engine::Ref<LoadoutSlotCell> self(this);
  // A locked slot: the level that opens it.
  if (!IsUnlocked()) {
    const int level = p->GetLevelThreshold(index, group == 1);
    // Remembered because ShowHover passes threshold_index back in: after a call with another
    // index, later hovers explain that entry.
    threshold_index = index;
    const std::string text = Localization::Translate({}, kLevelRequirementKey) + std::string(kRequirementSeparator) +
                             std::to_string(level) + std::string(kRequirementClosing);
    if (in_pause_menu) {
      p->hud->ShowTooltipKey(text);
      return;
    }
    // Outside the pause menu, a slot that is no level choice gets the plain requirement text. Only
    // a slot that is one gets the unlock prompt, which receives this cell as well.
    if (!p->IsLevelChoice(index, group == 1)) {
      if (p->shop) p->shop->ShowTooltip(text);
      return;
    }
    if (in_shop) p->shop->ShowSlotUnlockPrompt(text, self);
    return;
  }
  // A weapon: its card.
  if (selectable) {
    if (in_shop) {
      p->shop->HighlightCellsOfWeapon(weapon_id);
      p->shop->SelectCell(self);
    }
    if (in_pause_menu) p->hud->ShowCellItemCard(self);
  }
  // The group's hint, while the slot shows no weapon icon.
  const bool icon_shown = transform()->child_count() > 1 && transform()->GetChild(1)->game_object()->active_self();
  if (icon_shown) return;
  std::string hint;
  if (group == 0 || group == 1) {
    hint = Localization::Translate({}, kHintKeys[0]);
  } else if (group == 2 || group == 3) {
    hint = Localization::Translate({}, kHintKeys[1]);
  } else if (group == 4) {
    hint = Localization::Translate({}, kHintKeys[2]);
  }
  if (in_shop) p->shop->ShowTooltip(hint);
  if (in_pause_menu) p->hud->ShowTooltipKey(hint);
}

// Looks for the first other weapon with the same id and level, raises one of the two and removes
// the other. Two weapons of level 3 become one of level 4; a weapon already at level 4 returns at
// once, without the refusal sound.
void LoadoutSlotCell::LevelUp() {
  Player* p = LivePlayer();
  if (p == nullptr) return;
  const engine::Ref<WeaponBase> w = WeaponAt(*p, group, slot);
  const int a = w ? w->level : 0;
  if (w && a >= kMaxMergeLevel) return;
  bool found = false;
  if (w) {
    // Both loops stop at the first partner, as one merge uses up exactly one, and the removal
    // changes the rows being searched.
    for (int g = 0; g < Player::kGroupCount && !found; ++g) {
      for (int s = 0; s < p->group_capacity[static_cast<std::size_t>(g)] && !found; ++s) {
        if (g == group && s == slot) continue;
        const engine::Ref<WeaponBase> v = WeaponAt(*p, g, s);
        if (!v || v->type_id != w->type_id || v->level != a) continue;
        found = true;
        if (group == 1 && slot == 0) {
          // The weapon of group 1, slot 0 always stays.
          OwnedItem::SetLevel(*w, a + 1, true);
          // The survivor takes over the gold spent on both, 30 and 20 becoming 50. That is why the
          // other weapon is removed without a refund; paying one would count its gold twice.
          w->spent_gold += v->spent_gold;
          RemoveWeapon(g, s, true);
        } else {
          // Normally the clicked weapon goes and its partner stays. If the partner is the one in
          // group 1, slot 0, this branch keeps it too, so the rule holds from either side.
          OwnedItem::SetLevel(*v, a + 1, true);
          v->spent_gold += w->spent_gold;
          RemoveWeapon(group, slot, true);
        }
        if (p->shop) p->shop->RefreshLoadoutGrid();
      }
    }
  }
  if (p->shop && p->shop->statsPanel) p->shop->statsPanel->RefreshStatRows();
  // Reached for an empty slot as well, which therefore sounds the same refusal as a weapon without
  // a partner.
  if (!found) PlayRefusal();
}

void LoadoutSlotCell::RemoveWeapon(int group_index, int slot_index, bool no_refund) {
  Player* p = LivePlayer();
  if (p == nullptr || !p->RemoveWeapon(group_index, slot_index, no_refund, false, true)) PlayRefusal();
}

void LoadoutSlotCell::MergeFromCard() {
  LevelUp();
  if (Player* p = LivePlayer(); p != nullptr && p->shop) {
    p->shop->HideItemDetails();
    p->shop->ResetCellHighlights();
  }
}

void LoadoutSlotCell::SellFromCard() {
  RemoveWeapon(group, slot, false);
  if (Player* p = LivePlayer(); p != nullptr && p->shop) {
    p->shop->HideItemDetails();
    p->shop->ResetCellHighlights();
  }
}

}  // namespace game
