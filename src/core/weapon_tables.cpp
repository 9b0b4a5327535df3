/*
 * Answers weapon lookups from tables keyed by weapon, class or upgrade id, checks those tables for
 * bad rows, and expands per-level upgrade rows into a ready-made level map. Lookups come in two
 * styles: some copy the row out and give a default value when the key is absent, others hand back
 * a pointer or reference into the table's live map. The Validate methods change nothing in the
 * tables; they gather messages in a local checker and return them. BuildLevelMap must run after
 * the item table is filled, and again if its rows change, since its output is a separate copy. The
 * field tables at the end pair text names with the members of the row and table types.
 */
#include "src/core/weapon_tables.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/core/array_util.h"

namespace game {

namespace {

// Returns a copy that starts value-initialised, so an absent key gives zeros, empty lists or the
// type's own member defaults. The found flag is dropped: a caller that must tell an absent row
// from a default one needs a pointer lookup or TryGet instead.
template <class K, class V>
V GetOrZero(const SerializableMap<K, V>& map, K key) {
  V out{};
  map.TryGetValue(key, out);
  return out;
}

std::string UpgradeName(WeaponUpgradeId upgrade) { return KeyText(upgrade); }

}  // namespace

// --- WeaponaryTable ---

Weaponary WeaponaryTable::Get(WeaponaryKey key) const { return GetOrZero(map, key); }

const Weaponary& WeaponaryTable::GetByWeaponId(int weapon) const {
  // The result is a reference, so the fallback has to outlive the call. One static empty record is
  // shared by every lookup that misses.
  static const Weaponary kNone;
  const Weaponary* row = FindByWeaponId(weapon);
  return row != nullptr ? *row : kNone;
}

const Weaponary* WeaponaryTable::FindByWeaponId(int weapon) const {
  // Catalogue keys sit one above weapon ids: weapon 0 reads key 1 and weapon 78 reads key 79. Ids
  // such as -1 or 79 read key 0. The range test comes before the addition, so a huge id cannot
  // overflow.
  const int key = weapon >= 0 && weapon < kWeaponCount ? weapon + 1 : 0;
  return map.live_map().Get(static_cast<WeaponaryKey>(key));
}

bool WeaponaryTable::RecordContains(int value, const Weaponary& record) {
  return ArrayUtil::Contains(record.variants, value);
}

// A weapon without a row is tested against the shared empty record, whose variants list is empty,
// so the answer is false.
bool WeaponaryTable::HasKeyForWeapon(int value, int weapon) const { return RecordContains(value, GetByWeaponId(weapon)); }

WeaponClassItem WeaponaryTable::GetClassItem(WeaponClass weapon_class) const {
  return GetOrZero(second_map, weapon_class);
}

// Gathers messages for the whole table instead of stopping at the first bad row, so one row can
// add several.
std::vector<std::string> WeaponaryTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 1, kWeaponCount, "weapon catalogue key");
  for (const auto& [key, w] : map) {
    const std::string entry = KeyText(key);
    check.RequireText(entry, "name", w.name);
    check.RequireText(entry, "subtitle", w.subtitle);
    check.RequireText(entry, "description", w.description);
    // Keeps the stored id in step with the key shift in FindByWeaponId: the row under key 5 must
    // carry weapon_id 4.
    if (w.weapon_id != static_cast<int>(key) - 1) check.Fail(entry, "weapon_id does not match the key (key - 1)");
    if (w.category < 1 || w.category > 3) check.Fail(entry, "category must be 1, 2 or 3");
    // An empty variants list passes, and a list with two bad values adds two messages.
    for (int v : w.variants)
      if (v != 0 && v != 1) check.Fail(entry, "variants may hold only 0 and 1");
  }
  for (const auto& [key, c] : second_map) check.RequireText(KeyText(key), "name", c.name);
  // The checker is local and about to go away, so its message list is moved out rather than
  // copied.
  return std::move(check.errors());
}

// --- WeaponClassTable ---

WeaponClassRecord WeaponClassTable::Get(WeaponId weapon) const { return GetOrZero(map, weapon); }

