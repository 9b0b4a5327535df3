/*
 * Connects the settings menu's controls to the stored options in GameState::options, in both the
 * main menu and a run. Listeners are attached first, then the controls are filled from the
 * options, so most values pass through the same handlers that serve the player's input. A handler
 * typically stores the value, updates its label, applies the effect to whatever run objects exist
 * and saves. Setters without notification are used where a handler would overwrite other options.
 * Resets write the default and then move the control, page by page, with lists that differ between
 * the two variants.
 */
#include "src/hud/options_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/input/input_device.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/localization.h"
#include "src/core/platform_service.h"
#include "src/core/sound_player.h"
#include "src/arena/game_manager.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/listener_registry.h"
#include "src/hud/tooltip_panel.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/scene/player.h"

namespace game {

namespace {

// Returns a reference to the one shared options object, so a write through it is at once visible
// to each handler and to the save.
StoredOptions& O() { return GameState::options; }

// Formats with the current culture, so the decimal sign follows the player's region: 0.5 with two
// decimals is "0.50" or "0,50". The clamp keeps the table index valid, so a request for three
// decimals gives two.
std::string Fixed(float value, int decimals) {
  static constexpr std::string_view kFormats[] = {"F0", "F1", "F2"};
  return engine::NumberText::Format(static_cast<double>(value), kFormats[std::clamp(decimals, 0, 2)],
                                    engine::CultureInfo::current_culture());
}

// This setter and SetSlider notify the control's listeners, so calling them can run a change
// handler of this menu. A control the scene does not set is skipped.
void SetToggle(const engine::Ref<engine::Toggle>& t, bool v) {
  if (t) t->set_is_on(v);
}
void SetSlider(const engine::Ref<engine::Slider>& s, float v) {
  if (s) s->set_value(v);
}
// The readers stand in a neutral value for a missing control: off for a toggle, 0 for a slider and
// the first entry for a dropdown.
bool IsOn(const engine::Ref<engine::Toggle>& t) { return t && t->is_on(); }
float ValueOf(const engine::Ref<engine::Slider>& s) { return s ? s->value() : 0.0f; }
int ValueOf(const engine::Ref<engine::TMP_Dropdown>& d) { return d ? d->value() : 0; }

// Dropdown options are localization keys, so after a choice the caption holds a raw key. Its
// current text is passed back through the localization as the key to show.
void Caption(const engine::Ref<engine::TMP_Dropdown>& d) {
  if (d && d->caption_text()) Localization::SetText(d->caption_text(), d->caption_text()->text());
}

// Replaces the entries before choosing one, so the value refers to the new list. With notify false
// the dropdown's handler does not run and the caller must have applied the value already.
void FillDropdown(const engine::Ref<engine::TMP_Dropdown>& d, const std::vector<std::string>& keys, int value,
                  bool notify = true) {
  if (!d) return;
  d->ClearOptions();
  d->AddOptions(keys);
  if (notify)
    d->set_value(value);
  else
    d->SetValueWithoutNotify(value);
  d->RefreshShownValue();
}

// The settings menu is also the HUD's, which sits below the menus: it asks whether a main menu exists.
bool InMainMenu() { return GameHooks::main_menu_present != nullptr && GameHooks::main_menu_present(); }

Player* RunPlayer() { return GameState::player.get(); }
// Null outside a run, where there is no player, and also when the player has no HUD; callers use
// that to skip the live effect and keep just the stored option.
GameHud* RunHud() {
  Player* p = RunPlayer();
  return p ? p->hud.get() : nullptr;
}

}  // namespace

const engine::FieldTable<VisualPreset> VisualPreset::fields{
    {"value", &VisualPreset::value}, {"colour_a", &VisualPreset::colour_a}, {"colour_b", &VisualPreset::colour_b}};

std::string OptionsMenu::SliderText(float value) { return Fixed(value, 2); }

// The labels are written without spaces because BuildResolutionList compares them with a
// "1280x720" style string, while the dropdown shows "1280 x 720". The length of this list also
// serves there as the least number of modes the screen must exceed.
OptionsMenu::OptionsMenu()
    : excluded_resolution_labels{"640x480", "720x480", "720x576", "800x600", "1024x768",
                                 "1152x864", "1176x664", "1280x600", "1280x720", "1280x768"} {}

// Writes the options as they stand at the call, so a handler has to store its new value before
// calling this.
void OptionsMenu::Save() { GameState::SaveGame(-1); }

void OptionsMenu::ClickSound() {
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(std::string(kClickSound), 0, 1.0f);
}

// The handlers are the controls' own listeners, so a value set with notification applies itself.
void OptionsMenu::ConnectControls() {
  // Both Prepare and Start come through here. Without the flag a control would get its listener
  // twice and run its handler twice for one change.
  if (connected_) return;
  connected_ = true;
  // The helpers take a member function pointer and copy it into the listener, so the listener
  // stays valid after this method returns. The bool is dropped because the handlers read the
  // toggle themselves. The listeners hold a plain pointer to this menu.
  auto on_toggle = [this](const engine::Ref<engine::Toggle>& t, void (OptionsMenu::*h)()) {
    if (t) t->on_value_changed().AddListener([this, h](bool) { (this->*h)(); });
  };
  auto on_slider = [this](const engine::Ref<engine::Slider>& s, void (OptionsMenu::*h)()) {
    if (s) s->on_value_changed().AddListener([this, h](float) { (this->*h)(); });
  };
  // The weapon offset handlers receive the new value as an argument, unlike the other sliders'
  // handlers, which read their slider.
  auto on_offset = [this](const engine::Ref<engine::Slider>& s, void (OptionsMenu::*h)(float)) {
    if (s) s->on_value_changed().AddListener([this, h](float v) { (this->*h)(v); });
  };
  auto on_dropdown = [this](const engine::Ref<engine::TMP_Dropdown>& d, void (OptionsMenu::*h)()) {
    if (d) d->on_value_changed().AddListener([this, h](int) { (this->*h)(); });
  };
  on_toggle(invert_look_toggle, &OptionsMenu::OnInvertLookChanged);
  on_toggle(weapon_option_a_toggle, &OptionsMenu::OnWeaponOptionAChanged);
  on_toggle(weapon_option_b_toggle, &OptionsMenu::OnWeaponOptionBChanged);
  on_toggle(alternate_fire_toggle, &OptionsMenu::OnAlternateFireChanged);
  on_toggle(auto_fire_toggle, &OptionsMenu::OnAutoFireChanged);
  on_toggle(vsync_toggle, &OptionsMenu::OnVsyncChanged);
  on_toggle(queue_level_ups_toggle, &OptionsMenu::OnQueueLevelUpsChanged);
  on_toggle(blend_effect_toggle, &OptionsMenu::OnBlendEffectChanged);
  on_toggle(toggle_mode_toggle, &OptionsMenu::OnToggleModeChanged);
  on_toggle(skip_reveal_toggle, &OptionsMenu::OnSkipRevealChanged);
  on_toggle(hud_layout_toggle, &OptionsMenu::OnHudLayoutChanged);
  on_toggle(fullscreen_toggle, &OptionsMenu::OnFullscreenChanged);
  on_toggle(steady_crosshair_toggle, &OptionsMenu::OnSteadyCrosshairChanged);
  on_toggle(confine_cursor_toggle, &OptionsMenu::OnConfineCursorChanged);
  on_toggle(start_trigger_toggle, &OptionsMenu::OnStartTriggerChanged);
  on_toggle(manager_list_toggle, &OptionsMenu::OnManagerListChanged);
  on_slider(look_sensitivity_slider, &OptionsMenu::OnLookSensitivityChanged);
  on_slider(aim_factor_mouse_slider, &OptionsMenu::OnAimFactorMouseChanged);
  on_slider(aim_factor_gamepad_slider, &OptionsMenu::OnAimFactorGamepadChanged);
  on_offset(weapon_offset_all_slider, &OptionsMenu::OnWeaponOffsetAllChanged);
  on_offset(weapon_offset_c_slider, &OptionsMenu::OnWeaponOffsetCChanged);
  on_offset(weapon_offset_a_slider, &OptionsMenu::OnWeaponOffsetAChanged);
  on_offset(weapon_offset_b_slider, &OptionsMenu::OnWeaponOffsetBChanged);
  on_slider(shake_slider, &OptionsMenu::OnShakeChanged);
  on_slider(camera_bob_slider, &OptionsMenu::OnCameraBobChanged);
  on_slider(master_volume_slider, &OptionsMenu::OnMasterVolumeChanged);
  on_slider(volume2_slider, &OptionsMenu::OnVolume2Changed);
  on_slider(volume1_slider, &OptionsMenu::OnVolume1Changed);
  on_slider(fov_slider, &OptionsMenu::OnFieldOfViewChanged);
  on_slider(ui_scale_slider, &OptionsMenu::OnUiScaleChanged);
  on_slider(enemy_detail_slider, &OptionsMenu::OnEnemyDetailChanged);
  on_slider(drop_slider, &OptionsMenu::OnDropSettingChanged);
  on_dropdown(quality_dropdown, &OptionsMenu::OnQualityChanged);
  on_dropdown(resolution_dropdown, &OptionsMenu::OnResolutionChanged);
  on_dropdown(visual_preset_dropdown, &OptionsMenu::OnVisualPresetChanged);
  on_dropdown(enemy_health_bar_dropdown, &OptionsMenu::OnEnemyHealthBarsChanged);
  on_dropdown(hud_info_dropdown, &OptionsMenu::OnHudInfoChanged);
  on_dropdown(enemy_hit_effect_dropdown, &OptionsMenu::OnEnemyHitEffectsChanged);
  on_dropdown(language_dropdown, &OptionsMenu::OnLanguageChanged);
  on_dropdown(weapon_display_dropdown, &OptionsMenu::OnWeaponDisplayChanged);
  // The index is captured by value, so each tab keeps its own number. The new state is ignored
  // since ApplyTab reads it from the tab, and it serves both the tab that went on and the one that
  // went off.
  for (size_t i = 0; i < page_tabs.size(); ++i)
    if (page_tabs[i]) page_tabs[i]->on_value_changed().AddListener([this, i](bool) { ApplyTab(static_cast<int>(i)); });
}

// Lets the settings be connected and applied before Start has run. A second call does nothing, and
// neither does a call after Start, which sets the same flag.
void OptionsMenu::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  ConnectControls();
  RefreshControls();
}

