/*
 * Prepares the in-run HUD once and then animates it from the player's state. Start builds the
 * weapon, constellation and unlock cells, copies the materials that will be changed and sets
 * visibility by variant. Update then passes scaled or unscaled time to small steps, each driven by
 * its own timer or flag, so an effect begins when its timer or flag is set and ends by itself.
 * UpdateReadouts rewrites a text when the figure behind it differs from the last one shown. The
 * tint, hit marker and crosshair steps share scratchColor and set it whole before they use it.
 */
#include "src/hud/game_hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "src/arena/game_manager.h"
#include "src/arena/popup_pulse.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/hud/anim_object_player.h"
#include "src/hud/boss_bar_queue.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/collection_cell.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/hud_options.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/hud_texts.h"
#include "src/hud/item_card_view.h"
#include "src/hud/key_label.h"
#include "src/hud/leaderboard_row.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/minimap_controller.h"
#include "src/hud/objective_widget.h"
#include "src/hud/options_menu.h"
#include "src/hud/run_summary_panel.h"
#include "src/hud/state_lamp.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/ui_input.h"
#include "src/hud/ui_tween_player.h"
#include "src/hud/weapon_summary_row.h"
#include "src/profile/unlock_entry_widget.h"
#include "src/run/stats_panel.h"
#include "src/scene/player.h"

namespace game {

namespace {

// What the run clock shows before its first second.
constexpr const char* kClockStartText = "00:00";
// Rows of the pause page's loadout grid, one per weapon group.
constexpr std::array<int, 5> kLoadoutRowLengths{5, 5, 1, 1, 2};
// How far the gold text moves down, in anchored-position units, when variant B keeps it visible.
constexpr float kGoldTextDrop = 150.0f;
// Texture offset per second on both axes; ScrollTextures multiplies it by the frame time, so the
// speed does not depend on the frame rate.
constexpr float kScrollSpeed = 0.04f;

// Accepts an empty reference, so a scene that leaves a widget unset needs no check at the call.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetColor(const engine::Ref<engine::Graphic>& g, engine::Color c) {
  if (g) g->set_color(c);
}

// Adds to the offset held by the material itself, so two images sharing one material would both
// move, and twice as far. Start gives each scrolling image its own copy for this reason.
void MoveTextureOffset(const engine::Ref<engine::Image>& image, float dx, float dy) {
  if (!image || !image->material()) return;
  const engine::Vector2 o = image->material()->main_texture_offset();
  image->material()->set_main_texture_offset(engine::Vector2{o.x + dx, o.y + dy});
}

}  // namespace