// The list copied from the row in place, not from a copy of the whole row.
std::vector<WeaponClass> WeaponClassTable::GetClassIds(WeaponId weapon) const {
  const WeaponClassRecord* record = Find(weapon);
  return record != nullptr ? record->classes : std::vector<WeaponClass>{};
}

// Both read the row in place: the weapons ask at every shot and reload.
bool WeaponClassTable::HasClass(WeaponId weapon, int weapon_class) const {
  // The null test must come first, because the row is dereferenced right after it. An absent
  // weapon has no class, whatever number is asked for.
  const WeaponClassRecord* record = Find(weapon);
  return record != nullptr && ArrayUtil::Contains(record->classes, static_cast<WeaponClass>(weapon_class));
}

bool WeaponClassTable::HasAllClasses(WeaponId weapon, const std::vector<int>& wanted) const {
  const WeaponClassRecord* record = Find(weapon);
  // all_of is true for an empty range, so without this early exit an absent weapon would pass when
  // nothing is wanted.
  if (record == nullptr) return false;
  // Order and repeats in the wanted list don't matter: wanting {2, 2} is met by a single 2 in the
  // row.
  return std::all_of(wanted.begin(), wanted.end(), [&](int c) {
    return ArrayUtil::Contains(record->classes, static_cast<WeaponClass>(c));
  });
}

engine::Ref<engine::GameObject> WeaponClassTable::GetPrefab(WeaponId weapon) const {
  // Prefabs live in the second map, apart from the class record, so a weapon can have a class row
  // and still give an empty reference here.
  return GetOrZero(second_map, weapon);
}

std::vector<std::string> WeaponClassTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
  for (const auto& [key, r] : map)
    if (r.classes.empty()) check.Fail(KeyText(key), "missing required field 'classes'");
  return std::move(check.errors());
}

// --- WeaponStatsTable ---

WeaponStatsRecord WeaponStatsTable::Get(WeaponId weapon) const {
  // The presence test keeps GetItem for keys that exist. An absent weapon gives a default record
  // with zero numbers and empty lists.
  if (!second_map.ContainsKey(weapon)) return {};
  return second_map.GetItem(weapon);
}

WeaponUpgradeId WeaponStatsTable::GetStartUpgrade(WeaponId weapon) const {
  // None is returned by name because 0 is itself a valid upgrade id and would read as a real start
  // upgrade.
  if (!map.ContainsKey(weapon)) return WeaponUpgradeId::None;
  return map.GetItem(weapon).start_upgrade;
}

// The pointer leads into the live row, so it must not be kept across changes to the map. Null
// means no row, while a row without options gives a pointer to an empty list.
const std::vector<UpgradeOption>* WeaponStatsTable::GetUpgradeOptions(WeaponId weapon) const {
  const WeaponUpgradeRecord* record = map.live_map().Get(weapon);
  return record ? &record->upgrade_options : nullptr;
}

WeaponUpgradeRecord WeaponStatsTable::GetUpgradeRecord(WeaponId weapon) const { return GetOrZero(map, weapon); }

// Counts the option entries, not the times they may be taken: two options with max_count 3 and 5
// give 2. An absent weapon and an empty list both give 0.
int WeaponStatsTable::GetUpgradeOptionCount(WeaponId weapon) const {
  const auto* options = GetUpgradeOptions(weapon);
  return options ? static_cast<int>(options->size()) : 0;
}

