#pragma once
// The enemy, stage, icon, inventory, constellation, music disc and stat-effect tables.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scriptable_object.h"
#include "engine/render/material.h"
#include "src/core/data_table.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"

namespace game {

struct Bestiary {
  std::string name;  // empty: the collection skips the entry
  int kind = 0;
  std::string description;
  std::string details;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Object> object;
  static const engine::FieldTable<Bestiary> fields;
};

struct FEnemyAttributes {
  float health = 0.0f;
  float damage = 0.0f;  // used when the attack gives none
  float speed = 0.0f;
  float acceleration = 0.0f;  // 0 means 10
  std::vector<engine::Ref<engine::Material>> default_materials;
  static const engine::FieldTable<FEnemyAttributes> fields;
};

// A percentage per enemy kind.
using EnemyPercent = float;

struct Stage {
  int mode = 0;  // the stage's game mode (same number space as StageId)
  std::string name;
  std::string description;
  engine::Ref<engine::Sprite> stage_art;
  engine::Ref<engine::Sprite> stage_icon;
  engine::Ref<engine::Object> object_b;
  std::string scene_name;  // the scene loaded for the stage
  int value_a = 0;
  int unlock_id = 0;
  static const engine::FieldTable<Stage> fields;
};

struct FBIcon_Info {
  engine::Ref<engine::Sprite> icon;
  std::string tooltip;  // empty: the gauge shows no tooltip
  static const engine::FieldTable<FBIcon_Info> fields;
};

struct Inventory_item {
  std::string name;
  std::string text_a;
  std::string text_b;  // shown with the name on the inventory screen
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::GameObject> preview_prefab;
  int item_type = 0;
  int value_a = 0;
  std::vector<ModifierRecord> run_modifiers;
  int value_b = 0;
  bool counted = false;
  bool stackable = false;
  EffectHolder effects;
  static const engine::FieldTable<Inventory_item> fields;
};

struct Constelation_Data {
  int achievement_id = 0;
  int unlock_id = 0;
  std::string name;
  engine::Ref<engine::Sprite> art;
  engine::Ref<engine::Sprite> art_b;
  std::string description;
  std::vector<ModifierRecord> modifiers;
  EffectHolder effects;
  static const engine::FieldTable<Constelation_Data> fields;
};

struct VinylDiscData {
  std::string title;
  engine::Ref<engine::AudioClip> music_clip;
  engine::Ref<engine::Object> object;
  static const engine::FieldTable<VinylDiscData> fields;
};

class BestiaryTable : public engine::ScriptableObject {
 public:
  TableMap<EnemyKind, Bestiary> map;
  // The collection's bestiary keys of each variant, in display order.
  std::vector<int> keys_variant_a;
  std::vector<int> keys_variant_b;
  Bestiary Get(EnemyKind kind) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<BestiaryTable> fields;
};

class EnemyAttributesTable : public engine::ScriptableObject {
 public:
  TableMap<EnemyKind, FEnemyAttributes> map;
  FEnemyAttributes Get(EnemyKind kind) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<EnemyAttributesTable> fields;
};

class EnemyPercentTable : public engine::ScriptableObject {
 public:
  TableMap<EnemyKind, EnemyPercent> map;
  // The kind's percentage, 0 if absent.
  float Get(EnemyKind kind) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<EnemyPercentTable> fields;
};

class StageTable : public engine::ScriptableObject {
 public:
  TableMap<StageId, Stage> map;
  Stage Get(StageId stage) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<StageTable> fields;
};

class IconTable : public engine::ScriptableObject {
 public:
  TableMap<IconId, FBIcon_Info> map;
  // Every icon the HUD uses is checked on load; an absent one is logged and gives no sprite.
  engine::Ref<engine::Sprite> GetSprite(IconId icon) const;
  // As GetSprite; an absent icon gives no tooltip. Read in place: the HUD's gauges ask at each setup.
  const std::string& GetTooltip(IconId icon) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<IconTable> fields;
};

class InventoryItemTable : public engine::ScriptableObject {
 public:
  TableMap<InventoryItemId, Inventory_item> map;
  Inventory_item Get(InventoryItemId item) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<InventoryItemTable> fields;
};

class ConstellationTable : public engine::ScriptableObject {
 public:
  TableMap<ConstellationId, Constelation_Data> map;
  Constelation_Data Get(ConstellationId constellation) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<ConstellationTable> fields;
};

class VinylDiscList : public engine::ScriptableObject {
 public:
  std::vector<VinylDiscData> discs;
  // A copy of a uniformly random disc; an empty list is logged and gives an empty disc.
  VinylDiscData GetRandom() const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<VinylDiscList> fields;
};

class StatEffectTable : public engine::ScriptableObject {
 public:
  TableMap<StatEffectId, ModifierRecord> map;
  ModifierRecord Get(StatEffectId id) const;
  // Level (Stats.item_levels[index]) x the record's percent value (kModDamage) or flat value;
  // 0 for an absent record or an index outside the levels.
  float GetScaledValue(int index) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<StatEffectTable> fields;
};

}  // namespace game