// Holds what is set from outside by name. State that the code builds or counts for itself, such as
// keyLabels, loadoutCells and the trail timers, is not listed.
const engine::FieldTable<GameHud> GameHud::fields{
    {"finish_guard", &GameHud::finish_guard},
    {"summaryColumnParents", &GameHud::summaryColumnParents},
    {"runClockText", &GameHud::runClockText},
    {"levelText", &GameHud::levelText},
    {"goldText", &GameHud::goldText},
    {"comboCountText", &GameHud::comboCountText},
    {"comboBonusText", &GameHud::comboBonusText},
    {"versionText", &GameHud::versionText},
    {"summaryCellPrefab", &GameHud::summaryCellPrefab},
    {"healthText", &GameHud::healthText},
    {"xpText", &GameHud::xpText},
    {"bossNameText", &GameHud::bossNameText},
    {"countdownText", &GameHud::countdownText},
    {"countdownCompanion", &GameHud::countdownCompanion},
    {"scoreText", &GameHud::scoreText},
    {"runCounterText", &GameHud::runCounterText},
    {"announcementText", &GameHud::announcementText},
    {"secondAnnouncementText", &GameHud::secondAnnouncementText},
    {"worldNoticeText", &GameHud::worldNoticeText},
    {"progressCountText", &GameHud::progressCountText},
    {"shieldText", &GameHud::shieldText},
    {"tipText", &GameHud::tipText},
    {"player", &GameHud::player},
    {"blockingPanelA", &GameHud::blockingPanelA},
    {"pausePanel", &GameHud::pausePanel},
    {"blockingPanelB", &GameHud::blockingPanelB},
    {"levelNotice", &GameHud::levelNotice},
    {"pauseMainPage", &GameHud::pauseMainPage},
    {"pauseSubPage", &GameHud::pauseSubPage},
    {"pausePageB", &GameHud::pausePageB},
    {"pausePageA", &GameHud::pausePageA},
    {"pauseHelpPage", &GameHud::pauseHelpPage},
    {"comboPanel", &GameHud::comboPanel},
    {"startPanel", &GameHud::startPanel},
    {"worldNoticeBox", &GameHud::worldNoticeBox},
    {"hudGroupRoot", &GameHud::hudGroupRoot},
    {"constellationNotice", &GameHud::constellationNotice},
    {"optionNotice", &GameHud::optionNotice},
    {"arenaNotice", &GameHud::arenaNotice},
    {"variantBOnlyObject", &GameHud::variantBOnlyObject},
    {"hudWidgets", &GameHud::hudWidgets},
    {"screenTint", &GameHud::screenTint},
    {"endScreenA", &GameHud::endScreenA},
    {"endScreenB", &GameHud::endScreenB},
    {"hitMarkers", &GameHud::hitMarkers},
    {"currentHitMarker", &GameHud::currentHitMarker},
    {"slidingBanner", &GameHud::slidingBanner},
    {"canvasRect", &GameHud::canvasRect},
    {"endPanel", &GameHud::endPanel},
    {"leaderboardRows", &GameHud::leaderboardRows},
    {"popupMessage", &GameHud::popupMessage},
    {"characterPreview", &GameHud::characterPreview},
    {"menuInput", &GameHud::menuInput},
    {"pickupPanel", &GameHud::pickupPanel},
    {"pickupCard", &GameHud::pickupCard},
    {"pickupTitle", &GameHud::pickupTitle},
    {"abilityChargeBar", &GameHud::abilityChargeBar},
    {"bossBarImage", &GameHud::bossBarImage},
    {"comboTimerFill", &GameHud::comboTimerFill},
    {"healthBar", &GameHud::healthBar},
    {"xpBar", &GameHud::xpBar},
    {"shieldBar", &GameHud::shieldBar},
    {"pauseExtraObject", &GameHud::pauseExtraObject},
    {"bossBar", &GameHud::bossBar},
    {"shieldPanel", &GameHud::shieldPanel},
    {"keyHintsRoot", &GameHud::keyHintsRoot},
    {"weaponSwapHint", &GameHud::weaponSwapHint},
    {"weaponHintA", &GameHud::weaponHintA},
    {"weaponHintB", &GameHud::weaponHintB},
    {"weaponHintC", &GameHud::weaponHintC},
    {"variantAOnlyObject", &GameHud::variantAOnlyObject},
    {"weaponSlotVisual", &GameHud::weaponSlotVisual},
    {"weaponHintD", &GameHud::weaponHintD},
    {"abilityReadyMarker", &GameHud::abilityReadyMarker},
    {"keyHintsAnchor", &GameHud::keyHintsAnchor},
    {"extraKeyLabelA", &GameHud::extraKeyLabelA},
    {"extraKeyLabelB", &GameHud::extraKeyLabelB},
    {"primaryActionA", &GameHud::primaryActionA},
    {"primaryActionB", &GameHud::primaryActionB},
    {"primaryKeyTextA", &GameHud::primaryKeyTextA},
    {"primaryKeyTextB", &GameHud::primaryKeyTextB},
    {"sceneCounterFrame", &GameHud::sceneCounterFrame},
    {"sceneCounterText", &GameHud::sceneCounterText},
    {"scrollMaterial", &GameHud::scrollMaterial},
    {"timeMaterialSourceA", &GameHud::timeMaterialSourceA},
    {"timeMaterialSourceB", &GameHud::timeMaterialSourceB},
    {"timeMaterialSourceC", &GameHud::timeMaterialSourceC},
    {"scrollImageA", &GameHud::scrollImageA},
    {"healthTrail", &GameHud::healthTrail},
    {"scrollImageB", &GameHud::scrollImageB},
    {"xpTrail", &GameHud::xpTrail},
    {"bossTrail", &GameHud::bossTrail},
    {"abilityScrollImage", &GameHud::abilityScrollImage},
    {"scrollImageC", &GameHud::scrollImageC},
    {"comboTimerGlow", &GameHud::comboTimerGlow},
    {"scrollImageD", &GameHud::scrollImageD},
    {"timeMaterialHolder", &GameHud::timeMaterialHolder},
    {"scrollImageE", &GameHud::scrollImageE},
    {"abilityPulse", &GameHud::abilityPulse},
    {"objectiveMarker", &GameHud::objectiveMarker},
    {"objectiveMarkerColor", &GameHud::objectiveMarkerColor},
    {"markerAnimMode", &GameHud::markerAnimMode},
    {"markerFrames", &GameHud::markerFrames},
    {"markerAnimDuration", &GameHud::markerAnimDuration},
    {"markerRadius", &GameHud::markerRadius},
    {"fadeProgress", &GameHud::fadeProgress},
    {"fadeImage", &GameHud::fadeImage},
    {"continueButton", &GameHud::continueButton},
    {"continueText", &GameHud::continueText},
    {"pauseLevelText", &GameHud::pauseLevelText},
    {"pauseSecondPage", &GameHud::pauseSecondPage},
    {"tooltip", &GameHud::tooltip},
    {"loadoutGrid", &GameHud::loadoutGrid},
    {"runItemIconsA", &GameHud::runItemIconsA},
    {"runItemIconsB", &GameHud::runItemIconsB},
    {"statsPanel", &GameHud::statsPanel},
    {"cellItemCard", &GameHud::cellItemCard},
    {"tooltip2", &GameHud::tooltip2},
    {"tooltip3", &GameHud::tooltip3},
    {"tooltip4", &GameHud::tooltip4},
    {"variantAObjects", &GameHud::variantAObjects},
    {"variantBObject", &GameHud::variantBObject},
    {"constellationParent", &GameHud::constellationParent},
    {"constellationPrefab", &GameHud::constellationPrefab},
    {"characterExtra", &GameHud::characterExtra},
    {"characterPortrait", &GameHud::characterPortrait},
    {"collectionButtons", &GameHud::collectionButtons},
    {"collectionButtonsA", &GameHud::collectionButtonsA},
    {"pauseMainExtra", &GameHud::pauseMainExtra},
    {"interactAction", &GameHud::interactAction},
    {"interactBindingIndex", &GameHud::interactBindingIndex},
    {"bindingDisplayOptions", &GameHud::bindingDisplayOptions},
    {"interactKeyLabel", &GameHud::interactKeyLabel},
    {"abilityReadyPrompt", &GameHud::abilityReadyPrompt},
    {"interact_prompt", &GameHud::interact_prompt},
    {"bossFightObject", &GameHud::bossFightObject},
    {"primaryCooldownBar", &GameHud::primaryCooldownBar},
    {"secondaryCooldownBar", &GameHud::secondaryCooldownBar},
    {"weaponIndicatorA", &GameHud::weaponIndicatorA},
    {"weaponIndicatorB", &GameHud::weaponIndicatorB},
    {"hand_marker_a", &GameHud::hand_marker_a},
    {"hand_marker_b", &GameHud::hand_marker_b},
    {"modeAction", &GameHud::modeAction},
    {"abilityCooldownBar", &GameHud::abilityCooldownBar},
    {"abilityIcon", &GameHud::abilityIcon},
    {"abilityIconB", &GameHud::abilityIconB},
    {"abilityChargesText", &GameHud::abilityChargesText},
    {"abilityNameText", &GameHud::abilityNameText},
    {"abilityPanel", &GameHud::abilityPanel},
    {"modeKeyLabel", &GameHud::modeKeyLabel},
    {"weaponStateLamp", &GameHud::weaponStateLamp},
    {"messageBox", &GameHud::messageBox},
    {"messageText", &GameHud::messageText},
    {"backBlocker", &GameHud::backBlocker},
    {"bossBarCurve", &GameHud::bossBarCurve},
    {"bossBarQueue", &GameHud::bossBarQueue},
    {"optionsMenu", &GameHud::optionsMenu},
    {"crosshairAnimator", &GameHud::crosshairAnimator},
    {"shopPrompt", &GameHud::shopPrompt},
    {"shopPromptPulse", &GameHud::shopPromptPulse},
    {"abilityAction", &GameHud::abilityAction},
    {"abilityKeyTextA", &GameHud::abilityKeyTextA},
    {"abilityKeyTextB", &GameHud::abilityKeyTextB},
    {"minimap", &GameHud::minimap},
    {"extraInfoObjects", &GameHud::extraInfoObjects},
    {"secondaryInfo", &GameHud::secondaryInfo},
    {"secondaryObjective", &GameHud::secondaryObjective},
    {"primaryObjective", &GameHud::primaryObjective},
    {"levelProgressBar", &GameHud::levelProgressBar},
    {"objective_progress_image", &GameHud::objective_progress_image},
    {"crosshair", &GameHud::crosshair},
    {"gaugeBar", &GameHud::gaugeBar},
    {"damagePerSecondText", &GameHud::damagePerSecondText},
    {"loadout_page", &GameHud::loadout_page},
    {"card_material", &GameHud::card_material},
    {"card_material_rarity5", &GameHud::card_material_rarity5},
    {"intro_object", &GameHud::intro_object}};