std::vector<std::string> WeaponStatsTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
  RequireIdRange(check, second_map, 0, kWeaponCount - 1, "weapon");
  // none_ok lets None through for start_upgrade, where it means nothing is applied. Options pass
  // false and get the range test alone, since an option has to name an upgrade.
  auto valid_upgrade = [](WeaponUpgradeId u, bool none_ok) {
    const int n = static_cast<int>(u);
    return (n >= 0 && n < kWeaponUpgradeCount) || (none_ok && u == WeaponUpgradeId::None);
  };
  for (const auto& [key, r] : map) {
    const std::string entry = KeyText(key);
    if (!valid_upgrade(r.start_upgrade, true)) check.Fail(entry, "start_upgrade is not an upgrade id");
    if (r.upgrade_options.empty()) check.Fail(entry, "missing required field 'upgrade_options'");
    for (const UpgradeOption& o : r.upgrade_options) {
      if (!valid_upgrade(o.upgrade, false)) check.Fail(entry, "upgrade option is not an upgrade id");
      // An option is offered while it has been taken fewer than max_count times, so with 0 it
      // could not be offered even once.
      if (o.max_count < 1) check.Fail(entry, "upgrade option max_count must be at least 1");
    }
  }
  for (const auto& [key, s] : second_map) {
    // Thresholds and values are paired by index, so three thresholds with two values fail, while
    // spare values pass. The numbering flips between the two pairs: value_10 holds thresholds for
    // value_11, but value_31 holds thresholds for value_30.
    if (s.value_10.size() > s.value_11.size()) check.Fail(KeyText(key), "value_11 needs a value per value_10 threshold");
    if (s.value_31.size() > s.value_30.size()) check.Fail(KeyText(key), "value_30 needs a value per value_31 threshold");
  }
  return std::move(check.errors());
}

// --- WeaponItemTable ---

WeaponItemRecord WeaponItemTable::Get(WeaponId weapon) const { return GetOrZero(map, weapon); }

// Unlike Get, this reports whether the row exists, so an absent weapon can be told from a row of
// defaults.
bool WeaponItemTable::TryGet(WeaponId weapon, WeaponItemRecord& out) const { return map.TryGetValue(weapon, out); }

// Rebuilds the map from scratch, walking weapon ids in rising order. Levels are built first to
// last because a merging row starts from the finished upgrades of the level before it, so counts
// pile up over a run of merging rows.
void WeaponItemTable::BuildLevelMap(const WeaponItemTable& table, WeaponLevelMap& out) {
  out.Clear();
  for (int w = 0; w < kWeaponCount; ++w) {
    const WeaponItemRecord* record = table.map.live_map().Get(static_cast<WeaponId>(w));
    // A weapon without a record gets no entry at all, whereas a record with no rows gets an entry
    // with an empty level list.
    if (record == nullptr) continue;
    const std::vector<WeaponLevelRow>& rows = record->levels;
    // Sized once up front: the references to the current and previous level below point into this
    // vector and would dangle if it grew during the loop.
    std::vector<WeaponLevel> levels(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const WeaponLevelRow& row = rows[i];
      WeaponLevel& level = levels[i];
      // Labels use the 0-based index, so the first row becomes "Level 0".
      level.label = std::string(kLevelLabelPrefix) + std::to_string(i);
      const bool merge = row.merge_with_previous;
      std::size_t filled = 0;
      // The first row has no predecessor, so its merge flag carries nothing over; the flag still
      // makes repeated upgrades within that row sum below.
      if (i > 0 && merge) {
        const std::vector<LevelUpgrade>& previous = levels[i - 1].upgrades;
        std::size_t added = 0;
        // Counts the row's pairs whose upgrade the previous level lacks, to size the list. A new
        // upgrade listed twice is counted twice here.
        for (const UpgradeCount& pair : row.upgrades) {
          const bool known = std::any_of(previous.begin(), previous.end(),
                                         [&](const LevelUpgrade& e) { return e.upgrade == pair.upgrade; });
          if (!known) ++added;
        }
        level.upgrades.resize(previous.size() + added);
        // The carried entries go in front and new ones follow. With A:1, B:2 before and a row of
        // B:1, C:1, the list gets three slots and ends as A:1, B:3, C:1.
        std::copy(previous.begin(), previous.end(), level.upgrades.begin());
        filled = previous.size();
      } else {
        level.upgrades.resize(row.upgrades.size());
      }
      for (const UpgradeCount& pair : row.upgrades) {
        bool summed = false;
        if (merge) {
          // Only filled slots are searched, as the rest still hold defaults with upgrade 0 and
          // would falsely match that id. Since filled grows with each new entry, a later repeat in
          // the same row is found too.
          for (std::size_t e = 0; e < filled; ++e) {
            if (level.upgrades[e].upgrade == pair.upgrade) {
              level.upgrades[e].count += pair.count;
              summed = true;
            }
          }
        }
        // A pair already added to an existing entry must not take a slot as well. Without merging
        // nothing is summed, so repeats stay as separate entries.
        if (summed) continue;
        // A merging row that repeats a new upgrade sums into it above, leaving the last slots
        // unfilled (no name, upgrade 0, count 0); never write past the array.
        if (filled < level.upgrades.size()) level.upgrades[filled++] = {UpgradeName(pair.upgrade), pair.upgrade, pair.count};
      }
      // Stats are taken from this row alone, even when it merges; only upgrades accumulate.
      level.stats = row.stats;
    }
    // The finished list is moved into the map, so levels must not be read after this line.
    out.Add(static_cast<WeaponId>(w), WeaponLevelRecord{std::move(levels)});
  }
}

