#pragma once
// The page where the next run's mode is chosen (panel state 5): in variant A a card per game-mode
// kind with its lock, completion, play count and the constellations completed in it, plus the
// summary of the chosen constellation; in both variants the way back to the stage selection and
// the start control's readiness. The page is a component on the main menu's object; the menu's
// operations of the same names hand over to it.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/core/other_tables.h"

namespace game {

class MenuListNavigator;

// One constellation completed in a mode, shown on the mode's card.
class ModeCardMarker : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  Constelation_Data record;  // copy of the constellation's record (run time)
  static const engine::FieldTable<ModeCardMarker> fields;
};

class ModeCard : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> progress_bar;      // fill = completion
  engine::Ref<engine::TMP_Text> percent_text;   // shown while the mode is incomplete
  engine::Ref<engine::Behaviour> completed_behaviour;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::GameObject> locked_look_a;
  engine::Ref<engine::GameObject> locked_look_b;
  engine::Ref<engine::TMP_Text> status_text;
  engine::Ref<engine::TMP_Text> lock_text;
  engine::Ref<engine::TMP_Text> play_count_text;
  engine::Ref<engine::GameObject> unlocked_look;
  int required_mode_kind = 0;
  int mode_kind = 0;
  bool no_constellation = false;  // set by the refresh: the mode is incomplete
  engine::Ref<engine::Transform> marker_parent;
  engine::Ref<engine::GameObject> marker_area;
  // The level this card's mode is played in; empty: the menu's variant-A run scene.
  std::string run_scene_name;
  // Run time: the markers made so far (reused by every refresh) and the status text's own key,
  // put back when a locked card unlocks.
  std::vector<engine::Ref<ModeCardMarker>> markers;
  std::string status_key;
  bool status_key_taken = false;

  // The toggle's handler: when on, this card is the menu's chosen mode card and names its level.
  void OnToggleChanged();
  // The card's level, or the variant-A run scene when it names none.
  std::string Level() const;

  static const engine::FieldTable<ModeCard> fields;
  static inline const engine::MessageTable<ModeCard> messages{{"OnToggleChanged", &ModeCard::OnToggleChanged}};
};

class ModePage : public engine::Behaviour {
 public:
  static constexpr float kCompleteProgress = 99.9999f;
  static constexpr int kMaxMarkedConstellation = 35;
  static constexpr const char* kLockedTextKey = "mode_card_locked";
  static constexpr const char* kLockFormatKey = "mode_card_lock_format";
  static constexpr const char* kRequirementFormatKey = "mode_card_requirement_format";
  static constexpr const char* kRequirementPrefix = "> ";
  static constexpr const char* kPlayCountFormatKey = "mode_card_play_count";
  static constexpr const char* kPercentSign = "%";
  static constexpr const char* kNoConstellationNameKey = "mode_page_no_constellation_name";
  static constexpr const char* kNoConstellationDescriptionKey = "mode_page_no_constellation_description";
  static constexpr const char* kClearedDescriptionKey = "mode_page_constellation_cleared";

  engine::Ref<engine::Transform> mode_card_parent;  // its children carry the mode cards
  engine::Ref<ModeCardMarker> marker_prefab;
  engine::Ref<engine::GameObject> mode_page;
  engine::Ref<engine::GameObject> mode_page_frame;
  engine::Ref<engine::GameObject> character_page_a;
  engine::Ref<engine::GameObject> main_buttons_a;
  engine::Ref<engine::GameObject> constellation_page;
  engine::Ref<engine::GameObject> character_detail_panel;
  engine::Ref<MenuListNavigator> side_list;  // the mode cards lead right to its first entry
  std::vector<engine::Ref<engine::Graphic>> stage_hint_graphics;  // dimmed while no stage is ready
  engine::Ref<engine::GameObject> constellation_info_group;
  std::vector<engine::Ref<engine::GameObject>> no_constellation_objects;
  engine::Ref<engine::TMP_Text> constellation_name_text;
  engine::Ref<engine::TMP_Text> constellation_description_text;
  engine::Ref<engine::Image> constellation_icon;

  // Start: the cards under the parent, each refreshed.
  void Build();
  void RefreshEntryCard(int index);
  void OpenModePage(bool focus_completed);
  void BackFromModePage();
  void OpenStageSelection();
  engine::Ref<ModeCard> FindCompletedModeCard();
  void ShowConstellationSummary(bool none);
  void LinkModeCardNavigation();
  void SetStageReady();
  void SetStageNotReady();

  static const engine::FieldTable<ModePage> fields;

 private:
  // The mode cards, one per child of the card parent, are the main menu's own list: the page is
  // a component on the menu's object (without a menu, an empty list).
  std::vector<engine::Ref<ModeCard>>& Cards();
  void SetHintAlpha(float alpha);
  void RefreshMarkers(ModeCard& card);
};

}  // namespace game