// Does not test prepared_, so the controls are filled from the options once more even after
// Prepare. The listeners come first, because most options take effect through the handlers that
// filling the controls triggers.
void OptionsMenu::Start() {
  ConnectControls();
  RefreshControls();
  prepared_ = true;
  const bool b = GameState::IsVariantB();
  const bool in_menu = InMainMenu();
  if (b) {
    if (variant_b_hidden) variant_b_hidden->SetActive(false);
  } else {
    // The first four objects and the optional one are hidden in variant A wherever the menu is
    // open; menu_only_object is hidden there only during a run.
    for (auto* o : {&variant_a_hidden_1, &variant_a_hidden_2, &variant_a_hidden_3, &variant_a_hidden_4})
      if (*o) (*o)->SetActive(false);
    if (variant_a_hidden_optional) variant_a_hidden_optional->SetActive(false);
    if (!in_menu && menu_only_object) menu_only_object->SetActive(false);
  }
  BuildResolutionList();
  for (size_t i = 0; i < page_tabs.size(); ++i) {
    // The start tab is switched on without notification because the ApplyTab call below does the
    // same work. That call runs for each tab, so the pages of tabs that are off are hidden too.
    if (static_cast<int>(i) == kStartPage) {
      if (page_tabs[i]) page_tabs[i]->SetIsOnWithoutNotify(true);
      current_page = kStartPage;
      if (GameHud* hud = RunHud(); hud && i < page_focus.size()) hud->SelectUIObject(page_focus[i].m_game_object);
    }
    ApplyTab(static_cast<int>(i));
  }
  // In variant A the tab at index 4 is available only from the main menu. Once its object is
  // inactive, the shoulder button search passes over it.
  if (!b && !in_menu && page_tabs.size() > 4 && page_tabs[4]) page_tabs[4]->game_object()->SetActive(false);
}

// Opening the menu again clears any tooltip still showing and puts the selection back on the page
// that was last open. The range check covers a page that has no focus entry.
void OptionsMenu::OnEnable() {
  HideTooltip();
  if (GameHud* hud = RunHud(); hud && current_page >= 0 && current_page < static_cast<int>(page_focus.size()))
    hud->SelectUIObject(page_focus[current_page].m_game_object);
}

// The position is worked out anew at each call, in the space of tooltip_canvas, so both references
// are needed before anything is shown.
void OptionsMenu::ShowTooltip(const std::string& text) {
  if (tooltip && tooltip_canvas) tooltip->ShowAt(GameUtils::ScreenToCanvas(tooltip_canvas), text);
}

void OptionsMenu::HideTooltip() {
  if (tooltip) tooltip->game_object()->SetActive(false);
}

// Selection has two owners. In the main menu the choice is handed over through a hook, for the
// settings panel's state; in a run the HUD selects the object directly. A page without a focus
// entry leaves the selection as it is.
void OptionsMenu::FocusPage(int page) {
  if (page < 0 || page >= static_cast<int>(page_focus.size())) return;
  if (InMainMenu()) {
    if (GameHooks::set_menu_default_selection != nullptr)
      GameHooks::set_menu_default_selection(kSettingsPanelState, page_focus[static_cast<size_t>(page)].m_game_object);
  } else if (GameHud* hud = RunHud()) {
    hud->SelectUIObject(page_focus[static_cast<size_t>(page)].m_game_object);
  }
}

void OptionsMenu::Update() {
  // The scene's button prompt takes the shoulder buttons while it is up.
  if (auto prompt = GameState::prompt_object; prompt && prompt->enabled()) return;
  engine::Ref<engine::Gamepad> pad = engine::Gamepad::current();
  // The empty check matters beyond saving time: with no tabs the search returns the index it was
  // given, and step would then use it on an empty list.
  if (!pad || page_tabs.empty()) return;
  auto step = [this](int page) {
    current_page = page;
    // The tabs are changed without notification, the new one on and the rest off, and only then
    // applied in one pass. With notification ApplyTab would run in the middle, while two tabs are
    // on, and the click would sound more than once.
    if (page_tabs[page]) page_tabs[page]->SetIsOnWithoutNotify(true);
    FocusPage(page);
    for (size_t i = 0; i < page_tabs.size(); ++i)
      if (static_cast<int>(i) != page && page_tabs[i] && page_tabs[i]->is_on()) page_tabs[i]->SetIsOnWithoutNotify(false);
    for (size_t i = 0; i < page_tabs.size(); ++i) ApplyTab(static_cast<int>(i));
  };
  // The right button's check reads current_page after the left button's step, so pressing both in
  // one frame goes back one tab and then forward again.
  if (pad->left_shoulder() && pad->left_shoulder()->was_pressed_this_frame()) step(PreviousActiveTab(current_page));
  if (pad->right_shoulder() && pad->right_shoulder()->was_pressed_this_frame()) step(NextActiveTab(current_page));
}

// A hidden or disabled tab is skipped; after one full pass the page stays.
int OptionsMenu::NextActiveTab(int index) const {
  // Walks forward with wrap-around: with five tabs and index 4, k = 1 gives (5 % 5 + 5) % 5 = 0.
  // The last k lands on the starting tab, so a sole active tab finds itself.
  const int n = static_cast<int>(page_tabs.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((index + k) % n + n) % n;
    if (page_tabs[i] && page_tabs[i]->is_active_and_enabled()) return i;
  }
  return index;
}

int OptionsMenu::PreviousActiveTab(int index) const {
  // The added n is needed here because % keeps the sign in C++: with five tabs and index 0, k = 1
  // gives -1 % 5 = -1, then (-1 + 5) % 5 = 4, the last tab.
  const int n = static_cast<int>(page_tabs.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((index - k) % n + n) % n;
    if (page_tabs[i] && page_tabs[i]->is_active_and_enabled()) return i;
  }
  return index;
}

