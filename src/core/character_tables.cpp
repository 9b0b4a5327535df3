/*
 * Answers lookups by id in the character tables and checks their loaded content. The
 * starting-passive lookups join two sources: the table entry for the id and, for texts and stat
 * blocks, the passive level kept in GameState. An id without an entry gives a fallback, a default
 * record or null instead of an error. The Validate methods collect every fault they find in a
 * TableCheck and return the list, and the field tables at the end tie content keys to members.
 */
#include "src/core/character_tables.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "src/core/game_state.h"

namespace game {

namespace {

// The character's passive level; an id outside the profile's array counts as level 0.
int PassiveLevel(CharacterId id) {
  // The level is read from the shared state on each call, so the same id can give another text or
  // block once the profile changes.
  const auto& values = GameState::stats.character_values;
  const int i = static_cast<int>(id);
  // The id is compared as a signed number, so a negative one is caught here before the cast to an
  // unsigned index below.
  if (i < 0 || i >= static_cast<int>(values.size())) {
    engine::Debug::LogError("starting passives: no passive level for character " + std::to_string(i));
    return 0;
  }
  return values[static_cast<std::size_t>(i)];
}

}  // namespace

// Holds 26 ids, and each position equals its id.
const std::vector<int>& StartingPassiveTable::CharacterOrderA() {
  static const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                         13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  return order;
}

// Holds 17 ids whose positions differ from the ids: position 0 is id 6, position 15 is id 21 and
// position 16 is id 26.
const std::vector<int>& StartingPassiveTable::CharacterOrderB() {
  static const std::vector<int> order = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 26};
  return order;
}

std::string StartingPassiveTable::GetName(CharacterId id) const {
  // Only a missing entry gets the fallback key; an entry with an empty name returns the empty
  // text.
  if (!map.ContainsKey(id)) return kFallbackName;
  return map.GetItem(id).name;
}

std::string StartingPassiveTable::GetDescription(CharacterId id) const {
  const StartingPassive* p = map.live_map().Get(id);
  if (p == nullptr) return kDefaultText;
  const int lines = static_cast<int>(p->description.size());
  // Level 0 gives one line and level 1 gives two. Level 5 still gives two because of the cap, and
  // an entry with a single line gives that line at every level from 0 up.
  const int n = std::min({PassiveLevel(id) + 1, lines, 2});
  // Reached when the entry has no lines or the stored level is negative; the indexing below needs
  // at least one line.
  if (n <= 0) return kDefaultText;
  if (n == 1) return p->description[0];
  return p->description[0] + kSeparator + p->description[1];
}

engine::Ref<engine::Sprite> StartingPassiveTable::GetSprite(CharacterId id) const {
  const StartingPassive* p = map.live_map().Get(id);
  return p ? p->weapon_sprite : engine::Ref<engine::Sprite>{};
}

CharacterStatBlock StartingPassiveTable::GetLevelRecord(CharacterId id) const {
  const StartingPassive* p = map.live_map().Get(id);
  if (p == nullptr) return {};
  // Asked only once the entry is found, so an id missing from the table does not also log a
  // missing passive level.
  const int level = PassiveLevel(id);
  // A negative level is raised to 0 before the cast; cast directly it would become a huge index
  // and select the last block.
  const std::size_t index = level >= 2 ? 1 : static_cast<std::size_t>(std::max(level, 0));
  if (p->levels.empty()) return {};  // checked on load; no crash on a damaged table
  // With a single block, level 1 gives index 1, which is past the end, so block 0 is returned.
  // Calling back() relies on the empty check above.
  return index < p->levels.size() ? p->levels[index] : p->levels.back();
}

int StartingPassiveTable::GetValue(CharacterId id) const {
  const StartingPassive* p = map.live_map().Get(id);
  return p ? p->value : 0;
}

engine::Ref<engine::Object> StartingPassiveTable::GetObject(CharacterId id) const {
  const StartingPassive* p = map.live_map().Get(id);
  return p ? p->object : engine::Ref<engine::Object>{};
}