// Methods that can be called by name, mainly the pause menu's page changes and run exits and the
// pickup panel's answers. The string is the lookup name, so it has to stay the same when a method
// is renamed.
const engine::MessageTable<GameHud> GameHud::messages{{"ShowVariantPauseOptions", &GameHud::ShowVariantPauseOptions},
                                                      {"ShowPauseSubPage", &GameHud::ShowPauseSubPage},
                                                      {"ShowPauseSecondPage", &GameHud::ShowPauseSecondPage},
                                                      {"ShowPauseHelpPage", &GameHud::ShowPauseHelpPage},
                                                      {"ShowCharacterPreview", &GameHud::ShowCharacterPreview},
                                                      {"BackToPauseMainPage", &GameHud::BackToPauseMainPage},
                                                      {"EndRunFromPause", &GameHud::EndRunFromPause},
                                                      {"QuitRunToAltMenu", &GameHud::QuitRunToAltMenu},
                                                      {"RestartRun", &GameHud::RestartRun},
                                                      {"AcceptPickup", &GameHud::AcceptPickup},
                                                      {"ClosePickupPanel", &GameHud::ClosePickupPanel},
                                                      {"HideTooltip", &GameHud::HideTooltip}};

// Order matters here: the lists are filled before the Refresh and Build calls further down, and
// scene colours are read before those calls run.
void GameHud::Start() {
  // Hit markers transparent; no menu input yet.
  scratchColor.a = 0.0f;
  for (const auto& marker : hitMarkers) SetColor(marker, scratchColor);
  SetColor(currentHitMarker, scratchColor);
  if (menuInput) menuInput->set_enabled(false);
  // Kept for SelectUIObject and RestoreGamepadSelection; when it is empty, the first can only
  // clear a selection and the second does nothing.
  eventSystem = engine::EventSystem::current();

  const bool variant_b = GameState::IsVariantB();
  // The character's portrait.
  if (variant_b) {
    if (characterPortrait && GameState::character_data_table) {
      characterPortrait->set_sprite(
          GameState::character_data_table->Get(static_cast<CharacterKind>(GameState::selected_character)).art);
    }
  } else {
    SetActive(characterExtra, false);
    SetActive(extraInfoObjects[1], false);
  }

  // Key labels; colours taken as the scene set them.
  keyLabels.clear();
  // Looks at direct children only, and children without a KeyLabel are skipped, so an index in
  // keyLabels need not match the child index.
  if (keyHintsRoot) {
    for (int i = 0; i < keyHintsRoot->transform()->child_count(); ++i) {
      if (auto label = keyHintsRoot->transform()->GetChild(i)->game_object()->GetComponent<KeyLabel>()) {
        keyLabels.push_back(label);
      }
    }
  }
  if (modeKeyLabel) modeKeyReadyColor = modeKeyLabel->color();
  if (objectiveMarker) objectiveMarker->set_color(objectiveMarkerColor);

  // An objective out of reach starts invisible.
  const GameManager* manager = GameState::game_manager.get();
  // AnimateObjectiveMarker leaves the colour alone beyond markerRadius, so without this step a
  // distant marker would keep the alpha of objectiveMarkerColor until the player first came near.
  if (objectiveMarker && player && manager != nullptr && manager->hud_object) {
    const float d = engine::Vector3::Distance(player->transform()->position(), manager->hud_object->transform()->position());
    if (markerRadius < d) {
      engine::Color c = objectiveMarkerColor;
      c.a = 0.0f;
      objectiveMarker->set_color(c);
    }
  }

  // The marker's frame timing.
  markerFrameStep = 1;
  // The duration covers one pass through the frames: 1.2 seconds over 6 frames gives 0.2 seconds
  // each. An empty list gives 0 instead of a division by zero.
  markerFrameInterval = markerFrames.empty() ? 0.0f : markerAnimDuration / static_cast<float>(markerFrames.size());
  markerFrameTimer = markerFrameInterval;

  // The summary's weapon table: one cell per weapon slot of the player.
  int slots = 0;
  if (player) {
    // A negative capacity counts as no slots, so capacities of 2, 3 and -1 give 5 and the total
    // can't fall below zero.
    for (int capacity : player->group_capacity) slots += std::max(0, capacity);
  }
  const std::size_t n = static_cast<std::size_t>(slots);
  // The five columns get the same length, so one index means the same weapon slot in each of them.
  // Entries stay empty references when there is no cell prefab.
  for (auto* column : {&summaryNameTexts, &summaryLevelTexts, &summaryDamageTexts, &summaryTimeTexts, &summaryDpsTexts}) {
    column->assign(n, {});
  }
  summaryRowsB.assign(n, {});
  if (variant_b) {
    // Without a player the kind is 0, which hides the gold text below.
    const int kind = player ? player->ShopTally().kind : 0;
    if (goldText) {
      // In variant B gold stays on screen for kinds 2 and 3 only, moved down by kGoldTextDrop: an
      // anchored y of -40 becomes -190. The shift is relative, so running it twice would move the
      // text twice.
      if (kind == 2 || kind == 3) {
        if (auto rt = goldText->transform().As<engine::RectTransform>()) {
          const engine::Vector2 p = rt->anchored_position();
          rt->set_anchored_position(engine::Vector2{p.x, p.y - kGoldTextDrop});
        }
      } else {
        goldText->game_object()->SetActive(false);
      }
    }
  } else if (scoreText) {
    scoreText->game_object()->SetActive(false);
  }
  // The order has to match summaryColumnParents, since cell c of a slot is created under parent c:
  // names first, then levels, damage, times and damage per second.
  std::array<std::vector<engine::Ref<engine::TMP_Text>>*, 5> columns{&summaryNameTexts, &summaryLevelTexts,
                                                                     &summaryDamageTexts, &summaryTimeTexts,
                                                                     &summaryDpsTexts};
  for (std::size_t m = 0; m < n; ++m) {
    if (summaryCellPrefab) {
      for (std::size_t c = 0; c < columns.size(); ++c) {
        (*columns[c])[m] = engine::Object::Instantiate(summaryCellPrefab, summaryColumnParents[c], false);
      }
    }
    // Variant B also gets one whole row per slot, hidden until it is needed. The text cells above
    // are made in both variants.
    if (variant_b && endScreenB && endScreenB->rowPrefab) {
      auto row = engine::Object::Instantiate(endScreenB->rowPrefab, endScreenB->rowParent, false);
      if (row) row->game_object()->SetActive(false);
      // Stored by slot index even if the row is empty, which keeps summaryRowsB aligned with the
      // five columns.
      summaryRowsB[m] = row;
    }
  }

  // Constellation cells and unlock rows, made once and shown later.
  constellationCells.clear();
  if (constellationPrefab) {
    // One cell per constellation, active or not, and an empty result is pushed too, so cell i goes
    // with constellations_active[i]. BuildConstellationCells runs further down, once this list is
    // complete.
    for (std::size_t i = 0; i < GameState::constellations_active.size(); ++i) {
      auto cell = engine::Object::Instantiate(constellationPrefab, constellationParent, false);
      if (cell) cell->game_object()->SetActive(false);
      constellationCells.push_back(cell);
    }
  }
  unlockRows.clear();
  if (endScreenB && endScreenB->unlockRowPrefab) {
    // The number of rows is fixed here, before it is known how many unlocks the run will bring.
    for (int i = 0; i < kUnlockRowCount; ++i) {
      auto row = engine::Object::Instantiate(endScreenB->unlockRowPrefab, endScreenB->unlockRowParent, false);
      if (row) row->game_object()->SetActive(false);
      unlockRows.push_back(row);
    }
  }

  // The clock before its first second.
  if (runClockText) runClockText->set_text(kClockStartText);

  // Each scrolling image scrolls its own copy of the scroll material over its own sprite.
  for (const auto& image : {scrollImageA, abilityScrollImage, scrollImageC, scrollImageD, scrollImageE, scrollImageB}) {
    // An image without a source material keeps the material it has, and MoveTextureOffset will
    // then shift that one.
    if (!image || !scrollMaterial) continue;
    auto copy = engine::Object::Instantiate(scrollMaterial);
    // The copy would otherwise show the texture of the shared scroll material; an image without a
    // sprite keeps that texture.
    if (image->sprite()) copy->set_main_texture(image->sprite()->texture());
    image->set_material(copy);
  }
  SetActive(bossBar, false);
  // Copies again, so that writing the time each frame leaves the source materials unchanged. This
  // copy is reached through the holder, while the next two are kept in members for
  // TickTimeMaterials.
  if (timeMaterialHolder && timeMaterialSourceA) timeMaterialHolder->set_material(engine::Object::Instantiate(timeMaterialSourceA));
  if (timeMaterialSourceB) timeMaterialB = engine::Object::Instantiate(timeMaterialSourceB);
  if (timeMaterialSourceC) timeMaterialC = engine::Object::Instantiate(timeMaterialSourceC);

  // Variant visibility.
  SetActive(variantAOnlyObject, !variant_b);
  for (const auto& go : variantAObjects) SetActive(go, !variant_b);
  SetActive(variantBObject, variant_b);
  SetActive(variantBOnlyObject, variant_b);

  // Key bindings. The player loads its variant's binding overrides in its own start-up.
  RefreshInteractKeyLabel();
  RefreshKeyLabels();
  // The mode key belongs to variant B; its ready colour was read above, before this call.
  if (variant_b) RefreshModeKeyLabel();
  RefreshAbilityKeyLabels();

  // Countdown colour, layout, constellation cells, the shop prompt, the option notice and the music source.
  if (countdownText) countdownColor = countdownText->color();
  ApplyLayoutSetting();
  BuildConstellationCells();
  if (shopPrompt) shopPrompt->game_object()->SetActive(false);
  // Shown for enemy mode 2 alone; the option is read once here, so a later change does not reach
  // the notice through this line.
  SetActive(optionNotice, HudOptions::EnemyMode() == 2);
  // Without a sound player musicSource stays as it was, and UpdateMusic changes no track while it
  // is empty.
  if (SoundPlayer* sounds = GameState::sound_player.get()) musicSource = sounds->GetSource(kMusicSound);

  // The loadout grid's cells: cell c of row r is child c of child r of the grid.
  loadoutCells.assign(kLoadoutRowLengths.size(), {});
  for (std::size_t r = 0; r < kLoadoutRowLengths.size(); ++r) {
    // A missing grid or row leaves an empty list in place, so loadoutCells has five rows whatever
    // the scene holds.
    if (!loadoutGrid || static_cast<int>(r) >= loadoutGrid->child_count()) continue;
    auto row = loadoutGrid->GetChild(static_cast<int>(r));
    // Both limits apply: a row of length 5 with only 3 children yields 3 cells, and children
    // beyond the row length are ignored.
    for (int c = 0; c < kLoadoutRowLengths[r] && c < row->child_count(); ++c) loadoutCells[r].push_back(row->GetChild(c));
  }

  // The character page and the loadout items of the run.
  if (characterPreview) characterPreview->Build();
  bool extra_info = false;
  if (variant_b) {
    // Stops at the shorter of the two lists, so surplus items get no button and surplus buttons
    // keep their scene state.
    for (std::size_t i = 0; i < GameState::selected_items.size() && i < collectionButtons.size(); ++i) {
      auto& button = collectionButtons[i];
      if (!button) continue;
      const int value = static_cast<int>(GameState::selected_items[i]);
      button->SetEntry(value);
      SetActive(button->highlight, false);
      // Value 0 stands for an empty choice: the entry is still set, but the marker is not switched
      // on. The marker is not switched off here either, so its scene state counts.
      if (value != 0) SetActive(button->marker, true);
    }
    extra_info = true;
  } else if (collectionButtonsA) {
    collectionButtonsA->game_object()->SetActive(false);
  }
  // One flag serves the whole set: variant B shows these objects and variant A hides them.
  for (const auto& go : extraInfoObjects) SetActive(go, extra_info);

  // The crosshair starts invisible.
  if (crosshair) {
    // Changes the alpha alone and keeps the crosshair's own red, green and blue.
    scratchColor = crosshair->color();
    scratchColor.a = 0.0f;
    crosshair->set_color(scratchColor);
  }
  // At 0 FadeCrosshairPulse leaves the crosshair alone, so the invisible colour set above stays
  // until a pulse is started.
  crosshairFade = 0.0f;
}

