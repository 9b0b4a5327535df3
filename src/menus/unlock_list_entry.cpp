/*
 * Turns pointer events on the parts of a row into tooltips in the main menu, the run's HUD, or
 * both, whichever exists at that moment. The hover parts only set flags on the row; Update
 * compares those flags with the record of what is shown and opens or closes tooltips from there.
 * Separately, the row switches two highlight images whose sprites follow the state of an
 * achievement.
 */
#include "src/menus/unlock_list_entry.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/menus/main_menu.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"

namespace game {

// Passing the UnlockEntryWidget table brings the inherited fields in beside this class's own.
const engine::FieldTable<UnlockListEntry> UnlockListEntry::fields{
    UnlockEntryWidget::fields,
    {{"achievement_id", &UnlockListEntry::achievement_id},
     {"highlight_a", &UnlockListEntry::highlight_a},
     {"highlight_b", &UnlockListEntry::highlight_b},
     {"highlight_a_sprites", &UnlockListEntry::highlight_a_sprites},
     {"highlight_b_sprites", &UnlockListEntry::highlight_b_sprites},
     {"label_text", &UnlockListEntry::label_text},
     {"unclaimed_amount_text", &UnlockListEntry::unclaimed_amount_text},
     {"claimed_amount_text", &UnlockListEntry::claimed_amount_text},
     {"unclaimed_mark", &UnlockListEntry::unclaimed_mark},
     {"claimed_mark", &UnlockListEntry::claimed_mark},
     {"kind_3_mark", &UnlockListEntry::kind_3_mark}}};
const engine::MessageTable<UnlockListEntry> UnlockListEntry::messages{
    {"ShowHighlightA", &UnlockListEntry::ShowHighlightA},
    {"ShowHighlightB", &UnlockListEntry::ShowHighlightB},
    {"HideHighlights", &UnlockListEntry::HideHighlights},
    {"RelocalizeLabel", &UnlockListEntry::RelocalizeLabel}};
ENGINE_COMPONENT(UnlockListEntry);
const engine::FieldTable<UnlockEntryHoverPart> UnlockEntryHoverPart::fields{
    {"entry", &UnlockEntryHoverPart::entry}, {"part", &UnlockEntryHoverPart::part}};
ENGINE_COMPONENT(UnlockEntryHoverPart);

namespace {

// Gives null both when there is no current player and when that player has no HUD, so callers need
// to test one pointer only.
GameHud* RunHud() {
  PlayerController* player = PlayerController::Current();
  return player != nullptr ? player->hud.get() : nullptr;
}

void ShowHighlight(const engine::Ref<engine::Image>& image, const std::array<engine::Ref<engine::Sprite>, 2>& sprites,
                   int achievement) {
  if (!image) return;
  // The state is read on each call, so an achievement unlocked since the last highlight gets
  // element 1 now. The sprite is set before the image is enabled, so the image never appears with
  // its previous one.
  image->set_sprite(sprites[AchievementRegistry::IsUnlocked(AchievementId{achievement}) ? 1 : 0]);
  image->set_enabled(true);
}

}  // namespace

void UnlockListEntry::SetHoverA(bool on) {
  // Only records where the pointer is; the tooltip itself changes in the next Update.
  if (tooltip_a_enabled) hover_a = on;
}
void UnlockListEntry::SetHoverB(bool on) {
  if (tooltip_b_enabled) hover_b = on;
}
void UnlockListEntry::SetHoverC(bool on) {
  if (tooltip_c_enabled) hover_c = on;
}

void UnlockListEntry::ShowHighlightA() { ShowHighlight(highlight_a, highlight_a_sprites, achievement_id); }
void UnlockListEntry::ShowHighlightB() { ShowHighlight(highlight_b, highlight_b_sprites, achievement_id); }
void UnlockListEntry::HideHighlightA() {
  if (highlight_a) highlight_a->set_enabled(false);
}
void UnlockListEntry::HideHighlightB() {
  if (highlight_b) highlight_b->set_enabled(false);
}
void UnlockListEntry::HideHighlights() {
  HideHighlightA();
  HideHighlightB();
}

void UnlockListEntry::RelocalizeLabel() {
  // The label's current text serves as the key, so the row stores no key of its own.
  if (label_text) Localization::SetText(label_text, label_text->text());
}

bool UnlockListEntry::CanShowReward() const {
  if (UnlockRegistry::IsUnlocked(UnlockId{unlock_id})) return true;
  // Unlock 84 gives false here until it is granted, while 83, which is not in the list, gives true
  // even when locked.
  return std::find(kHiddenRewardUnlocks.begin(), kHiddenRewardUnlocks.end(), unlock_id) == kHiddenRewardUnlocks.end();
}

void UnlockListEntry::HideTooltips() {
  // Nothing records which host opened the tooltip, so both are told to close, each only if it
  // exists.
  if (MainMenu* menu = GameState::main_menu.get()) menu->ClosePopup();
  if (GameHud* hud = RunHud()) hud->HideTooltip();
}

void UnlockListEntry::Update() {
  // A row without arguments passes an empty set, so the calls below need no second form.
  const Localization::Args args = tooltip_arguments.value_or(Localization::Args{});
  // A and B share one shown flag; B's menu tooltip needs no reward check (its rewards are never hidden).
  auto reward_tooltip = [&](bool hover, bool needs_check) {
    if (hover && !reward_tooltip_shown) {
      // For part A, unlock 82 opens no menu tooltip while it is locked; part B passes false for
      // needs_check and skips that test.
      if (MainMenu* menu = GameState::main_menu.get(); menu != nullptr && (!needs_check || CanShowReward()))
        menu->ShowTooltip(reward_tooltip_text, args);
      if (GameHud* hud = RunHud()) hud->ShowTooltipKey(reward_tooltip_text, args);
      reward_tooltip_shown = true;
    } else if (!hover && reward_tooltip_shown) {
      HideTooltips();
      reward_tooltip_shown = false;
    }
  };
  if (tooltip_a_enabled) reward_tooltip(hover_a, true);
  if (tooltip_b_enabled) reward_tooltip(hover_b, false);
  // The requirement tooltip has its own shown flag. The reward parts are handled first, so when
  // the pointer goes from A to C between two updates, the closing call comes before the opening
  // one.
  if (tooltip_c_enabled) {
    if (hover_c && !requirement_tooltip_shown) {
      if (MainMenu* menu = GameState::main_menu.get()) menu->ShowTooltip(requirement_tooltip_key, args);
      if (GameHud* hud = RunHud()) hud->ShowTooltipKey(requirement_tooltip_key, args);
      requirement_tooltip_shown = true;
    } else if (!hover_c && requirement_tooltip_shown) {
      HideTooltips();
      requirement_tooltip_shown = false;
    }
  }
}

namespace {

void SetHover(const engine::Ref<UnlockListEntry>& entry, int part, bool on) {
  if (!entry) return;
  // The part is a plain int bound through the field table, so it can hold a number outside the
  // enum; such a part does nothing.
  switch (part) {
    case UnlockEntryHoverPart::kRewardA: entry->SetHoverA(on); break;
    case UnlockEntryHoverPart::kRewardB: entry->SetHoverB(on); break;
    case UnlockEntryHoverPart::kRequirement: entry->SetHoverC(on); break;
    default: break;
  }
}

}  // namespace

void UnlockEntryHoverPart::OnPointerEnter(engine::PointerEventData&) { SetHover(entry, part, true); }
void UnlockEntryHoverPart::OnPointerExit(engine::PointerEventData&) { SetHover(entry, part, false); }

}  // namespace game
