#pragma once
// The stat list of the pause page, the run shop, the run summary and the menus: one row per
// displayed stat, its name and value text, built once from the panel's id list and refilled when
// something the player can see changes (never per frame: each value text reads every stat).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/run/stat_reader.h"

namespace game {

// One row of a stats panel (the row prefab's component).
class StatRow : public engine::Behaviour {
 public:
  // The rows are made at each shop opening and freed at its close: the key's storage is kept for
  // the next row's (object memory's kept strings).
  ~StatRow() override;

  engine::Ref<engine::TMP_Text> label;  // the stat's name and value
  engine::Ref<engine::GameObject> extra;  // authored with the row; the panel leaves it alone
  engine::Ref<engine::Selectable> selectable;
  std::string description_key;  // the stat's description, for the screen's tooltip
  bool has_description = false;

  static const engine::FieldTable<StatRow> fields;
};

class StatsPanel : public engine::Behaviour {
 public:
  // Modes of BuildRows: the variant's list (-1), variant A's, variant B's, the run summary's.
  static constexpr int kModeByVariant = -1;
  static constexpr int kModeVariantA = 0;
  static constexpr int kModeVariantB = 1;
  static constexpr int kModeSummary = 2;

  std::vector<DisplayStatId> variant_a_ids = DefaultVariantAIds();
  std::vector<DisplayStatId> variant_b_ids = DefaultVariantBIds();
  std::vector<DisplayStatId> summary_ids = DefaultSummaryIds();
  engine::Ref<StatRow> row_prefab;
  std::vector<engine::Ref<StatRow>> rows;  // created once
  engine::Ref<engine::Transform> row_parent;
  engine::Ref<engine::GameObject> record_badge_prefab;  // shown on the score row at a new best; may be empty
  engine::Ref<engine::GameObject> record_badge;
  engine::Ref<StatRow> first_row;  // the row the screen selects by default

  // Takes the room of the longest list's rows, for an owner that wakes before the panel does: the
  // rows are built at the panel's first showing, mid-run, and the list then grows no row at a time.
  void ReserveRows();
  // Creates the rows of the mode's list the first time (later calls do nothing and answer null)
  // and answers the first row's selectable. In variant B's main menu the health row is left out.
  engine::Ref<engine::Selectable> BuildRows(int mode);
  // Refills every row from the list of the scene in play.
  void RefreshStatRows();
  void FillRow(DisplayStatId id, engine::Ref<StatRow> row);
  // The row's selectable shows its label in the panel's colours.
  void SetupRowSelectable(engine::Ref<StatRow> row);
  // The up/down chain: the row leads up to the row before it and down to the row after it.
  void SetRowNavigation(engine::Ref<StatRow> row, int index);
  // Variant B only: one direction (0 up, 1 down, 2 left, 3 right) of the row leads to the target.
  void LinkRow(engine::Ref<StatRow> row, engine::Ref<engine::Selectable> target, int direction);
  void LinkAllRows(engine::Ref<engine::Selectable> target, int direction);
  static const std::string& GetStatNameKey(DisplayStatId id);
  static const std::string& GetStatDescriptionKey(DisplayStatId id);
  // The run-score row's text, and whether the score reached the best of the stage's mode kind.
  std::string GetScoreText(bool& reached) const;

  static std::vector<DisplayStatId> DefaultVariantAIds();
  static std::vector<DisplayStatId> DefaultVariantBIds();
  static std::vector<DisplayStatId> DefaultSummaryIds();

  static const engine::FieldTable<StatsPanel> fields;

 private:
  // The list the rows are refilled from: the scene's variant.
  const std::vector<DisplayStatId>& RefreshList() const;
};

}  // namespace game
