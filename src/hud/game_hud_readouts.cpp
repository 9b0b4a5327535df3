// The read-outs and notices through which gameplay code puts values and messages on the run's
// screen; the animated parts are run by the HUD's per-frame update.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "src/arena/game_manager.h"
#include "src/arena/popup_pulse.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/hud/anim_object_player.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_options.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/hud_texts.h"
#include "src/hud/objective_widget.h"
#include "src/run/run_modifiers.h"
#include "src/run/skill_tree.h"
#include "src/run/special_ability_data.h"
#include "src/scene/player.h"
#include "src/scene/player_records.h"

namespace game {

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// HideShopPrompt looks this key up among the active run modifiers; an active one keeps the prompt
// on screen.
constexpr int kShopAutomationKey = 26;
// Value of the manager's mode in which SetBossBarFill sends the fill through bossBarCurve instead
// of showing it as given.
constexpr int kCurveMode = 4;

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Rounds towards negative infinity, so 57.9 gives 57 but -0.5 gives -1; read-outs that must not
// show a negative number clamp the result.
int Floor(float v) { return static_cast<int>(std::floor(v)); }

// The run's current skill entry; the player's start-up makes entry 0 current and each use moves on.
const SpecialAbilityData* CurrentSkillEntry() {
  // The result points into the run's table, so use it at once and don't store it. It is null when
  // there is no table or the index is outside it, and callers must test for that.
  const auto& table = GameState::run_modifier_list;
  const int current = GameState::current_skill_entry;
  if (!table || current < 0 || current >= static_cast<int>(table->entries.size())) return nullptr;
  return &table->entries[static_cast<std::size_t>(current)];
}

// Switches on the object above the text, not the text's own object, so a notice whose frame was
// hidden becomes visible again.
void ShowParent(const engine::Ref<engine::TMP_Text>& text) {
  if (text && text->transform()->parent()) text->transform()->parent()->game_object()->SetActive(true);
}

}  // namespace

void GameHud::SetHealth(float health) {
  Player* p = player.get();
  // Without a player the maximum falls back to 1, which keeps the division for the bar below
  // defined.
  const float max = p != nullptr ? p->GetMaxHealth() : 1.0f;
  // A living player never reads 0.
  int shown = std::max(0, Floor(health));
  // Health of 0.4 floors to 0 and is raised to 1 here, while -3 is clamped to 0 and stays 0.
  if (health > 0.0f && shown == 0) shown = 1;
  // The text is made again only when a displayed whole number changes: going from 57.8 to 57.2
  // moves the bar but leaves the text alone.
  if (shown != lastHealthShown || Floor(max) != lastHealthMax) {
    lastHealthShown = shown;
    lastHealthMax = Floor(max);
    Localization::SetText(healthText, HudText::kValueOfMax, {shown, Floor(max)});
  }
  if (healthBar) healthBar->SetFill(health / max);
  // The trail starts from the fill it shows now, so a second hit during its run carries on from
  // there without a jump.
  if (healthTrail) healthTrailStart = healthTrail->fill_amount();
  healthTrailActive = true;
}

void GameHud::SetExperienceBar(float fill) {
  // The numbers come from the player and the bar from the caller's fill; without a player the old
  // text stays while the bar still moves.
  if (const Player* p = player.get()) {
    Localization::SetText(xpText, HudText::kValueOfMax, {Floor(p->experience), p->experience_needed});
  }
  if (xpBar) xpBar->SetFill(fill);
  if (xpTrail) xpTrailStart = xpTrail->fill_amount();
  xpTrailActive = true;
}

void GameHud::SetShieldText(float shield, float max) {
  if (shieldText) shieldText->set_text(std::to_string(Floor(shield)) + HudText::kShieldSeparator + std::to_string(Floor(max)));
}

void GameHud::SetCountdown(float seconds) {
  if (!countdownText) return;
  Localization::SetText(countdownText, HudText::kCountdown, {std::max(0, Floor(seconds))});
  // The limit is 11 because the text is floored: 10.9 reads 10 and is red, while 11.0 reads 11 and
  // keeps the normal colour.
  countdownText->set_color(seconds < 11.0f ? engine::Color{1, 0, 0, 1} : countdownColor);
}

// Opens the bar empty and raises bossBarFilling with the value and maximum stored beside it. The
// first SetBossBarFill call ends that opening phase by clearing the flag.
void GameHud::ShowBossBar(float value, float max, std::string_view name_key) {
  SetActive(bossBar, true);
  if (bossBarImage) bossBarImage->set_fill_amount(0.0f);
  bossValue = value;
  bossMax = max;
  bossBarFill = 0.0f;
  Localization::SetText(bossNameText, name_key);
  bossBarFilling = true;
}