// Brings one page and its tab graphic in line with the tab's toggle. It may be called for all tabs
// in turn, since a tab that is off returns before the sound and leaves current_page alone. Pages
// and graphics may be fewer than tabs; a missing one is skipped.
void OptionsMenu::ApplyTab(int i) {
  if (i < 0 || i >= static_cast<int>(page_tabs.size()) || !page_tabs[i]) return;
  const bool on = page_tabs[i]->is_on();
  if (i < static_cast<int>(pages.size()) && pages[i]) pages[i]->SetActive(on);
  if (i < static_cast<int>(tab_graphics.size()) && tab_graphics[i])
    tab_graphics[i]->set_color(on ? tab_colour_on : tab_colour_off);
  if (!on) return;
  ClickSound();
  // The footer is hidden on page 4 of variant B and shown on its other pages and throughout
  // variant A.
  if (page_footer) page_footer->SetActive(!(i == 4 && GameState::IsVariantB()));
  current_page = i;
}

// Builds the dropdown's entries and, beside them, resolution_option_map, which leads from an entry
// to its place in resolutions. The two differ as soon as a mode is skipped, so they must grow
// together.
void OptionsMenu::BuildResolutionList() {
  const auto listed = engine::Screen::resolutions();
  resolutions.assign(listed.begin(), listed.end());
  resolution_option_map.clear();
  std::vector<std::string> options;
  int selected = 0;
  // A screen that reports no more modes than there are excluded labels, ten by default, skips the
  // filter and gets the single entry made below.
  if (resolutions.size() > excluded_resolution_labels.size()) {
    // The last reported mode becomes the first entry. Stored indexes count entries in this
    // reversed and filtered order, so changing the order or the filter changes which mode a saved
    // index means.
    std::reverse(resolutions.begin(), resolutions.end());
    engine::Resolution previous = resolutions.front();
    for (size_t j = 0; j < resolutions.size(); ++j) {
      const engine::Resolution& r = resolutions[j];
      // Modes that differ only in refresh rate follow each other, and the first of them is kept.
      // If the reversed list is 1920x1080, 1920x1080, 1600x900, the second is skipped and the map
      // becomes 0, 2.
      if (j > 0 && r.width == previous.width && r.height == previous.height) continue;
      const std::string label = std::to_string(r.width) + "x" + std::to_string(r.height);
      if (std::find(excluded_resolution_labels.begin(), excluded_resolution_labels.end(), label) !=
          excluded_resolution_labels.end())
        continue;
      const int k = static_cast<int>(options.size());
      options.push_back(std::to_string(r.width) + " x " + std::to_string(r.height));
      resolution_option_map.push_back(static_cast<int>(j));
      // A stored index beyond the kept entries matches none, and the first entry stays selected.
      if (k == O().resolution_index) selected = k;
      previous = r;
    }
  }
  // Also reached when the filter removed all modes. The window's present size becomes the only
  // choice, and resolutions is replaced along with the map so that entry 0 still leads to a valid
  // element.
  if (options.empty()) {
    const engine::Resolution current{engine::Screen::width(), engine::Screen::height(),
                                     std::round(engine::Screen::current_resolution().refresh_rate)};
    resolutions.assign(1, current);
    options.assign(1, std::to_string(current.width) + " x " + std::to_string(current.height));
    resolution_option_map.assign(1, 0);
    selected = 0;
  }
  if (!resolution_dropdown) return;
  resolution_dropdown->ClearOptions();
  resolution_dropdown->AddOptions(options);
  // This notifies OnResolutionChanged, which looks the entry up in resolution_option_map and
  // resolutions, so both have to be complete by now.
  resolution_dropdown->set_value(selected);
  resolution_dropdown->RefreshShownValue();
}

// Goes from the dropdown entry through the map to the mode. What is stored is the entry's
// position, not the place in resolutions, to match the comparison in BuildResolutionList. The
// fullscreen state is passed on unchanged.
void OptionsMenu::OnResolutionChanged() {
  const int i = ValueOf(resolution_dropdown);
  if (i < 0 || i >= static_cast<int>(resolution_option_map.size())) return;
  const engine::Resolution& r = resolutions[resolution_option_map[i]];
  engine::Screen::SetResolution(r.width, r.height, engine::Screen::full_screen());
  O().resolution_index = i;
  Save();
}

// A value at or below kZeroValue is shown as the localized word for off, and a larger one as a
// number. The label is set directly, so the caller decides whether the value comes from the option
// or the slider.
void OptionsMenu::SetValueText(const engine::Ref<engine::TMP_Text>& label, float value, int decimals) {
  if (!label) return;
  if (value <= kZeroValue)
    Localization::SetText(label, kOffKey);
  else
    label->set_text(Fixed(value, decimals));
}

// The slider decides between the words and a number, but the number itself comes from the stored
// option. Callers therefore store the slider's value before they call this, or the label would
// show the previous one.
void OptionsMenu::RefreshEnemyDetailLabel() {
  if (!enemy_detail_label) return;
  const float v = ValueOf(enemy_detail_slider);
  if (v >= kMaxEnemyDetail)
    Localization::SetText(enemy_detail_label, kMaxKey);
  else if (v <= kZeroValue)
    Localization::SetText(enemy_detail_label, kOffKey);
  else
    enemy_detail_label->set_text(Fixed(O().option_value_37, 1));
}

// This only ever hides the note. In the main menu of variant A it is left in the state it has; in
// a run, or anywhere in variant B, it is switched off.
void OptionsMenu::RefreshLanguageNote() {
  if (!language_note) return;
  if (InMainMenu() && !GameState::IsVariantB()) return;
  language_note->SetActive(false);
}

