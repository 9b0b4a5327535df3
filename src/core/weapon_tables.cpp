#include "src/core/weapon_tables.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/array_util.h"

namespace game {

namespace {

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

Weaponary WeaponaryTable::GetByWeaponId(int weapon) const {
  const int key = weapon >= 0 && weapon < kWeaponCount ? weapon + 1 : 0;
  return Get(static_cast<WeaponaryKey>(key));
}

bool WeaponaryTable::RecordContains(int value, const Weaponary& record) {
  return ArrayUtil::Contains(record.variants, value);
}

bool WeaponaryTable::HasKeyForWeapon(int value, int weapon) const { return RecordContains(value, GetByWeaponId(weapon)); }

WeaponClassItem WeaponaryTable::GetClassItem(WeaponClass weapon_class) const {
  return GetOrZero(second_map, weapon_class);
}

std::vector<std::string> WeaponaryTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 1, kWeaponCount, "weapon catalogue key");
  for (const auto& [key, w] : map) {
    const std::string entry = KeyText(key);
    check.RequireText(entry, "name", w.name);
    check.RequireText(entry, "subtitle", w.subtitle);
    check.RequireText(entry, "description", w.description);
    if (w.weapon_id != static_cast<int>(key) - 1) check.Fail(entry, "weapon_id does not match the key (key - 1)");
    if (w.category < 1 || w.category > 3) check.Fail(entry, "category must be 1, 2 or 3");
    for (int v : w.variants)
      if (v != 0 && v != 1) check.Fail(entry, "variants may hold only 0 and 1");
  }
  for (const auto& [key, c] : second_map) check.RequireText(KeyText(key), "name", c.name);
  return std::move(check.errors());
}

// --- WeaponClassTable ---

WeaponClassRecord WeaponClassTable::Get(WeaponId weapon) const { return GetOrZero(map, weapon); }

std::vector<WeaponClass> WeaponClassTable::GetClassIds(WeaponId weapon) const {
  if (!map.ContainsKey(weapon)) return {};
  return map.GetItem(weapon).classes;
}

bool WeaponClassTable::HasClass(WeaponId weapon, int weapon_class) const {
  if (!map.ContainsKey(weapon)) return false;
  return ArrayUtil::Contains(map.GetItem(weapon).classes, static_cast<WeaponClass>(weapon_class));
}

bool WeaponClassTable::HasAllClasses(WeaponId weapon, const std::vector<int>& wanted) const {
  if (!map.ContainsKey(weapon)) return false;
  const WeaponClassRecord record = map.GetItem(weapon);
  return std::all_of(wanted.begin(), wanted.end(), [&](int c) {
    return ArrayUtil::Contains(record.classes, static_cast<WeaponClass>(c));
  });
}

engine::Ref<engine::GameObject> WeaponClassTable::GetPrefab(WeaponId weapon) const {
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
  if (!second_map.ContainsKey(weapon)) return {};
  return second_map.GetItem(weapon);
}

WeaponUpgradeId WeaponStatsTable::GetStartUpgrade(WeaponId weapon) const {
  if (!map.ContainsKey(weapon)) return WeaponUpgradeId::None;
  return map.GetItem(weapon).start_upgrade;
}

const std::vector<UpgradeOption>* WeaponStatsTable::GetUpgradeOptions(WeaponId weapon) const {
  const WeaponUpgradeRecord* record = map.live_map().Get(weapon);
  return record ? &record->upgrade_options : nullptr;
}

WeaponUpgradeRecord WeaponStatsTable::GetUpgradeRecord(WeaponId weapon) const { return GetOrZero(map, weapon); }

int WeaponStatsTable::GetUpgradeOptionCount(WeaponId weapon) const {
  const auto* options = GetUpgradeOptions(weapon);
  return options ? static_cast<int>(options->size()) : 0;
}