void GameHud::SetBossBarFill(float fill) {
  const GameManager* manager = GameState::game_manager.get();
  // The curve changes only what is drawn; bossValue and bossMax are not touched.
  if (manager != nullptr && static_cast<int>(manager->mode) == kCurveMode) fill = bossBarCurve.Evaluate(fill);
  if (bossBarImage) bossBarImage->set_fill_amount(fill);
  if (bossTrail) bossTrailStart = bossTrail->fill_amount();
  bossTrailActive = true;
  bossBarFilling = false;
}

void GameHud::HideBossBar() {
  SetActive(bossBar, false);
  if (bossNameText) bossNameText->set_text("");
  // Both flags are dropped so that neither the opening fill nor the trail stays marked as running
  // for a hidden bar.
  bossBarFilling = false;
  bossTrailActive = false;
}

// The first kind is recorded but does not affect the choice: first and third together pick marker
// 2, and no kind at all picks marker 0.
void GameHud::FlashHitMarker(bool first, bool second, bool third) {
  hitMarkerKinds = {first, second, third};
  hitMarkerTime = 1.0f;
  // The second kind wins over the third.
  const std::size_t index = second ? 1 : (third ? 2 : 0);
  // With fewer markers than the index needs, the current marker becomes empty instead of reading
  // past the end.
  currentHitMarker = index < hitMarkers.size() ? hitMarkers[index] : engine::Ref<engine::Graphic>{};
  scratchColor.a = 0.0f;
  // Every marker is made transparent, the chosen one too, so one left over from an earlier hit
  // cannot stay visible beside the new one.
  for (const auto& marker : hitMarkers) {
    if (marker) marker->set_color(scratchColor);
  }
}

void GameHud::PulseCrosshair() {
  if (HudOptions::Flag(13)) return;
  if (crosshair) {
    // The colour is read, changed and written back so that only alpha is affected and the
    // crosshair keeps its tint.
    engine::Color c = crosshair->color();
    c.a = 1.0f;
    crosshair->set_color(c);
  }
  crosshairFade = 1.0f;
}

void GameHud::PlayHealFlash() {
  if (const Player* p = player.get(); p != nullptr && p->screen_material) {
    p->screen_material->SetFloat(kHealFlagProperty, 1.0f);
  }
  healFlashActive = true;
}

void GameHud::ClearScreenEffects() {
  // Works on the run's global player, not on the HUD's own player link as PlayHealFlash does.
  Player* p = GameState::player.get();
  if (p == nullptr) return;
  if (p->screen_material) {
    p->screen_material->SetFloat(kDamageFlashProperty, 0.0f);
    p->screen_material->SetFloat(kHealFlagProperty, 0.0f);
  }
  p->RestAttachmentLooks();
}

void GameHud::ShowAnnouncement(std::string_view key, float seconds) {
  ShowParent(announcementText);
  Localization::SetText(announcementText, key);
  // A newer announcement replaces both the text and the remaining time of the one before; times do
  // not add up.
  announcementTime = seconds;
}

// Has its own text and timer, so it can be on screen together with the first announcement and
// neither cuts the other short.
void GameHud::ShowSecondAnnouncement(std::string_view key, float seconds) {
  ShowParent(secondAnnouncementText);
  Localization::SetText(secondAnnouncementText, key);
  secondAnnouncementTime = seconds;
}

void GameHud::ShowTypedMessage(int type, float seconds) {
  // Set ahead of the early return below, so a repeated call renews the time even though the text
  // is left as it is.
  messageTime = seconds;
  SetActive(messageBox, true);
  // Type 3, if below the count, uses the key made of the prefix and "3". Types outside the range
  // get the fixed fallback text.
  if (type >= 0 && type < HudText::kTypedMessageCount) {
    // Shown again every frame the player stands in the zone that asks for it: the text is made when
    // the message changes (the text registry makes it again when the language or device does).
    if (type == shownMessageType) return;
    shownMessageType = type;
    Localization::SetText(messageText, std::string(HudText::kTypedMessagePrefix) + std::to_string(type),
                          {std::string(HudText::kTypedMessageArgA), std::string(HudText::kTypedMessageArgB)});
  } else if (messageText) {
    // No valid type equals -1, so the next valid message is sure to replace the fallback text.
    shownMessageType = -1;
    messageText->set_text(HudText::kTypedMessageFallback);
  }
}

void GameHud::ShowPopupMessage(std::string_view key) {
  if (popupMessage) {
    // The scale is reset before pulsing starts, so a popup caught in mid-pulse begins again from
    // its normal size.
    popupMessage->ResetScale();
    popupMessage->game_object()->SetActive(true);
    Localization::SetText(popupMessage->label, key);
    popupMessage->pulsing = true;
  }
  StartPopupCloseCountdown();
}