std::vector<std::string> WeaponItemTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
  for (const auto& [key, r] : map) {
    // Only a record with no rows is reported; a row that lists no upgrades is accepted.
    if (r.levels.empty()) check.Fail(KeyText(key), "missing required field 'levels'");
    for (const WeaponLevelRow& row : r.levels)
      for (const UpgradeCount& u : row.upgrades)
        if (static_cast<int>(u.upgrade) < 0 || static_cast<int>(u.upgrade) >= kWeaponUpgradeCount)
          check.Fail(KeyText(key), "level upgrade is not an upgrade id");
  }
  return std::move(check.errors());
}

// --- RarityTable ---

Rarity RarityTable::GetWeaponRarity(WeaponId weapon) const { return map.GetItem(weapon); }

// An upgrade without an entry quietly gets the rarity whose value is 0.
Rarity RarityTable::GetUpgradeRarity(WeaponUpgradeId upgrade) const { return GetOrZero(second_map, upgrade); }

std::vector<std::string> RarityTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
  // Upgrade keys are tested one by one, so an id outside the range is reported but an upgrade with
  // no entry is not.
  for (const auto& [key, r] : second_map) {
    const int n = static_cast<int>(key);
    if (n < 0 || n >= kWeaponUpgradeCount) check.Fail(KeyText(key), "unknown upgrade id");
    (void)r;
  }
  for (const auto& [key, r] : map)
    if (static_cast<int>(r) < 0 || static_cast<int>(r) >= kRarityCount) check.Fail(KeyText(key), "rarity outside 0..5");
  return std::move(check.errors());
}

float StepBonus(int upgrade_count, const std::vector<float>& thresholds, const std::vector<float>& values,
                float distance, float base_damage) {
  // The count acts only as a switch: owning the upgrade three times gives the same bonus as owning
  // it once.
  if (upgrade_count == 0) return 0.0f;
  // The first threshold that reaches the distance wins, so thresholds need to be in ascending
  // order. With thresholds {5, 10}, values {0.5, 0.25} and base damage 100, distance 5 gives 50,
  // distance 7 gives 25 and distance 12 gives 0.
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    // A matching threshold without a value of its own ends the search with 0; later thresholds are
    // not tried.
    if (thresholds[i] >= distance) return i < values.size() ? values[i] * base_damage : 0.0f;
  }
  return 0.0f;
}

ENGINE_COMPONENT(WeaponaryTable);
ENGINE_COMPONENT(WeaponClassTable);
ENGINE_COMPONENT(WeaponStatsTable);
ENGINE_COMPONENT(WeaponItemTable);
ENGINE_COMPONENT(RarityTable);

// Each entry ties a text name to a member pointer. The compiler checks the member but not the
// text, so a renamed or added field needs its entry here updated by hand.
const engine::FieldTable<CrosshairState> CrosshairState::fields{
    {"blend_speed", &CrosshairState::blend_speed}, {"scale", &CrosshairState::scale},
    {"alpha", &CrosshairState::alpha},             {"color", &CrosshairState::color},
    {"size", &CrosshairState::size},               {"easing", &CrosshairState::easing},
    {"alt_easing", &CrosshairState::alt_easing}};

const engine::FieldTable<CrosshairRefferences> CrosshairRefferences::fields{
    {"rt", &CrosshairRefferences::rt},
    {"images", &CrosshairRefferences::images},
    {"main_image", &CrosshairRefferences::main_image}};

