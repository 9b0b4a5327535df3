#pragma once
// The run's HUD. The player holds it; the pool manager reaches the minimap through it and the game
// manager drives the escalation level counter and the HUD group.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class MinimapController;
class HudGaugeBar;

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
  // --- Indicators the weapons switch ---
  std::array<engine::Ref<engine::GameObject>, 2> group_slot_indicators{};  // groups 2 and 3 hold a weapon

  // --- Key rebinding guard ---
  // Set while a key rebinding runs, and for half a second after it: the pause menu's back key
  // then leaves the menu where it is.
  bool rebinding_active = false;
  // --- The run's start after the intro ---
  engine::Ref<engine::GameObject> intro_object;  // shown over the intro, hidden when the run begins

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

  // --- Read-outs the combat loop drives: health, shield, experience, boss bar, hit marker and the
  //     end-of-run panels ---
  engine::Ref<HudGaugeBar> status_gauges;
  engine::Ref<engine::GameObject> shield_objects;  // shown while the player has a shield
  engine::Ref<engine::GameObject> boss_bar;
  engine::Ref<engine::GameObject> end_panel;
  engine::Ref<engine::GameObject> run_summary;
  engine::Ref<engine::GameObject> end_screen;
  float shown_health = 0;
  int heal_flashes = 0;
  int hurt_animations = 0;
  float shown_shield = 0;
  float shown_shield_max = 0;
  float shield_fill = 0;
  float experience_fill = 0;
  bool boss_bar_open = false;
  float boss_bar_health = 0;
  float boss_bar_max = 0;
  float boss_bar_fill = 0;
  std::string boss_bar_name;
  int hit_markers = 0;
  int hit_marker_image = 0;  // 1 critical, 2 weak spot, 0 otherwise
  float hit_marker_intensity = 0;

  void SetHealth(float value);
  void PlayHealFlash();
  void PlayHurtAnimation();
  void SetShieldText(float current, float max);
  void SetShieldFill(float fill);
  void SetShieldObjectsVisible(bool visible);
  void SetExperienceBar(float fill);
  // name is a text key.
  void ShowBossBar(float health, float maximum, const std::string& name);
  void SetBossBarFill(float fraction);
  void HideBossBar();
  void ShowHitMarker(bool strong, bool critical, bool weak_spot);
  void ShowEndPanel();
  void HideEndPanel();
  void ShowRunSummary();
  void ShowEndScreen();

  static const engine::FieldTable<GameHud> fields;

 private:
  void SetGroupEnabled(bool on);
  void SetGroupShown(bool on);
};

}  // namespace game
