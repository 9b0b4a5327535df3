/*
 * Looks up run items by id or by unlock, joins their texts, works out the numbers their
 * descriptions show and checks the table's entries. Lookups that miss give an empty record or the
 * default text instead of failing. Description numbers come from the first source that has some:
 * the built-in list, then the item's modifiers, then its effects.
 */
#include "src/core/run_item_table.h"

#include <cmath>
#include <map>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

namespace {

using engine::Boxed;

// Items whose description numbers are built into the program (ints stay ints, decimals are doubles).
const std::map<int, std::vector<Boxed>>& FixedArgs() {
  // Built once, at the first call, so it can hold only numbers that stay the same for the whole
  // process.
  static const std::map<int, std::vector<Boxed>> table = {
      {16, {35}},
      {19, {2, 20}},
      {34, {30, 5, 15}},
      {42, {25, 3, 5, 20}},
      {45, {15}},
      {46, {5, 10, 1, 400}},
      {52, {50, 5, 20}},
      {54, {200, 30, 10, 5}},
      {69, {100, 100, 15}},
      {70, {0.5, 40}},
      {71, {50, 15, 45}},
      {73, {7.5, 2, 3}},
      {77, {3, 30}},
      {78, {20, 2, 5}},
      {79, {8, 60}},
      {82, {5, 1}},
      {83, {1, 0.5, 3}},
      {84, {25, 1}},
      {85, {10, 200}},
      {86, {0.05, 10, 3}},
      {91, {3}},
      {92, {5}},
      {93, {10}},
      {97, {20}},
      {98, {5, 0.1, 1}},
      {100, {10, 25}},
      {103, {0.1, 3, 200}},
      {104, {5, 7, 5}},
      {105, {50}},
      {107, {20, 10}},
      {108, {300, 20}},
      {109, {10}},
      {113, {0.25}},
      {114, {10}},
      {115, {1}},
      {116, {500, 50, 1000, 100}},
      {117, {1}},
      {118, {0.5}},
      {122, {10}},
      {123, {10, 10, 50}},
      {124, {90}},
      {127, {5, 5}},
      {128, {300}},
  };
  return table;
}

}  // namespace

RunItemData RunItemDataTable::Get(RunItemId id) const {
  RunItemData out;
  map.TryGetValue(id, out);
  return out;
}

// Gives a reference into the table where Get gives a copy, so the result is good only while the
// table keeps that entry. A null table or an unknown id gives one shared empty record, which lives
// as long as the process.
const RunItemData& RunItemDataTable::Record(const RunItemDataTable* table, RunItemId id) {
  static const RunItemData kNoItem{};
  const RunItemData* found = table != nullptr ? table->map.Get(id) : nullptr;
  return found != nullptr ? *found : kNoItem;
}

std::string RunItemDataTable::GetText(RunItemId id) const {
  const RunItemData* r = map.live_map().Get(id);
  if (r == nullptr) {
    engine::Debug::LogError("run items: no item " + std::to_string(static_cast<int>(id)));
    return kDefaultText;
  }
  return r->name + kSeparator + r->subtitle;
}

// The first match in key order wins, so a later item with the same unlock is not found. The
// caller's id is overwritten even on a miss, when it becomes 0 and the record is empty.
template <class Pick>
RunItemData RunItemDataTable::FindRecord(int unlock, RunItemId& id, Pick pick) const {
  id = RunItemId{0};
  for (const RunItemId key : map.Keys()) {
    const RunItemData* r = map.live_map().Get(key);
    if (r != nullptr && pick(*r) == unlock) {
      id = key;
      return *r;
    }
  }
  return {};
}

RunItemData RunItemDataTable::FindRecordA(int unlock, RunItemId& id) const {
  return FindRecord(unlock, id, [](const RunItemData& r) { return r.unlock_a; });
}

RunItemData RunItemDataTable::FindRecordB(int unlock, RunItemId& id) const {
  return FindRecord(unlock, id, [](const RunItemData& r) { return r.unlock_b; });
}

// Gathers every match, where FindRecordB stops at the first. Two items give name, subtitle, name,
// subtitle, with the same separator between all four.
std::string RunItemDataTable::JoinTextsForUnlock(int unlock) const {
  std::string out;
  bool any = false;
  for (const RunItemId key : map.Keys()) {
    const RunItemData* r = map.live_map().Get(key);
    if (r == nullptr || r->unlock_b != unlock) continue;
    if (any) out += kSeparator;
    out += r->name + kSeparator + r->subtitle;
    any = true;
  }
  return any ? out : kDefaultText;
}

