/*
 * Fills the overlay's two columns with text rows, one or more per modifier record, pairing a name
 * and its value by equal child index. Show makes the starting rows once, activates the root and
 * only then calls Refresh, which does nothing on an inactive overlay. Refresh walks the records
 * with a running row counter that AddRow advances, creating rows on demand. Rows are kept between
 * snapshots and reused, and the surplus ones are deactivated.
 */
#include "src/run_ui/ui_selector.h"

#include <algorithm>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/core/enum_info.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/core/localization.h"
#include "src/core/modifier_record.h"
#include "src/run/modifier_key.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

const engine::Color kEvenRecordShade{0.5f, 0.5f, 0.5f, 0.5f};

std::string Number(float value) {
  return engine::NumberText::Format(value, engine::CultureInfo::Get(Localization::Culture));
}

std::string StatKeyName(int key) { return engine::EnumInfo<ModifierKey>::Name(ModifierKey{key}); }

// A missing column or an index outside its children gives an empty reference, which WriteRow and
// Refresh skip, so an incomplete table needs no checks in the callers.
engine::Ref<engine::GameObject> RowAt(const engine::Ref<engine::Transform>& column, int row) {
  if (!column || row < 0 || row >= column->child_count()) return {};
  engine::Ref<engine::Transform> child = column->GetChild(row);
  return child ? child->game_object() : engine::Ref<engine::GameObject>{};
}

engine::Ref<engine::TMP_Text> RowText(const engine::Ref<engine::GameObject>& row) {
  if (!row || row->transform()->child_count() < 1) return {};
  engine::Ref<engine::Transform> first = row->transform()->GetChild(0);
  return first ? first->game_object()->GetComponent<engine::TMP_Text>() : engine::Ref<engine::TMP_Text>{};
}

void WriteRow(const engine::Ref<engine::GameObject>& row, std::string_view text, bool shaded) {
  if (!row) return;
  // An earlier, shorter snapshot may have hidden this row, so it is switched on again before use.
  row->SetActive(true);
  if (auto label = RowText(row)) label->set_text(std::string(text));
  if (shaded)
    if (auto background = row->GetComponent<engine::Graphic>()) background->set_color(kEvenRecordShade);
}

void SpawnRow(const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::Transform>& column,
              engine::Color color) {
  if (!prefab || !column) return;
  engine::Ref<engine::GameObject> row = engine::Object::Instantiate(prefab, column, false);
  if (auto label = RowText(row)) label->set_color(color);
}

}  // namespace

const engine::FieldTable<UISelector> UISelector::fields{{"row_prefab", &UISelector::row_prefab},
                                                        {"root", &UISelector::root},
                                                        {"name_column", &UISelector::name_column},
                                                        {"value_column", &UISelector::value_column},
                                                        {"name_color", &UISelector::name_color},
                                                        {"value_color", &UISelector::value_color}};

ENGINE_COMPONENT(UISelector);

void UISelector::Show() {
  if (!initialised) {
    for (int i = 0; i < kInitialRows; ++i) CreateRow();
    initialised = true;
  }
  if (root) root->game_object()->SetActive(true);
  Refresh();
}

void UISelector::Hide() {
  if (root) root->game_object()->SetActive(false);
}

// rows_created rises even when the prefab or a column is missing and nothing is spawned. The loop
// in AddRow relies on this to end.
void UISelector::CreateRow() {
  SpawnRow(row_prefab, name_column, name_color);
  SpawnRow(row_prefab, value_column, value_color);
  ++rows_created;
}

void UISelector::AddRow(int& counter, std::string_view name, std::string_view value, int record_index) {
  // A record writes up to four rows, so the rows are made as they are needed.
  while (rows_created < counter) CreateRow();
  // Shading follows the record, not the row, so the extra rows of a record match its first one.
  const bool shaded = record_index % 2 == 0;
  WriteRow(RowAt(name_column, counter), name, shaded);
  WriteRow(RowAt(value_column, counter), value, shaded);
  ++counter;
}

// Parts that are exactly zero are left out: after the prefix, flat 5 with percent 10 reads 5 +
// 10%, and percent 10 alone reads 10%. The separator does not change for a negative percent.
std::string UISelector::ValueText(const ModifierRecord& record) {
  if (record.flat_value == 0.0f && record.percent_value == 0.0f) return std::string(kZeroText);
  std::string out(kValuePrefix);
  if (record.flat_value != 0.0f) out += Number(record.flat_value);
  if (record.flat_value != 0.0f && record.percent_value != 0.0f) out += kValueSeparator;
  if (record.percent_value != 0.0f) out += Number(record.percent_value) + std::string(kPercentSuffix);
  return out;
}

void UISelector::Refresh() {
  if (!root || !root->game_object()->active_in_hierarchy()) return;
  const RunModifiers* registry = RunModifiers::Current();
  // The smaller of the two counts keeps the index inside the vector. Without a registry n is 0,
  // and the loop at the end hides every row below the headers.
  const int n = registry != nullptr ? std::min<int>(RunModifiers::record_count, static_cast<int>(registry->records.size())) : 0;
  int counter = 1;
  for (int j = 0; j < n; ++j) {
    const ModifierRecord& r = registry->records[static_cast<std::size_t>(j)];
    AddRow(counter, StatKeyName(r.stat_key), ValueText(r), j);
    // An id or key of 0 means that the record has no such part and takes no row for it. A record
    // with a condition and a sub key but no scale fills three rows.
    if (r.condition_id != 0)
      AddRow(counter, std::string(kConditionPrefix) + std::to_string(r.condition_id),
             Number(r.threshold) + std::string(kValueSuffix), j);
    if (r.scale_condition_id != 0)
      AddRow(counter, std::string(kScalePrefix) + std::to_string(r.scale_condition_id),
             Number(r.scale_factor) + std::string(kValueSuffix), j);
    if (r.sub_key != 0) AddRow(counter, std::string(kSubKeyPrefix) + std::to_string(r.sub_key), kValueSuffix, j);
  }
  // Rows that this snapshot did not write (an earlier one wrote more) are hidden, headers stay.
  for (int row = counter; row <= rows_created; ++row) {
    // If the table holds 70 rows and counter ended at 41, rows 41 to 70 are hidden in both
    // columns.
    if (auto name = RowAt(name_column, row)) name->SetActive(false);
    if (auto value = RowAt(value_column, row)) value->SetActive(false);
  }
}

}  // namespace game
