#pragma once
// The weapon tables: catalogue entries and class entries, class lists and prefabs, upgrade options
// and stats, per-level rows and the weapon level map built from them, and the rarities.
#include <array>
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scriptable_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/core/data_table.h"
#include "src/core/ids.h"

namespace game {

// One look of the dynamic crosshair: its size, colour, alpha, scale and how fast it is reached.
struct CrosshairState {
  float blend_speed = 0.0f;
  float scale = 0.0f;
  float alpha = 0.0f;
  engine::Color color{0, 0, 0, 0};  // its alpha is used only when a style is switched on
  float size = 0.0f;                // width and height of the crosshair rectangle
  int easing = 0;                   // easing kinds of the crosshair's Ease
  int alt_easing = 0;
  static const engine::FieldTable<CrosshairState> fields;
};

// The objects one crosshair style draws with.
struct CrosshairRefferences {
  engine::Ref<engine::RectTransform> rt;     // the rectangle; its object is the style's root
  std::vector<engine::Ref<engine::Image>> images;  // the crosshair's parts
  engine::Ref<engine::Image> main_image;     // optional
  static const engine::FieldTable<CrosshairRefferences> fields;
};

// One crosshair style: the idle look and the five overlays' looks.
struct CrosshairData {
  CrosshairState idle_state;
  CrosshairState move_state;
  CrosshairState fire_state;
  CrosshairState action_state;
  CrosshairState hurt_state;
  CrosshairState custom_state;
  CrosshairRefferences crosshair_refferences;
  static const engine::FieldTable<CrosshairData> fields;
};

// The weapon-view animation profile of a weapon type: how its view model kicks on a shot. The
// counter reads these values; the rest of the profile is carried along unread.
struct WeaponViewProfile {
  float kick_duration = 0;                  // seconds before another kick may start
  engine::Vector3 position_amplitude{0, 0, 0};
  engine::Vector3 position_decay{0, 0, 0};
  engine::Vector3 position_frequency{0, 0, 0};
  engine::Vector2 rotation_amplitude{0, 0};  // x and y
  float rotation_range_z = 0;                // the random z amplitude lies within +-this
  engine::Vector3 rotation_decay{0, 0, 0};
  engine::Vector3 rotation_frequency{0, 0, 0};
  static const engine::FieldTable<WeaponViewProfile> fields;
};

// A weapon's catalogue entry.
struct Weaponary {
  std::string name;          // text key of the name
  int weapon_id = 0;         // the WeaponId described
  int category = 0;          // 1, 2 or 3
  std::string text_a;
  std::string subtitle;      // text key shown after the name
  std::string description;   // text key
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Object> object_a;
  std::vector<int> variants;   // game variants (0 A, 1 B) whose collection lists the weapon
  std::vector<int> stat_lines; // stat lines the item card shows
  int slot_visual = 0;  // the weapon's crosshair style: an index into the HUD crosshair's styles
  CrosshairData crosshair;
  WeaponViewProfile view_profile;  // copied by the weapon's counter when it binds
  static const engine::FieldTable<Weaponary> fields;
};

// A weapon class's entry (class tooltip).
struct WeaponClassItem {
  std::string name;
  std::string description;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Object> object;
  static const engine::FieldTable<WeaponClassItem> fields;
};

// Extra block of a class record; callers only copy it.
struct WeaponClassExtra {
  int tier = 0;
  float weight = 0.0f;
  static const engine::FieldTable<WeaponClassExtra> fields;
};

struct WeaponClassRecord {
  std::vector<WeaponClass> classes;
  int achievement_id = 0;  // 0 = always offered; else offered once the achievement is unlocked
  WeaponClassExtra extra;
  static const engine::FieldTable<WeaponClassRecord> fields;
};

struct UpgradeOption {
  WeaponUpgradeId upgrade = WeaponUpgradeId::None;
  int max_count = 0;  // offered while the weapon has taken it fewer times
  static const engine::FieldTable<UpgradeOption> fields;
};

struct WeaponUpgradeRecord {
  WeaponUpgradeId start_upgrade = WeaponUpgradeId::None;  // applied once on creation; None = nothing
  std::vector<UpgradeOption> upgrade_options;
  static const engine::FieldTable<WeaponUpgradeRecord> fields;
};

// A weapon's stats, mostly per-upgrade increments; value_21 is an int, 10/11/30/31 are arrays.
struct WeaponStatsRecord {
  float value_1 = 0.0f;
  float value_2 = 0.0f;
  float value_3 = 0.0f;
  float value_4 = 0.0f;
  float value_5 = 0.0f;
  float value_6 = 0.0f;
  float value_7 = 0.0f;
  float value_8 = 0.0f;
  float value_9 = 0.0f;
  std::vector<float> value_10;
  std::vector<float> value_11;
  float value_12 = 0.0f;
  float value_13 = 0.0f;
  float value_14 = 0.0f;
  float value_15 = 0.0f;
  float value_16 = 0.0f;
  float value_17 = 0.0f;
  float value_18 = 0.0f;
  float value_19 = 0.0f;
  float value_20 = 0.0f;
  int value_21 = 0;
  float value_22 = 0.0f;
  float value_23 = 0.0f;
  float value_24 = 0.0f;
  float value_25 = 0.0f;
  float value_26 = 0.0f;
  float value_27 = 0.0f;
  float value_28 = 0.0f;
  float value_29 = 0.0f;
  std::vector<float> value_30;
  std::vector<float> value_31;
  float value_32 = 0.0f;
  float value_33 = 0.0f;
  float value_34 = 0.0f;
  float value_35 = 0.0f;
  float value_36 = 0.0f;
  float value_37 = 0.0f;
  float value_38 = 0.0f;
  float value_39 = 0.0f;
  float value_40 = 0.0f;
  float value_41 = 0.0f;
  float value_42 = 0.0f;
  float value_43 = 0.0f;
  static const engine::FieldTable<WeaponStatsRecord> fields;
};

struct UpgradeCount {
  WeaponUpgradeId upgrade = WeaponUpgradeId{0};
  int count = 0;
  static const engine::FieldTable<UpgradeCount> fields;
};

// The nine values a level copies into the weapon; the ninth is the level's shop price.
struct LevelStatBlock {
  std::array<float, 9> values{};
  float price() const { return values[8]; }
  static const engine::FieldTable<LevelStatBlock> fields;
};

struct WeaponLevelRow {
  bool merge_with_previous = false;  // carry the previous level's upgrades, summing repeated ones
  std::vector<UpgradeCount> upgrades;
  LevelStatBlock stats;
  static const engine::FieldTable<WeaponLevelRow> fields;
};

struct WeaponItemRecord {
  float value_a = 0.0f;
  float projectile_speed = 0.0f;  // launch speed; 0 or less means 100
  int unlock_id = 0;              // 0 = none
  std::vector<WeaponLevelRow> levels;  // level 1 first
  std::vector<WeaponUpgradeId> refresh_upgrades;
  static const engine::FieldTable<WeaponItemRecord> fields;
};

// Entries of the weapon level map built at run time.
struct LevelUpgrade {
  std::string name;  // member name of the upgrade id
  WeaponUpgradeId upgrade = WeaponUpgradeId{0};
  int count = 0;
  bool operator==(const LevelUpgrade&) const = default;
};
struct WeaponLevel {
  std::string label;  // prefix + 0-based level index
  std::vector<LevelUpgrade> upgrades;
  LevelStatBlock stats;
};
struct WeaponLevelRecord {
  std::vector<WeaponLevel> levels;
};
using WeaponLevelMap = SerializableMap<WeaponId, WeaponLevelRecord>;

class WeaponaryTable : public engine::ScriptableObject {
 public:
  TableMap<WeaponaryKey, Weaponary> map;
  TableMap<WeaponClass, WeaponClassItem> second_map;

