#pragma once
// The character tables: the character list with its starting passives, prestige levels,
// character kinds and character items.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scriptable_object.h"
#include "engine/render/material.h"
#include "src/core/character_stat_block.h"
#include "src/core/data_table.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/core/recoil_profile.h"

namespace game {

struct StartingPassive {
  std::string name;  // text key; the table gives a fallback for an absent character
  int value = 0;
  engine::Ref<engine::Sprite> weapon_sprite;
  engine::Ref<engine::Object> object;
  std::vector<CharacterStatBlock> levels;  // per passive level, level 0 first
  std::vector<std::string> description;    // one line per passive level; at most two shown
  CharacterStatBlock base_stats;
  RecoilProfile recoil;  // the kick shape of the character's main weapon slots
  static const engine::FieldTable<StartingPassive> fields;
};

struct PrestigeLevel {
  engine::Ref<engine::Object> label;
  std::vector<ModifierRecord> execution_modifier;  // added to the run when the level is active
  EffectHolder effects;
  static const engine::FieldTable<PrestigeLevel> fields;
};

struct PrestigeData {
  std::vector<PrestigeLevel> prestige_levels;
  static const engine::FieldTable<PrestigeData> fields;
};

struct CharacterData {
  std::string name;
  std::string description;
  std::string title;  // shown after the name on unlock entries
  // Fourth to seventh text keys of the kind (the selection panel's texts 4, 5, 6 and 7).
  std::string field_4;
  std::string field_5;
  std::string field_6;
  std::string field_7;
  engine::Ref<engine::Sprite> art;
  engine::Ref<engine::Sprite> locked_art;
  int unlock_id = 0;  // 0 = always available
  engine::Ref<engine::GameObject> effects_prefab;
  engine::Ref<engine::GameObject> progress_object;
  std::vector<WeaponId> weapons;  // the weapons the kind may use
  static const engine::FieldTable<CharacterData> fields;
};

struct CharacterItemData {
  std::string name;
  std::string text_a;
  std::string text_b;
  engine::Ref<engine::Sprite> sprite;
  std::vector<ModifierRecord> level_modifiers;  // the card shows entry (level - 1)
  std::vector<ModifierRecord> run_modifiers;
  EffectHolder effects;
  engine::Ref<engine::Object> object;
  // The effects of each item level, level 1 first, that a skill-tree node linked to the item applies
  // in place of its own; empty for items without per-level effects.
  std::vector<EffectHolder> level_effect_lists;
  static const engine::FieldTable<CharacterItemData> fields;
};

class StartingPassiveTable : public engine::ScriptableObject {
 public:
  static constexpr const char* kFallbackName = "character_unknown";
  static constexpr const char* kDefaultText = "-";
  static constexpr const char* kSeparator = " - ";
  // The character list of each game variant.
  static const std::vector<int>& CharacterOrderA();
  static const std::vector<int>& CharacterOrderB();

  TableMap<CharacterId, StartingPassive> map;

  std::string GetName(CharacterId id) const;
  // The first line, or the first two joined, by the character's passive level.
  std::string GetDescription(CharacterId id) const;
  engine::Ref<engine::Sprite> GetSprite(CharacterId id) const;
  // The block of passive level 0 or 1 (2 and above use 1); the last block when there are fewer.
  CharacterStatBlock GetLevelRecord(CharacterId id) const;
  int GetValue(CharacterId id) const;
  engine::Ref<engine::Object> GetObject(CharacterId id) const;
  // The current variant's character list (a new array).
  static std::vector<int> GetCharacterOrder();
  // Entry index of the list; an index outside it is logged and gives -1.
  static int GetCharacterAt(int index);
  static int IndexOfCharacter(CharacterId id);
  std::vector<std::string> Validate() const;

  static const engine::FieldTable<StartingPassiveTable> fields;
};

class PrestigeDataTable : public engine::ScriptableObject {
 public:
  TableMap<CharacterId, PrestigeData> map;
  // Null when the character has no prestige levels.
  const std::vector<PrestigeLevel>* Get(CharacterId id) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<PrestigeDataTable> fields;
};

class CharacterDataTable : public engine::ScriptableObject {
 public:
  TableMap<CharacterKind, CharacterData> map;
  CharacterData Get(CharacterKind kind) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<CharacterDataTable> fields;
};

class CharacterItemDataTable : public engine::ScriptableObject {
 public:
  TableMap<CharacterItemId, CharacterItemData> map;
  CharacterItemData Get(CharacterItemId id) const;
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<CharacterItemDataTable> fields;
};

}  // namespace game
