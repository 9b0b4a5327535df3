/*
 * Passes pointer events from a header button to the hub, and applies the icons, titles, looks and
 * markers that callers ask for. The tab doesn't choose a hover look itself: it finds its index in
 * the hub's header row, the hub decides, and the look comes back through PlayLook to the reveal
 * sequence. An empty icon, row image, marker or reveal reference is skipped.
 */
#include "src/menus/menu_header_tab.h"

#include <cstddef>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/reveal_sequence.h"
#include "src/menus/menu_panel_navigator.h"

namespace game {

const engine::FieldTable<MenuHeaderTab> MenuHeaderTab::fields{
    {"reveal", &MenuHeaderTab::reveal},       {"icon", &MenuHeaderTab::icon},
    {"title", &MenuHeaderTab::title},         {"rowIcons", &MenuHeaderTab::rowIcons},
    {"defaultIcon", &MenuHeaderTab::defaultIcon}, {"markers", &MenuHeaderTab::markers},
    {"button", &MenuHeaderTab::button}};
const engine::MessageTable<MenuHeaderTab> MenuHeaderTab::messages{{"PlayLook", &MenuHeaderTab::PlayLook},
                                                                  {"ReverseLook", &MenuHeaderTab::ReverseLook}};
ENGINE_COMPONENT(MenuHeaderTab);

namespace {

void SetMarker(const std::vector<engine::Ref<engine::GameObject>>& markers, std::size_t i, bool on) {
  if (i < markers.size() && markers[i]) markers[i]->SetActive(on);
}

// The tab's place in the hub's row; -1 outside it.
int IndexIn(const MenuPanelNavigator& hub, const MenuHeaderTab& tab) {
  // Tabs are matched by address, so an empty slot in the row never matches.
  for (std::size_t i = 0; i < hub.headers.size(); ++i)
    if (hub.headers[i].get() == &tab) return static_cast<int>(i);
  return -1;
}

}  // namespace

void MenuHeaderTab::OnPointerEnter(engine::PointerEventData&) {
  // A tab that isn't in the row gives -1 and is ignored, as is a pointer event while there is no
  // hub.
  if (MenuPanelNavigator* hub = MenuPanelNavigator::instance.get(); hub != nullptr && IndexIn(*hub, *this) >= 0)
    hub->HoverHeader(IndexIn(*hub, *this));
}

void MenuHeaderTab::OnPointerExit(engine::PointerEventData&) {
  if (MenuPanelNavigator* hub = MenuPanelNavigator::instance.get(); hub != nullptr && IndexIn(*hub, *this) >= 0)
    hub->UnhoverHeader(IndexIn(*hub, *this));
}

void MenuHeaderTab::SetIconAndTitle(engine::Ref<engine::Sprite> sprite, std::string_view key) {
  if (icon) icon->set_sprite(sprite);
  Localization::SetText(title, key);
}

void MenuHeaderTab::SetIconOrDefault(engine::Ref<engine::Sprite> sprite, std::string_view key) {
  SetIconAndTitle(sprite ? sprite : defaultIcon, key);
}

void MenuHeaderTab::SetRowIcon(int index, engine::Ref<engine::Sprite> sprite, bool enabled) {
  if (index < 0 || index >= static_cast<int>(rowIcons.size())) return;
  const engine::Ref<engine::Image>& row = rowIcons[static_cast<std::size_t>(index)];
  if (!row) return;
  row->set_sprite(sprite);
  row->set_enabled(enabled);
}

void MenuHeaderTab::PlayLook(int index) {
  if (reveal) reveal->ShowEntry(index);
}

void MenuHeaderTab::ReverseLook(int index) {
  if (reveal) reveal->ReverseEntry(index);
}

void MenuHeaderTab::SetFirstMarkerActive(bool on) { SetMarker(markers, 0, on); }

void MenuHeaderTab::SetSecondMarkerActive(bool on) { SetMarker(markers, 1, on); }

void MenuHeaderTab::RefreshMarkers(int count) {
  const auto& entries = GameState::selected_items;
  int flagged = 0;
  // Example with count 2 and three markers: items 5, 0, 0 hide marker 0 and show markers 1 and 2,
  // since only one filled item came before them; items 5, 7, 0 hide all three, because 2 < 2
  // fails. Markers past the end of the item list count as unfilled.
  for (std::size_t i = 0; i < markers.size(); ++i) {
    SetMarker(markers, i, false);
    if (i < entries.size() && entries[i] != CharacterItemId{0}) {
      ++flagged;
      continue;
    }
    SetMarker(markers, i, flagged < count);
  }
}

}  // namespace game
