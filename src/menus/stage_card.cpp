/*
 * Fills a card's widgets from its copy of a stage record and turns a toggle press into the choice
 * of stage for the next run. The owner writes the record, calls Refresh and then applies one of
 * the two lock looks; the order matters because Refresh writes the stage's real name and
 * ShowLocked replaces it. The toggle handler trusts the lock flag left by the last look. It
 * reaches the menu through GameState and copies the record on to the selection panel's card and
 * the large preview.
 */
#include "src/menus/stage_card.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/mode_rules.h"
#include "src/hud/material_cross_fade.h"
#include "src/hud/menu_list_navigator.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_select_menu.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/input_scheme_watcher.h"

namespace game {

const engine::FieldTable<StageCard> StageCard::fields{
    {"toggle", &StageCard::toggle},
    {"name_text", &StageCard::name_text},
    {"description_text", &StageCard::description_text},
    {"play_count_text", &StageCard::play_count_text},
    {"unlock_text", &StageCard::unlock_text},
    {"art_image", &StageCard::art_image},
    {"preview_image", &StageCard::preview_image},
    {"completed_badge", &StageCard::completed_badge},
    {"progress_bar", &StageCard::progress_bar},
    {"progress_text", &StageCard::progress_text},
    {"completed_mark", &StageCard::completed_mark},
    {"unlocked_overlay", &StageCard::unlocked_overlay},
    {"locked_overlay", &StageCard::locked_overlay}};
ENGINE_COMPONENT(StageCard);

namespace {

void SetNameAlpha(const engine::Ref<engine::TMP_Text>& text, float alpha) {
  if (!text) return;
  engine::Color c = text->color();
  c.a = alpha;
  text->set_color(c);
}

}  // namespace

// Keys 10 to 16 become 2 to 8, so 12 gives 4; a key outside that range, such as 9, gives 0.
int StageCard::CurrentStageFor(int stage_key) { return stage_key >= 10 && stage_key <= 16 ? stage_key - 8 : 0; }

void StageCard::Refresh(bool preview) {
  Localization::SetText(name_text, stage.name);
  if (art_image) art_image->set_sprite(stage.stage_art);
  if (preview_image) preview_image->set_sprite(stage.stage_icon);
  // Kept for OnToggleChanged, which leaves the menu's backdrop as it is when this is empty.
  backdrop_sprite = stage.object_b.As<engine::Sprite>();
  ShowProgress();
  if (!preview) return;
  Localization::SetText(description_text, stage.description);
  ShowPlayCount();
}

void StageCard::ShowProgress() {
  const int order = ModeRules::GetModeOrder(stage.mode);
  const auto& progress = GameState::mode_progress;
  // An order outside the progress list counts as 0, so a reused card does not keep the bar of the
  // stage it showed before.
  const float p = order >= 0 && order < static_cast<int>(progress.size()) ? progress[static_cast<std::size_t>(order)] : 0.0f;
  if (p >= kCompleteProgress) {
    if (completed_mark) completed_mark->set_enabled(true);
    if (progress_text) progress_text->set_enabled(false);
  } else {
    if (completed_mark) completed_mark->set_enabled(false);
    if (progress_text) {
      progress_text->set_enabled(true);
      // The cast drops the fraction: 99.5 is below the completion limit and reads "99%".
      progress_text->set_text(std::to_string(static_cast<int>(p)) + kPercentSuffix);
    }
  }
  // Progress is held in percent and the bar gets a hundredth of it, so 45 sets 0.45.
  if (progress_bar) progress_bar->set_value(p * 0.01f);
}

void StageCard::ShowPlayCount() {
  if (!play_count_text) return;
  const int n = ModeRules::GetStageCount(stage.mode);
  if (n > 0) {
    const std::string count =
        engine::NumberText::Format(static_cast<int64_t>(n), kPlayCountFormat, engine::CultureInfo::Get(""));
    Localization::SetText(play_count_text, kPlayCountKey, {count});
  } else {
    // The preview card is reused, so without this it would keep the count of the stage shown
    // before.
    play_count_text->set_text("");
  }
}

void StageCard::ShowLocked() {
  locked = true;
  if (locked_overlay) locked_overlay->SetActive(true);
  if (unlocked_overlay) unlocked_overlay->SetActive(false);
  // Requirement and description trade places. A card without a requirement text keeps its
  // description visible even while locked.
  if (unlock_text) {
    unlock_text->game_object()->SetActive(true);
    if (description_text) description_text->game_object()->SetActive(false);
    const UnlockId id{stage.unlock_id};
    unlock_text->set_text(
        Localization::Translate(unlock_text, UnlockRegistry::GetDescriptionKey(id), {UnlockRegistry::GetThreshold(id)}) +
        kUnlockSeparator + Localization::Translate(unlock_text, kUnlockSuffixKey));
  }
  SetNameAlpha(name_text, 0.8f);
  Localization::SetText(name_text, kLockedNameKey);
}

// Undoes ShowLocked except for the name: only its alpha returns here, so a card that was locked
// needs a Refresh first to get its real name back.
void StageCard::ShowUnlocked() {
  locked = false;
  if (unlocked_overlay) unlocked_overlay->SetActive(true);
  if (locked_overlay) locked_overlay->SetActive(false);
  if (unlock_text) {
    unlock_text->game_object()->SetActive(false);
    if (description_text) description_text->game_object()->SetActive(true);
  }
  SetNameAlpha(name_text, 1.0f);
}

void StageCard::OnToggleChanged() {
  // Only the card being turned on acts; one being turned off must not choose its stage.
  if (!toggle || !toggle->is_on()) return;
  auto menu = GameState::main_menu;
  if (!menu) return;
  if (locked) {
    // A locked card leaves the scene and the stage selection at their previous values. The preview
    // below still changes, so the player can read the requirement.
    menu->SetStageNotReady();
  } else {
    menu->run_scene_name = stage.scene_name;
    GameState::stage_selection = stage.mode;
    if (menu->selection_panel && menu->selection_panel->stage_card) {
      menu->selection_panel->stage_card->stage = stage;
      menu->selection_panel->stage_card->Refresh(false);
    }
    menu->SetStageReady();
    if (MenuPanelNavigator::instance) MenuPanelNavigator::instance->SetTitle(1, stage.stage_art, stage.name);
    if (menu->backdrop && backdrop_sprite) menu->backdrop->SetTexture(backdrop_sprite->texture());
  }
  auto stage_select = menu->stage_select;
  if (stage_select && stage_select->preview_card) {
    StageCard& preview = *stage_select->preview_card;
    preview.stage = stage;
    preview.Refresh(true);
    if (locked) {
      preview.ShowLocked();
    } else {
      preview.ShowUnlocked();
    }
  }
  if (!GameState::IsVariantB()) return;
  if (stage_select && stage_select->card_navigator && menu->input_watcher &&
      menu->input_watcher->IsSchemeNamed())
    stage_select->card_navigator->ScrollToItem(false, toggle->game_object(), false, false);
  // Must be set before the refresh, which reads it to find the board to download. This happens for
  // a locked card too, so its leaderboard can be viewed.
  GameState::current_stage = CurrentStageFor(stage.mode);
  if (stage_select) stage_select->RefreshLeaderboard(true);
}

}  // namespace game