void GameHud::StartPopupCloseCountdown() {
  // Each popup puts the time back to 0, so one that replaces another does not inherit the time
  // already spent.
  popupCloseTime = 0.0f;
  popupCloseCountdown = true;
}

void GameHud::SetObjectiveText(bool visible, std::string_view key) {
  if (!primaryObjective) return;
  // The title is written even when the widget is being hidden, so it is up to date whenever the
  // widget is next switched on.
  Localization::SetText(primaryObjective->titleText, key);
  primaryObjective->game_object()->SetActive(visible);
}

void GameHud::SetSecondaryObjectiveText(bool visible, std::string_view key) {
  if (!secondaryObjective) return;
  secondaryObjective->game_object()->SetActive(visible);
  Localization::SetText(secondaryObjective->titleText, key);
}

namespace {
// Shared by the three counters so they look alike. Values are not clamped: 7 of 5 is shown as
// such.
std::string CountText(int current, int total) {
  return std::to_string(current) + HudText::kObjectiveSeparator + std::to_string(total);
}
}  // namespace

void GameHud::SetObjectiveCount(int current, int total) {
  if (primaryObjective && primaryObjective->countText) primaryObjective->countText->set_text(CountText(current, total));
}

void GameHud::SetSecondaryObjectiveCount(int current, int total) {
  if (secondaryObjective && secondaryObjective->countText) {
    secondaryObjective->countText->set_text(CountText(current, total));
  }
}

void GameHud::SetProgressCount(int current, int total) {
  if (progressCountText) progressCountText->set_text(CountText(current, total));
}

// Visibility belongs to the image's parent, the frame, and is switched only when it differs, since
// this may be called repeatedly while the charge changes.
void GameHud::SetObjectiveProgress(float charge) {
  if (!objective_progress_image) return;
  const engine::Ref<engine::Transform> frame = objective_progress_image->transform()->parent();
  if (frame && !frame->game_object()->active_self()) frame->game_object()->SetActive(true);
  objective_progress_image->set_fill_amount(charge);
}

void GameHud::HideObjectiveProgress() {
  if (!objective_progress_image) return;
  const engine::Ref<engine::Transform> frame = objective_progress_image->transform()->parent();
  if (frame && frame->game_object()->active_self()) frame->game_object()->SetActive(false);
}

void GameHud::ShowSceneCounter(int value) {
  if (!sceneCounterText) return;
  sceneCounterText->game_object()->SetActive(true);
  sceneCounterText->set_text(std::to_string(value));
}

// The text is shown as given; unlike the announcements it is not a key to be translated.
void GameHud::ShowWorldNotice(std::string_view text) {
  SetActive(worldNoticeBox, true);
  if (worldNoticeText) worldNoticeText->set_text(text);
}

void GameHud::SetAbilityCooldown(float fill, bool blocked) {
  // The bar follows the cooldown even when the ability is blocked; blocking affects only the
  // label's colour.
  if (abilityCooldownBar) abilityCooldownBar->SetFill(fill);
  if (!modeKeyLabel) return;
  if (blocked) {
    modeKeyLabel->set_color(kGrey);
    return;
  }
  const SpecialAbilityData* entry = CurrentSkillEntry();
  // The small tolerance lets 0.995 count as full. A remaining charge also counts as ready, so fill
  // 0.3 with one charge gives the ready colour.
  const bool ready = fill >= 0.99f || (entry != nullptr && entry->charges > 0);
  modeKeyLabel->set_color(ready ? modeKeyReadyColor : kGrey);
}

void GameHud::ShowSpecialAbility() {
  // The current skill's node (the skill-tree walk puts it into the entry) carries its icon and name.
  const SpecialAbilityData* entry = CurrentSkillEntry();
  const SkillTreeNode* node = entry != nullptr ? entry->skill_info.As<SkillTreeNode>().get() : nullptr;
  if (node != nullptr) {
    if (abilityIcon) abilityIcon->set_sprite(node->ability_sprite);
    if (abilityIconB) abilityIconB->set_sprite(node->ability_sprite);
    const std::string& key = node->ability_name_key;
    // One particular key is swapped for its replacement before translation; other names pass
    // unchanged.
    Localization::SetText(abilityNameText, key == kAbilityPlaceholderKey ? kAbilityPlaceholderReplacementKey : key);
  }
  // The panel opens even without a node, and then shows whatever icon and name it had before.
  SetActive(abilityPanel, true);
}

void GameHud::SetWeaponSwapHint(bool visible) {
  const Player* p = player.get();
  // In these states the hint is left exactly as it is, for a request to hide it as well as to show
  // it.
  if (p != nullptr && (HudPlayerLink::InSecondWeaponState(*p) || p->GetCharacterNoSwapFlag())) return;
  SetActive(weaponSwapHint, visible);
}