std::vector<std::string> WeaponStatsTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
  RequireIdRange(check, second_map, 0, kWeaponCount - 1, "weapon");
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
      if (o.max_count < 1) check.Fail(entry, "upgrade option max_count must be at least 1");
    }
  }
  for (const auto& [key, s] : second_map) {
    if (s.value_10.size() > s.value_11.size()) check.Fail(KeyText(key), "value_11 needs a value per value_10 threshold");
    if (s.value_31.size() > s.value_30.size()) check.Fail(KeyText(key), "value_30 needs a value per value_31 threshold");
  }
  return std::move(check.errors());
}

// --- WeaponItemTable ---

WeaponItemRecord WeaponItemTable::Get(WeaponId weapon) const { return GetOrZero(map, weapon); }

bool WeaponItemTable::TryGet(WeaponId weapon, WeaponItemRecord& out) const { return map.TryGetValue(weapon, out); }

void WeaponItemTable::BuildLevelMap(const WeaponItemTable& table, WeaponLevelMap& out) {
  out.Clear();
  for (int w = 0; w < kWeaponCount; ++w) {
    const WeaponItemRecord* record = table.map.live_map().Get(static_cast<WeaponId>(w));
    if (record == nullptr) continue;
    const std::vector<WeaponLevelRow>& rows = record->levels;
    std::vector<WeaponLevel> levels(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const WeaponLevelRow& row = rows[i];
      WeaponLevel& level = levels[i];
      level.label = std::string(kLevelLabelPrefix) + std::to_string(i);
      const bool merge = row.merge_with_previous;
      std::size_t filled = 0;
      if (i > 0 && merge) {
        const std::vector<LevelUpgrade>& previous = levels[i - 1].upgrades;
        std::size_t added = 0;
        for (const UpgradeCount& pair : row.upgrades) {
          const bool known = std::any_of(previous.begin(), previous.end(),
                                         [&](const LevelUpgrade& e) { return e.upgrade == pair.upgrade; });
          if (!known) ++added;
        }
        level.upgrades.resize(previous.size() + added);
        std::copy(previous.begin(), previous.end(), level.upgrades.begin());
        filled = previous.size();
      } else {
        level.upgrades.resize(row.upgrades.size());
      }
      for (const UpgradeCount& pair : row.upgrades) {
        bool summed = false;
        if (merge) {
          for (std::size_t e = 0; e < filled; ++e) {
            if (level.upgrades[e].upgrade == pair.upgrade) {
              level.upgrades[e].count += pair.count;
              summed = true;
            }
          }
        }
        if (summed) continue;
        // A merging row that repeats a new upgrade sums into it above, leaving the last slots
        // unfilled (no name, upgrade 0, count 0); never write past the array.
        if (filled < level.upgrades.size()) level.upgrades[filled++] = {UpgradeName(pair.upgrade), pair.upgrade, pair.count};
      }
      level.stats = row.stats;
    }
    out.Add(static_cast<WeaponId>(w), WeaponLevelRecord{std::move(levels)});
  }
}

std::vector<std::string> WeaponItemTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
  for (const auto& [key, r] : map) {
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

Rarity RarityTable::GetUpgradeRarity(WeaponUpgradeId upgrade) const { return GetOrZero(second_map, upgrade); }

std::vector<std::string> RarityTable::Validate() const {
  TableCheck check(*this);
  RequireIdRange(check, map, 0, kWeaponCount - 1, "weapon");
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
  if (upgrade_count == 0) return 0.0f;
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    if (thresholds[i] >= distance) return i < values.size() ? values[i] * base_damage : 0.0f;
  }
  return 0.0f;
}

ENGINE_COMPONENT(WeaponaryTable);
ENGINE_COMPONENT(WeaponClassTable);
ENGINE_COMPONENT(WeaponStatsTable);
ENGINE_COMPONENT(WeaponItemTable);
ENGINE_COMPONENT(RarityTable);

}  // namespace game