std::vector<int> StartingPassiveTable::GetCharacterOrder() {
  // The variant is asked on each call, so a position is only meaningful for the variant in force
  // when it was obtained.
  return GameState::IsVariantB() ? CharacterOrderB() : CharacterOrderA();
}

// Index 0 is character 0 in the first list and 6 in variant B; index 17 is character 17 in the
// first list but outside the second, so it is logged there.
int StartingPassiveTable::GetCharacterAt(int index) {
  const std::vector<int> order = GetCharacterOrder();
  if (index < 0 || index >= static_cast<int>(order.size())) {
    engine::Debug::LogError("character list: index " + std::to_string(index) + " is outside the list");
    return -1;
  }
  return order[static_cast<std::size_t>(index)];
}

// The reverse of GetCharacterAt, except that a miss is not logged: id 26 gives 16 in variant B and
// -1 otherwise.
int StartingPassiveTable::IndexOfCharacter(CharacterId id) {
  const std::vector<int> order = GetCharacterOrder();
  auto it = std::find(order.begin(), order.end(), static_cast<int>(id));
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

std::vector<std::string> StartingPassiveTable::Validate() const {
  TableCheck check(*this);
  std::vector<int> listed = CharacterOrderA();
  // Both lists are checked whatever the current variant, so the table must cover ids 0 to 26. Ids
  // 6 to 21 are in both, so a missing one is reported twice. The two CharacterOrderB calls return
  // the same static list, which makes their iterators a valid pair.
  listed.insert(listed.end(), CharacterOrderB().begin(), CharacterOrderB().end());
  for (int id : listed)
    if (!map.ContainsKey(static_cast<CharacterId>(id))) check.Fail(std::to_string(id), "missing listed character");
  for (const auto& [key, p] : map) {
    const std::string entry = KeyText(key);
    if (static_cast<int>(key) < 0 || static_cast<int>(key) >= kCharacterIdCount) check.Fail(entry, "unknown character id");
    check.RequireText(entry, "name", p.name);
    if (p.levels.empty()) check.Fail(entry, "missing required field 'levels'");
    if (p.description.empty()) check.Fail(entry, "missing required field 'description'");
  }
  // errors() returns a reference, so without the move the list would be copied; check is not used
  // afterwards.
  return std::move(check.errors());
}

// Gives access to the entry's own list without copying it, so the pointer must not outlive the
// entry. An entry whose list is empty gives a pointer to an empty list, not null.
const std::vector<PrestigeLevel>* PrestigeDataTable::Get(CharacterId id) const {
  const PrestigeData* d = map.live_map().Get(id);
  return d ? &d->prestige_levels : nullptr;
}

// Only entries that exist are checked; a character without one is not a fault here.
std::vector<std::string> PrestigeDataTable::Validate() const {
  TableCheck check(*this);
  for (const auto& [key, d] : map) {
    if (static_cast<int>(key) < 0 || static_cast<int>(key) >= kCharacterIdCount) check.Fail(KeyText(key), "unknown character id");
    if (d.prestige_levels.empty()) check.Fail(KeyText(key), "missing required field 'prestige_levels'");
  }
  return std::move(check.errors());
}

// The lookup's result is not passed on, so the caller receives a record either way and cannot tell
// a missing kind from the return value alone.
CharacterData CharacterDataTable::Get(CharacterKind kind) const {
  CharacterData out;
  map.TryGetValue(kind, out);
  return out;
}

std::vector<std::string> CharacterDataTable::Validate() const {
  TableCheck check(*this);
  // Stricter than the starting passives: every kind from 0 to the count minus one must have an
  // entry, and ids beyond that are reported too.
  RequireIdRange(check, map, 0, kCharacterKindCount - 1, "character kind");
  for (const auto& [key, d] : map) {
    const std::string entry = KeyText(key);
    check.RequireText(entry, "name", d.name);
    check.RequireText(entry, "description", d.description);
    if (d.weapons.empty()) check.Fail(entry, "missing required field 'weapons'");
    // Each bad weapon adds its own message, so two in one entry give two identical lines.
    for (WeaponId w : d.weapons)
      if (static_cast<int>(w) < 0 || static_cast<int>(w) >= kWeaponCount) check.Fail(entry, "unknown weapon id in 'weapons'");
  }
  return std::move(check.errors());
}

// Returns a copy whose modifier lists belong to the caller, while its effect holders still share
// the table's effects.
CharacterItemData CharacterItemDataTable::Get(CharacterItemId id) const {
  CharacterItemData out;
  map.TryGetValue(id, out);
  return out;
}

std::vector<std::string> CharacterItemDataTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kCharacterItemCount - 1, "character item");
  for (const auto& [key, d] : map) {
    check.RequireText(KeyText(key), "name", d.name);
    // The card reads entry (level - 1), so an empty list would leave even level 1 without an
    // entry.
    if (d.level_modifiers.empty()) check.Fail(KeyText(key), "missing required field 'level_modifiers'");
  }
  return std::move(check.errors());
}