// The six looks share one type, so swapping two member pointers here would still compile and mix
// up the states.
const engine::FieldTable<CrosshairData> CrosshairData::fields{
    {"idle_state", &CrosshairData::idle_state},     {"move_state", &CrosshairData::move_state},
    {"fire_state", &CrosshairData::fire_state},     {"action_state", &CrosshairData::action_state},
    {"hurt_state", &CrosshairData::hurt_state},     {"custom_state", &CrosshairData::custom_state},
    {"crosshair_refferences", &CrosshairData::crosshair_refferences}};

const engine::FieldTable<Weaponary> Weaponary::fields{{"name", &Weaponary::name},
                                                      {"weapon_id", &Weaponary::weapon_id},
                                                      {"category", &Weaponary::category},
                                                      {"text_a", &Weaponary::text_a},
                                                      {"subtitle", &Weaponary::subtitle},
                                                      {"description", &Weaponary::description},
                                                      {"sprite", &Weaponary::sprite},
                                                      {"object_a", &Weaponary::object_a},
                                                      {"variants", &Weaponary::variants},
                                                      {"stat_lines", &Weaponary::stat_lines},
                                                      {"slot_visual", &Weaponary::slot_visual},
                                                      {"crosshair", &Weaponary::crosshair},
                                                      {"view_profile", &Weaponary::view_profile}};

// Rotation amplitude is split: x and y sit in a two-part vector, while z has its own single range
// entry.
const engine::FieldTable<WeaponViewProfile> WeaponViewProfile::fields{
    {"kick_duration", &WeaponViewProfile::kick_duration},
    {"position_amplitude", &WeaponViewProfile::position_amplitude},
    {"position_decay", &WeaponViewProfile::position_decay},
    {"position_frequency", &WeaponViewProfile::position_frequency},
    {"rotation_amplitude", &WeaponViewProfile::rotation_amplitude},
    {"rotation_range_z", &WeaponViewProfile::rotation_range_z},
    {"rotation_decay", &WeaponViewProfile::rotation_decay},
    {"rotation_frequency", &WeaponViewProfile::rotation_frequency}};

const engine::FieldTable<WeaponClassItem> WeaponClassItem::fields{{"name", &WeaponClassItem::name},
                                                                  {"description", &WeaponClassItem::description},
                                                                  {"sprite", &WeaponClassItem::sprite},
                                                                  {"object", &WeaponClassItem::object}};

const engine::FieldTable<WeaponClassExtra> WeaponClassExtra::fields{{"tier", &WeaponClassExtra::tier},
                                                                    {"weight", &WeaponClassExtra::weight}};

const engine::FieldTable<WeaponClassRecord> WeaponClassRecord::fields{
    {"classes", &WeaponClassRecord::classes},
    {"achievement_id", &WeaponClassRecord::achievement_id},
    {"extra", &WeaponClassRecord::extra}};

const engine::FieldTable<UpgradeOption> UpgradeOption::fields{{"upgrade", &UpgradeOption::upgrade},
                                                              {"max_count", &UpgradeOption::max_count}};

const engine::FieldTable<WeaponUpgradeRecord> WeaponUpgradeRecord::fields{
    {"start_upgrade", &WeaponUpgradeRecord::start_upgrade}, {"upgrade_options", &WeaponUpgradeRecord::upgrade_options}};

