#pragma once
// The settings screen. The main menu and the in-run HUD each hold one, so it lives beside the HUD.
// Every control shows one field of the live stored options; its change handler stores the value,
// applies it to the engine or to the running game at once and, for most options, saves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/hud/last_selected.h"

namespace game {

class TooltipPanel;

// The material values of one visual preset.
struct VisualPreset {
  float value = 0;
  engine::Color colour_a;
  engine::Color colour_b;
  static const engine::FieldTable<VisualPreset> fields;
};

class OptionsMenu : public engine::Behaviour {
 public:
  // The options a page reset can put back, one each.
  enum class Option {
    InvertLook, WeaponOptionA, WeaponOptionB, AlternateFire, AutoFire, Vsync, QueueLevelUps, BlendEffect,
    ToggleMode, SkipReveal, HudLayout, Fullscreen, SteadyCrosshair, ConfineCursor, LookSensitivity,
    AimFactorMouse, AimFactorGamepad, WeaponOffsetAll, WeaponOffsetC, WeaponOffsetA, WeaponOffsetB, Shake,
    CameraBob, MasterVolume, Volume2, Volume1, FieldOfView, Quality, UiScale, VisualPreset, EnemyHealthBars,
    EnemyDetail, HudInfo, EnemyHitEffects, DropSetting, Language, StartTrigger, ManagerList, WeaponDisplay,
  };

  static constexpr int kStartPage = 1;
  static constexpr float kMaxEnemyDetail = 1.9999f;
  static constexpr float kMaxDropSetting = 50.0f;
  static constexpr float kZeroValue = 0.00001f;
  static constexpr std::string_view kOffKey = "options_off";
  static constexpr std::string_view kAllKey = "options_all";
  static constexpr std::string_view kMaxKey = "options_max";
  static constexpr std::string_view kClickSound = "ui_click";
  // The main menu's panel state of the settings page, whose default selection follows the page shown.
  static constexpr int kSettingsPanelState = 2;
  // The renderer features a visual preset switches, and the material properties it writes.
  static constexpr const char* kPresetFeatures[4] = {"PresetOutline", "PresetBloom", "PresetFog", "PresetGrain"};
  static constexpr const char* kPresetColourP = "_TintColor";
  static constexpr const char* kPresetFloatQ = "_Strength";
  static constexpr const char* kPresetColourR = "_EdgeColor";
  // The preset whose second colour presets 1 to 4 give material 3.
  static constexpr int kMaterialThreePreset = 5;