// Fills the controls from the stored options. Most setters notify, so this also applies the
// options and saves, and it is more than a redraw. The handlers write back into the same object
// that o refers to, which is why a control whose handler changes other options has to be filled
// without notification.
void OptionsMenu::RefreshControls() {
  StoredOptions& o = O();
  const bool b = GameState::IsVariantB();
  SetToggle(vsync_toggle, o.vsync);
  SetToggle(fullscreen_toggle, o.fullscreen);
  // Applied directly as well as through the toggle, so the stored mode holds even if the scene has
  // no fullscreen toggle.
  engine::Screen::set_full_screen(o.fullscreen);
  SetToggle(invert_look_toggle, o.invert_look_vertical);
  SetToggle(weapon_option_a_toggle, o.option_flag_1);
  SetToggle(weapon_option_b_toggle, o.option_flag_2);
  SetToggle(alternate_fire_toggle, o.option_flag_3);
  SetToggle(auto_fire_toggle, o.auto_fire);
  SetToggle(queue_level_ups_toggle, o.option_flag_6);
  // The stored flag means the opposite of the toggle: the effect is on when option_flag_7 is
  // false. OnBlendEffectChanged inverts it again on the way back.
  SetToggle(blend_effect_toggle, !o.option_flag_7);
  SetToggle(toggle_mode_toggle, o.option_flag_8);
  SetToggle(skip_reveal_toggle, o.option_flag_10);
  SetToggle(hud_layout_toggle, o.hud_layout_option);
  if (b) SetToggle(steady_crosshair_toggle, o.crosshair_pulse);
  SetToggle(confine_cursor_toggle, o.confine_cursor);
  SetToggle(start_trigger_toggle, o.option_flag_42);
  SetToggle(manager_list_toggle, o.option_flag_43);

  // Without notification: the quality handler moves the enemy detail to the level's preset, which
  // would overwrite the player's own enemy detail each time the controls are refreshed.
  engine::QualitySettings::SetQualityLevel(o.quality_level);
  FillDropdown(quality_dropdown, {"options_quality_low", "options_quality_medium", "options_quality_high"},
               engine::QualitySettings::GetQualityLevel(), false);
  if (visual_preset_dropdown) visual_preset_dropdown->set_value(o.option_value_35);
  ApplyVisualPreset(o.option_value_35);
  // For this and the dropdowns below, the stored number is the position in the list: here 0 is
  // off, 1 the second entry and 2 all. Reordering the keys would change the meaning of saved
  // options.
  FillDropdown(enemy_health_bar_dropdown, {std::string(kOffKey), "options_health_bars_damaged", std::string(kAllKey)},
               o.option_value_36);
  FillDropdown(hud_info_dropdown, {"options_hud_info_all", "options_hud_info_main", "options_hud_info_extra",
                                   std::string(kOffKey)},
               o.option_value_38);
  FillDropdown(enemy_hit_effect_dropdown, {std::string(kAllKey), "options_hit_effects_numbers",
                                           "options_hit_effects_flash", "options_hit_effects_none"},
               o.option_value_39);
  if (language_dropdown) {
    std::vector<std::string> codes;
    // Entries are language codes and their positions need not equal the language numbers, so
    // language_ids translates. With ids 0, 4, 7 and a stored 4, the entry is position 1.
    for (int id : language_ids) codes.push_back(Localization::LanguageCode(static_cast<GameLanguage>(id)));
    language_dropdown->ClearOptions();
    language_dropdown->AddOptions(codes);
    const auto at = std::find(language_ids.begin(), language_ids.end(), o.language);
    // A language that is not offered shows the first entry. Since the handler is not notified, the
    // stored language is not replaced by that entry's.
    language_dropdown->SetValueWithoutNotify(at == language_ids.end() ? 0 : static_cast<int>(at - language_ids.begin()));
    language_dropdown->RefreshShownValue();
  }
  RefreshLanguageNote();
  FillDropdown(visual_preset_dropdown, {std::string(kOffKey), "options_preset_1", "options_preset_2",
                                        "options_preset_3", "options_preset_4", "options_preset_5"},
               o.option_value_35);
  if (b && weapon_display_dropdown) {
    weapon_display_dropdown->ClearOptions();
    weapon_display_dropdown->AddOptions(
        std::vector<std::string>{std::string(kOffKey), "options_weapon_display_icons", "options_weapon_display_full"});
    weapon_display_dropdown->SetValueWithoutNotify(o.option_value_44);
    weapon_display_dropdown->RefreshShownValue();
  }

  SetSlider(look_sensitivity_slider, o.look_sensitivity);
  // The two category sliders are filled before the master slider because the master's handler
  // sends all three slider values to the sound player. In the other order it would send whatever
  // the category sliders held before.
  SetSlider(volume1_slider, o.volume_category1);
  SetSlider(volume2_slider, o.volume_category2);
  SetSlider(master_volume_slider, o.master_volume);
  SetSlider(fov_slider, static_cast<float>(o.field_of_view));
  SetSlider(aim_factor_mouse_slider, o.option_value_16);
  SetSlider(aim_factor_gamepad_slider, o.option_value_17);
  // Set without notification, since its handler copies its value to the three sliders below and
  // the player's separate offsets would be lost.
  if (weapon_offset_all_slider) weapon_offset_all_slider->SetValueWithoutNotify(o.option_value_18);
  SetSlider(weapon_offset_c_slider, o.weapon_model_value_c);
  SetSlider(weapon_offset_a_slider, o.weapon_model_value_a);
  SetSlider(weapon_offset_b_slider, o.weapon_model_value_b);
  SetSlider(ui_scale_slider, static_cast<float>(o.ui_text_scale));
  if (enemy_detail_slider) {
    SetSlider(enemy_detail_slider, o.option_value_37);
    enemy_detail_slider->set_max_value(kMaxEnemyDetail);
  }
  SetSlider(shake_slider, o.camera_shake_scale);
  SetSlider(camera_bob_slider, o.weapon_motion_scale);
  if (drop_slider) {
    drop_slider->set_max_value(kMaxDropSetting);
    SetSlider(drop_slider, static_cast<float>(o.corpses_per_kind));
  }

  // Labels are written here too rather than left to the handlers, which covers controls that were
  // filled without notification or are absent. Sensitivity and aim factors are shown times ten: a
  // stored 0.35 reads 3.5.
  if (fov_label) fov_label->set_text(std::to_string(o.field_of_view));
  if (look_sensitivity_label) look_sensitivity_label->set_text(Fixed(o.look_sensitivity * 10, 1));
  if (aim_factor_mouse_label) aim_factor_mouse_label->set_text(Fixed(o.option_value_16 * 10, 1));
  if (aim_factor_gamepad_label) aim_factor_gamepad_label->set_text(Fixed(o.option_value_17 * 10, 1));
  if (weapon_offset_all_label) weapon_offset_all_label->set_text(Fixed(o.option_value_18, 2));
  if (weapon_offset_c_label) weapon_offset_c_label->set_text(Fixed(o.weapon_model_value_c, 2));
  if (weapon_offset_a_label) weapon_offset_a_label->set_text(Fixed(o.weapon_model_value_a, 2));
  if (weapon_offset_b_label) weapon_offset_b_label->set_text(Fixed(o.weapon_model_value_b, 2));
  if (ui_scale_label) ui_scale_label->set_text(std::to_string(o.ui_text_scale));
  RefreshEnemyDetailLabel();
  SetValueText(drop_label, ValueOf(drop_slider), 0);
  SetValueText(shake_label, o.camera_shake_scale, 2);
  SetValueText(camera_bob_label, o.weapon_motion_scale, 2);
}

// --- Change handlers -----------------------------------------------------------------------------

void OptionsMenu::OnInvertLookChanged() { O().invert_look_vertical = IsOn(invert_look_toggle); }
// This handler, like its neighbours for the other weapon and fire toggles, only updates the
// options in memory; the value is written out with the next Save.
void OptionsMenu::OnWeaponOptionAChanged() { O().option_flag_1 = IsOn(weapon_option_a_toggle); }
void OptionsMenu::OnWeaponOptionBChanged() { O().option_flag_2 = IsOn(weapon_option_b_toggle); }
void OptionsMenu::OnAlternateFireChanged() { O().option_flag_3 = IsOn(alternate_fire_toggle); }
void OptionsMenu::OnAutoFireChanged() { O().auto_fire = IsOn(auto_fire_toggle); }

void OptionsMenu::OnVsyncChanged() {
  const bool on = IsOn(vsync_toggle);
  engine::QualitySettings::set_v_sync_count(on ? 1 : 0);
  O().vsync = on;
  Save();
}

void OptionsMenu::OnQueueLevelUpsChanged() { O().option_flag_6 = IsOn(queue_level_ups_toggle); }

// The flag is stored inverted, and before the player is asked to apply it. Without a player only
// the option changes.
void OptionsMenu::OnBlendEffectChanged() {
  O().option_flag_7 = !IsOn(blend_effect_toggle);
  if (Player* p = RunPlayer()) p->ApplyQualityOption();
  Save();
}

void OptionsMenu::OnToggleModeChanged() {
  O().option_flag_8 = IsOn(toggle_mode_toggle);
  Save();
}

void OptionsMenu::OnSkipRevealChanged() {
  O().option_flag_10 = IsOn(skip_reveal_toggle);
  Save();
}

void OptionsMenu::OnHudLayoutChanged() {
  O().hud_layout_option = IsOn(hud_layout_toggle);
  if (GameHud* hud = RunHud()) hud->ApplyLayoutSetting();
  Save();
}

void OptionsMenu::OnFullscreenChanged() {
  const bool on = IsOn(fullscreen_toggle);
  engine::Screen::set_full_screen(on);
  O().fullscreen = on;
  Save();
}

void OptionsMenu::OnSteadyCrosshairChanged() {
  O().crosshair_pulse = IsOn(steady_crosshair_toggle);
  Save();
}

// A locked cursor is left alone; otherwise the menu's lock mode is worked out again after the
// option has been stored.
void OptionsMenu::OnConfineCursorChanged() {
  O().confine_cursor = IsOn(confine_cursor_toggle);
  if (engine::Cursor::lock_state() != engine::CursorLockMode::Locked)
    engine::Cursor::set_lock_state(GameUtils::GetMenuCursorLockMode());
  Save();
}

void OptionsMenu::OnStartTriggerChanged() {
  O().option_flag_42 = IsOn(start_trigger_toggle);
  Save();
}

void OptionsMenu::OnManagerListChanged() {
  O().option_flag_43 = IsOn(manager_list_toggle);
  // The manager receives the opposite of the stored flag: switching the toggle on passes false.
  if (GameManager* gm = GameState::game_manager.get()) gm->SetListValue(!O().option_flag_43);
  Save();
}

// The stored factor is the slider's own value; only the label is multiplied by ten.
void OptionsMenu::OnLookSensitivityChanged() {
  O().look_sensitivity = ValueOf(look_sensitivity_slider);
  if (look_sensitivity_label) look_sensitivity_label->set_text(Fixed(O().look_sensitivity * 10, 1));
  Save();
}

