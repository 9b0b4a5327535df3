/*
 * Looks up records in the game's data tables, checks their content and names their fields for
 * loading. Most lookups return a copy, and a missing key gives a default record, so a caller
 * cannot tell it from a stored blank one. The icon lookups read the live map instead and log a
 * missing key. Each Validate gathers its errors in a TableCheck and returns the whole list, so one
 * run can report several problems. StageTable and StatEffectTable also read GameState, which has
 * to be filled before they are used.
 */
#include "src/core/other_tables.h"

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"

namespace game {

namespace {

// The result starts value-initialised and the success flag is ignored, so a miss comes back as 0
// for a number or as default fields for a record.
template <class K, class V>
V GetOrZero(const SerializableMap<K, V>& map, K key) {
  V out{};
  map.TryGetValue(key, out);
  return out;
}

}  // namespace

Bestiary BestiaryTable::Get(EnemyKind kind) const { return GetOrZero(map, kind); }

std::vector<std::string> BestiaryTable::Validate() const {
  TableCheck check(*this);
  for (const auto& [key, b] : map) {
    const int n = static_cast<int>(key);
    if (n < 0 || n >= kEnemyKindSlots) check.Fail(KeyText(key), "unknown enemy kind");
    // The record repeats its own key, so an entry under key 5 must also have kind 5.
    if (b.kind != n) check.Fail(KeyText(key), "kind does not match the key");
  }
  // The checker ends with this call, so its error list can be moved out; the other validators
  // finish the same way.
  return std::move(check.errors());
}

// The key is tested first so that GetItem only runs for a kind that is present. An absent kind
// gives health 0, a value Validate rejects in a stored entry.
FEnemyAttributes EnemyAttributesTable::Get(EnemyKind kind) const {
  if (!map.ContainsKey(kind)) return {};
  return map.GetItem(kind);
}

std::vector<std::string> EnemyAttributesTable::Validate() const {
  TableCheck check(*this);
  for (const auto& [key, a] : map) {
    const int n = static_cast<int>(key);
    if (n < 0 || n >= kEnemyKindSlots) check.Fail(KeyText(key), "unknown enemy kind");
    // Written as a negation so that a NaN health fails along with zero and negative values.
    if (!(a.health > 0.0f)) check.Fail(KeyText(key), "health must be above 0");
    // Zero is accepted for both; for acceleration it has a meaning of its own.
    if (a.speed < 0.0f || a.acceleration < 0.0f) check.Fail(KeyText(key), "speed and acceleration must not be negative");
  }
  return std::move(check.errors());
}

float EnemyPercentTable::Get(EnemyKind kind) const { return GetOrZero(map, kind); }

std::vector<std::string> EnemyPercentTable::Validate() const {
  TableCheck check(*this);
  for (const auto& [key, p] : map) {
    const int n = static_cast<int>(key);
    if (n < 0 || n >= kEnemyKindSlots) check.Fail(KeyText(key), "unknown enemy kind");
    // Both ends are allowed. Values are percent points, so a quarter is 25, not 0.25.
    if (p < 0.0f || p > 100.0f) check.Fail(KeyText(key), "percentage outside 0..100");
  }
  return std::move(check.errors());
}

Stage StageTable::Get(StageId stage) const { return GetOrZero(map, stage); }

std::vector<std::string> StageTable::Validate() const {
  TableCheck check(*this);
  // This pass goes from the stage list to the map, because the loop below sees only entries that
  // exist and could not notice a missing one.
  for (StageId id : GameState::stage_ids)
    if (!map.ContainsKey(id)) check.Fail(KeyText(id), "missing stage of the stage list");
  for (const auto& [key, s] : map) {
    const std::string entry = KeyText(key);
    if (static_cast<int>(key) < 0 || static_cast<int>(key) >= kStageCount) check.Fail(entry, "unknown stage id");
    check.RequireText(entry, "name", s.name);
    check.RequireText(entry, "scene_name", s.scene_name);
    // Stage ids and modes share one number space: the entry for stage 7 must have mode 7.
    if (s.mode != static_cast<int>(key)) check.Fail(entry, "mode must equal the stage id");
    if (s.unlock_id < 0 || s.unlock_id >= kUnlockCount) check.Fail(entry, "unlock_id is not an unlock id");
  }
  return std::move(check.errors());
}

engine::Ref<engine::Sprite> IconTable::GetSprite(IconId icon) const {
  // A null pointer means the key is absent. An entry that exists with an empty sprite returns that
  // empty sprite without a log line.
  const FBIcon_Info* info = map.live_map().Get(icon);
  if (info == nullptr) {
    engine::Debug::LogError("icons: no icon " + std::to_string(static_cast<int>(icon)));
    return {};
  }
  return info->icon;
}

const std::string& IconTable::GetTooltip(IconId icon) const {
  // Static because the method returns a reference, which must still be valid after the call. For
  // an icon that exists, the reference points into the table, so it should not be kept beyond the
  // life of that entry.
  static const std::string kNoTooltip;
  const FBIcon_Info* info = map.live_map().Get(icon);
  if (info == nullptr) {
    engine::Debug::LogError("icons: no icon " + std::to_string(static_cast<int>(icon)));
    return kNoTooltip;
  }
  return info->tooltip;
}

std::vector<std::string> IconTable::Validate() const {
  TableCheck check(*this);
  // Ids start at 0, so the last one required is the count minus one.
  RequireIdRange(check, map, 0, kIconCount - 1, "icon");
  return std::move(check.errors());
}

Inventory_item InventoryItemTable::Get(InventoryItemId item) const { return GetOrZero(map, item); }

std::vector<std::string> InventoryItemTable::Validate() const {
  TableCheck check(*this);
  for (const auto& [key, i] : map) {
    const std::string entry = KeyText(key);
    // A list reader stops at id 0, so an item stored under it could not be told from the end of
    // the list.
    if (key == InventoryItemId::None) check.Fail(entry, "item id 0 ends inventory lists and cannot be an item");
    check.RequireText(entry, "name", i.name);
  }
  // The loop reports nothing for an empty map, so that case needs an error for the table as a
  // whole.
  if (map.Count() == 0) check.FailTable("no inventory items");
  return std::move(check.errors());
}

Constelation_Data ConstellationTable::Get(ConstellationId constellation) const { return GetOrZero(map, constellation); }

std::vector<std::string> ConstellationTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kConstellationCount - 1, "constellation");
  // The range check concerns the ids alone; this loop then checks the texts of the entries that
  // are present.
  for (const auto& [key, c] : map) {
    check.RequireText(KeyText(key), "name", c.name);
    check.RequireText(KeyText(key), "description", c.description);
  }
  return std::move(check.errors());
}