// Selects the target and remembers it for RestoreGamepadSelection. An empty target clears the
// selection but not the memory, so on a gamepad the remembered object is selected again at the
// next Update if it is still active in the hierarchy.
void GameHud::SelectUIObject(engine::Ref<engine::GameObject> target) {
  if (eventSystem && target) {
    eventSystem->SetSelectedGameObject(target);
    rememberedSelection = target;
    return;
  }
  if (auto current = engine::EventSystem::current()) current->SetSelectedGameObject({});
}

// Multiplier for having used assist options, read from what CountAssistOptions has gathered. All
// four flags give 0.9 - 0.1 - 0.2 - 0.1 = 0.5, and the two values can take off 0.45 more, so the
// lowest result is about 0.05.
float GameHud::GetAssistPenaltyFactor() const {
  float f = 1.0f;
  if (assistOptionUsed[0]) f = 0.9f;
  if (assistOptionUsed[1]) f -= 0.1f;
  if (assistOptionUsed[2]) f -= 0.2f;
  if (assistOptionUsed[3]) f -= 0.1f;
  // The second value counts only by the amount it exceeds its default, while the first counts in
  // full. With an excess of 0.25 and a first value of 0.25 the sum is 0.5, which costs 0.225.
  const float c = std::max(0.0f, assistValueMaxB - GameState::default_option_value_17) + assistValueMaxA;
  return f - std::min(1.0f, c) * 0.45f;
}