  Weaponary Get(WeaponaryKey key) const;
  // Key weapon + 1 for weapons 0..78, key 0 for anything else; the row in place (the record holds
  // texts and lists), the empty record when there is none.
  const Weaponary& GetByWeaponId(int weapon) const;
  // The same row in place (null when there is none), for readers that run every frame.
  const Weaponary* FindByWeaponId(int weapon) const;
  // Whether the record's variants hold the value.
  static bool RecordContains(int value, const Weaponary& record);
  bool HasKeyForWeapon(int value, int weapon) const;
  WeaponClassItem GetClassItem(WeaponClass weapon_class) const;
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<WeaponaryTable> fields;
};

class WeaponClassTable : public engine::ScriptableObject {
 public:
  TableMap<WeaponId, WeaponClassRecord> map;
  TableMap<WeaponId, engine::Ref<engine::GameObject>> second_map;  // the weapon's prefab

  WeaponClassRecord Get(WeaponId weapon) const;
  // The row in place (null when there is none), for readers that run often.
  const WeaponClassRecord* Find(WeaponId weapon) const { return map.Get(weapon); }
  // A new empty array for an absent weapon.
  std::vector<WeaponClass> GetClassIds(WeaponId weapon) const;
  bool HasClass(WeaponId weapon, int weapon_class) const;
  // True when every wanted class is listed (an empty list gives true); false for an absent weapon.
  bool HasAllClasses(WeaponId weapon, const std::vector<int>& wanted) const;
  engine::Ref<engine::GameObject> GetPrefab(WeaponId weapon) const;
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<WeaponClassTable> fields;
};

class WeaponStatsTable : public engine::ScriptableObject {
 public:
  TableMap<WeaponId, WeaponUpgradeRecord> map;
  TableMap<WeaponId, WeaponStatsRecord> second_map;

  WeaponStatsRecord Get(WeaponId weapon) const;
  // None (46) when absent.
  WeaponUpgradeId GetStartUpgrade(WeaponId weapon) const;
  // Null when absent.
  const std::vector<UpgradeOption>* GetUpgradeOptions(WeaponId weapon) const;
  WeaponUpgradeRecord GetUpgradeRecord(WeaponId weapon) const;
  int GetUpgradeOptionCount(WeaponId weapon) const;
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<WeaponStatsTable> fields;
};

class WeaponItemTable : public engine::ScriptableObject {
 public:
  static constexpr const char* kLevelLabelPrefix = "Level ";

  TableMap<WeaponId, WeaponItemRecord> map;

  WeaponItemRecord Get(WeaponId weapon) const;
  bool TryGet(WeaponId weapon, WeaponItemRecord& out) const;
  // The weapon level map: one entry per weapon 0..78 that has a record.
  static void BuildLevelMap(const WeaponItemTable& table, WeaponLevelMap& out);
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<WeaponItemTable> fields;
};

class RarityTable : public engine::ScriptableObject {
 public:
  TableMap<WeaponId, Rarity> map;
  TableMap<WeaponUpgradeId, Rarity> second_map;

  // Every weapon 0..78 has a rarity (checked on load); an absent one logs and gives Common.
  Rarity GetWeaponRarity(WeaponId weapon) const;
  Rarity GetUpgradeRarity(WeaponUpgradeId upgrade) const;
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<RarityTable> fields;
};

// The step bonus of a pair of threshold/value arrays: value at the first threshold >= distance,
// times the base damage; 0 without the upgrade, without arrays or past every threshold.
float StepBonus(int upgrade_count, const std::vector<float>& thresholds, const std::vector<float>& values,
                float distance, float base_damage);

}  // namespace game