void OptionsMenu::OnAimFactorMouseChanged() {
  O().option_value_16 = ValueOf(aim_factor_mouse_slider);
  if (aim_factor_mouse_label) aim_factor_mouse_label->set_text(Fixed(O().option_value_16 * 10, 1));
  Save();
}

void OptionsMenu::OnAimFactorGamepadChanged() {
  O().option_value_17 = ValueOf(aim_factor_gamepad_slider);
  if (aim_factor_gamepad_label) aim_factor_gamepad_label->set_text(Fixed(O().option_value_17 * 10, 1));
  Save();
}

void OptionsMenu::OnWeaponOffsetAllChanged(float value) {
  // An argument of -1 asks for the slider's present value. If the slider itself stands at -1,
  // reading it back gives the same number, so the two meanings do not clash.
  if (value == -1.0f) value = ValueOf(weapon_offset_all_slider);
  O().option_value_18 = value;
  if (weapon_offset_all_label) weapon_offset_all_label->set_text(Fixed(value, 2));
  // The three separate sliders follow the common one, and their notifications run the handlers
  // that store and save each offset. Moving the common slider therefore discards any differences
  // between them.
  const float shown = weapon_offset_all_slider ? weapon_offset_all_slider->value() : value;
  SetSlider(weapon_offset_c_slider, shown);
  SetSlider(weapon_offset_a_slider, shown);
  SetSlider(weapon_offset_b_slider, shown);
  if (Player* p = RunPlayer()) p->ArrangeWeaponModels();
  Save();
}

// This handler and the two after it store one offset and rearrange just the matching set of weapon
// models, with the same use of -1 as the common handler.
void OptionsMenu::OnWeaponOffsetCChanged(float value) {
  if (value == -1.0f) value = ValueOf(weapon_offset_c_slider);
  O().weapon_model_value_c = value;
  if (weapon_offset_c_label) weapon_offset_c_label->set_text(Fixed(value, 2));
  if (Player* p = RunPlayer()) p->ArrangeWeaponModelsC();
  Save();
}

void OptionsMenu::OnWeaponOffsetAChanged(float value) {
  if (value == -1.0f) value = ValueOf(weapon_offset_a_slider);
  O().weapon_model_value_a = value;
  if (weapon_offset_a_label) weapon_offset_a_label->set_text(Fixed(value, 2));
  if (Player* p = RunPlayer()) p->ArrangeWeaponModelsA();
  Save();
}

void OptionsMenu::OnWeaponOffsetBChanged(float value) {
  if (value == -1.0f) value = ValueOf(weapon_offset_b_slider);
  O().weapon_model_value_b = value;
  if (weapon_offset_b_label) weapon_offset_b_label->set_text(Fixed(value, 2));
  if (Player* p = RunPlayer()) p->ArrangeWeaponModelsB();
  Save();
}

void OptionsMenu::OnShakeChanged() {
  O().camera_shake_scale = ValueOf(shake_slider);
  SetValueText(shake_label, O().camera_shake_scale, 2);
  Save();
}

void OptionsMenu::OnCameraBobChanged() {
  O().weapon_motion_scale = ValueOf(camera_bob_slider);
  SetValueText(camera_bob_label, O().weapon_motion_scale, 2);
  Save();
}

void OptionsMenu::OnMasterVolumeChanged() {
  // Channel 0 is the master, and channels 1 and 2 are sent again along with it from their sliders.
  // Those sliders must hold their proper values whenever the master is changed.
  if (SoundPlayer* s = GameState::sound_player.get()) {
    s->SetVolume(0, ValueOf(master_volume_slider));
    s->SetVolume(2, ValueOf(volume2_slider));
    s->SetVolume(1, ValueOf(volume1_slider));
  }
  Save();
}

void OptionsMenu::OnVolume2Changed() {
  if (SoundPlayer* s = GameState::sound_player.get()) s->SetVolume(2, ValueOf(volume2_slider));
  Save();
}

void OptionsMenu::OnVolume1Changed() {
  if (SoundPlayer* s = GameState::sound_player.get()) s->SetVolume(1, ValueOf(volume1_slider));
  Save();
}

void OptionsMenu::OnFieldOfViewChanged() {
  // The fraction is cut off, so the stored option, the label and the camera agree on a whole
  // number. The save comes before the player is looked up, and thus also happens in the main menu.
  const int fov = static_cast<int>(ValueOf(fov_slider));
  O().field_of_view = fov;
  if (fov_label) fov_label->set_text(std::to_string(fov));
  Save();
  Player* p = RunPlayer();
  if (p == nullptr) return;
  // An effect on the field of view keeps its offset on top of the new value.
  const float offset = p->target_fov - p->base_fov;
  // The offset is taken from the old pair before either is overwritten. With base 80 and target 90
  // it is 10, so a new value of 100 gives base 100 and target 110.
  p->base_fov = static_cast<float>(fov);
  p->target_fov = static_cast<float>(fov) + offset;
  // While camera effects run the camera shows their target and offset; otherwise the plain value.
  if (p->cam_fx_count > 0) {
    if (p->camera) p->camera->set_field_of_view(p->target_fov);
    p->cam_offset = p->cam_offset_target;
  } else if (p->camera) {
    p->camera->set_field_of_view(static_cast<float>(fov));
  }
  // The equip-in blend is done, so it does not pull the camera back towards the old value.
  p->equip_in_progress = 1.0f;
  // The weapon models are arranged last, once the camera and the player's field of view values are
  // up to date.
  p->ArrangeWeaponModelsC();
  p->ArrangeWeaponModelsA();
  p->ArrangeWeaponModelsB();
}

void OptionsMenu::OnQualityChanged() {
  const int v = ValueOf(quality_dropdown);
  Caption(quality_dropdown);
  engine::QualitySettings::SetQualityLevel(v);
  O().quality_level = v;
  // Each level brings its own enemy detail: 1.0 for low, 1.5 for medium and the maximum for high.
  // Moving the slider notifies its handler, so a detail the player chose earlier is replaced when
  // the quality is changed.
  if (v == 0) SetSlider(enemy_detail_slider, 1.0f);
  if (v == 1) SetSlider(enemy_detail_slider, 1.5f);
  if (v == 2) SetSlider(enemy_detail_slider, kMaxEnemyDetail);
  O().option_value_37 = ValueOf(enemy_detail_slider);
  RefreshEnemyDetailLabel();
  Save();
}

void OptionsMenu::OnUiScaleChanged() {
  const int v = static_cast<int>(ValueOf(ui_scale_slider));
  // Has to compare before the new scale is stored. Filling the slider with the stored scale gives
  // no difference and leaves the flag unset, so only a real change marks the scale as chosen. Once
  // set, the flag is not cleared here.
  if (!O().ui_text_scale_chosen) O().ui_text_scale_chosen = v != O().ui_text_scale;
  O().ui_text_scale = v;
  if (ui_scale_label) ui_scale_label->set_text(std::to_string(v));
  // Listeners get the whole-number scale as the argument, and a missing registry just means that
  // nobody is told.
  if (ListenerRegistry* registry = GameState::listener_registry.get()) registry->Broadcast(v);
  Save();
}

void OptionsMenu::OnVisualPresetChanged() {
  O().option_value_35 = ValueOf(visual_preset_dropdown);
  Caption(visual_preset_dropdown);
  // The preset number is saved first, then applied to the materials and features.
  Save();
  ApplyVisualPreset(O().option_value_35);
}

void OptionsMenu::OnEnemyHealthBarsChanged() {
  O().option_value_36 = ValueOf(enemy_health_bar_dropdown);
  Caption(enemy_health_bar_dropdown);
  // Outside a run there is no manager, and the stored mode is all that changes. In a run the live
  // enemies are updated at once, so the player need not wait for new ones to see the choice.
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  const int mode = O().option_value_36;
  for (const engine::Ref<Enemy>& e : manager->live_enemies) {
    // The list holds references that may be empty, which are skipped.
    if (!e) continue;
    // 1 shows the gauges of the enemies the manager exempts (bosses and the like) only.
    if (mode == 0 || (mode == 1 && !manager->IsEnemyExempt(*e))) e->HideHealthGauge();
    else if (mode == 1 || mode == 2) {
      // A hidden gauge is taken back into use before it is shown with the enemy's health.
      e->RefreshMaterialHealth();
      e->UpdateHealthGauge(false);
    }
  }
}

