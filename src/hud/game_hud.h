#pragma once
// The run's HUD. The player holds it; the pool manager reaches the minimap through it and the game
// manager drives the escalation level counter and the HUD group.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/boxed.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"

namespace game {

class MinimapController;
class HudGaugeBar;
class LoadoutSlotCell;

class GameHud : public engine::Behaviour {
 public:
  engine::Ref<MinimapController> minimap;
  engine::Ref<engine::GameObject> hud_group_root;
  std::array<engine::Ref<engine::Behaviour>, 4> hud_widgets{};
  engine::Ref<engine::Behaviour> crosshair_behaviour;  // the player's crosshair
  engine::Ref<engine::GameObject> scene_counter_frame;
  engine::Ref<engine::TMP_Text> scene_counter_text;
  engine::Ref<engine::TMP_Text> versionText;
  engine::Ref<engine::TMP_Text> tipText;  // a random tip, variant B only
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> pauseMainPage;
  engine::Ref<engine::GameObject> pauseSubPage;
  engine::Ref<engine::GameObject> pausePageB;
  engine::Ref<engine::GameObject> pausePageA;
  engine::Ref<engine::GameObject> pauseHelpPage;
  engine::Ref<engine::Behaviour> menuInput;  // enabled while the pause menu is open

  // --- Menu focus hints in a run (least members; the HUD's own Part completes them) ---
  engine::Ref<engine::GameObject> pending_focus;  // selected once the player uses a gamepad
  engine::Ref<engine::GameObject> last_selected;
  // Selects the object through the event system and remembers it; none clears the selection.
  void SelectUIObject(engine::Ref<engine::GameObject> object);

  static constexpr std::string_view kTipKeyPrefix = "PAUSE_TIP_";
  static constexpr int kTipCount = 34;

  // The crosshair and the four widgets enabled / disabled.
  void EnableHudGroup();
  void DisableHudGroup();
  // The group root and the four widgets' objects hidden / shown.
  void HideHudGroup();
  void ShowHudGroup();
  // Opens the pause panel on its main page and saves the profile; the caller pauses the game.
  void OpenPauseMenu();
  void ShowSceneCounterFrame();
  // Shows the counter with the value as its text.
  void ShowSceneCounter(int value);

  // --- Read-outs and panels of the run's life cycle (the least the player's run code needs) ---
  engine::Ref<HudGaugeBar> gauge_bar;
  engine::Ref<engine::GameObject> pickup_panel;  // while it is active no level-up starts
  engine::Ref<engine::GameObject> intro_overlay;
  engine::Ref<engine::GameObject> ability_ready_marker;
  engine::Ref<engine::GameObject> ability_panel;
  engine::Ref<engine::GameObject> shield_widget;
  engine::Ref<engine::GameObject> shield_bar;
  engine::Ref<engine::GameObject> mode_object_19;  // shown in level kind 19
  std::array<engine::Ref<engine::GameObject>, 4> weapon_hints{};
  engine::Ref<engine::TMP_Text> score_text;
  engine::Ref<engine::TMP_Text> counter_text;
  engine::Ref<engine::TMP_Text> skill_charge_text;
  float health_shown = 0.0f;  // rounded, at least 1 while above 0
  float health_fill = 0.0f;
  float experience_fill = 0.0f;
  float ability_charge_fill = 0.0f;
  float ability_cooldown_fill = 0.0f;
  float primary_cooldown_fill = 0.0f;
  float secondary_cooldown_fill = 0.0f;
  float countdown_shown = 0.0f;
  bool shop_prompt_shown = false;
  int pickup_item = 0;  // the item the pickup panel offers; 0 = none
  int pickup_mode = 0;

  // Rounded health, at least 1 while above 0, and the bar at value / the player's maximum.
  void SetHealth(float value);
  void SetExperienceBar(float fill);
  void SetAbilityChargeFill(float fill);
  void ShowAbilityReady();
  void HideAbilityReady();
  bool IsAbilityReadyShown() const;
  void SetAbilityCooldown(float fill, bool ready);
  void SetPrimaryCooldown(float fill);
  void SetSecondaryCooldown(float fill);
  // max(0, round(seconds)).
  void SetCountdown(float seconds);
  void ShowShopPrompt();
  void HideShopPrompt();
  // Opens the pickup panel for the item and hides the HUD group.
  void ShowPickupPanel(int item_id, int mode);
  bool IsPickupPanelShown() const;
  // Grants the offered item through the run shop, then closes the panel.
  void AcceptPickup();
  // Closes the panel and resumes the run.
  void ClosePickupPanel();

  // --- What the run screens' cards, cells and tooltips read ---
  engine::Ref<engine::GameObject> loadout_page;  // the pause menu's loadout page
  engine::Ref<engine::Material> card_material;   // the item cards' frames
  engine::Ref<engine::Material> card_material_rarity5;  // a compact card of rarity 5 in variant B

  // Least forms of the tooltip operations that the HUD's own work defines; merging main
  // replaces them.
  void ShowTooltipKey(std::string_view, const std::vector<engine::Boxed>& = {}) {}
  void ShowTooltipText(std::string_view, std::string_view, const std::vector<engine::Boxed>& = {}) {}
  void HideTooltip() {}
  void HideTooltip2() {}
  void HideTooltip3() {}
  void ShowCellItemCard(engine::Ref<LoadoutSlotCell>) {}

  static const engine::FieldTable<GameHud> fields;

 private:
  void SetGroupEnabled(bool on);
  void SetGroupShown(bool on);
};

}  // namespace game
