#pragma once
// The choice of constellations before a run: a grid of constellation cells over a key list of the
// scene. In single selection (variant A's own panel) one constellation is previewed and confirmed
// with a select button; in multiple selection (variant B's stage select) each cell is a toggle, four
// pairs exclude each other, and the active ones are summed up in the hub's summary bar.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/layout.h"
#include "src/hud/collection_cell.h"

namespace game {

class ConstellationDetailView;

// The look of a select button: grey and not interactable while it shows the chosen constellation.
void SetSelectButtonLook(const engine::Ref<engine::GameObject>& button, bool chosen);

class ConstellationSelectPanel : public engine::Behaviour {
 public:
  // Texts of the panel.
  static constexpr const char* kSelectLabelKey = "constellation_select";
  static constexpr const char* kSelectedLabelKey = "constellation_selected";
  static constexpr const char* kSummarySeparator = ", ";
  static constexpr const char* kSummaryEllipsis = "...";
  static constexpr int kSummaryNames = 6;
  // The active array holds keys 0 to 35; a key list may also name this one, never restored.
  static constexpr int kNoConstellationKey = 36;

  engine::Ref<engine::GameObject> select_button;  // single selection: confirms the previewed one
  engine::Ref<engine::Transform> grid;            // the cells' parent, carrying a ToggleGroup
  bool multi_select = false;
  std::vector<int> constellation_keys;  // the keys shown, in order
  engine::Ref<CollectionCell> cell_prefab;
  engine::Ref<ConstellationDetailView> preview_detail;
  engine::Ref<ConstellationDetailView> current_detail;
  int current_key = 0;  // the constellation last toggled, previewed or hovered
  std::vector<engine::Ref<CollectionCell>> cells;  // one per key, same index
  engine::Ref<CollectionCell> previous_cell;
  engine::Ref<engine::GridLayoutGroup> grid_layout;

  void Build();
  void Refresh();
  void RefreshShownDetail();
  void RefreshShownDetailWithDescription(const std::string& description_key);
  // Confirms the current constellation for the next run.
  void ApplyCurrent();
  // Switches every active constellation off.
  void DeactivateAll();
  // Forgets the current constellation; the detail shows the record of key 0.
  void ClearCurrent(const std::string& description_key);
  void SetConstellationToggled(int key, bool on, engine::Ref<CollectionCell> cell);
  void PreviewConstellation(int key, bool is_on);
  // Whether the key is shown by this panel.
  bool IsListed(int key) const;
  // The first cell under the grid whose key is not 0, or none.
  engine::Ref<CollectionCell> FindFirstKeyedCell() const;
  static bool IsAvailableInMultiSelect(int key);
  // The keys a key turns off when it is turned on, in that order.
  static std::vector<int> ExclusivePartners(int key);
  // The grid's columns: its width over a cell's width and the padding; 0 when not even one fits.
  int ColumnCount() const;

  static const engine::FieldTable<ConstellationSelectPanel> fields;
  static const engine::MessageTable<ConstellationSelectPanel> messages;

 private:
  void SetupCell(int index, const engine::Ref<CollectionCell>& cell);
  void SetupNavigation();
  void ShowSummary();
  void SwitchAllOff();
  // The cells whose toggle already carries this panel's listener: a refresh must not add another,
  // or every change would run (and save) once more per opening.
  std::vector<engine::Ref<CollectionCell>> listened_;
};

}  // namespace game