void OptionsMenu::OnEnemyDetailChanged() {
  // The option is stored before the label is refreshed, as the label prints the stored number.
  O().option_value_37 = ValueOf(enemy_detail_slider);
  RefreshEnemyDetailLabel();
  Save();
}

void OptionsMenu::OnHudInfoChanged() {
  O().option_value_38 = ValueOf(hud_info_dropdown);
  ApplyHudInfoOption();
  Caption(hud_info_dropdown);
  Save();
}

void OptionsMenu::OnEnemyHitEffectsChanged() {
  O().option_value_39 = ValueOf(enemy_hit_effect_dropdown);
  Caption(enemy_hit_effect_dropdown);
  Save();
}

void OptionsMenu::OnDropSettingChanged() {
  O().corpses_per_kind = static_cast<int>(ValueOf(drop_slider));
  SetValueText(drop_label, ValueOf(drop_slider), 0);
  // The pool manager is told only after the option has its new value.
  if (PoolManager* pm = GameState::pool_manager.get()) pm->ReadCorpseSetting();
  Save();
}

void OptionsMenu::OnLanguageChanged() {
  // The entry's position is turned into a language number through language_ids; a position outside
  // that list changes nothing. The texts are switched before the caption and the stat rows are
  // written, so those come out in the new language.
  const int i = ValueOf(language_dropdown);
  if (i < 0 || i >= static_cast<int>(language_ids.size())) return;
  O().language = language_ids[i];
  Localization::ChangeLanguage(static_cast<GameLanguage>(O().language));
  RefreshLanguageNote();
  if (language_dropdown->caption_text())
    Localization::SetText(language_dropdown->caption_text(), Localization::LanguageCode(static_cast<GameLanguage>(O().language)));
  // The new language gives the stat rows their bare names back: the pause page's rows are filled
  // again (the menu's are, by the menu's own refresh of its texts).
  if (GameHud* hud = RunHud(); hud != nullptr && hud->statsPanel) hud->statsPanel->RefreshStatRows();
  Save();
}

void OptionsMenu::OnWeaponDisplayChanged() {
  O().option_value_44 = ValueOf(weapon_display_dropdown);
  Caption(weapon_display_dropdown);
  // The held hand weapons are drawn (and fire from) where the new mode puts them.
  if (Player* p = RunPlayer()) p->RefreshAllWeaponModels();
  Save();
}

// Mode 1 gives 1 < 2 and 1 % 2 = 1, so the extra information shows and the secondary is hidden. A
// mode outside 0 to 3 leaves both as they are.
void OptionsMenu::ApplyHudInfoOption() {
  GameHud* hud = RunHud();
  if (hud == nullptr) return;
  const int mode = O().option_value_38;
  if (mode >= 0 && mode <= 3) {
    // 0 both, 1 the extra information only, 2 the secondary information only, 3 neither.
    hud->SetExtraInfoVisible(mode < 2);
    if (hud->secondaryInfo) hud->secondaryInfo->SetActive(mode % 2 == 0);
  }
  // Variant A does not show the extra information whatever the mode, so this comes last and
  // overrides the choice above.
  if (!GameState::IsVariantB()) hud->SetExtraInfoVisible(false);
}

// Applies preset 0 to 5 to the feature lists and the shared materials; other numbers do nothing.
// For example, preset 3 turns features 1 and 3 on and 2 and 4 off, writes its value and colour_a
// to material 1 and its colour_b to material 2.
void OptionsMenu::ApplyVisualPreset(int p) {
  if (p < 0 || p > 5) return;
  // Features count from 1 while the lists count from 0. Each call switches a whole list of entries
  // on or off.
  const auto feature = [](int n, bool on) { RunModifiers::SetEntryFlagsByList(on, kPresetFeatures[n - 1]); };
  // Off clears the four features and leaves the materials with the values of the last preset.
  if (p == 0) {
    for (int n = 1; n <= 4; ++n) feature(n, false);
    return;
  }
  // Without a game manager the materials come back null and only the features are switched. The
  // same test also guards a material slot that is empty.
  GameManager* gm = GameState::game_manager.get();
  auto material = [gm](int n) -> engine::Material* { return gm != nullptr ? gm->option_materials[n - 1].get() : nullptr; };
  // The preset number is used directly as the index, so presets 1 to 5 need a list of six
  // elements. With a shorter list the result is null and the writes that depend on it are left
  // out.
  auto preset = [this](int i) -> const VisualPreset* {
    return i < static_cast<int>(visual_presets.size()) ? &visual_presets[static_cast<size_t>(i)] : nullptr;
  };
  // The preset of material 1 or 2's values: 1 and 5 write material 2, 2 to 4 material 1.
  const VisualPreset* own = preset(p);
  engine::Material* target = material(p >= 2 && p <= 4 ? 1 : 2);
  feature(1, true);
  // Material 3 does not follow the chosen preset: preset 5 gives it a fixed colour, and 1 to 4 all
  // give it colour_b of the entry at kMaterialThreePreset.
  if (engine::Material* m3 = material(3)) {
    if (p == 5) m3->SetColor(kPresetColourP, engine::Color{0.9f, 0.8f, 0.6f, 1.0f});
    else if (const VisualPreset* five = preset(kMaterialThreePreset)) m3->SetColor(kPresetColourP, five->colour_b);
  }
  // Features 2, 3 and 4 exclude one another, and each is set on every change, so switching from
  // one preset to another leaves nothing on from the earlier one.
  feature(2, p == 5);
  feature(3, p >= 2 && p <= 4);
  feature(4, p == 1);
  if (target != nullptr && own != nullptr) {
    target->SetFloat(kPresetFloatQ, own->value);
    target->SetColor(kPresetColourR, own->colour_a);
  }
  // Material 2 gets colour_b under each preset. For 1 and 5 it is also the target above and
  // receives all three values; for 2 to 4 this is its only change.
  if (engine::Material* m2 = material(2); m2 != nullptr && own != nullptr) m2->SetColor(kPresetColourP, own->colour_b);
}

// --- Defaults ------------------------------------------------------------------------------------

