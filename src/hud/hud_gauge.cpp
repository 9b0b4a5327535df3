/*
 * Turns a status's value, maximum and mode into a number, a fill and a shown or hidden icon. Setup
 * stores all the inputs and ApplyIcon picks the sprite and fill shape; Refresh then derives what
 * is seen, so a change made with refresh off stays unseen until a later Refresh. Pointer and
 * selection events colour the gauge and, on the pause page, open its tooltip. The icon table and
 * the tooltip are reached through the current player's HUD, and each use copes with that HUD being
 * absent.
 */
#include "src/hud/hud_gauge.h"

#include <bit>
#include <cstdint>

#include "engine/core/boxed.h"
#include "engine/core/component_registry.h"
#include "engine/core/object_memory.h"
#include "engine/math/vector2.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/scene/player_screens.h"

namespace game {

namespace {

// Radial fills start at the top; the engine numbers radial origins bottom 0, right 1, top 2, left 3.
constexpr int kRadialTop = 2;
constexpr int kLinearBottom = 0;
// Below the gauge, in canvas units.
constexpr engine::Vector2 kTooltipOffset{0.0f, -45.0f};

}  // namespace

HudGauge::~HudGauge() { engine::detail::KeepNameStorage(tooltipText); }

const engine::FieldTable<HudGauge> HudGauge::fields{{"highlightGraphic", &HudGauge::highlightGraphic},
                                                    {"iconImage", &HudGauge::iconImage},
                                                    {"iconCopyImage", &HudGauge::iconCopyImage},
                                                    {"fillImage", &HudGauge::fillImage},
                                                    {"valueText", &HudGauge::valueText},
                                                    {"value", &HudGauge::value},
                                                    {"maxValue", &HudGauge::maxValue},
                                                    {"mode", &HudGauge::mode},
                                                    {"iconId", &HudGauge::iconId},
                                                    {"normalColor", &HudGauge::normalColor},
                                                    {"highlightColor", &HudGauge::highlightColor}};

// Looked up afresh on each call. A missing link anywhere from the player screens to the bar gives
// null, which callers turn into an empty sprite or tooltip.
const IconTable* HudGauge::CurrentIconTable() {
  PlayerScreens* player = CurrentPlayerScreens();
  if (player == nullptr || !player->hud || !player->hud->gaugeBar) return nullptr;
  return player->hud->gaugeBar->iconTable.get();
}

// The value is stored as given, without the floor SetValue applies; at 0.1 or less the next
// Refresh hides the gauge.
void HudGauge::Setup(float new_value, float new_max, int new_mode, int new_icon, bool refresh) {
  iconId = new_icon;
  mode = new_mode;
  const IconTable* table = CurrentIconTable();
  // Into the storage the gauge has, or storage a freed gauge or text left: gauges come and go all run.
  engine::detail::AssignName(tooltipText, table != nullptr ? std::string_view(table->GetTooltip(static_cast<IconId>(iconId)))
                                                           : std::string_view());
  // Needs the new iconId and mode, so it comes after both are stored.
  ApplyIcon();
  value = new_value;
  maxValue = new_max;
  if (refresh) Refresh();
  transform()->SetAsFirstSibling();
}

void HudGauge::ApplyIcon() {
  if (fillImage) {
    // Modes 0 to 2 fill upwards from the bottom; any other mode sweeps counterclockwise from the
    // top.
    if (mode >= 0 && mode <= 2) {
      fillImage->set_fill_method(engine::FillMethod::Vertical);
      fillImage->set_fill_origin(kLinearBottom);
    } else {
      fillImage->set_fill_method(engine::FillMethod::Radial360);
      fillImage->set_fill_origin(kRadialTop);
      fillImage->set_fill_clockwise(false);
    }
  }
  if (iconImage) {
    const IconTable* table = CurrentIconTable();
    iconImage->set_sprite(table != nullptr ? table->GetSprite(static_cast<IconId>(iconId)) : engine::Ref<engine::Sprite>{});
    if (iconCopyImage) iconCopyImage->set_sprite(iconImage->sprite());
  }
}

// With value 3 and maximum 10, mode 3 shows 7 and fills 0.3, mode 4 shows 3 and fills 0.7, mode 5
// shows 3 and fills 0.3, and mode 6 shows 7 and fills 0.7. Modes 3 to 6 divide by the maximum, so
// they need one that is not zero; the others use the value itself as the fill.
void HudGauge::Refresh() {
  shownNumber = value;
  float fill = value;
  switch (mode) {
    case 0:
    case 1:
    case 2: break;
    case 3:
      shownNumber = maxValue - value;
      fill = value / maxValue;
      break;
    case 4: fill = (maxValue - value) / maxValue; break;
    case 5: fill = value / maxValue; break;
    case 6:
      shownNumber = maxValue - value;
      fill = (maxValue - value) / maxValue;
      break;
    default: break;
  }
  if (fillImage) fillImage->set_fill_amount(fill);
  // Comparing bits lets an unchanged NaN count as the same value, which == never would. The null
  // test makes the first refresh write its number even when that is 0, the initial writtenValue.
  const bool same_value = writtenText != nullptr && valueText.get() == writtenText &&
                          std::bit_cast<uint32_t>(shownNumber) == std::bit_cast<uint32_t>(writtenValue) &&
                          writtenCulture == Localization::CultureVersion;
  if (!same_value) {
    std::string number = Localization::FormatNumber(shownNumber, false);
    // A changed value can still format to the same digits; the text is then left alone unless the
    // text object itself was swapped.
    if (valueText.get() != writtenText || number != writtenNumber) {
      writtenText = valueText.get();
      writtenNumber = number;
      // The argument written in place: a new gauge's first refresh builds no list either.
      Localization::SetText(valueText, kNumberKey, {engine::Boxed{std::move(number)}});
    }
    // Recorded even when the text was not rewritten, so the next refresh with this value skips the
    // formatting too.
    writtenValue = shownNumber;
    writtenCulture = Localization::CultureVersion;
  }
  // Strictly above: a value of exactly 0.1, where the setters stop and HideGauge puts it, is
  // hidden.
  const bool visible = value > kHiddenValue;
  // A status that comes back goes to the front of the row.
  if (visible && !game_object()->active_self()) transform()->SetAsFirstSibling();
  // Comes after the test above, which needs the old active state to tell a returning gauge from
  // one already shown.
  game_object()->SetActive(visible);
}

void HudGauge::SetValueAndIcon(float new_value, int new_icon, bool refresh) {
  iconId = new_icon;
  ApplyIcon();
  value = new_value > kHiddenValue ? new_value : kHiddenValue;
  if (refresh) Refresh();
}

// A value of -5 is stored as 0.1. NaN fails the comparison and becomes 0.1 as well.
void HudGauge::SetValue(float new_value, bool refresh) {
  value = new_value > kHiddenValue ? new_value : kHiddenValue;
  if (refresh) Refresh();
}

// No floor here: a value such as -1 is kept as it is, and HideGauge treats exactly that one
// specially.
void HudGauge::SetValueAndMax(float new_value, float new_max, bool refresh) {
  value = new_value;
  maxValue = new_max;
  if (refresh) Refresh();
}

// The colour changes first, so a gauge without a tooltip still lights up.
void HudGauge::Highlight() {
  if (highlightGraphic) highlightGraphic->set_color(highlightColor);
  if (tooltipText.empty()) return;
  PlayerScreens* player = CurrentPlayerScreens();
  if (player == nullptr || !player->hud) return;
  // Only the pause page's mirror row explains its icons.
  GameHud& hud = *player->hud;
  // Asks for the whole hierarchy, so a page under a switched-off parent counts as closed.
  if (hud.pauseMainPage && hud.pauseMainPage->active_in_hierarchy()) {
    hud.ShowTooltipAtTransform(tooltipText, transform(), kTooltipOffset);
  }
}

// Hides the tooltip without asking whether the pause page is open, so one shown earlier also goes
// once the page has closed.
void HudGauge::Unhighlight() {
  if (highlightGraphic) highlightGraphic->set_color(normalColor);
  PlayerScreens* player = CurrentPlayerScreens();
  if (player != nullptr && player->hud) player->hud->HideTooltip();
}

void HudGauge::OnPointerEnter(engine::PointerEventData&) { Highlight(); }
void HudGauge::OnPointerExit(engine::PointerEventData&) { Unhighlight(); }
void HudGauge::OnSelect(engine::BaseEventData&) { Highlight(); }
void HudGauge::OnDeselect(engine::BaseEventData&) { Unhighlight(); }

ENGINE_COMPONENT(HudGauge);

}  // namespace game
