#pragma once
// The run items: the shop's, level-up screen's and pickups' items, with the numbers their
// descriptions show.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/boxed.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scriptable_object.h"
#include "engine/render/material.h"
#include "src/core/data_table.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"

namespace game {

struct RunItemData {
  std::string name;      // text key
  std::string subtitle;  // shown after the name with the separator
  std::string text;
  engine::Ref<engine::Sprite> sprite;
  int rarity = 0;
  int kind = 0;
  int price = 0;  // run-shop price in its normal mode
  std::vector<ModifierRecord> modifiers;
  int value = 0;
  int max_count = 0;  // copies that may be owned
  int unlock_a = 0;   // variant A: achievement that makes the item available (0 = always)
  int unlock_b = 0;   // variant B: unlock that makes the item available (0 = always)
  EffectHolder effects;
  static const engine::FieldTable<RunItemData> fields;
};

using DescriptionArgs = std::optional<std::vector<engine::Boxed>>;

class RunItemDataTable : public engine::ScriptableObject {
 public:
  static constexpr const char* kSeparator = " - ";
  static constexpr const char* kDefaultText = "-";

  TableMap<RunItemId, RunItemData> map;
  std::vector<RunItemId> id_list;

  RunItemData Get(RunItemId id) const;
  // The record read in place (a shop refill fills several cards; a copy's texts and lists would be
  // made for each), or an empty one for an unknown id or no table, as Get gives.
  static const RunItemData& Record(const RunItemDataTable* table, RunItemId id);
  const std::vector<RunItemId>& GetIdList() const { return id_list; }
  // name + separator + subtitle; an absent id is logged and gives the default text.
  std::string GetText(RunItemId id) const;
  // The item whose unlock_a (A) or unlock_b (B) is the unlock, in map order; zero record and id 0 if none.
  RunItemData FindRecordA(int unlock, RunItemId& id) const;
  RunItemData FindRecordB(int unlock, RunItemId& id) const;
  // The texts of every item whose unlock_b is the unlock, joined by the separator.
  std::string JoinTextsForUnlock(int unlock) const;
  // The numbers of an item's description: the fixed table, else its modifier values, else its
  // effects' numbers. Reads the table published in GameState.
  static DescriptionArgs BuildDescriptionArgs(RunItemId id);
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<RunItemDataTable> fields;

 private:
  template <class Pick>
  RunItemData FindRecord(int unlock, RunItemId& id, Pick pick) const;
};

}  // namespace game