VinylDiscData VinylDiscList::GetRandom() const {
  // Must come before the draw, since an empty list has no valid index to return.
  if (discs.empty()) {
    engine::Debug::LogError("music discs: the list is empty");
    return {};
  }
  // The size is an exclusive bound: with 3 discs the index is 0, 1 or 2.
  const int i = engine::Random::Range(0, static_cast<int>(discs.size()));
  return discs[static_cast<std::size_t>(i)];
}

std::vector<std::string> VinylDiscList::Validate() const {
  TableCheck check(*this);
  if (discs.empty()) check.FailTable("missing required field 'discs'");
  // Discs have no key, so an error names the position in the list, counted from 0.
  for (std::size_t i = 0; i < discs.size(); ++i) check.RequireText(std::to_string(i), "title", discs[i].title);
  return std::move(check.errors());
}

ModifierRecord StatEffectTable::Get(StatEffectId id) const { return GetOrZero(map, id); }

// The index serves twice, as the position in item_levels and as the StatEffectId of the record. At
// level 3 a record with flat value 5 gives 15, while a kModDamage record with percent value 10
// gives 30. The result is in the unit of the field used, so a damage result is in percent points.
float StatEffectTable::GetScaledValue(int index) const {
  const auto& levels = GameState::stats.item_levels;
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine::Debug::LogError("stat effects: no item level at index " + std::to_string(index));
    return 0.0f;
  }
  const float level = static_cast<float>(levels[static_cast<std::size_t>(index)]);
  ModifierRecord record;
  // An absent record gives 0 silently, unlike an index outside the levels, which is logged.
  if (!map.TryGetValue(static_cast<StatEffectId>(index), record)) return 0.0f;
  return level * (record.stat_key == kModDamage ? record.percent_value : record.flat_value);
}

std::vector<std::string> StatEffectTable::Validate() const {
  TableCheck check(*this);
  // Requires a record for each upgrade id, so that GetScaledValue finds one for each of those
  // indices.
  RequireIdRange(check, map, 0, kMetaUpgradeCount - 1, "stat effect");
  return std::move(check.errors());
}

// Each table class of this file is registered here; a new table needs its own line as well as a
// field table below.
ENGINE_COMPONENT(BestiaryTable);
ENGINE_COMPONENT(EnemyAttributesTable);
ENGINE_COMPONENT(EnemyPercentTable);
ENGINE_COMPONENT(StageTable);
ENGINE_COMPONENT(IconTable);
ENGINE_COMPONENT(InventoryItemTable);
ENGINE_COMPONENT(ConstellationTable);
ENGINE_COMPONENT(VinylDiscList);
ENGINE_COMPONENT(StatEffectTable);

