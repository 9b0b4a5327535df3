#pragma once
// The variant-B hub: switches the main menu's panels by a menu kind (0 to 16). Each kind has a
// MenuBehavior with a transition speed and events for entering and leaving it; a switch fires the
// old kind's leave events and the new kind's enter events at the start, half-way point and end of
// a short transition. Its header row (header i belongs to kind i + 1) names the run's choices, plays
// its looks and is re-pointed at the new panel after every switch.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/selectable.h"

namespace game {

class MenuHeaderTab;
class StatsPanel;

struct MenuBehavior {
  float speed = 1.0f;  // transition progress per second when this kind is entered
  engine::Event<> start_events;
  engine::Event<> half_events;
  engine::Event<> end_events;
  engine::Event<> leave_events;
  engine::Event<> leave_half_events;
  engine::Event<> leave_end_events;

  static const engine::FieldTable<MenuBehavior> fields;
};

class MenuPanelNavigator : public engine::Behaviour {
 public:
  static constexpr int kKindCount = 17;
  static constexpr int kMainKind = 0;
  static constexpr int kHomeKind = 6;        // the reveal page, where the headers are shown as home
  static constexpr int kSettingsKind = 10;   // also where a finished credits roll leaves the hub
  static constexpr int kStartKind = 16;      // shown before the first switch
  // A transition that a new switch completed early.
  static constexpr float kCompletedEarly = 2.0f;

  static inline engine::Ref<MenuPanelNavigator> instance;
  std::vector<MenuBehavior> behaviours;  // by menu kind; every kind used needs one, 16 included
  std::vector<engine::Ref<MenuHeaderTab>> headers;
  // The main menu's controls the headers lead up to, by kind (scene wiring of the menu's panels).
  std::vector<engine::Ref<engine::Selectable>> navigationTargets;
  engine::Ref<engine::Selectable> statsControl;  // the headers' left neighbour beside the stats panel
  engine::Ref<StatsPanel> secondStatsPanel;      // the stats panel of kind 15
  engine::Ref<engine::Selectable> secondStatsControl;
  int currentKind = kStartKind;
  int previousKind = kStartKind;  // the kind shown before the last switch
  int fromKind = -1;              // the kind being left; -1 before the first switch
  int toKind = 0;
  MenuBehavior fromBehaviour;
  MenuBehavior toBehaviour;
  float transition = 0.0f;  // progress of the switch; kCompletedEarly when a new one cut it short

  void Awake() override;
  void Update() override;
  // Switches to a menu kind. A running transition first fires the events it has not fired yet.
  void Show(int kind);
  // Kind 0 while the profile's first-run hub flag is set, else the home kind.
  void ShowOnStart();
  // The hub's back action: the kind that back leads to from the current one.
  void Continue();
  // Every header's button leads up to the target (its other directions and mode kept).
  void SetNavigationTarget(engine::Ref<engine::Selectable> target);
  // Re-points the headers' navigation at the panel of the current kind.
  void WireNavigation();

  // --- The header row ---
  // The header of a run choice: kinds 2 to 5 name headers 1 to 4, any other kind header 0.
  void SetTitle(int kind, engine::Ref<engine::Sprite> icon, std::string_view text_key);
  // Header 1's icon (its own default when none is given) and title.
  void SetIconAndText(engine::Ref<engine::Sprite> icon, std::string_view text_key);
  // Header 3's loadout icons.
  void SetRowIcon(int index, engine::Ref<engine::Sprite> icon, bool enabled);
  void ResetHeaderLooks();
  void HoverHeader(int index);
  void UnhoverHeader(int index);
  void ShowHeadersAsHome();
  void PlayHeaderLook2(int index);
  // The header at an index, or null.
  MenuHeaderTab* Header(int index) const;

  static const engine::FieldTable<MenuPanelNavigator> fields;
  static const engine::MessageTable<MenuPanelNavigator> messages;

 private:
  // The kind's behaviour; a kind the scene gives none is reported and plays without events.
  MenuBehavior BehaviourOf(int kind) const;
  void PlayLook(int header, int look) const;
  // Fires the events of a transition: half-way or end, of the kind left and the kind entered.
  void FireHalf();
  void FireEnd();
};

}  // namespace game