void OptionsMenu::ResetOption(Option option) {
  StoredOptions& o = O();
  const bool b = GameState::IsVariantB();
  switch (option) {
    case Option::InvertLook: o.invert_look_vertical = GameState::default_invert_look_vertical; SetToggle(invert_look_toggle, o.invert_look_vertical); break;
    // Variant B turns this option and the next three on regardless of the default, while variant A
    // takes the default.
    case Option::WeaponOptionA: o.option_flag_1 = b || GameState::default_option_flag_1; SetToggle(weapon_option_a_toggle, o.option_flag_1); break;
    case Option::WeaponOptionB: o.option_flag_2 = b || GameState::default_option_flag_2; SetToggle(weapon_option_b_toggle, o.option_flag_2); break;
    case Option::AlternateFire: o.option_flag_3 = b || GameState::default_option_flag_3; SetToggle(alternate_fire_toggle, o.option_flag_3); break;
    case Option::AutoFire: o.auto_fire = b || GameState::default_auto_fire; SetToggle(auto_fire_toggle, o.auto_fire); break;
    case Option::Vsync: o.vsync = GameState::default_vsync; SetToggle(vsync_toggle, o.vsync); break;
    case Option::QueueLevelUps: o.option_flag_6 = GameState::default_option_flag_6; SetToggle(queue_level_ups_toggle, o.option_flag_6); break;
    // The stored flag is the inverse of the toggle, hence false beside true.
    case Option::BlendEffect: o.option_flag_7 = false; SetToggle(blend_effect_toggle, true); break;
    case Option::ToggleMode: o.option_flag_8 = false; SetToggle(toggle_mode_toggle, false); break;
    // The default is the variant itself: on in B, off in A.
    case Option::SkipReveal: o.option_flag_10 = b; SetToggle(skip_reveal_toggle, b); break;
    case Option::HudLayout: o.hud_layout_option = false; SetToggle(hud_layout_toggle, false); break;
    case Option::Fullscreen:
      o.fullscreen = GameState::default_fullscreen;
      engine::Screen::set_full_screen(o.fullscreen);
      SetToggle(fullscreen_toggle, o.fullscreen);
      break;
    case Option::SteadyCrosshair: o.crosshair_pulse = false; SetToggle(steady_crosshair_toggle, false); break;
    case Option::ConfineCursor: o.confine_cursor = true; SetToggle(confine_cursor_toggle, true); break;
    case Option::LookSensitivity: o.look_sensitivity = GameState::default_look_sensitivity; SetSlider(look_sensitivity_slider, o.look_sensitivity); break;
    case Option::AimFactorMouse: o.option_value_16 = GameState::default_option_value_16; SetSlider(aim_factor_mouse_slider, o.option_value_16); break;
    case Option::AimFactorGamepad: o.option_value_17 = GameState::default_option_value_17; SetSlider(aim_factor_gamepad_slider, o.option_value_17); break;
    // The notified handler copies this default to the three separate offsets as well, so it
    // overwrites whatever they held.
    case Option::WeaponOffsetAll: o.option_value_18 = GameState::default_weapon_model_value; SetSlider(weapon_offset_all_slider, o.option_value_18); break;
    case Option::WeaponOffsetC: o.weapon_model_value_c = GameState::default_weapon_model_value; SetSlider(weapon_offset_c_slider, o.weapon_model_value_c); break;
    case Option::WeaponOffsetA: o.weapon_model_value_a = GameState::default_weapon_model_value; SetSlider(weapon_offset_a_slider, o.weapon_model_value_a); break;
    case Option::WeaponOffsetB: o.weapon_model_value_b = GameState::default_weapon_model_value; SetSlider(weapon_offset_b_slider, o.weapon_model_value_b); break;
    case Option::Shake: o.camera_shake_scale = GameState::default_camera_shake_scale; SetSlider(shake_slider, o.camera_shake_scale); break;
    case Option::CameraBob: o.weapon_motion_scale = GameState::default_weapon_motion_scale; SetSlider(camera_bob_slider, o.weapon_motion_scale); break;
    case Option::MasterVolume:
      // The sound player is set directly here, so the default is heard even when there is no
      // slider to notify a handler.
      if (SoundPlayer* s = GameState::sound_player.get()) s->SetVolume(0, GameState::default_master_volume);
      o.master_volume = GameState::default_master_volume;
      SetSlider(master_volume_slider, o.master_volume);
      break;
    case Option::Volume2:
      if (SoundPlayer* s = GameState::sound_player.get()) s->SetVolume(2, GameState::default_volume_category2);
      o.volume_category2 = GameState::default_volume_category2;
      SetSlider(volume2_slider, o.volume_category2);
      break;
    case Option::Volume1:
      if (SoundPlayer* s = GameState::sound_player.get()) s->SetVolume(1, GameState::default_volume_category1);
      o.volume_category1 = GameState::default_volume_category1;
      SetSlider(volume1_slider, o.volume_category1);
      break;
    case Option::FieldOfView: o.field_of_view = GameState::default_field_of_view; SetSlider(fov_slider, static_cast<float>(o.field_of_view)); break;
    case Option::Quality:
      engine::QualitySettings::SetQualityLevel(GameState::default_quality_level);
      o.quality_level = GameState::default_quality_level;
      // Notifies the quality handler, which also moves the enemy detail slider to the value of
      // that level.
      if (quality_dropdown) quality_dropdown->set_value(engine::QualitySettings::GetQualityLevel());
      break;
    case Option::UiScale: {
      PlatformService* platform = GameState::platform_services.get();
      // Handhelds have their own default text scale. As the option is stored before the slider
      // moves, the handler sees no difference and a reset does not count as the player's choice.
      o.ui_text_scale = platform && platform->IsSteamDeck() ? GameState::default_ui_text_scale_handheld
                                                            : GameState::default_ui_text_scale;
      SetSlider(ui_scale_slider, static_cast<float>(o.ui_text_scale));
      break;
    }
    case Option::VisualPreset:
      // The default preset is 3 in variant B and 5 in variant A. It is applied directly too, which
      // covers a scene without the dropdown.
      o.option_value_35 = b ? 3 : 5;
      if (visual_preset_dropdown) visual_preset_dropdown->set_value(o.option_value_35);
      ApplyVisualPreset(o.option_value_35);
      break;
    case Option::EnemyHealthBars: o.option_value_36 = 1; if (enemy_health_bar_dropdown) enemy_health_bar_dropdown->set_value(1); break;
    case Option::EnemyDetail: o.option_value_37 = GameState::default_option_value_37; SetSlider(enemy_detail_slider, o.option_value_37); break;
    case Option::HudInfo: o.option_value_38 = 0; if (hud_info_dropdown) hud_info_dropdown->set_value(0); break;
    case Option::EnemyHitEffects: o.option_value_39 = 0; if (enemy_hit_effect_dropdown) enemy_hit_effect_dropdown->set_value(0); break;
    case Option::DropSetting: o.corpses_per_kind = GameState::default_corpses_per_kind; SetSlider(drop_slider, static_cast<float>(o.corpses_per_kind)); break;
    case Option::Language: {
      PlatformService* platform = GameState::platform_services.get();
      // The default language is the one the platform reports. Without a platform service the
      // present language stays.
      if (platform == nullptr) break;
      o.language = static_cast<int>(platform->GetLanguage());
      const auto at = std::find(language_ids.begin(), language_ids.end(), o.language);
      // An unlisted language leaves the dropdown's entry unchanged but is still stored and used.
      // The handler is not notified, so the language change and the note are dealt with here.
      if (language_dropdown && at != language_ids.end())
        language_dropdown->SetValueWithoutNotify(static_cast<int>(at - language_ids.begin()));
      Localization::ChangeLanguage(static_cast<GameLanguage>(o.language));
      RefreshLanguageNote();
      break;
    }
    case Option::StartTrigger: o.option_flag_42 = false; SetToggle(start_trigger_toggle, false); break;
    case Option::ManagerList: o.option_flag_43 = false; SetToggle(manager_list_toggle, false); break;
    case Option::WeaponDisplay:
      // This option exists in variant B alone, so in variant A the stored value is left untouched.
      if (!b) break;
      o.option_value_44 = 0;
      if (weapon_display_dropdown) weapon_display_dropdown->set_value(0);
      break;
  }
}

const std::vector<OptionsMenu::Option>& OptionsMenu::PageResets(int page, bool variant_b) {
  using enum Option;
  // Lists the options each page resets, in the order they are applied, which matters.
  // WeaponOffsetAll stands before the three separate offsets because its handler overwrites them,
  // and MasterVolume before the two categories because its handler sends their old slider values.
  // The lists are static, so the returned reference stays valid. The screen resolution is in none
  // of them.
  static const std::vector<Option> display_b{Fullscreen, Vsync, FieldOfView, EnemyDetail, DropSetting, Quality};
  static const std::vector<Option> display_a{Fullscreen, Vsync, Quality, FieldOfView, WeaponOffsetAll, WeaponOffsetB,
                                             WeaponOffsetC, WeaponOffsetA, BlendEffect, VisualPreset, EnemyDetail,
                                             Shake, CameraBob, ConfineCursor, DropSetting, ManagerList};
  static const std::vector<Option> gameplay_b{
      InvertLook, AlternateFire, AutoFire, WeaponOptionB, WeaponOptionA, QueueLevelUps, ConfineCursor, HudLayout,
      SteadyCrosshair, LookSensitivity, AimFactorMouse, AimFactorGamepad, Shake, WeaponOffsetAll, WeaponOffsetB,
      WeaponOffsetC, WeaponOffsetA, WeaponDisplay, VisualPreset, HudInfo, EnemyHealthBars, EnemyHitEffects};
  static const std::vector<Option> gameplay_a{WeaponOptionA, WeaponOptionB,  AlternateFire,  AutoFire,
                                              InvertLook,    QueueLevelUps,  LookSensitivity, AimFactorMouse,
                                              AimFactorGamepad, ToggleMode};
  static const std::vector<Option> interface_b{ToggleMode, StartTrigger, BlendEffect, SkipReveal, ManagerList,
                                               UiScale,    CameraBob,    MasterVolume, Volume2,   Volume1, Language};
  static const std::vector<Option> interface_a{Language, MasterVolume,    Volume2, Volume1,         UiScale,
                                               HudLayout, EnemyHealthBars, HudInfo, EnemyHitEffects, StartTrigger};
  static const std::vector<Option> none;
  switch (page) {
    case 0: return variant_b ? display_b : display_a;
    case 1: return variant_b ? gameplay_b : gameplay_a;
    case 2: return variant_b ? interface_b : interface_a;
    // Pages other than 0 to 2 have nothing to reset and get the empty list.
    default: return none;
  }
}

