#pragma once
// Variant B's end-of-run screen: weapon rows, the new unlocks, the stage leaderboard, the
// character card, three counters, a stats panel and the currency counter.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class CurrencyCounter;
class LeaderboardRow;
class MenuListNavigator;
class StatsPanel;
class UnlockEntryWidget;
class WeaponSummaryRowView;

class EndScreenPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rowParent;
  engine::Ref<WeaponSummaryRowView> rowPrefab;
  engine::Ref<engine::Transform> unlockRowParent;
  engine::Ref<UnlockEntryWidget> unlockRowPrefab;
  engine::Ref<engine::Transform> leaderboardRowParent;
  engine::Ref<LeaderboardRow> leaderboardRowPrefab;
  engine::Ref<MenuListNavigator> leaderboardNavigator;
  engine::Ref<engine::Image> characterIcon;
  engine::Ref<engine::TMP_Text> characterNameText;
  engine::Ref<engine::GameObject> characterStateA;  // hidden by the summary
  engine::Ref<engine::GameObject> characterStateB;  // shown by the summary
  std::array<engine::Ref<engine::TMP_Text>, 3> counterTexts{};
  engine::Ref<StatsPanel> statsPanel;
  engine::Ref<engine::TMP_Text> statsTitleText;
  engine::Ref<CurrencyCounter> currencyCounter;
  engine::Ref<engine::GameObject> stateOnObject;
  engine::Ref<engine::GameObject> stateOffObjectA;
  engine::Ref<engine::GameObject> stateOffObjectB;

  // on shows stateOnObject and hides the two others; off the reverse.
  void SetState(bool on);

  static const engine::FieldTable<EndScreenPanel> fields;
};

}  // namespace game