// Steps given dt stop when the time scale is 0, as in a pause; those given u or the unscaled time
// go on moving.
void GameHud::Update() {
  const float dt = engine::Time::delta_time();
  const float u = engine::Time::unscaled_delta_time();
  // Unscaled time since the end panel changed.
  holdTime += u;
  TickAnnouncements(dt);
  CountAssistOptions();
  ScrollTextures(dt);
  // May be null. The steps that receive it check for that themselves, so the HUD's own timers
  // still run without a player.
  Player* p = player.get();
  AnimateAbilityCharge(p, dt);
  AnimateObjectiveMarker(p, dt);
  TickFillsAndFade(dt);
  const float unscaled_time = engine::Time::unscaled_time();
  TickTimeMaterials(unscaled_time);
  TickHealFlash(p, dt);
  TickPopupAndInputLock(u);
  RestoreGamepadSelection();
  ShimmerEndScreenTitle(unscaled_time);
  // The clock, level, gold and combo read-outs.
  UpdateReadouts();
  TintScreen(p);
  FlashHitMarker(dt);
  SlideBanner(u);
  UpdateMusic(dt);
  FadeCrosshairPulse(dt);
}

void GameHud::TickAnnouncements(float dt) {
  // Both announcement timers start at 0, which passes the test, so both boxes are hidden on the
  // first frame.
  if (announcementTime >= 0.0f) {
    // The time drops below 0 on the frame that hides the box, so the test above then fails and the
    // box is left alone until a new time is set.
    announcementTime -= dt;
    // The text's parent is the box, so hiding it takes the background away along with the text.
    if (announcementTime <= 0.0f && announcementText && announcementText->transform()->parent()) {
      announcementText->transform()->parent()->game_object()->SetActive(false);
    }
  }
  if (secondAnnouncementTime >= 0.0f) {
    secondAnnouncementTime -= dt;
    if (secondAnnouncementTime <= 0.0f && secondAnnouncementText && secondAnnouncementText->transform()->parent()) {
      secondAnnouncementText->transform()->parent()->game_object()->SetActive(false);
    }
  }
  // Tests for more than 0, unlike the two timers above, so a message time of 0 does not touch the
  // box on the first frame.
  if (messageTime > 0.0f) {
    messageTime -= dt;
    if (messageTime <= 0.0f) SetActive(messageBox, false);
  }
}

void GameHud::CountAssistOptions() {
  // An assist option used once during the run counts for the whole run.
  for (int i = 0; i < 4; ++i) {
    // Option flags are numbered from 1 and the array from 0, so flag 1 lands in slot 0. Nothing
    // here sets a slot back to false, so switching an option off again does not lift its penalty.
    if (HudOptions::Flag(i + 1)) assistOptionUsed[static_cast<std::size_t>(i)] = true;
  }
  // Keeps the highest value seen, so lowering the setting before the run ends makes no difference
  // to GetAssistPenaltyFactor.
  assistValueMaxA = std::max(assistValueMaxA, HudOptions::Value(1));
  assistValueMaxB = std::max(assistValueMaxB, HudOptions::Value(2));
}

