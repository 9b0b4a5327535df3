/*
 * Keeps a few quick controls and the main menu's settings menu in step, in both directions.
 * Refresh copies the stored options into the controls, and the listeners added in Awake carry a
 * player's change to the settings menu's handlers. Those listeners also run when Refresh changes a
 * shown value, so the handlers must cope with both sources. Each handler gets the settings menu
 * through Settings() and does nothing when there is none.
 */
#include "src/menus/quick_settings_panel.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/options_menu.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"

namespace game {

const engine::FieldTable<QuickSettingsPanel> QuickSettingsPanel::fields{
    {"alternate_fire_toggle", &QuickSettingsPanel::alternate_fire_toggle},
    {"auto_fire_toggle", &QuickSettingsPanel::auto_fire_toggle},
    {"weapon_offset_slider", &QuickSettingsPanel::weapon_offset_slider},
    {"fourth_control", &QuickSettingsPanel::fourth_control},
    {"visual_preset_dropdown", &QuickSettingsPanel::visual_preset_dropdown},
    {"weapon_offset_label", &QuickSettingsPanel::weapon_offset_label}};
const engine::MessageTable<QuickSettingsPanel> QuickSettingsPanel::messages{
    {"OpenSettings", &QuickSettingsPanel::OpenSettings}};
ENGINE_COMPONENT(QuickSettingsPanel);

namespace {

// The main menu's settings menu, its controls ready: the panel may be used before the settings were
// ever opened, and a control with no list yet would take any value as its first entry (a preset
// set on an empty dropdown became "off" and was saved), and the group offsets follow the common one
// only through their own listeners.
OptionsMenu* Settings() {
  MainMenu* menu = GameState::main_menu.get();
  OptionsMenu* settings = menu != nullptr ? menu->options_menu.get() : nullptr;
  // Runs on every lookup, before the caller reads or sets any control of the settings menu.
  if (settings != nullptr) settings->Prepare();
  return settings;
}

}  // namespace

void QuickSettingsPanel::Awake() {
  // The listeners capture this reference rather than the bare pointer, and test it before each
  // call into the panel.
  engine::Ref<QuickSettingsPanel> self(this);
  if (alternate_fire_toggle)
    alternate_fire_toggle->on_value_changed().AddListener([self](bool) {
      if (self) self->OnAlternateFireChanged();
    });
  if (auto_fire_toggle)
    auto_fire_toggle->on_value_changed().AddListener([self](bool) {
      if (self) self->OnAutoFireChanged();
    });
  if (weapon_offset_slider)
    weapon_offset_slider->on_value_changed().AddListener([self](float) {
      if (self) self->OnOffsetChanged();
    });
  if (visual_preset_dropdown)
    visual_preset_dropdown->on_value_changed().AddListener([self](int) {
      if (self) self->OnPresetChanged();
    });
}

void QuickSettingsPanel::Refresh() {
  // A reference, not a copy: setting a control below may run a handler that writes the options,
  // and the later lines then read the values as they stand by then.
  const StoredOptions& o = GameState::options;
  if (alternate_fire_toggle) alternate_fire_toggle->set_is_on(o.option_flag_3);
  if (auto_fire_toggle) auto_fire_toggle->set_is_on(o.auto_fire);
  if (weapon_offset_slider) weapon_offset_slider->set_value(o.option_value_18);
  // Set here as well as in OnOffsetChanged, because the slider's listener does not run when the
  // stored value equals the one already shown.
  if (weapon_offset_label) weapon_offset_label->set_text(OptionsMenu::SliderText(GameState::options.option_value_18));
  if (visual_preset_dropdown) visual_preset_dropdown->set_value(GameState::options.option_value_35);
  MainMenu* menu = GameState::main_menu.get();
  // Index 14 needs at least 15 entries; with fewer, the left links stay as they are.
  if (menu == nullptr || static_cast<int>(menu->last_selected.size()) <= kLeftNeighbourEntry) return;
  const engine::Ref<engine::GameObject>& left = menu->last_selected[kLeftNeighbourEntry].m_game_object;
  // An entry without an object, or whose object has no Selectable, clears the left links instead
  // of keeping old ones.
  SetLeftLinks(left ? left->GetComponent<engine::Selectable>() : engine::Ref<engine::Selectable>{});
}

// Points the left link of both toggles, the dropdown and the fourth control at the target. The
// weapon offset slider is not in the list, so its left link is not changed.
void QuickSettingsPanel::SetLeftLinks(const engine::Ref<engine::Selectable>& target) {
  for (const engine::Ref<engine::Selectable>& s : {engine::Ref<engine::Selectable>(alternate_fire_toggle),
                                                    engine::Ref<engine::Selectable>(auto_fire_toggle),
                                                    engine::Ref<engine::Selectable>(visual_preset_dropdown), fourth_control}) {
    if (!s) continue;
    // The navigation is read, changed and written back whole, so the other directions keep their
    // links.
    engine::Navigation nav = s->navigation();
    nav.select_on_left = target;
    s->set_navigation(nav);
  }
}

void QuickSettingsPanel::SetLeftNeighbour(engine::Ref<engine::Selectable> target) { SetLeftLinks(target); }

// The settings menu's handler reads its own toggle first; setting that toggle to this one's value
// then runs the handler again when the value differs, so the option ends as shown here.
void QuickSettingsPanel::MirrorToggle(void (OptionsMenu::*handler)(), engine::Ref<engine::Toggle> OptionsMenu::*control,
                                      const engine::Ref<engine::Toggle>& own) {
  OptionsMenu* settings = Settings();
  if (settings == nullptr) return;
  (settings->*handler)();
  // Suppose this toggle was just switched on while the settings menu's is still off: the call
  // above stores off, then this line switches theirs on and its listener stores on. When the two
  // already agree, this line changes nothing and the call above has stored the right value, so
  // both steps are needed.
  if (const engine::Ref<engine::Toggle>& theirs = settings->*control; theirs && own) theirs->set_is_on(own->is_on());
}

void QuickSettingsPanel::OnAlternateFireChanged() {
  MirrorToggle(&OptionsMenu::OnAlternateFireChanged, &OptionsMenu::alternate_fire_toggle, alternate_fire_toggle);
}

void QuickSettingsPanel::OnAutoFireChanged() {
  MirrorToggle(&OptionsMenu::OnAutoFireChanged, &OptionsMenu::auto_fire_toggle, auto_fire_toggle);
}

void QuickSettingsPanel::OnOffsetChanged() {
  OptionsMenu* settings = Settings();
  if (settings == nullptr || !weapon_offset_slider) return;
  // Read once up front, so the handler and the settings menu's slider get the same number whatever
  // the handler does to the controls.
  const float v = weapon_offset_slider->value();
  settings->OnWeaponOffsetAllChanged(v);
  // The text comes from the option as the handler stored it, not from v, so this must follow the
  // handler call.
  if (weapon_offset_label) weapon_offset_label->set_text(OptionsMenu::SliderText(GameState::options.option_value_18));
  if (settings->weapon_offset_all_slider) settings->weapon_offset_all_slider->set_value(v);
}

void QuickSettingsPanel::OnPresetChanged() {
  OptionsMenu* settings = Settings();
  if (settings == nullptr || !visual_preset_dropdown) return;
  // The reverse order of OnOffsetChanged: the preset handler takes no value, so the settings
  // menu's dropdown has to hold the new choice before it runs.
  if (settings->visual_preset_dropdown) settings->visual_preset_dropdown->set_value(visual_preset_dropdown->value());
  settings->OnVisualPresetChanged();
}

void QuickSettingsPanel::OpenSettings() {
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr) return;
  // Set before the settings open, so that closing them leads back to the selection panel, whose
  // root is hidden next.
  menu->settings_from_selection = true;
  if (menu->selection_panel && menu->selection_panel->panel_root) menu->selection_panel->panel_root->SetActive(false);
  menu->OpenSettings();
}

}  // namespace game