// The strings are the names content uses for these fields, so renaming one means changing the data
// with it.
const engine::FieldTable<Bestiary> Bestiary::fields{
    {"name", &Bestiary::name},       {"kind", &Bestiary::kind},     {"description", &Bestiary::description},
    {"details", &Bestiary::details}, {"sprite", &Bestiary::sprite}, {"object", &Bestiary::object}};

const engine::FieldTable<FEnemyAttributes> FEnemyAttributes::fields{
    {"health", &FEnemyAttributes::health},
    {"damage", &FEnemyAttributes::damage},
    {"speed", &FEnemyAttributes::speed},
    {"acceleration", &FEnemyAttributes::acceleration},
    {"default_materials", &FEnemyAttributes::default_materials}};

// StageTable::Validate looks at mode, name, scene_name and unlock_id; the other fields can stay at
// their defaults without an error there.
const engine::FieldTable<Stage> Stage::fields{{"mode", &Stage::mode},
                                              {"name", &Stage::name},
                                              {"description", &Stage::description},
                                              {"stage_art", &Stage::stage_art},
                                              {"stage_icon", &Stage::stage_icon},
                                              {"object_b", &Stage::object_b},
                                              {"scene_name", &Stage::scene_name},
                                              {"value_a", &Stage::value_a},
                                              {"unlock_id", &Stage::unlock_id}};

const engine::FieldTable<FBIcon_Info> FBIcon_Info::fields{{"icon", &FBIcon_Info::icon},
                                                          {"tooltip", &FBIcon_Info::tooltip}};

// run_modifiers and effects are nested data, a list of ModifierRecord and an EffectHolder; the
// former relies on ModifierRecord's own field table.
const engine::FieldTable<Inventory_item> Inventory_item::fields{{"name", &Inventory_item::name},
                                                                {"text_a", &Inventory_item::text_a},
                                                                {"text_b", &Inventory_item::text_b},
                                                                {"sprite", &Inventory_item::sprite},
                                                                {"preview_prefab", &Inventory_item::preview_prefab},
                                                                {"item_type", &Inventory_item::item_type},
                                                                {"value_a", &Inventory_item::value_a},
                                                                {"run_modifiers", &Inventory_item::run_modifiers},
                                                                {"value_b", &Inventory_item::value_b},
                                                                {"counted", &Inventory_item::counted},
                                                                {"stackable", &Inventory_item::stackable},
                                                                {"effects", &Inventory_item::effects}};

const engine::FieldTable<Constelation_Data> Constelation_Data::fields{
    {"achievement_id", &Constelation_Data::achievement_id},
    {"unlock_id", &Constelation_Data::unlock_id},
    {"name", &Constelation_Data::name},
    {"art", &Constelation_Data::art},
    {"art_b", &Constelation_Data::art_b},
    {"description", &Constelation_Data::description},
    {"modifiers", &Constelation_Data::modifiers},
    {"effects", &Constelation_Data::effects}};

const engine::FieldTable<VinylDiscData> VinylDiscData::fields{
    {"title", &VinylDiscData::title}, {"music_clip", &VinylDiscData::music_clip}, {"object", &VinylDiscData::object}};

// The two key lists are stored beside the map because they carry a display order, which the map's
// keys do not express.
const engine::FieldTable<BestiaryTable> BestiaryTable::fields{{"map", &BestiaryTable::map},
                                                              {"keys_variant_a", &BestiaryTable::keys_variant_a},
                                                              {"keys_variant_b", &BestiaryTable::keys_variant_b}};

const engine::FieldTable<EnemyAttributesTable> EnemyAttributesTable::fields{{"map", &EnemyAttributesTable::map}};

const engine::FieldTable<EnemyPercentTable> EnemyPercentTable::fields{{"map", &EnemyPercentTable::map}};

const engine::FieldTable<StageTable> StageTable::fields{{"map", &StageTable::map}};

const engine::FieldTable<IconTable> IconTable::fields{{"map", &IconTable::map}};

const engine::FieldTable<InventoryItemTable> InventoryItemTable::fields{{"map", &InventoryItemTable::map}};

const engine::FieldTable<ConstellationTable> ConstellationTable::fields{{"map", &ConstellationTable::map}};

// The one table here that is a plain list rather than a map, so a disc is known only by its
// position.
const engine::FieldTable<VinylDiscList> VinylDiscList::fields{{"discs", &VinylDiscList::discs}};

const engine::FieldTable<StatEffectTable> StatEffectTable::fields{{"map", &StatEffectTable::map}};

}  // namespace game