void GameHud::ScrollTextures(float dt) {
  // The ability image is left out because AnimateAbilityCharge moves it at a speed that depends on
  // the charge.
  for (const auto& image : {scrollImageA, scrollImageC, scrollImageB, scrollImageD, scrollImageE}) {
    MoveTextureOffset(image, -kScrollSpeed * dt, -kScrollSpeed * dt);
  }
}

void GameHud::AnimateAbilityCharge(const Player* p, float dt) {
  // A full charge scrolls faster and pulses.
  if (p == nullptr) return;
  const bool full = p->ability_charge >= p->ability_charge_max;
  // Share of the remaining distance covered this frame: 0.02 seconds gives 0.1. The clamp keeps a
  // frame longer than 0.2 seconds from overshooting the target scale.
  const float k = engine::Mathf::Clamp01(5.0f * dt);
  if (full) {
    MoveTextureOffset(abilityScrollImage, -0.04f * dt, -0.08f * dt);
    if (abilityPulse) {
      const engine::Vector3 scale = abilityPulse->local_scale();
      if (scale.magnitude() < 0.999f) {
        abilityPulse->set_local_scale(engine::Vector3::Lerp(scale, engine::Vector3{1, 1, 1}, k));
      } else {
        // Maps the sine from -1..1 to 0..1, so the scale below swings between 1 and 1.3. At 5
        // radians per second one pulse takes about 1.26 seconds.
        const float s = std::sin(5.0f * engine::Time::time()) * 0.5f + 0.5f;
        const float v = 1.0f + (1.3f - 1.0f) * s;
        abilityPulse->set_local_scale(engine::Vector3{v, v, v});
      }
    }
  } else {
    MoveTextureOffset(abilityScrollImage, -0.05f * dt, -0.1f * dt);
    // Easing towards zero never quite arrives, so the shrinking stops once the scale is too small
    // to see.
    if (abilityPulse && abilityPulse->local_scale().magnitude() > 0.001f) {
      abilityPulse->set_local_scale(engine::Vector3::Lerp(abilityPulse->local_scale(), engine::Vector3{0, 0, 0}, k));
    }
  }
}

void GameHud::AnimateObjectiveMarker(const Player* p, float dt) {
  // The marker fades in with nearness and plays its frames.
  const GameManager* manager = GameState::game_manager.get();
  if (p == nullptr || !objectiveMarker || manager == nullptr || !manager->hud_object) return;
  const float d = engine::Vector3::Distance(p->transform()->position(), manager->hud_object->transform()->position());
  auto marker_object = objectiveMarker->game_object();
  // A boss fight switches the marker object off; this method does not switch it on again, and the
  // next test leaves while it is inactive.
  if (HudPlayerLink::IsBossFight() && marker_object->active_self()) marker_object->SetActive(false);
  if (!(d <= markerRadius) || !marker_object->active_self()) return;
  engine::Color c = objectiveMarker->color();
  // Fades in linearly with nearness: with a radius of 10, a distance of 4 gives 0.6 and the rim
  // gives 0.
  c.a = 1.0f - d / markerRadius;
  objectiveMarker->set_color(c);
  markerFrameTimer -= dt;
  const int frames = static_cast<int>(markerFrames.size());
  if (markerFrameTimer <= 0.0f && frames > 0) {
    // Adds the interval instead of resetting to it, so the overshoot carries into the next frame
    // and the average speed holds. At most one animation frame is advanced per call.
    markerFrameTimer += markerFrameInterval;
    if (markerAnimMode == 0) {
      markerFrameIndex += 1;
      // Mode 0 loops: after the last frame it begins again at frame 0.
      if (markerFrameIndex >= frames) markerFrameIndex = 0;
    } else if (markerAnimMode == 1) {
      markerFrameIndex += markerFrameStep;
      // Mode 1 runs back and forth by turning the step at either end. With four frames starting
      // from 0 the index goes 1, 2, 3, 2, 1, 0, 1. The clamp below covers a list of one frame,
      // where the step would leave the range.
      if (markerFrameIndex < 1 || markerFrameIndex >= frames - 1) markerFrameStep = -markerFrameStep;
      markerFrameIndex = std::clamp(markerFrameIndex, 0, frames - 1);
    }
    objectiveMarker->set_sprite(markerFrames[static_cast<std::size_t>(markerFrameIndex)]);
  }
}

void GameHud::TickFillsAndFade(float dt) {
  // The revive fade.
  if (fadeProgress < 1.0f) {
    // Takes one second from 0 to 1, and the value is used directly as the alpha of a white image.
    // Setting fadeProgress below 1 starts it again.
    fadeProgress += dt;
    SetColor(fadeImage, engine::Color{1, 1, 1, fadeProgress});
  }
  // The boss bar fills up towards its value.
  if (bossBarFilling) {
    bossBarFill += dt;
    // Worked out anew each frame, so damage during the filling lowers the goal. A value of 300 out
    // of 400 is reached after 0.75 seconds from an empty bar, and a maximum of 0 ends the filling
    // at once.
    const float target = bossMax != 0.0f ? bossValue / bossMax : 0.0f;
    if (bossBarFill >= target) {
      bossBarFill = target;
      bossBarFilling = false;
    }
    if (bossBarImage) bossBarImage->set_fill_amount(bossBarFill);
  }
  // The trailing fills follow their bars.
  if (healthTrailActive && healthTrail && healthBar && healthBar->fillImage) {
    healthTrail->set_fill_amount(
        engine::Mathf::Lerp(healthTrailStart, healthBar->fillImage->fill_amount(), engine::Mathf::Clamp01(healthTrailT)));
    healthTrailStart = healthTrail->fill_amount();
    healthTrailT += dt * 0.001f;
    if (healthTrailT > 1.0f) {
      healthTrailActive = false;
      healthTrailT = 0.0f;
    }
  }
  // Works like the health trail, with its own start, weight and flag, so the two can run at the
  // same time.
  if (xpTrailActive && xpTrail && xpBar && xpBar->fillImage) {
    xpTrail->set_fill_amount(engine::Mathf::Lerp(xpTrailStart, xpBar->fillImage->fill_amount(), engine::Mathf::Clamp01(xpTrailT)));
    xpTrailStart = xpTrail->fill_amount();
    xpTrailT += dt * 0.001f;
    if (xpTrailT > 1.0f) {
      xpTrailActive = false;
      xpTrailT = 0.0f;
    }
  }
  // Here the start stays fixed and the weight grows by 1 per second, so the trail crosses the
  // whole gap in about a second. It reads the fill set above, which is why the bar is updated
  // first.
  if (bossTrailActive && bossTrail && bossBarImage) {
    bossTrail->set_fill_amount(engine::Mathf::Lerp(bossTrailStart, bossBarImage->fill_amount(), engine::Mathf::Clamp01(bossTrailT)));
    bossTrailT += dt;
    if (bossTrailT > 1.0f) {
      bossTrailActive = false;
      bossTrailT = 0.0f;
    }
  }
}

