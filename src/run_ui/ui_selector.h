#pragma once
// The developer overlay that lists the run's stat modifier records as a two-column table (name,
// value), a snapshot taken when it is shown. The debug menu shows and hides it.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace game {

struct ModifierRecord;

class UISelector : public engine::Behaviour {
 public:
  static constexpr int kInitialRows = 58;
  // Fixed texts of the value column and of the extra rows' names.
  static constexpr std::string_view kZeroText = "0";
  static constexpr std::string_view kValuePrefix = "";
  static constexpr std::string_view kValueSeparator = " + ";
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kConditionPrefix = "  if ";
  static constexpr std::string_view kScalePrefix = "  per ";
  static constexpr std::string_view kSubKeyPrefix = "  sub ";
  static constexpr std::string_view kValueSuffix = "";

  engine::Ref<engine::GameObject> row_prefab;  // its child 0 carries the row's text
  engine::Ref<engine::Component> root;         // its object is the overlay
  engine::Ref<engine::Transform> name_column;  // child 0 is a header; row r is child r
  engine::Ref<engine::Transform> value_column;
  engine::Color name_color = engine::Color::white();
  engine::Color value_color = engine::Color::white();
  int rows_created = 0;
  bool initialised = false;

  // Creates the first rows once, shows the overlay and takes the snapshot.
  void Show();
  void Hide();
  // One more row in each column.
  void CreateRow();
  // Writes row `counter` of both columns (creating it when it does not exist yet) and advances the
  // counter; rows of even records are shaded.
  void AddRow(int& counter, std::string_view name, std::string_view value, int record_index);
  // Rewrites the table from the run's records; nothing while the overlay is hidden.
  void Refresh();

  // The value column's text of a record.
  static std::string ValueText(const ModifierRecord& record);

  static const engine::FieldTable<UISelector> fields;
};

}  // namespace game
