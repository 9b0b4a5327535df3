#pragma once
// A short row of settings on variant B's character page: alternate fire, auto fire, the common
// weapon offset and the visual preset. The panel keeps no values: each change goes through the main
// menu's settings menu, whose handlers store, apply and save, and whose own control is set to match.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

class OptionsMenu;

class QuickSettingsPanel : public engine::Behaviour {
 public:
  // The main menu's default-selection entry whose third reference the row's left links take.
  static constexpr int kLeftNeighbourEntry = 14;

  engine::Ref<engine::Toggle> alternate_fire_toggle;
  engine::Ref<engine::Toggle> auto_fire_toggle;
  engine::Ref<engine::Slider> weapon_offset_slider;
  engine::Ref<engine::Selectable> fourth_control;  // only its navigation is set
  engine::Ref<engine::TMP_Dropdown> visual_preset_dropdown;  // presets 0 to 5 in order
  engine::Ref<engine::TMP_Text> weapon_offset_label;

  // Shows the stored options; the controls' own handlers run where a shown value changes.
  void Refresh();
  void OnAlternateFireChanged();
  void OnAutoFireChanged();
  void OnOffsetChanged();
  void OnPresetChanged();
  // Leaves for the full settings menu, which returns to the selection panel when closed.
  void OpenSettings();
  void SetLeftNeighbour(engine::Ref<engine::Selectable> target);

  void Awake() override;

  static const engine::FieldTable<QuickSettingsPanel> fields;
  static const engine::MessageTable<QuickSettingsPanel> messages;

 private:
  void SetLeftLinks(const engine::Ref<engine::Selectable>& target);
  // Runs the settings menu's handler, then sets its control to this panel's value (with notice).
  void MirrorToggle(void (OptionsMenu::*handler)(), engine::Ref<engine::Toggle> OptionsMenu::*control,
                    const engine::Ref<engine::Toggle>& own);
};

}  // namespace game