  std::vector<engine::Resolution> resolutions;
  std::vector<int> resolution_option_map;
  std::vector<std::string> excluded_resolution_labels;

  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<engine::Toggle>> page_tabs;
  std::vector<engine::Ref<engine::Graphic>> tab_graphics;
  engine::Color tab_colour_off{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color tab_colour_on{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::RectTransform> tooltip_canvas;  // where the pointer is measured for the tooltip
  engine::Ref<TooltipPanel> tooltip;
  int current_page = kStartPage;
  std::vector<VisualPreset> visual_presets;  // indexed by preset 0 to 5
  std::vector<LastSelected> page_focus;       // per page: the control selected when it opens

  engine::Ref<engine::Toggle> fullscreen_toggle, vsync_toggle;
  engine::Ref<engine::Slider> fov_slider;
  engine::Ref<engine::TMP_Text> fov_label;
  engine::Ref<engine::Slider> enemy_detail_slider;
  engine::Ref<engine::TMP_Text> enemy_detail_label;
  engine::Ref<engine::Slider> drop_slider;
  engine::Ref<engine::TMP_Text> drop_label;
  engine::Ref<engine::TMP_Dropdown> quality_dropdown, resolution_dropdown;
  engine::Ref<engine::Toggle> invert_look_toggle, alternate_fire_toggle, auto_fire_toggle, weapon_option_b_toggle,
      weapon_option_a_toggle, queue_level_ups_toggle, confine_cursor_toggle, hud_layout_toggle,
      steady_crosshair_toggle;
  engine::Ref<engine::Slider> look_sensitivity_slider, aim_factor_mouse_slider, aim_factor_gamepad_slider, shake_slider,
      weapon_offset_all_slider, weapon_offset_b_slider, weapon_offset_c_slider, weapon_offset_a_slider;
  engine::Ref<engine::TMP_Text> look_sensitivity_label, aim_factor_mouse_label, aim_factor_gamepad_label, shake_label,
      weapon_offset_all_label, weapon_offset_b_label, weapon_offset_c_label, weapon_offset_a_label;
  engine::Ref<engine::TMP_Dropdown> weapon_display_dropdown, visual_preset_dropdown, hud_info_dropdown,
      enemy_health_bar_dropdown, enemy_hit_effect_dropdown;
  engine::Ref<engine::Toggle> toggle_mode_toggle, start_trigger_toggle, blend_effect_toggle, skip_reveal_toggle,
      manager_list_toggle;
  engine::Ref<engine::Slider> ui_scale_slider;
  engine::Ref<engine::TMP_Text> ui_scale_label;
  engine::Ref<engine::Slider> camera_bob_slider;
  engine::Ref<engine::TMP_Text> camera_bob_label;
  engine::Ref<engine::Slider> master_volume_slider, volume2_slider, volume1_slider;
  engine::Ref<engine::TMP_Dropdown> language_dropdown;
  std::vector<int> language_ids;
  engine::Ref<engine::GameObject> variant_b_hidden, variant_a_hidden_1, variant_a_hidden_2, variant_a_hidden_3,
      variant_a_hidden_4, menu_only_object, language_note, variant_a_hidden_optional, page_footer;

  OptionsMenu();

  void Start() override;
  void Update() override;
  void OnEnable() override;

  void ApplyHudInfoOption();
  // p outside 0..5 does nothing.
  void ApplyVisualPreset(int preset);
  void RestorePageDefaults();
  void RestoreAllDefaults();
  void RefreshControls();
  // Makes the change handlers the controls' listeners (once); the menu's start does it.
  void ConnectControls();
  // For a screen that drives the controls of a menu not shown yet: the controls listen and show the
  // stored options (their lists filled), as the menu's start would leave them. Once.
  void Prepare();
  void ApplyTab(int index);
  int NextActiveTab(int index) const;
  int PreviousActiveTab(int index) const;
  void OnResolutionChanged();
  // The row's tooltip at the pointer.
  void ShowTooltip(const std::string& text);
  void HideTooltip();

  // Change handlers of the controls (their value-changed events).
  void OnInvertLookChanged();
  void OnWeaponOptionAChanged();
  void OnWeaponOptionBChanged();
  void OnAlternateFireChanged();
  void OnAutoFireChanged();
  void OnVsyncChanged();
  void OnQueueLevelUpsChanged();
  void OnBlendEffectChanged();
  void OnToggleModeChanged();
  void OnSkipRevealChanged();
  void OnHudLayoutChanged();
  void OnFullscreenChanged();
  void OnSteadyCrosshairChanged();
  void OnConfineCursorChanged();
  void OnStartTriggerChanged();
  void OnManagerListChanged();
  void OnLookSensitivityChanged();
  void OnAimFactorMouseChanged();
  void OnAimFactorGamepadChanged();
  // The weapon offsets take the new value; -1 reads the slider.
  void OnWeaponOffsetAllChanged(float value);
  void OnWeaponOffsetCChanged(float value);
  void OnWeaponOffsetAChanged(float value);
  void OnWeaponOffsetBChanged(float value);
  void OnShakeChanged();
  void OnCameraBobChanged();
  void OnMasterVolumeChanged();
  void OnVolume2Changed();
  void OnVolume1Changed();
  void OnFieldOfViewChanged();
  void OnQualityChanged();
  void OnUiScaleChanged();
  void OnVisualPresetChanged();
  void OnEnemyHealthBarsChanged();
  void OnEnemyDetailChanged();
  void OnHudInfoChanged();
  void OnEnemyHitEffectsChanged();
  void OnDropSettingChanged();
  void OnLanguageChanged();
  void OnWeaponDisplayChanged();

  // Puts one option back to its default: the field first, then its control, whose handler applies.
  void ResetOption(Option option);
  // The option resets of page 0, 1 or 2 in the current variant's order.
  static const std::vector<Option>& PageResets(int page, bool variant_b);

  // label = the off text at (about) zero, else value in `format` ("{0:0.0}" style: digits after the point).
  static void SetValueText(const engine::Ref<engine::TMP_Text>& label, float value, int decimals);
  // A value in the sliders' format (two decimals, the current culture's).
  static std::string SliderText(float value);
  void RefreshEnemyDetailLabel();
  void RefreshLanguageNote();

  static const engine::FieldTable<OptionsMenu> fields;
  static const engine::MessageTable<OptionsMenu> messages;

 private:
  void BuildResolutionList();
  void Save();
  void ClickSound();
  // Selects the page's focus control: in the main menu it becomes the settings page's default
  // selection; in a run the HUD selects it.
  void FocusPage(int page);
  bool connected_ = false;
  bool prepared_ = false;
};

// A settings row that explains itself in the settings menu's tooltip while the pointer is over it.
class OptionsTooltipRow : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  engine::Ref<OptionsMenu> options;
  std::string text;  // the tooltip's text key

  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<OptionsTooltipRow> fields;
};

}  // namespace game
