#include "src/profile/save_records.h"

#include <functional>
#include <type_traits>

namespace game {
namespace {

using engine::nrbf::ClassSchema;
using engine::nrbf::MemberKind;
using engine::nrbf::MemberSchema;
using engine::nrbf::Null;
using engine::nrbf::Primitive;
using engine::nrbf::Record;
using engine::nrbf::Value;

constexpr const char* kLibrary = "GameProfile, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// One member of a record class: its stream shape and how it is taken from and given back to T.
template <class T>
struct Field {
  MemberSchema schema;
  std::function<Value(const T&)> get;
  std::function<bool(T&, const Value&)> set;  // false: the member cannot be taken over
};
template <class T>
using Table = std::vector<Field<T>>;

template <class M>
constexpr Primitive PrimitiveOf() {
  if constexpr (std::is_same_v<M, bool>) return Primitive::Boolean;
  if constexpr (std::is_same_v<M, int>) return Primitive::Int32;
  if constexpr (std::is_same_v<M, float>) return Primitive::Single;
}
template <class M>
using Stored = std::conditional_t<std::is_same_v<M, int>, int32_t, M>;

template <class T, class M>
Field<T> Prim(const char* name, M T::*p) {
  return {{name, MemberKind::Primitive, PrimitiveOf<M>(), ""},
          [p](const T& t) { return Value(static_cast<Stored<M>>(t.*p)); },
          [p](T& t, const Value& v) {
            const auto* x = v.get<Stored<M>>();
            if (!x) return false;
            t.*p = static_cast<M>(*x);
            return true;
          }};
}

// A primitive array; a null array reads as empty unless it must be present.
template <class T, class E>
Field<T> PArr(const char* name, std::vector<E> T::*p, bool required = false) {
  return {{name, MemberKind::PrimitiveArray, PrimitiveOf<E>(), ""},
          [p](const T& t) {
            std::vector<Stored<E>> out((t.*p).begin(), (t.*p).end());
            return Value(std::move(out));
          },
          [p, required](T& t, const Value& v) {
            if (v.is_null()) {
              (t.*p).clear();
              return !required;
            }
            const auto* x = v.get<std::vector<Stored<E>>>();
            if (!x) return false;
            t.*p = std::vector<E>(x->begin(), x->end());
            return true;
          }};
}

template <class T, class E>
Field<T> EnumF(const char* name, E T::*p, const char* cls) {
  return {{name, MemberKind::Enum, Primitive::Int32, cls},
          [p](const T& t) { return Value(static_cast<int32_t>(t.*p)); },
          [p](T& t, const Value& v) {
            const auto* x = v.get<int32_t>();
            if (!x) return false;
            t.*p = static_cast<E>(*x);
            return true;
          }};
}

template <class T, class E>
Field<T> EnumVec(const char* name, std::vector<E> T::*p, const char* cls, MemberKind kind) {
  return {{name, kind, Primitive::Int32, cls},
          [p](const T& t) {
            std::vector<int32_t> out;
            out.reserve((t.*p).size());
            for (E e : t.*p) out.push_back(static_cast<int32_t>(e));
            return Value(std::move(out));
          },
          [p](T& t, const Value& v) {
            (t.*p).clear();
            if (v.is_null()) return true;
            const auto* x = v.get<std::vector<int32_t>>();
            if (!x) return false;
            for (int32_t e : *x) (t.*p).push_back(static_cast<E>(e));
            return true;
          }};
}

template <class U>
Record Encode(const U& u, const char* cls, const Table<U>& table) {
  Record r{cls, {}};
  r.members.reserve(table.size());
  for (const auto& f : table) r.members.push_back(f.get(u));
  return r;
}

template <class U>
bool Decode(const Record& r, const Table<U>& table, U& out) {
  if (r.members.size() != table.size()) return false;
  for (size_t i = 0; i < table.size(); ++i)
    if (!table[i].set(out, r.members[i])) return false;
  return true;
}

// A nested record; a null one keeps the defaults.
template <class T, class U>
Field<T> Rec(const char* name, U T::*p, const char* cls, const Table<U>& (*table)()) {
  return {{name, MemberKind::Record, Primitive::Int32, cls},
          [p, cls, table](const T& t) { return Value(Encode(t.*p, cls, table())); },
          [p, table](T& t, const Value& v) {
            if (v.is_null()) return true;
            const auto* r = v.get<Record>();
            U u{};
            if (!r || !Decode(*r, table(), u)) return false;
            t.*p = std::move(u);
            return true;
          }};
}

template <class T, class U>
Field<T> RecArr(const char* name, std::vector<U> T::*p, const char* cls, const Table<U>& (*table)(),
                bool required = false) {
  return {{name, MemberKind::RecordArray, Primitive::Int32, cls},
          [p, cls, table](const T& t) {
            std::vector<Value> out;
            out.reserve((t.*p).size());
            for (const U& u : t.*p) out.emplace_back(Encode(u, cls, table()));
            return Value(std::move(out));
          },
          [p, table, required](T& t, const Value& v) {
            (t.*p).clear();
            if (v.is_null()) return !required;
            const auto* x = v.get<std::vector<Value>>();
            if (!x) return false;
            for (const Value& e : *x) {
              U u{};  // a null element reads as a default row
              if (const auto* r = e.get<Record>(); r && !Decode(*r, table(), u)) return false;
              (t.*p).push_back(std::move(u));
            }
            return true;
          }};
}

template <class T>
Field<T> JaggedBool(const char* name, std::vector<BoolArray> T::*p) {
  return {{name, MemberKind::JaggedPrimitiveArray, Primitive::Boolean, ""},
          [p](const T& t) {
            std::vector<Value> out;
            for (const BoolArray& row : t.*p) out.emplace_back(row);
            return Value(std::move(out));
          },
          [p](T& t, const Value& v) {
            (t.*p).clear();
            if (v.is_null()) return true;
            const auto* x = v.get<std::vector<Value>>();
            if (!x) return false;
            for (const Value& e : *x) {
              const auto* row = e.get<BoolArray>();
              (t.*p).push_back(row ? *row : BoolArray{});
            }
            return true;
          }};
}

template <class T>
Field<T> NullObject(const char* name) {
  return {{name, MemberKind::NullObject, Primitive::Int32, ""}, [](const T&) { return Value(Null{}); },
          [](T&, const Value&) { return true; }};
}

#define F(kind, member, ...) kind(#member, &Type::member __VA_OPT__(, ) __VA_ARGS__)

const Table<StoredOptions>& OptionsTable() {
  using Type = StoredOptions;
  static const Table<Type> t = {
      F(Prim, invert_look_vertical), F(Prim, option_flag_1), F(Prim, option_flag_2), F(Prim, option_flag_3),
      F(Prim, auto_fire), F(Prim, vsync), F(Prim, option_flag_6), F(Prim, option_flag_7), F(Prim, option_flag_8),
      F(Prim, ui_text_scale_chosen), F(Prim, option_flag_10), F(Prim, hud_layout_option), F(Prim, fullscreen),
      F(Prim, crosshair_pulse), F(Prim, confine_cursor), F(Prim, look_sensitivity), F(Prim, option_value_16),
      F(Prim, option_value_17), F(Prim, option_value_18), F(Prim, weapon_model_value_c),
      F(Prim, weapon_model_value_a), F(Prim, weapon_model_value_b), F(Prim, weapon_motion_scale),
      F(Prim, camera_shake_scale), F(Prim, master_volume), F(Prim, volume_category2), F(Prim, volume_category1),
      F(Prim, field_of_view), F(Prim, quality_level), F(Prim, ui_text_scale), F(Prim, resolution_index),
      F(Prim, option_flag_31), F(Prim, option_value_32), F(Prim, option_value_33), F(Prim, option_value_34),
      F(Prim, option_value_35), F(Prim, option_value_36), F(Prim, option_value_37), F(Prim, option_value_38),
      F(Prim, option_value_39), F(Prim, corpses_per_kind), F(Prim, language), F(Prim, option_flag_42),
      F(Prim, option_flag_43), F(Prim, option_value_44)};
  return t;
}

const Table<CharacterProgress>& ProgressTable() {
  using Type = CharacterProgress;
  static const Table<Type> t = {F(Prim, currency),      F(Prim, points),      F(Prim, level),
                                F(Prim, experience),    F(Prim, levels_gained), F(Prim, extra_value),
                                F(EnumVec, weapon_states, "WeaponStateValue", MemberKind::EnumArray)};
  return t;
}

const Table<Arena_Stats>& ArenaTable() {
  using Type = Arena_Stats;
  static const Table<Type> t = {
      F(PArr, content_unlocked),
      F(EnumVec, achievement_popups_to_show, "UnlockId", MemberKind::EnumList),
      F(Prim, arena_stat_02), F(Prim, arena_stat_03), F(Prim, arena_stat_04), F(Prim, arena_stat_05),
      F(Prim, arena_stat_06), F(Prim, arena_stat_07), F(Prim, arena_stat_08), F(Prim, arena_stat_09),
      F(Prim, arena_stat_10), F(Prim, arena_stat_11), F(Prim, arena_stat_12), F(Prim, arena_stat_13),
      F(Prim, arena_stat_14), F(Prim, arena_stat_15), F(Prim, arena_stat_16), F(Prim, arena_stat_17),
      F(Prim, arena_stat_18), F(Prim, arena_stat_19), F(Prim, arena_stat_20), F(Prim, arena_stat_21),
      F(Prim, arena_stat_22), F(Prim, arena_stat_23), F(Prim, arena_stat_24), F(Prim, arena_stat_25),
      F(Prim, variant_value_a), F(Prim, variant_value_b), F(PArr, mode_counts_a), F(PArr, mode_counts_b),
      F(PArr, upgrade_card_values), F(RecArr, character_rows, "CharacterProgress", &ProgressTable)};
  return t;
}

const Table<Stats>& StatsTable() {
  using Type = Stats;
  static const Table<Type> t = {
      F(Prim, profile_marker), F(Prim, stat_01), F(Prim, total_healed), F(Prim, critical_hits),
      F(Prim, collection_count), F(Prim, stat_05), F(Prim, stat_06), F(Prim, total_play_time),
      F(Prim, choice_bonus_a), F(Prim, choice_bonus_b), F(Prim, choice_bonus_c),
      F(JaggedBool, constellations_per_level), F(PArr, seen_items), F(PArr, seen_enemies), F(PArr, seen_weapons),
      F(PArr, seen_constellations), F(Prim, stat_16), F(Prim, stat_17), F(Prim, stat_18), F(Prim, stat_19),
      F(Prim, stat_20), F(Prim, stat_21), F(Prim, stat_22), F(Prim, stat_23), F(Prim, stat_24), F(Prim, stat_25),
      F(PArr, kills_by_kind), F(PArr, stage_counts), F(PArr, stages_unlocked), F(Prim, stat_29),
      F(Prim, level_points), F(Prim, profile_level), F(Prim, profile_experience), F(Prim, levels_gained),
      F(Prim, stat_34), F(PArr, character_values), F(Prim, stat_36), F(Prim, stat_37), F(Prim, stat_38),
      F(Prim, first_launch_a), F(Prim, first_launch_b), F(Prim, first_launch_c),
      F(Rec, options_variant_b, "StoredOptions", &OptionsTable),
      F(Rec, options_variant_a, "StoredOptions", &OptionsTable), F(Prim, variant_options_ready),
      F(Prim, game_variant), F(Rec, arena, "Arena_Stats", &ArenaTable), F(Prim, upgrade_points),
      F(PArr, item_levels), F(Prim, saved_selected_character), F(Prim, saved_selected_start_index),
      F(EnumVec, saved_selected_items, "CharacterItemId", MemberKind::EnumArray),
      F(PArr, saved_constellations_active), F(Prim, saved_music_player_choice), F(Prim, saved_stage_selection),
      F(Prim, stat_55), F(Prim, stat_56), F(Prim, stat_57), F(Prim, stat_58), F(Prim, stat_59), F(Prim, stat_60),
      F(PArr, kinds_killed), F(PArr, weapon_counts),
      F(EnumVec, recorded_weapons, "WeaponId", MemberKind::EnumArray), F(Prim, recorded_weapon_count),
      F(Prim, stat_65), F(Prim, stat_66), F(Prim, stat_67), F(Prim, stat_68), F(Prim, stat_69), F(Prim, stat_70),
      F(Prim, stat_71)};
  return t;
}

const Table<InventoryEntry>& InventoryTable() {
  using Type = InventoryEntry;
  static const Table<Type> t = {F(EnumF, item_id, "InventoryItemId"), F(Prim, value),   F(Prim, order),
                                F(Prim, value_b),                      F(Prim, value_c), F(Prim, count)};
  return t;
}

const Table<SaveData>& SaveDataTable() {
  using Type = SaveData;
  static const Table<Type> t = {
      F(Prim, version), F(Prim, profile_value_a), F(Prim, balance), F(Prim, total_earned), F(Prim, total_spent),
      F(Prim, summary_total), F(Prim, runs_started), F(PArr, meta_upgrade_levels, true),
      F(PArr, character_times, true), F(Prim, menu_hint_a), F(Prim, menu_hint_b), F(Prim, show_tutorials),
      F(Prim, curve_effect_enabled), F(Prim, menu_hint_c), F(PArr, profile_flags_6, true),
      F(PArr, meta_upgrade_new, true), F(PArr, achievements_unlocked), F(PArr, achievement_rewards_claimed),
      F(PArr, collection_discovered, true), F(PArr, character_states, true), F(PArr, character_counts, true),
      F(RecArr, inventory_entries, "InventoryEntry", &InventoryTable, true), F(Rec, stats, "Stats", &StatsTable),
      F(Rec, options, "StoredOptions", &OptionsTable), NullObject<Type>("reserved_a"),
      NullObject<Type>("reserved_b"), F(PArr, mode_progress, true), F(Prim, highest_mode_reached),
      F(Prim, runs_finished)};
  return t;
}

const Table<AppliedDisplaySettings>& DisplayTable() {
  using Type = AppliedDisplaySettings;
  static const Table<Type> t = {F(Prim, fullscreen),       F(Prim, vsync),          F(Prim, option_flag_7_off),
                                F(Prim, ui_text_scale_chosen), F(Prim, quality_level), F(Prim, resolution_index),
                                F(Prim, ui_text_scale),    F(Prim, master_volume),  F(Prim, volume_category2),
                                F(Prim, volume_category1), F(Prim, language)};
  return t;
}

const Table<SettingsRecord>& SettingsTable() {
  using Type = SettingsRecord;
  static const Table<Type> t = {F(Prim, current_slot),   F(Prim, slot_count), F(PArr, collectible_flags),
                                F(Prim, slot_variant_b), F(Prim, slot_variant_a), F(Prim, version),
                                F(Prim, summary_count),  F(Rec, display, "AppliedDisplaySettings", &DisplayTable)};
  return t;
}

const Table<SettingsFile>& SettingsFileTable() {
  using Type = SettingsFile;
  static const Table<Type> t = {F(Rec, record, "SettingsRecord", &SettingsTable)};
  return t;
}

const Table<Save_Header_Stats>& HeaderStatsTable() {
  using Type = Save_Header_Stats;
  static const Table<Type> t = {
      {{"slot_name", MemberKind::String, Primitive::Int32, ""},
       [](const Type& h) { return h.slot_name ? Value(*h.slot_name) : Value(Null{}); },
       [](Type& h, const Value& v) {
         if (v.is_null()) {
           h.slot_name.reset();
           return true;
         }
         const auto* s = v.get<std::string>();
         if (!s) return false;
         h.slot_name = *s;
         return true;
       }},
      F(Prim, total_play_time),
      {{"last_time_saved", MemberKind::Primitive, Primitive::DateTime, ""},
       [](const Type& h) { return Value(h.last_time_saved); },
       [](Type& h, const Value& v) {
         const auto* d = v.get<engine::nrbf::DateTimeValue>();
         if (!d) return false;
         h.last_time_saved = *d;
         return true;
       }},
      F(Prim, highest_mode_reached), F(Prim, game_variant)};
  return t;
}

const Table<SaveHeader>& HeaderTable() {
  using Type = SaveHeader;
  static const Table<Type> t = {F(Rec, stats, "Save_Header_Stats", &HeaderStatsTable)};
  return t;
}

#undef F

template <class U>
ClassSchema ClassOf(const char* name, const Table<U>& table) {
  ClassSchema c{name, {}};
  for (const auto& f : table) c.members.push_back(f.schema);
  return c;
}

template <class U>
std::optional<U> DecodeRoot(const Record& r, const char* cls, const Table<U>& table) {
  if (r.class_name != cls) return std::nullopt;
  U u{};
  if (!Decode(r, table, u)) return std::nullopt;
  return u;
}

}  // namespace

const engine::nrbf::Schema& SaveSchema() {
  static const engine::nrbf::Schema schema{
      kLibrary,
      {ClassOf("SettingsFile", SettingsFileTable()), ClassOf("SettingsRecord", SettingsTable()),
       ClassOf("AppliedDisplaySettings", DisplayTable()), ClassOf("SaveData", SaveDataTable()),
       ClassOf("InventoryEntry", InventoryTable()), ClassOf("Stats", StatsTable()),
       ClassOf("StoredOptions", OptionsTable()), ClassOf("Arena_Stats", ArenaTable()),
       ClassOf("CharacterProgress", ProgressTable()), ClassOf("SaveHeader", HeaderTable()),
       ClassOf("Save_Header_Stats", HeaderStatsTable())},
      {"WeaponStateValue", "UnlockId", "CharacterItemId", "WeaponId", "InventoryItemId"}};
  return schema;
}

Record ToRecord(const SettingsFile& file) { return Encode(file, "SettingsFile", SettingsFileTable()); }
Record ToRecord(const SaveData& data) { return Encode(data, "SaveData", SaveDataTable()); }
Record ToRecord(const SaveHeader& header) { return Encode(header, "SaveHeader", HeaderTable()); }

std::optional<SettingsFile> SettingsFileFrom(const Record& r) {
  return DecodeRoot(r, "SettingsFile", SettingsFileTable());
}
std::shared_ptr<SaveData> SaveDataFrom(const Record& r) {
  auto d = DecodeRoot(r, "SaveData", SaveDataTable());
  return d ? std::make_shared<SaveData>(std::move(*d)) : nullptr;
}
std::optional<SaveHeader> SaveHeaderFrom(const Record& r) { return DecodeRoot(r, "SaveHeader", HeaderTable()); }

}  // namespace game