// Which options belong to the page depends on the variant, as the same option can sit on different
// pages. The label is written after the loop from the slider's final position, and the closing
// save covers options whose handlers do not save.
void OptionsMenu::RestorePageDefaults() {
  ClickSound();
  for (Option o : PageResets(current_page, GameState::IsVariantB())) ResetOption(o);
  SetValueText(drop_label, ValueOf(drop_slider), 0);
  Save();
}

void OptionsMenu::RestoreAllDefaults() {
  ClickSound();
  // Pages are reset in order 0 to 2, the ones that have reset lists, so later pages have the last
  // word where one option's handler moves another.
  for (int page = 0; page < 3; ++page)
    for (Option o : PageResets(page, GameState::IsVariantB())) ResetOption(o);
  SetValueText(drop_label, ValueOf(drop_slider), 0);
  Save();
}

// Binds the scene-set members to their names. Runtime state such as the prepared and connected
// flags, the current page and the resolution lists is left out, as code alone sets it.
const engine::FieldTable<OptionsMenu> OptionsMenu::fields{
    {"pages", &OptionsMenu::pages}, {"page_tabs", &OptionsMenu::page_tabs},
    {"tab_graphics", &OptionsMenu::tab_graphics}, {"tab_colour_off", &OptionsMenu::tab_colour_off},
    {"tab_colour_on", &OptionsMenu::tab_colour_on}, {"tooltip_canvas", &OptionsMenu::tooltip_canvas},
    {"tooltip", &OptionsMenu::tooltip}, {"visual_presets", &OptionsMenu::visual_presets},
    {"page_focus", &OptionsMenu::page_focus}, {"fullscreen_toggle", &OptionsMenu::fullscreen_toggle},
    {"vsync_toggle", &OptionsMenu::vsync_toggle}, {"fov_slider", &OptionsMenu::fov_slider},
    {"fov_label", &OptionsMenu::fov_label}, {"enemy_detail_slider", &OptionsMenu::enemy_detail_slider},
    {"enemy_detail_label", &OptionsMenu::enemy_detail_label}, {"drop_slider", &OptionsMenu::drop_slider},
    {"drop_label", &OptionsMenu::drop_label}, {"quality_dropdown", &OptionsMenu::quality_dropdown},
    {"resolution_dropdown", &OptionsMenu::resolution_dropdown}, {"invert_look_toggle", &OptionsMenu::invert_look_toggle},
    {"alternate_fire_toggle", &OptionsMenu::alternate_fire_toggle}, {"auto_fire_toggle", &OptionsMenu::auto_fire_toggle},
    {"weapon_option_b_toggle", &OptionsMenu::weapon_option_b_toggle},
    {"weapon_option_a_toggle", &OptionsMenu::weapon_option_a_toggle},
    {"queue_level_ups_toggle", &OptionsMenu::queue_level_ups_toggle},
    {"confine_cursor_toggle", &OptionsMenu::confine_cursor_toggle}, {"hud_layout_toggle", &OptionsMenu::hud_layout_toggle},
    {"steady_crosshair_toggle", &OptionsMenu::steady_crosshair_toggle},
    {"look_sensitivity_slider", &OptionsMenu::look_sensitivity_slider},
    {"look_sensitivity_label", &OptionsMenu::look_sensitivity_label},
    {"aim_factor_mouse_slider", &OptionsMenu::aim_factor_mouse_slider},
    {"aim_factor_mouse_label", &OptionsMenu::aim_factor_mouse_label},
    {"aim_factor_gamepad_slider", &OptionsMenu::aim_factor_gamepad_slider},
    {"aim_factor_gamepad_label", &OptionsMenu::aim_factor_gamepad_label}, {"shake_slider", &OptionsMenu::shake_slider},
    {"shake_label", &OptionsMenu::shake_label}, {"weapon_offset_all_slider", &OptionsMenu::weapon_offset_all_slider},
    {"weapon_offset_all_label", &OptionsMenu::weapon_offset_all_label},
    {"weapon_offset_b_slider", &OptionsMenu::weapon_offset_b_slider},
    {"weapon_offset_b_label", &OptionsMenu::weapon_offset_b_label},
    {"weapon_offset_c_slider", &OptionsMenu::weapon_offset_c_slider},
    {"weapon_offset_c_label", &OptionsMenu::weapon_offset_c_label},
    {"weapon_offset_a_slider", &OptionsMenu::weapon_offset_a_slider},
    {"weapon_offset_a_label", &OptionsMenu::weapon_offset_a_label},
    {"weapon_display_dropdown", &OptionsMenu::weapon_display_dropdown},
    {"visual_preset_dropdown", &OptionsMenu::visual_preset_dropdown}, {"hud_info_dropdown", &OptionsMenu::hud_info_dropdown},
    {"enemy_health_bar_dropdown", &OptionsMenu::enemy_health_bar_dropdown},
    {"enemy_hit_effect_dropdown", &OptionsMenu::enemy_hit_effect_dropdown},
    {"toggle_mode_toggle", &OptionsMenu::toggle_mode_toggle}, {"start_trigger_toggle", &OptionsMenu::start_trigger_toggle},
    {"blend_effect_toggle", &OptionsMenu::blend_effect_toggle}, {"skip_reveal_toggle", &OptionsMenu::skip_reveal_toggle},
    {"manager_list_toggle", &OptionsMenu::manager_list_toggle}, {"ui_scale_slider", &OptionsMenu::ui_scale_slider},
    {"ui_scale_label", &OptionsMenu::ui_scale_label}, {"camera_bob_slider", &OptionsMenu::camera_bob_slider},
    {"camera_bob_label", &OptionsMenu::camera_bob_label}, {"master_volume_slider", &OptionsMenu::master_volume_slider},
    {"volume2_slider", &OptionsMenu::volume2_slider}, {"volume1_slider", &OptionsMenu::volume1_slider},
    {"language_dropdown", &OptionsMenu::language_dropdown}, {"language_ids", &OptionsMenu::language_ids},
    {"variant_b_hidden", &OptionsMenu::variant_b_hidden}, {"variant_a_hidden_1", &OptionsMenu::variant_a_hidden_1},
    {"variant_a_hidden_2", &OptionsMenu::variant_a_hidden_2}, {"variant_a_hidden_3", &OptionsMenu::variant_a_hidden_3},
    {"variant_a_hidden_4", &OptionsMenu::variant_a_hidden_4}, {"menu_only_object", &OptionsMenu::menu_only_object},
    {"language_note", &OptionsMenu::language_note}, {"variant_a_hidden_optional", &OptionsMenu::variant_a_hidden_optional},
    {"page_footer", &OptionsMenu::page_footer}};

// These methods can be called by name, so renaming one means keeping its string in step with the
// callers. ShowTooltip is the one that takes an argument, the text to show.
const engine::MessageTable<OptionsMenu> OptionsMenu::messages{
    {"RestorePageDefaults", &OptionsMenu::RestorePageDefaults}, {"RestoreAllDefaults", &OptionsMenu::RestoreAllDefaults},
    {"ShowTooltip", &OptionsMenu::ShowTooltip}, {"HideTooltip", &OptionsMenu::HideTooltip}};

ENGINE_COMPONENT(OptionsMenu);

// Each row carries its own text and a reference to the menu, which owns the single tooltip that
// the rows share.
const engine::FieldTable<OptionsTooltipRow> OptionsTooltipRow::fields{{"options", &OptionsTooltipRow::options},
                                                                      {"text", &OptionsTooltipRow::text}};
ENGINE_COMPONENT(OptionsTooltipRow);

// Shows this row's text while the pointer is over it; a row with no menu set does nothing.
void OptionsTooltipRow::OnPointerEnter(engine::PointerEventData&) {
  if (options) options->ShowTooltip(text);
}

// Hides the shared tooltip without checking whose text it shows.
void OptionsTooltipRow::OnPointerExit(engine::PointerEventData&) {
  if (options) options->HideTooltip();
}

}  // namespace game