// Unscaled time keeps these shader effects moving when the game's time scale is 0.
void GameHud::TickTimeMaterials(float unscaled_time) {
  if (timeMaterialHolder && timeMaterialHolder->material()) timeMaterialHolder->material()->SetFloat(kTimeProperty, unscaled_time);
  if (timeMaterialB) timeMaterialB->SetFloat(kTimeProperty, unscaled_time);
  if (timeMaterialC) timeMaterialC->SetFloat(kTimeProperty, unscaled_time);
}

void GameHud::TickHealFlash(const Player* p, float dt) {
  if (!healFlashActive) return;
  const float t = engine::Mathf::Clamp01(healFlashT);
  engine::Material* screen = p != nullptr ? p->screen_material.get() : nullptr;
  // A hump over one second: 0 at the start, 0.5 at t = 0.5 and 0 again at the end, so the flash
  // neither starts nor stops with a jump.
  if (screen != nullptr) screen->SetFloat(kHealAmountProperty, 2.0f * t * (1.0f - t));
  // Counts on without a player or screen material, so the flash still ends and its timer returns
  // to 0 for the next one.
  healFlashT += dt;
  if (healFlashT > 1.0f) {
    healFlashActive = false;
    healFlashT = 0.0f;
    if (screen != nullptr) screen->SetFloat(kHealFlagProperty, 0.0f);
  }
}

void GameHud::TickPopupAndInputLock(float u) {
  // The popup closes five unscaled seconds after it opened.
  if (popupCloseCountdown) {
    popupCloseTime += u;
    if (popupCloseTime >= 5.0f) {
      popupCloseCountdown = false;
      popupCloseTime = 0.0f;
      // The box shrinks away and hides itself.
      if (popupMessage) {
        // Pulsing ends and the elapsed time goes back to 0 so that the shrink starts from its
        // beginning; the popup does the rest itself.
        popupMessage->pulsing = false;
        popupMessage->elapsed = 0.0f;
        popupMessage->shrinking = true;
      }
    }
  }
  // The pickup panel's input lock.
  if (inputLockTime > 0.0f) inputLockTime -= u;
}

void GameHud::RestoreGamepadSelection() {
  // A gamepad user whose selection disappeared gets the remembered one back.
  if (!UiInput::IsPlayerGamepadScheme() || !eventSystem) return;
  auto selected = eventSystem->current_selected_game_object();
  // An object under a hidden parent counts as lost too, hence the hierarchy test. The remembered
  // object must pass the same test, or the selection would land on something that can't be seen.
  if ((!selected || !selected->active_in_hierarchy()) && rememberedSelection &&
      rememberedSelection->active_in_hierarchy()) {
    SelectUIObject(rememberedSelection);
  }
}

void GameHud::ShimmerEndScreenTitle(float unscaled_time) {
  if (!endScreenB || !endScreenB->statsTitleText) return;
  if (auto material = endScreenB->statsTitleText->material()) {
    // Face and outline textures run in opposite directions. The offset is computed from the time
    // itself and not added up, so no state is kept between frames.
    material->SetTextureOffset(kFaceTextureProperty, engine::Vector2{0.0f, -2.0f * unscaled_time});
    material->SetTextureOffset(kOutlineTextureProperty, engine::Vector2{0.0f, 2.0f * unscaled_time});
  }
}

void GameHud::TintScreen(const Player* p) {
  // Damage shows first, else the hit invulnerability.
  if (p == nullptr) return;
  // The alpha grows with the square of the flash, so weak flashes stay faint: 0.5 gives 0.1 and 1
  // gives 0.4.
  if (p->flash_amount > 0.0f) {
    scratchColor = engine::Color{1, 0, 0, p->flash_amount * p->flash_amount * 0.4f};
    SetColor(screenTint, scratchColor);
  } else if (p->hit_invuln_timer > 0.0f) {
    scratchColor = engine::Color{0.3f, 0.8f, 1.0f, 0.02f};
    SetColor(screenTint, scratchColor);
  }
}

void GameHud::FlashHitMarker(float dt) {
  if (hitMarkerTime > 0.0f) {
    // The remaining time doubles as the alpha: 0.4 seconds left gives 0.6. The colour is set
    // before the time is reduced, so the starting value is drawn for one frame.
    scratchColor = engine::Color{1, 1, 1, hitMarkerTime * 1.5f};
    SetColor(currentHitMarker, scratchColor);
    hitMarkerTime -= dt;
    if (hitMarkerTime <= 0.0f) {
      scratchColor.a = 0.0f;
      // Clears the whole set as well as the current marker, since the current one may have changed
      // while an earlier one was still visible.
      for (const auto& marker : hitMarkers) SetColor(marker, scratchColor);
      SetColor(currentHitMarker, scratchColor);
    }
  }
}

void GameHud::SlideBanner(float u) {
  // The sliding banner comes down to rest.
  if (!slidingBanner || !slidingBanner->game_object()->active_in_hierarchy()) return;
  engine::Vector2 a = slidingBanner->anchored_position();
  // Falls 400 units per unscaled second, so a banner placed at 200 takes half a second.
  a.y -= 400.0f * u;
  // At or below 0 it snaps to the origin, x included, which takes out the overshoot of the last
  // step and keeps it at rest on later frames.
  slidingBanner->set_anchored_position(a.y <= 0.0f ? engine::Vector2{0, 0} : a);
}

