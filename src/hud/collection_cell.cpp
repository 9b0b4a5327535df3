/*
 * Draws one constellation entry and turns gamepad selection and pointer hover into hooks,
 * callbacks and seen flags. SetNew is the single place where is_new, the stored seen flag and the
 * badge change together; OnSelect and OnPointerEnter call it with false once the player has looked
 * at the entry. The tooltip is a separate path that needs both tooltip_enabled and a HUD.
 */
#include "src/hud/collection_cell.h"

#include "engine/core/component_registry.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/hud/ui_input.h"
#include "src/scene/player_screens.h"

namespace game {

const engine::FieldTable<CollectionCell> CollectionCell::fields{
    {"icon", &CollectionCell::icon},
    {"constellation_key", &CollectionCell::constellation_key},
    {"new_badge", &CollectionCell::new_badge},
    {"checkmark", &CollectionCell::checkmark},
    {"new_label", &CollectionCell::new_label},
    {"new_label_shadow", &CollectionCell::new_label_shadow},
    {"toggle", &CollectionCell::toggle},
    {"active_icon", &CollectionCell::active_icon},
    {"tooltip_enabled", &CollectionCell::tooltip_enabled},
    {"tooltip_body_key", &CollectionCell::tooltip_body_key},
    {"tooltip_title_key", &CollectionCell::tooltip_title_key}};
ENGINE_COMPONENT(CollectionCell);

namespace {

// The main menu's panel state of the collection screen.
constexpr int kCollectionPanelState = 11;

// Null when there is no current player, as in a menu without a run; the tooltip calls are then
// skipped.
GameHud* RunHud() {
  PlayerScreens* player = CurrentPlayerScreens();
  return player != nullptr ? player->hud.get() : nullptr;
}

}  // namespace

void CollectionCell::SetSprite(engine::Ref<engine::Sprite> sprite) {
  if (icon) icon->set_sprite(sprite);
  if (active_icon) active_icon->set_sprite(sprite);
}

void CollectionCell::SetNew(bool new_entry) {
  is_new = new_entry;
  // Key 0 returns before the badge is touched, so the badge object keeps whatever state it had.
  if (constellation_key == 0) return;
  // The flag is stored inverted: SetNew(false) on key 3 sets seen[3] to true. A key outside the
  // list stores nothing but still updates the badge.
  auto& seen = GameState::stats.seen_constellations;
  if (constellation_key > 0 && constellation_key < static_cast<int>(seen.size()))
    seen[static_cast<std::size_t>(constellation_key)] = !new_entry;
  if (new_entry) {
    Localization::SetText(new_label, kCollectionNewBadgeKey);
    Localization::SetText(new_label_shadow, kCollectionNewBadgeKey);
  }
  if (new_badge) new_badge->SetActive(new_entry);
}

void CollectionCell::OnSelect(engine::BaseEventData&) {
  // Selection events also arrive on other screens and from mouse clicks; the panel state and the
  // gamepad check let through only a gamepad moving in the collection.
  if (GameHooks::menu_panel_state == nullptr || GameHooks::menu_panel_state() != kCollectionPanelState) return;
  const std::optional<UiInputContext> menu = UiInput::Menu();
  if (!menu || !menu->gamepad) return;
  if (on_show_detail) on_show_detail(constellation_key, true);
  if (toggle) toggle->set_is_on(true);
  if (is_new) SetNew(false);
}

void CollectionCell::OnPointerEnter(engine::PointerEventData&) {
  if (GameHooks::constellation_cell_hovered != nullptr) GameHooks::constellation_cell_hovered(constellation_key, true);
  // Testing is_new first means the flag is written once, not on each later hover. A cell whose
  // toggle is not interactable keeps its badge.
  if (is_new && toggle && toggle->interactable()) SetNew(false);
  if (!tooltip_enabled) return;
  if (GameHud* hud = RunHud()) hud->ShowTooltipText(tooltip_title_key, tooltip_body_key);
}

void CollectionCell::OnPointerExit(engine::PointerEventData&) {
  // Sent even with the tooltip off, to pair with the true sent on enter.
  if (GameHooks::constellation_cell_hovered != nullptr) GameHooks::constellation_cell_hovered(constellation_key, false);
  if (!tooltip_enabled) return;
  if (GameHud* hud = RunHud()) hud->HideTooltip3();
}

}  // namespace game