// Entry types are not uniform: value_10, value_11, value_30 and value_31 are lists and value_21 is
// an int among floats. Changing a member's type in the struct changes what its entry refers to.
const engine::FieldTable<WeaponStatsRecord> WeaponStatsRecord::fields{
    {"value_1", &WeaponStatsRecord::value_1},   {"value_2", &WeaponStatsRecord::value_2},
    {"value_3", &WeaponStatsRecord::value_3},   {"value_4", &WeaponStatsRecord::value_4},
    {"value_5", &WeaponStatsRecord::value_5},   {"value_6", &WeaponStatsRecord::value_6},
    {"value_7", &WeaponStatsRecord::value_7},   {"value_8", &WeaponStatsRecord::value_8},
    {"value_9", &WeaponStatsRecord::value_9},   {"value_10", &WeaponStatsRecord::value_10},
    {"value_11", &WeaponStatsRecord::value_11}, {"value_12", &WeaponStatsRecord::value_12},
    {"value_13", &WeaponStatsRecord::value_13}, {"value_14", &WeaponStatsRecord::value_14},
    {"value_15", &WeaponStatsRecord::value_15}, {"value_16", &WeaponStatsRecord::value_16},
    {"value_17", &WeaponStatsRecord::value_17}, {"value_18", &WeaponStatsRecord::value_18},
    {"value_19", &WeaponStatsRecord::value_19}, {"value_20", &WeaponStatsRecord::value_20},
    {"value_21", &WeaponStatsRecord::value_21}, {"value_22", &WeaponStatsRecord::value_22},
    {"value_23", &WeaponStatsRecord::value_23}, {"value_24", &WeaponStatsRecord::value_24},
    {"value_25", &WeaponStatsRecord::value_25}, {"value_26", &WeaponStatsRecord::value_26},
    {"value_27", &WeaponStatsRecord::value_27}, {"value_28", &WeaponStatsRecord::value_28},
    {"value_29", &WeaponStatsRecord::value_29}, {"value_30", &WeaponStatsRecord::value_30},
    {"value_31", &WeaponStatsRecord::value_31}, {"value_32", &WeaponStatsRecord::value_32},
    {"value_33", &WeaponStatsRecord::value_33}, {"value_34", &WeaponStatsRecord::value_34},
    {"value_35", &WeaponStatsRecord::value_35}, {"value_36", &WeaponStatsRecord::value_36},
    {"value_37", &WeaponStatsRecord::value_37}, {"value_38", &WeaponStatsRecord::value_38},
    {"value_39", &WeaponStatsRecord::value_39}, {"value_40", &WeaponStatsRecord::value_40},
    {"value_41", &WeaponStatsRecord::value_41}, {"value_42", &WeaponStatsRecord::value_42},
    {"value_43", &WeaponStatsRecord::value_43}};

const engine::FieldTable<UpgradeCount> UpgradeCount::fields{{"upgrade", &UpgradeCount::upgrade},
                                                            {"count", &UpgradeCount::count}};

// The nine numbers share one entry, so their meaning rests on position alone. price() reads index
// 8, and reordering the array would change the price.
const engine::FieldTable<LevelStatBlock> LevelStatBlock::fields{{"values", &LevelStatBlock::values}};

// Describes the source rows only. The built types, WeaponLevel and LevelUpgrade, have no field
// table because BuildLevelMap fills them in code.
const engine::FieldTable<WeaponLevelRow> WeaponLevelRow::fields{
    {"merge_with_previous", &WeaponLevelRow::merge_with_previous},
    {"upgrades", &WeaponLevelRow::upgrades},
    {"stats", &WeaponLevelRow::stats}};

const engine::FieldTable<WeaponItemRecord> WeaponItemRecord::fields{
    {"value_a", &WeaponItemRecord::value_a},
    {"projectile_speed", &WeaponItemRecord::projectile_speed},
    {"unlock_id", &WeaponItemRecord::unlock_id},
    {"levels", &WeaponItemRecord::levels},
    {"refresh_upgrades", &WeaponItemRecord::refresh_upgrades}};

const engine::FieldTable<WeaponaryTable> WeaponaryTable::fields{{"map", &WeaponaryTable::map},
                                                                {"second_map", &WeaponaryTable::second_map}};

const engine::FieldTable<WeaponClassTable> WeaponClassTable::fields{{"map", &WeaponClassTable::map},
                                                                    {"second_map", &WeaponClassTable::second_map}};

const engine::FieldTable<WeaponStatsTable> WeaponStatsTable::fields{{"map", &WeaponStatsTable::map},
                                                                    {"second_map", &WeaponStatsTable::second_map}};

// This table has a single map. The level map is not a member but an output that the caller of
// BuildLevelMap owns.
const engine::FieldTable<WeaponItemTable> WeaponItemTable::fields{{"map", &WeaponItemTable::map}};

const engine::FieldTable<RarityTable> RarityTable::fields{{"map", &RarityTable::map},
                                                          {"second_map", &RarityTable::second_map}};

}  // namespace game