void GameHud::FadeCrosshairPulse(float dt) {
  if (crosshairFade > 0.0f) {
    // The value is both the time left and the input of the easing curve, so a pulse lasts as many
    // seconds as the value it was started with.
    scratchColor = engine::Color{1, 1, 1, GameUtils::EaseInQuad(crosshairFade)};
    SetColor(crosshair, scratchColor);
    crosshairFade -= dt;
  }
}

void GameHud::UpdateMusic(float dt) {
  // The check timer stands still while neither music mode is on.
  if (!GameState::music_player_choice && !GameState::music_hud_flag) return;
  if (musicCheckTimer <= 0.0f) {
    MixerSoundPlayer* mixer = GameState::mixer_sound_player.get();
    // Read in place: the settings hold the clip list.
    const FAudioSettings* settings = mixer != nullptr ? mixer->sounds.Get(kMusicSound) : nullptr;
    // Settings can only be present when the mixer is, so this test also covers the mixer calls
    // below. Only the first clip is measured.
    if (settings != nullptr && !settings->clips.empty() && settings->clips[0] && musicSource) {
      const float left = settings->clips[0]->length() - musicSource->time();
      // Matches the one-second check interval: with 1.5 seconds left nothing happens, and the next
      // check finds about 0.5 and changes the track before it runs out.
      if (left < 1.0f) {
        mixer->StopSound(kMusicSound);
        if (GameState::music_player_choice) {
          GameState::PickDifferentRandomIndex(GameState::current_music_index);
        } else {
          SetMusicClip(GameState::current_music_index);
          // Clearing the flag makes this a single change, whereas the player's own choice keeps
          // being checked.
          GameState::music_hud_flag = false;
        }
        mixer->PlaySound(kMusicSound, 0, 1.0f);
      }
    }
    musicCheckTimer = 1.0f;
  }
  musicCheckTimer -= dt;
}

void GameHud::UpdateReadouts() {
  Player* p = player.get();
  if (p == nullptr) return;

  // The run clock, whenever a figure it shows changed.
  const std::array<int, 3> clock_shown{p->clock_hours, p->clock_minutes, static_cast<int>(std::floor(p->clock_seconds))};
  // Seconds are compared after rounding down, so 9.2 and 9.8 count as the same and the text is
  // rebuilt about once a second, not every frame.
  if (clock_shown != lastClockShown) {
    lastClockShown = clock_shown;
    std::string clock;
    // Hours appear only once there is at least one; minutes and seconds are there from the start.
    if (p->clock_hours > 0) clock += std::to_string(p->clock_hours) + HudText::kClockSeparator;
    clock += HudText::TwoDigits(p->clock_minutes) + HudText::kClockSeparator;
    clock += HudText::TwoDigits(clock_shown[2]);
    Localization::SetText(runClockText, HudText::kClock, {clock});
  }

  // The level, with its queued level-ups while there are any.
  if (p->queued_level_ups > 0) {
    if (p->level != lastLevel || p->queued_level_ups != lastLives) {
      lastLevel = p->level;
      lastLives = p->queued_level_ups;
      Localization::SetText(levelText, HudText::kLevel, {HudText::LevelWithQueue(p->level, p->queued_level_ups)});
    }
  } else if (p->level != lastLevel) {
    lastLevel = p->level;
    Localization::SetText(levelText, HudText::kLevel, {p->level});
  }

  // Gold.
  if (p->gold != lastGold) {
    lastGold = p->gold;
    Localization::SetText(goldText, HudText::kGold, {p->gold});
  }

  // The no-hit combo and the damage bonus it gives.
  const int raw = p->no_hit_counter;
  // The counter is stored encoded. The decoded value is needed for showing and for the test
  // against 0, while the raw one is enough to notice a change.
  const int combo = Player::DecodeCounter(raw);
  if (combo > 0) {
    if (comboPanel && !comboPanel->active_self()) comboPanel->SetActive(true);
    // Relies on lastCombo still holding the previous value, so it has to come before the block
    // below that updates it.
    if (raw != lastCombo) Localization::SetText(comboCountText, HudText::kCombo, {combo});
  } else if (comboPanel && comboPanel->active_self()) {
    comboPanel->SetActive(false);
  }
  if (raw != lastCombo) {
    lastCombo = raw;
    const GameManager* manager = GameState::game_manager.get();
    const bool throttled = manager != nullptr && manager->escalating;
    // Variant A and an escalating manager show the plain bonus; otherwise variant B shows the
    // capped one.
    if (throttled || !GameState::IsVariantB()) {
      Localization::SetText(comboBonusText, HudText::kComboBonusA, {HudText::Percent(p->GetNoHitBonus())});
    } else {
      // The size is tested first, so a shorter list means the constellation is off and is not read
      // past its end. The flag changes the wording only; the percentage is the same.
      const bool constellation_15 =
          GameState::constellations_active.size() > 15 && GameState::constellations_active[15];
      Localization::SetText(comboBonusText, constellation_15 ? HudText::kComboBonusC : HudText::kComboBonusB,
                            {HudText::Percent(p->GetNoHitBonusCapped())});
    }
  }

  // The combo timer.
  if (p->no_hit_timer != lastComboTimer) {
    lastComboTimer = p->no_hit_timer;
    const float window = Player::GetStreakWindow();
    // Share of the streak window that is left: 1.5 seconds of 6 gives 0.25. A window of 0 gives an
    // empty bar instead of a division by zero.
    const float fill = window != 0.0f ? p->no_hit_timer / window : 0.0f;
    if (comboTimerFill) comboTimerFill->set_fill_amount(fill);
    if (comboTimerGlow) {
      engine::Color c = comboTimerGlow->color();
      // The glow fades along with the bar, keeping its own colour and taking the fill as alpha.
      c.a = fill;
      comboTimerGlow->set_color(c);
    }
  }
}

ENGINE_COMPONENT(GameHud);

}  // namespace game