ENGINE_COMPONENT(StartingPassiveTable);
ENGINE_COMPONENT(PrestigeDataTable);
ENGINE_COMPONENT(CharacterDataTable);
ENGINE_COMPONENT(CharacterItemDataTable);

// The strings are the keys used in content: renaming a member changes only the right side, while
// changing a string means changing the content as well.
const engine::FieldTable<StartingPassive> StartingPassive::fields{{"name", &StartingPassive::name},
                                                                  {"value", &StartingPassive::value},
                                                                  {"weapon_sprite", &StartingPassive::weapon_sprite},
                                                                  {"object", &StartingPassive::object},
                                                                  {"levels", &StartingPassive::levels},
                                                                  {"description", &StartingPassive::description},
                                                                  {"base_stats", &StartingPassive::base_stats},
                                                                  {"recoil", &StartingPassive::recoil}};

const engine::FieldTable<PrestigeLevel> PrestigeLevel::fields{
    {"label", &PrestigeLevel::label},
    {"execution_modifier", &PrestigeLevel::execution_modifier},
    {"effects", &PrestigeLevel::effects}};

const engine::FieldTable<PrestigeData> PrestigeData::fields{{"prestige_levels", &PrestigeData::prestige_levels}};

// Validate insists only on name, description and weapons; the other keys may stay empty without a
// report.
const engine::FieldTable<CharacterData> CharacterData::fields{{"name", &CharacterData::name},
                                                              {"description", &CharacterData::description},
                                                              {"title", &CharacterData::title},
                                                              {"field_4", &CharacterData::field_4},
                                                              {"field_5", &CharacterData::field_5},
                                                              {"field_6", &CharacterData::field_6},
                                                              {"field_7", &CharacterData::field_7},
                                                              {"art", &CharacterData::art},
                                                              {"locked_art", &CharacterData::locked_art},
                                                              {"unlock_id", &CharacterData::unlock_id},
                                                              {"effects_prefab", &CharacterData::effects_prefab},
                                                              {"progress_object", &CharacterData::progress_object},
                                                              {"weapons", &CharacterData::weapons}};

const engine::FieldTable<CharacterItemData> CharacterItemData::fields{
    {"name", &CharacterItemData::name},
    {"text_a", &CharacterItemData::text_a},
    {"text_b", &CharacterItemData::text_b},
    {"sprite", &CharacterItemData::sprite},
    {"level_modifiers", &CharacterItemData::level_modifiers},
    {"run_modifiers", &CharacterItemData::run_modifiers},
    {"effects", &CharacterItemData::effects},
    {"object", &CharacterItemData::object},
    {"level_effect_lists", &CharacterItemData::level_effect_lists}};

// With the map's own field table, content takes the form of a map object holding pairs, each with
// a key and a value.
const engine::FieldTable<StartingPassiveTable> StartingPassiveTable::fields{{"map", &StartingPassiveTable::map}};

const engine::FieldTable<PrestigeDataTable> PrestigeDataTable::fields{{"map", &PrestigeDataTable::map}};

const engine::FieldTable<CharacterDataTable> CharacterDataTable::fields{{"map", &CharacterDataTable::map}};

const engine::FieldTable<CharacterItemDataTable> CharacterItemDataTable::fields{{"map", &CharacterItemDataTable::map}};

}  // namespace game