void GameHud::RefreshWeaponSlotIcons() {
  const Player* p = player.get();
  if (p == nullptr) return;
  const bool g2 = p->group_count[2] > 0;
  const bool g3 = p->group_count[3] > 0;
  // Here A is off, B and the slot visual follow group 2, and C and D follow group 3. In the other
  // case A, B and C are not touched, so they keep their state from elsewhere.
  if (GameState::selected_constellation == kConstellationNoHandWeapons) {
    SetActive(weaponHintA, false);
    SetActive(weaponHintB, g2);
    SetActive(weaponSlotVisual, g2);
    SetActive(weaponHintC, g3);
    SetActive(weaponHintD, g3);
  } else {
    SetActive(weaponSlotVisual, g2);
    SetActive(weaponHintD, g3);
  }
}

// The prompt and its pulse take turns: showing stops the pulse and restarts the prompt, hiding
// does the reverse. The object is activated before its animation is restarted.
void GameHud::ShowShopPrompt() {
  if (shopPrompt) shopPrompt->game_object()->SetActive(true);
  if (shopPromptPulse) shopPromptPulse->ResetAndStop();
  if (shopPrompt) shopPrompt->Restart();
}

void GameHud::HideShopPrompt() {
  const Player* p = player.get();
  const bool continue_pending = p != nullptr && HudPlayerLink::ContinuePending(*p);
  // The prompt goes away only when option flag 6 is set or the player has a continue pending;
  // otherwise the call changes nothing.
  if (!HudOptions::Flag(6) && !continue_pending) return;
  // A stat_key of 0 stands for "no such modifier".
  if (RunModifiers::FindActiveModifier(kShopAutomationKey).stat_key != 0) return;
  if (shopPrompt) shopPrompt->game_object()->SetActive(false);
  if (shopPrompt) shopPrompt->ResetAndStop();
  if (shopPromptPulse) shopPromptPulse->Restart();
}

// Switches the widgets themselves on or off, while SetGroupShown switches their game objects. The
// two states are independent, so a disabled widget stays disabled after ShowHudGroup.
void GameHud::SetGroupEnabled(bool on) {
  if (const Player* p = player.get(); p != nullptr && p->crosshair) p->crosshair->set_enabled(on);
  for (std::size_t i = 0; i < hudWidgets.size(); ++i) {
    if (!hudWidgets[i]) {
      // The index tells which slot of the list is empty; the remaining widgets are still handled.
      engine::Debug::LogError("game hud: HUD widget " + std::to_string(i) + " is not set");
      continue;
    }
    hudWidgets[i]->set_enabled(on);
  }
}

void GameHud::SetGroupShown(bool on) {
  SetActive(hudGroupRoot, on);
  for (const auto& widget : hudWidgets) {
    if (widget) widget->game_object()->SetActive(on);
  }
}

void GameHud::EnableHudGroup() { SetGroupEnabled(true); }
void GameHud::DisableHudGroup() { SetGroupEnabled(false); }
void GameHud::HideHudGroup() { SetGroupShown(false); }
void GameHud::ShowHudGroup() { SetGroupShown(true); }

void GameHud::SetAbilityChargeFill(float fill) {
  if (abilityChargeBar) abilityChargeBar->set_fill_amount(fill);
}
void GameHud::SetPrimaryCooldown(float fill) {
  if (primaryCooldownBar) primaryCooldownBar->SetFill(fill);
}
void GameHud::SetSecondaryCooldown(float fill) {
  if (secondaryCooldownBar) secondaryCooldownBar->SetFill(fill);
}
void GameHud::ShowAbilityReady() {
  SetActive(abilityReadyPrompt, true);
  // The marker is used in variant B only; HideAbilityReady must keep the same condition so the two
  // stay a pair.
  if (GameState::IsVariantB()) SetActive(abilityReadyMarker, true);
}
void GameHud::HideAbilityReady() {
  SetActive(abilityReadyPrompt, false);
  if (GameState::IsVariantB()) SetActive(abilityReadyMarker, false);
}
void GameHud::SetAbilityPanelVisible(bool visible) { SetActive(abilityPanel, visible); }
void GameHud::SetExtraInfoVisible(bool visible) {
  for (const auto& go : extraInfoObjects) SetActive(go, visible);
}
void GameHud::HideWorldNotice() { SetActive(worldNoticeBox, false); }
void GameHud::ShowLevelNotice() { SetActive(levelNotice, true); }
void GameHud::HideLevelNotice() { SetActive(levelNotice, false); }
void GameHud::ShowArenaNotice() { SetActive(arenaNotice, true); }
void GameHud::ShowSceneCounterFrame() { SetActive(sceneCounterFrame, true); }
// shownMessageType is kept, so showing the same type again only reopens the box, which still holds
// the right text.
void GameHud::HideMessageBox() { SetActive(messageBox, false); }

}  // namespace game