DescriptionArgs RunItemDataTable::BuildDescriptionArgs(RunItemId id) {
  const int n = static_cast<int>(id);
  if (n == 0) return std::nullopt;
  // The numbers of item 41 depend on the variant being played, so they are chosen at each call and
  // cannot sit in the fixed list.
  if (n == 41) {
    return GameState::IsVariantB() ? std::vector<Boxed>{5, 15} : std::vector<Boxed>{500, 20};
  }
  // An entry in the fixed list hides the item's own data: item 16 shows 35 whatever its modifiers
  // say.
  if (auto it = FixedArgs().find(n); it != FixedArgs().end()) return it->second;

  // Stays empty when no table is loaded, which leaves no modifiers to read.
  RunItemData record;
  if (const RunItemDataTable* table = GameState::run_item_table.get()) record = table->Get(id);
  std::vector<Boxed> args;
  for (const ModifierRecord& m : record.modifiers) {
    // The sign is dropped and zeros are skipped, so positions depend on what is set: flat -5 with
    // percent 10 gives 5, 10, while percent 10 alone gives 10 as the first number.
    if (m.flat_value != 0.0f) args.emplace_back(std::fabs(m.flat_value));
    if (m.percent_value != 0.0f) args.emplace_back(std::fabs(m.percent_value));
  }
  if (!args.empty()) return args;
  const EffectHolder::EffectList* effects = record.effects.effects();
  if (effects == nullptr) return std::nullopt;
  // Tells an effect that answered with an empty list from effects that gave no answer at all: the
  // first returns an empty list, the second nullopt.
  bool answered = false;
  for (const auto& effect : *effects) {
    if (!effect) continue;
    if (DescriptionArgs part = effect->GetDescriptionArgs(std::string{})) {
      answered = true;
      // Numbers follow the order of the effects in the list, so reordering the effects reorders
      // the description's arguments.
      args.insert(args.end(), part->begin(), part->end());
    }
  }
  if (!answered) return std::nullopt;
  return args;
}

// Collects the failures of all entries instead of stopping at the first, and returns them as
// texts.
std::vector<std::string> RunItemDataTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kRunItemCount - 1, "run item");
  for (const auto& [key, r] : map) {
    const std::string entry = KeyText(key);
    check.RequireText(entry, "name", r.name);
    check.RequireText(entry, "subtitle", r.subtitle);
    // The message spells the range out by hand, so a change of kRarityCount needs a change of the
    // text too.
    if (r.rarity < 0 || r.rarity >= kRarityCount) check.Fail(entry, "rarity outside 0..5");
    if (r.max_count < 1) check.Fail(entry, "max_count must be at least 1");
    if (r.unlock_b < 0 || r.unlock_b >= kUnlockCount) check.Fail(entry, "unlock_b is not an unlock id");
    // Only the lower bound is tested here, while unlock_b is held below kUnlockCount as well.
    if (r.unlock_a < 0) check.Fail(entry, "unlock_a is not an achievement id");
  }
  // The list is kept apart from the map, so an item removed from the map must leave the list too.
  for (RunItemId id : id_list)
    if (!map.ContainsKey(id)) check.Fail(KeyText(id), "id_list names an item the table lacks");
  return std::move(check.errors());
}

ENGINE_COMPONENT(RunItemDataTable);

// A member needs a pair here to have a key; renaming a key means renaming it in the data that uses
// it.
const engine::FieldTable<RunItemData> RunItemData::fields{
    {"name", &RunItemData::name},         {"subtitle", &RunItemData::subtitle},
    {"text", &RunItemData::text},         {"sprite", &RunItemData::sprite},
    {"rarity", &RunItemData::rarity},     {"kind", &RunItemData::kind},
    {"price", &RunItemData::price},       {"modifiers", &RunItemData::modifiers},
    {"value", &RunItemData::value},       {"max_count", &RunItemData::max_count},
    {"unlock_a", &RunItemData::unlock_a}, {"unlock_b", &RunItemData::unlock_b},
    {"effects", &RunItemData::effects}};

const engine::FieldTable<RunItemDataTable> RunItemDataTable::fields{{"map", &RunItemDataTable::map},
                                                                    {"id_list", &RunItemDataTable::id_list}};

}  // namespace game
