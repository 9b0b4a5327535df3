/*
 * Translates the settings, save and header objects to and from generic records whose layout is
 * described once, in member tables. A table row binds a stream name and kind to a C++ field and to
 * a pair of get and set functions, and both encoding and decoding walk the same rows by position.
 * SaveSchema is built from these tables too, so the layout given to the stream reader and writer
 * cannot drift from the one the records have. Encoding refills a record in place to reuse its
 * storage, while decoding fills a new object and hands it out only when every member was accepted.
 * The tables and the schema are created on first use and stay unchanged after that.
 */
#include "src/profile/save_records.h"

#include <cstddef>
#include <cstring>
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

// One member of a record class: its stream shape, how its value is taken from and given back to
// the C++ field (one function pair per value kind, not per member) and where the field is (an
// accessor from the member pointer). A value is taken into the Value it replaces, whose storage
// is reused when it already holds the same kind, so a record kept between saves is refilled
// without allocating.
struct Member;
using Table = std::vector<Member>;
using GetFn = void (*)(const Member& m, const void* field, Value& out);
using SetFn = bool (*)(const Member& m, void* field, const Value& v);  // false: the member cannot be taken over

// An aggregate: Row and NullObject fill it by position, so a new field belongs at the end with a
// default, like `required` and `table`, or both initialisers must change.
struct Member {
  MemberSchema schema;
  GetFn get;
  SetFn set;
  void* (*access)(const void* member, void* object);  // null: the member has no field (NullObject)
  // The bytes of the pointer to member, kept untyped so that rows for different classes and field
  // types fit in one vector. Only the AccessMember instance stored in the same row knows how to
  // read them back.
  alignas(std::ptrdiff_t) unsigned char member[sizeof(std::ptrdiff_t)];
  // Only SetPArr and SetRecArr look at this flag; the enum and jagged array setters take a null
  // array as empty whatever it says.
  bool required = false;               // arrays: a null array cannot be taken over
  // A function and not a reference, so the nested table is built when it is first needed and the
  // order of static initialisation does not matter.
  const Table& (*table)() = nullptr;   // nested records: the record class's members

  void* In(void* object) const { return access != nullptr ? access(member, object) : nullptr; }
  // The cast only reaches the shared accessor, which computes an address and writes nothing; the
  // result is const again for the get functions. The inner call picks the non-const overload, so
  // it does not recurse.
  const void* In(const void* object) const { return In(const_cast<void*>(object)); }
};

template <class T, class M>
void* AccessMember(const void* member, void* object) {
  // T and M must be the very types Row copied the bytes from. Row guarantees this by storing the
  // AccessMember instance of its own T and M next to them.
  M T::*p;
  std::memcpy(&p, member, sizeof p);
  return &(static_cast<T*>(object)->*p);
}

template <class T, class M>
Member Row(const char* name, MemberKind kind, Primitive primitive, const char* cls, M T::*p, GetFn get, SetFn set) {
  // Both memcpy calls use the size of the pointer, so a larger representation would run past the
  // `member` buffer. The check turns that into a compile error.
  static_assert(sizeof(p) == sizeof(Member::member), "a data member pointer is one offset");
  // The get and set functions take untyped field pointers, so the compiler cannot tell whether
  // they suit M. The row makers below keep them in step by instantiating them from the same type
  // as the member pointer; a direct call to Row has to do the same.
  Member m{{name, kind, primitive, cls}, get, set, &AccessMember<T, M>, {}};
  std::memcpy(m.member, &p, sizeof p);
  return m;
}

template <class M>
constexpr Primitive PrimitiveOf() {
  // A field of another type, such as double or a 64-bit integer, stops the build here. Supporting
  // one takes a new branch below and a type in Stored that Value can hold.
  static_assert(std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float>);
  if constexpr (std::is_same_v<M, bool>) return Primitive::Boolean;
  if constexpr (std::is_same_v<M, int>) return Primitive::Int32;
  if constexpr (std::is_same_v<M, float>) return Primitive::Single;
}
template <class M>
using Stored = std::conditional_t<std::is_same_v<M, int>, int32_t, M>;

template <class M>
const M& Field(const void* f) {
  // The type has been erased by now, so M must be the exact type of the row's field; nothing
  // checks it at run time.
  return *static_cast<const M*>(f);
}
template <class M>
M& Field(void* f) {
  return *static_cast<M*>(f);
}

// The Value's T, made the held alternative when it is another.
template <class T>
T& Hold(Value& v) {
  // A held T comes back with its old contents, which is what lets a kept record reuse its storage.
  // The caller must therefore overwrite all of it, as the getters do with assign, clear or resize.
  // When the type differs, emplace destroys the old value along with its storage.
  if (T* t = v.get<T>()) return *t;
  return v.data.emplace<T>();
}

void EncodeInto(const void* object, std::string_view cls, const Table& table, Record& r) {
  r.class_name.assign(cls);
  // Resizing keeps the existing elements, so on a refill each getter receives the Value that the
  // previous save left for the same member and can reuse its buffers.
  r.members.resize(table.size());
  for (size_t i = 0; i < table.size(); ++i) table[i].get(table[i], table[i].In(object), r.members[i]);
}

bool Decode(const Record& r, const Table& table, void* out) {
  // Members are matched by position alone, so a record with one member more or fewer than the
  // table is refused as a whole instead of being read shifted.
  if (r.members.size() != table.size()) return false;
  // Stops at the first refused member and leaves the earlier ones written. For a SaveData whose
  // meta_upgrade_levels is null, the seven members before it are already set when the eighth
  // returns false. That is why SetRec, SetRecArr and DecodeRoot decode into a temporary object.
  for (size_t i = 0; i < table.size(); ++i)
    if (!table[i].set(table[i], table[i].In(out), r.members[i])) return false;
  return true;
}

// ---- Value kinds --------------------------------------------------------------------------------

template <class M>
void GetPrim(const Member&, const void* f, Value& out) {
  out.data = static_cast<Stored<M>>(Field<M>(f));
}
template <class M>
bool SetPrim(const Member&, void* f, const Value& v) {
  // The held type must match exactly: an integer in the place of a float is refused, not
  // converted, and the field keeps its value.
  const auto* x = v.get<Stored<M>>();
  if (!x) return false;
  Field<M>(f) = static_cast<M>(*x);
  return true;
}
template <class T, class M>
Member Prim(const char* name, M T::*p) {
  return Row(name, MemberKind::Primitive, PrimitiveOf<M>(), "", p, &GetPrim<M>, &SetPrim<M>);
}

// A primitive array; a null array reads as empty unless it must be present.
template <class E>
void GetPArr(const Member&, const void* f, Value& out) {
  const auto& list = Field<std::vector<E>>(f);
  // An empty vector is written as an empty array and never as null, so arrays written here satisfy
  // the `required` check when they are read back.
  Hold<std::vector<Stored<E>>>(out).assign(list.begin(), list.end());
}
template <class E>
bool SetPArr(const Member& m, void* f, const Value& v) {
  auto& list = Field<std::vector<E>>(f);
  // Null clears the list, and `required` then decides the outcome. A null seen_items in Stats
  // reads as empty, while a null meta_upgrade_levels in SaveData returns false, which makes Decode
  // fail and SaveDataFrom return null. The length is not checked in either case: the list gets as
  // many elements as the file has.
  if (v.is_null()) {
    list.clear();
    return !m.required;
  }
  const auto* x = v.get<std::vector<Stored<E>>>();
  if (!x) return false;
  list = std::vector<E>(x->begin(), x->end());
  return true;
}
template <class T, class E>
Member PArr(const char* name, std::vector<E> T::*p, bool required = false) {
  Member m = Row(name, MemberKind::PrimitiveArray, PrimitiveOf<E>(), "", p, &GetPArr<E>, &SetPArr<E>);
  m.required = required;
  return m;
}

template <class E>
void GetEnum(const Member&, const void* f, Value& out) {
  // The enumerator's number is what reaches the file, so renumbering an enum used in a table
  // changes the meaning of files already written.
  out.data = static_cast<int32_t>(Field<E>(f));
}
template <class E>
bool SetEnum(const Member&, void* f, const Value& v) {
  const auto* x = v.get<int32_t>();
  if (!x) return false;
  Field<E>(f) = static_cast<E>(*x);
  return true;
}
template <class T, class E>
Member EnumF(const char* name, E T::*p, const char* cls) {
  return Row(name, MemberKind::Enum, Primitive::Int32, cls, p, &GetEnum<E>, &SetEnum<E>);
}

template <class E>
void GetEnumVec(const Member&, const void* f, Value& out) {
  const auto& list = Field<std::vector<E>>(f);
  // Clearing keeps the capacity, and the reserve below raises it to that of the source. For
  // example, a list of 2 entries with room for 40 leaves the record's list with room for at least
  // 40, so a later save with 10 entries does not allocate.
  auto& values = Hold<std::vector<int32_t>>(out);
  values.clear();
  // The record's list takes the room of the profile's (the unlocks to show have room for all): a
  // list that grows during a run is not grown again in the kept record at each save.
  values.reserve(list.capacity());
  for (E e : list) values.push_back(static_cast<int32_t>(e));
}
template <class E>
bool SetEnumVec(const Member&, void* f, const Value& v) {
  auto& list = Field<std::vector<E>>(f);
  list.clear();
  // The list was cleared first, so null gives an empty list even when the field held entries
  // before.
  if (v.is_null()) return true;
  const auto* x = v.get<std::vector<int32_t>>();
  if (!x) return false;
  for (int32_t e : *x) list.push_back(static_cast<E>(e));
  return true;
}
// The caller passes the kind because the same C++ vector stands for two stream shapes:
// achievement_popups_to_show is an EnumList, the other enum vectors are EnumArray. Get and set are
// the same for both; only the schema differs.
template <class T, class E>
Member EnumVec(const char* name, std::vector<E> T::*p, const char* cls, MemberKind kind) {
  return Row(name, kind, Primitive::Int32, cls, p, &GetEnumVec<E>, &SetEnumVec<E>);
}

// A nested record; a null one keeps the defaults.
void GetRec(const Member& m, const void* f, Value& out) { EncodeInto(f, m.schema.class_name, m.table(), Hold<Record>(out)); }
template <class U>
bool SetRec(const Member& m, void* f, const Value& v) {
  if (v.is_null()) return true;
  const auto* r = v.get<Record>();
  // The nested object starts from its defaults and replaces the field only after it decoded
  // completely, so a failure leaves the field untouched. The failure is passed on and rejects the
  // enclosing record as well.
  U u{};
  if (!r || !Decode(*r, m.table(), &u)) return false;
  Field<U>(f) = std::move(u);
  return true;
}
template <class T, class U>
Member Rec(const char* name, U T::*p, const char* cls, const Table& (*table)()) {
  Member m = Row(name, MemberKind::Record, Primitive::Int32, cls, p, &GetRec, &SetRec<U>);
  m.table = table;
  return m;
}

template <class U>
void GetRecArr(const Member& m, const void* f, Value& out) {
  const auto& list = Field<std::vector<U>>(f);
  auto& items = Hold<std::vector<Value>>(out);
  // Rows present in both the old and the new list keep their Records and are refilled in place.
  // Going from 3 rows to 2 destroys the last one, and going back to 3 builds it again.
  items.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) EncodeInto(&list[i], m.schema.class_name, m.table(), Hold<Record>(items[i]));
}
template <class U>
bool SetRecArr(const Member& m, void* f, const Value& v) {
  auto& list = Field<std::vector<U>>(f);
  list.clear();
  if (v.is_null()) return !m.required;
  const auto* x = v.get<std::vector<Value>>();
  if (!x) return false;
  for (const Value& e : *x) {
    U u{};  // a null element reads as a default row
    // An element that holds no Record takes the default row, which keeps the later rows at their
    // indices. An element that is a Record but does not decode rejects the whole array.
    if (const auto* r = e.get<Record>(); r && !Decode(*r, m.table(), &u)) return false;
    list.push_back(std::move(u));
  }
  return true;
}
template <class T, class U>
Member RecArr(const char* name, std::vector<U> T::*p, const char* cls, const Table& (*table)(), bool required = false) {
  Member m = Row(name, MemberKind::RecordArray, Primitive::Int32, cls, p, &GetRecArr<U>, &SetRecArr<U>);
  m.required = required;
  m.table = table;
  return m;
}

void GetJaggedBool(const Member&, const void* f, Value& out) {
  const auto& list = Field<std::vector<BoolArray>>(f);
  auto& rows = Hold<std::vector<Value>>(out);
  rows.resize(list.size());
  // Each row is a Value of its own holding a BoolArray, so rows may differ in length. Hold keeps
  // the row's array from the last save, and the assignment overwrites it.
  for (size_t i = 0; i < list.size(); ++i) Hold<BoolArray>(rows[i]) = list[i];
}
bool SetJaggedBool(const Member&, void* f, const Value& v) {
  auto& rows = Field<std::vector<BoolArray>>(f);
  rows.clear();
  if (v.is_null()) return true;
  const auto* x = v.get<std::vector<Value>>();
  if (!x) return false;
  for (const Value& e : *x) {
    const auto* row = e.get<BoolArray>();
    // A row that holds no BoolArray becomes an empty one instead of being skipped, so the rows
    // after it keep their index.
    rows.push_back(row ? *row : BoolArray{});
  }
  return true;
}
template <class T>
Member JaggedBool(const char* name, std::vector<BoolArray> T::*p) {
  return Row(name, MemberKind::JaggedPrimitiveArray, Primitive::Boolean, "", p, &GetJaggedBool, &SetJaggedBool);
}

// A string member that may be null.
void GetOptionalString(const Member&, const void* f, Value& out) {
  const auto& s = Field<std::optional<std::string>>(f);
  // An unset string and an empty one stay distinct: the first is stored as null, the second as a
  // string of length zero, and SetOptionalString restores each as it was.
  if (s) Hold<std::string>(out) = *s;
  else out.data = Null{};
}
bool SetOptionalString(const Member&, void* f, const Value& v) {
  auto& s = Field<std::optional<std::string>>(f);
  if (v.is_null()) {
    s.reset();
    return true;
  }
  const auto* x = v.get<std::string>();
  if (!x) return false;
  s = *x;
  return true;
}
template <class T>
Member OptionalString(const char* name, std::optional<std::string> T::*p) {
  return Row(name, MemberKind::String, Primitive::Int32, "", p, &GetOptionalString, &SetOptionalString);
}

void GetDateTime(const Member&, const void* f, Value& out) { out.data = Field<engine::nrbf::DateTimeValue>(f); }
bool SetDateTime(const Member&, void* f, const Value& v) {
  const auto* d = v.get<engine::nrbf::DateTimeValue>();
  if (!d) return false;
  Field<engine::nrbf::DateTimeValue>(f) = *d;
  return true;
}
// Dates need a maker of their own because Prim goes through PrimitiveOf, which accepts only bool,
// int and float.
template <class T>
Member DateTime(const char* name, engine::nrbf::DateTimeValue T::*p) {
  return Row(name, MemberKind::Primitive, Primitive::DateTime, "", p, &GetDateTime, &SetDateTime);
}

// An object member the file always carries as null.
void GetNull(const Member&, const void*, Value& out) { out.data = Null{}; }
// There is no field to fill, so the value is dropped and the member never makes a record fail.
bool SetNull(const Member&, void*, const Value&) { return true; }
Member NullObject(const char* name) {
  // The null accessor makes In return null, which GetNull and SetNull ignore. The row still takes
  // its place in the table, so the member count and the positions of the members after it stay
  // right.
  return Member{{name, MemberKind::NullObject, Primitive::Int32, ""}, &GetNull, &SetNull, nullptr, {}};
}

// ---- Record classes -----------------------------------------------------------------------------

const Table& OptionsTable() {
  using Type = StoredOptions;
  // The order of the rows is the order in the stream, and here it is neither numeric nor
  // alphabetical: weapon_model_value_c precedes a and b, and volume_category2 precedes 1. Fields
  // may move freely within the struct, but not rows within the table. The table serves three
  // members, the two variant options in Stats and the options in SaveData, so a change alters all
  // of them.
  static const Table t = {
      Prim("invert_look_vertical", &Type::invert_look_vertical), Prim("option_flag_1", &Type::option_flag_1),
      Prim("option_flag_2", &Type::option_flag_2), Prim("option_flag_3", &Type::option_flag_3),
      Prim("auto_fire", &Type::auto_fire), Prim("vsync", &Type::vsync), Prim("option_flag_6", &Type::option_flag_6),
      Prim("option_flag_7", &Type::option_flag_7), Prim("option_flag_8", &Type::option_flag_8),
      Prim("ui_text_scale_chosen", &Type::ui_text_scale_chosen), Prim("option_flag_10", &Type::option_flag_10),
      Prim("hud_layout_option", &Type::hud_layout_option), Prim("fullscreen", &Type::fullscreen),
      Prim("crosshair_pulse", &Type::crosshair_pulse), Prim("confine_cursor", &Type::confine_cursor),
      Prim("look_sensitivity", &Type::look_sensitivity), Prim("option_value_16", &Type::option_value_16),
      Prim("option_value_17", &Type::option_value_17), Prim("option_value_18", &Type::option_value_18),
      Prim("weapon_model_value_c", &Type::weapon_model_value_c),
      Prim("weapon_model_value_a", &Type::weapon_model_value_a),
      Prim("weapon_model_value_b", &Type::weapon_model_value_b),
      Prim("weapon_motion_scale", &Type::weapon_motion_scale), Prim("camera_shake_scale", &Type::camera_shake_scale),
      Prim("master_volume", &Type::master_volume), Prim("volume_category2", &Type::volume_category2),
      Prim("volume_category1", &Type::volume_category1), Prim("field_of_view", &Type::field_of_view),
      Prim("quality_level", &Type::quality_level), Prim("ui_text_scale", &Type::ui_text_scale),
      Prim("resolution_index", &Type::resolution_index), Prim("option_flag_31", &Type::option_flag_31),
      Prim("option_value_32", &Type::option_value_32), Prim("option_value_33", &Type::option_value_33),
      Prim("option_value_34", &Type::option_value_34), Prim("option_value_35", &Type::option_value_35),
      Prim("option_value_36", &Type::option_value_36), Prim("option_value_37", &Type::option_value_37),
      Prim("option_value_38", &Type::option_value_38), Prim("option_value_39", &Type::option_value_39),
      Prim("corpses_per_kind", &Type::corpses_per_kind), Prim("language", &Type::language),
      Prim("option_flag_42", &Type::option_flag_42), Prim("option_flag_43", &Type::option_flag_43),
      Prim("option_value_44", &Type::option_value_44)};
  return t;
}

const Table& ProgressTable() {
  using Type = CharacterProgress;
  // The element layout for character_rows in ArenaTable. One row that does not fit it rejects the
  // arena record, and with it the Stats and the SaveData around it.
  static const Table t = {
      Prim("currency", &Type::currency), Prim("points", &Type::points), Prim("level", &Type::level),
      Prim("experience", &Type::experience), Prim("levels_gained", &Type::levels_gained),
      Prim("extra_value", &Type::extra_value),
      EnumVec("weapon_states", &Type::weapon_states, "WeaponStateValue", MemberKind::EnumArray)};
  return t;
}

const Table& ArenaTable() {
  using Type = Arena_Stats;
  static const Table t = {
      PArr("content_unlocked", &Type::content_unlocked),
      EnumVec("achievement_popups_to_show", &Type::achievement_popups_to_show, "UnlockId", MemberKind::EnumList),
      Prim("arena_stat_02", &Type::arena_stat_02), Prim("arena_stat_03", &Type::arena_stat_03),
      Prim("arena_stat_04", &Type::arena_stat_04), Prim("arena_stat_05", &Type::arena_stat_05),
      Prim("arena_stat_06", &Type::arena_stat_06), Prim("arena_stat_07", &Type::arena_stat_07),
      Prim("arena_stat_08", &Type::arena_stat_08), Prim("arena_stat_09", &Type::arena_stat_09),
      Prim("arena_stat_10", &Type::arena_stat_10), Prim("arena_stat_11", &Type::arena_stat_11),
      Prim("arena_stat_12", &Type::arena_stat_12), Prim("arena_stat_13", &Type::arena_stat_13),
      Prim("arena_stat_14", &Type::arena_stat_14), Prim("arena_stat_15", &Type::arena_stat_15),
      Prim("arena_stat_16", &Type::arena_stat_16), Prim("arena_stat_17", &Type::arena_stat_17),
      Prim("arena_stat_18", &Type::arena_stat_18), Prim("arena_stat_19", &Type::arena_stat_19),
      Prim("arena_stat_20", &Type::arena_stat_20), Prim("arena_stat_21", &Type::arena_stat_21),
      Prim("arena_stat_22", &Type::arena_stat_22), Prim("arena_stat_23", &Type::arena_stat_23),
      Prim("arena_stat_24", &Type::arena_stat_24), Prim("arena_stat_25", &Type::arena_stat_25),
      Prim("variant_value_a", &Type::variant_value_a), Prim("variant_value_b", &Type::variant_value_b),
      PArr("mode_counts_a", &Type::mode_counts_a), PArr("mode_counts_b", &Type::mode_counts_b),
      PArr("upgrade_card_values", &Type::upgrade_card_values),
      RecArr("character_rows", &Type::character_rows, "CharacterProgress", &ProgressTable)};
  return t;
}

const Table& StatsTable() {
  using Type = Stats;
  // No array here is marked as required, so a null one reads as empty and does not cost the player
  // the whole save. Code that indexes these arrays cannot rely on a fixed length from decoding.
  static const Table t = {
      Prim("profile_marker", &Type::profile_marker), Prim("stat_01", &Type::stat_01),
      Prim("total_healed", &Type::total_healed), Prim("critical_hits", &Type::critical_hits),
      Prim("collection_count", &Type::collection_count), Prim("stat_05", &Type::stat_05),
      Prim("stat_06", &Type::stat_06), Prim("total_play_time", &Type::total_play_time),
      Prim("choice_bonus_a", &Type::choice_bonus_a), Prim("choice_bonus_b", &Type::choice_bonus_b),
      Prim("choice_bonus_c", &Type::choice_bonus_c),
      JaggedBool("constellations_per_level", &Type::constellations_per_level), PArr("seen_items", &Type::seen_items),
      PArr("seen_enemies", &Type::seen_enemies), PArr("seen_weapons", &Type::seen_weapons),
      PArr("seen_constellations", &Type::seen_constellations), Prim("stat_16", &Type::stat_16),
      Prim("stat_17", &Type::stat_17), Prim("stat_18", &Type::stat_18), Prim("stat_19", &Type::stat_19),
      Prim("stat_20", &Type::stat_20), Prim("stat_21", &Type::stat_21), Prim("stat_22", &Type::stat_22),
      Prim("stat_23", &Type::stat_23), Prim("stat_24", &Type::stat_24), Prim("stat_25", &Type::stat_25),
      PArr("kills_by_kind", &Type::kills_by_kind), PArr("stage_counts", &Type::stage_counts),
      PArr("stages_unlocked", &Type::stages_unlocked), Prim("stat_29", &Type::stat_29),
      Prim("level_points", &Type::level_points), Prim("profile_level", &Type::profile_level),
      Prim("profile_experience", &Type::profile_experience), Prim("levels_gained", &Type::levels_gained),
      Prim("stat_34", &Type::stat_34), PArr("character_values", &Type::character_values),
      Prim("stat_36", &Type::stat_36), Prim("stat_37", &Type::stat_37), Prim("stat_38", &Type::stat_38),
      Prim("first_launch_a", &Type::first_launch_a), Prim("first_launch_b", &Type::first_launch_b),
      Prim("first_launch_c", &Type::first_launch_c),
      Rec("options_variant_b", &Type::options_variant_b, "StoredOptions", &OptionsTable),
      Rec("options_variant_a", &Type::options_variant_a, "StoredOptions", &OptionsTable),
      Prim("variant_options_ready", &Type::variant_options_ready), Prim("game_variant", &Type::game_variant),
      Rec("arena", &Type::arena, "Arena_Stats", &ArenaTable), Prim("upgrade_points", &Type::upgrade_points),
      PArr("item_levels", &Type::item_levels), Prim("saved_selected_character", &Type::saved_selected_character),
      Prim("saved_selected_start_index", &Type::saved_selected_start_index),
      EnumVec("saved_selected_items", &Type::saved_selected_items, "CharacterItemId", MemberKind::EnumArray),
      PArr("saved_constellations_active", &Type::saved_constellations_active),
      Prim("saved_music_player_choice", &Type::saved_music_player_choice),
      Prim("saved_stage_selection", &Type::saved_stage_selection), Prim("stat_55", &Type::stat_55),
      Prim("stat_56", &Type::stat_56), Prim("stat_57", &Type::stat_57), Prim("stat_58", &Type::stat_58),
      Prim("stat_59", &Type::stat_59), Prim("stat_60", &Type::stat_60), PArr("kinds_killed", &Type::kinds_killed),
      PArr("weapon_counts", &Type::weapon_counts),
      EnumVec("recorded_weapons", &Type::recorded_weapons, "WeaponId", MemberKind::EnumArray),
      Prim("recorded_weapon_count", &Type::recorded_weapon_count), Prim("stat_65", &Type::stat_65),
      Prim("stat_66", &Type::stat_66), Prim("stat_67", &Type::stat_67), Prim("stat_68", &Type::stat_68),
      Prim("stat_69", &Type::stat_69), Prim("stat_70", &Type::stat_70), Prim("stat_71", &Type::stat_71)};
  return t;
}

const Table& InventoryTable() {
  using Type = InventoryEntry;
  static const Table t = {
      EnumF("item_id", &Type::item_id, "InventoryItemId"), Prim("value", &Type::value), Prim("order", &Type::order),
      Prim("value_b", &Type::value_b), Prim("value_c", &Type::value_c), Prim("count", &Type::count)};
  return t;
}

const Table& SaveDataTable() {
  using Type = SaveData;
  // Arrays marked `true` must be present or the whole save is refused. achievements_unlocked and
  // achievement_rewards_claimed are the two left optional, so a save that carries null there still
  // loads with empty lists. The reserved members hold their places between options and
  // mode_progress; removing them would shift everything after them.
  static const Table t = {
      Prim("version", &Type::version), Prim("profile_value_a", &Type::profile_value_a),
      Prim("balance", &Type::balance), Prim("total_earned", &Type::total_earned),
      Prim("total_spent", &Type::total_spent), Prim("summary_total", &Type::summary_total),
      Prim("runs_started", &Type::runs_started), PArr("meta_upgrade_levels", &Type::meta_upgrade_levels, true),
      PArr("character_times", &Type::character_times, true), Prim("menu_hint_a", &Type::menu_hint_a),
      Prim("menu_hint_b", &Type::menu_hint_b), Prim("show_tutorials", &Type::show_tutorials),
      Prim("curve_effect_enabled", &Type::curve_effect_enabled), Prim("menu_hint_c", &Type::menu_hint_c),
      PArr("profile_flags_6", &Type::profile_flags_6, true), PArr("meta_upgrade_new", &Type::meta_upgrade_new, true),
      PArr("achievements_unlocked", &Type::achievements_unlocked),
      PArr("achievement_rewards_claimed", &Type::achievement_rewards_claimed),
      PArr("collection_discovered", &Type::collection_discovered, true),
      PArr("character_states", &Type::character_states, true),
      PArr("character_counts", &Type::character_counts, true),
      RecArr("inventory_entries", &Type::inventory_entries, "InventoryEntry", &InventoryTable, true),
      Rec("stats", &Type::stats, "Stats", &StatsTable),
      Rec("options", &Type::options, "StoredOptions", &OptionsTable), NullObject("reserved_a"),
      NullObject("reserved_b"), PArr("mode_progress", &Type::mode_progress, true),
      Prim("highest_mode_reached", &Type::highest_mode_reached), Prim("runs_finished", &Type::runs_finished)};
  return t;
}

const Table& DisplayTable() {
  using Type = AppliedDisplaySettings;
  static const Table t = {
      Prim("fullscreen", &Type::fullscreen), Prim("vsync", &Type::vsync),
      Prim("option_flag_7_off", &Type::option_flag_7_off), Prim("ui_text_scale_chosen", &Type::ui_text_scale_chosen),
      Prim("quality_level", &Type::quality_level), Prim("resolution_index", &Type::resolution_index),
      Prim("ui_text_scale", &Type::ui_text_scale), Prim("master_volume", &Type::master_volume),
      Prim("volume_category2", &Type::volume_category2), Prim("volume_category1", &Type::volume_category1),
      Prim("language", &Type::language)};
  return t;
}

const Table& SettingsTable() {
  using Type = SettingsRecord;
  static const Table t = {
      Prim("current_slot", &Type::current_slot), Prim("slot_count", &Type::slot_count),
      PArr("collectible_flags", &Type::collectible_flags), Prim("slot_variant_b", &Type::slot_variant_b),
      Prim("slot_variant_a", &Type::slot_variant_a), Prim("version", &Type::version),
      Prim("summary_count", &Type::summary_count),
      Rec("display", &Type::display, "AppliedDisplaySettings", &DisplayTable)};
  return t;
}

const Table& SettingsFileTable() {
  using Type = SettingsFile;
  // The root has a single nested member. SetRec accepts a null there, so such a file yields
  // default settings and not a failure.
  static const Table t = {
      Rec("record", &Type::record, "SettingsRecord", &SettingsTable)};
  return t;
}

const Table& HeaderStatsTable() {
  using Type = Save_Header_Stats;
  // A null slot_name is valid and reads as unset, but SetDateTime has no null case, so a header
  // without a proper last_time_saved value does not decode.
  static const Table t = {
      OptionalString("slot_name", &Type::slot_name), Prim("total_play_time", &Type::total_play_time),
      DateTime("last_time_saved", &Type::last_time_saved), Prim("highest_mode_reached", &Type::highest_mode_reached),
      Prim("game_variant", &Type::game_variant)};
  return t;
}

const Table& HeaderTable() {
  using Type = SaveHeader;
  static const Table t = {
      Rec("stats", &Type::stats, "Save_Header_Stats", &HeaderStatsTable)};
  return t;
}

ClassSchema ClassOf(const char* name, const Table& table) {
  ClassSchema c{name, {}};
  // The schema members are copied from the rows that encoding and decoding use, so a row added to
  // a table shows up in both at once.
  for (const auto& f : table) c.members.push_back(f.schema);
  return c;
}

template <class U>
std::optional<U> DecodeRoot(const Record& r, const char* cls, const Table& table) {
  // The stream reader may return any class of the schema as the root, for instance a SaveHeader
  // where a SaveData was wanted. The name check turns that into nullopt before any member is read.
  if (r.class_name != cls) return std::nullopt;
  U u{};
  if (!Decode(r, table, &u)) return std::nullopt;
  return u;
}

}  // namespace

const engine::nrbf::Schema& SaveSchema() {
  // One schema covers the settings, save and header files. A class named in a Rec or RecArr row
  // needs an entry here under the same spelling, and an enum named in a row belongs in the last
  // list; the names are plain strings, so the compiler does not notice a missing one.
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

// These three overloads fill a record the caller keeps between saves. Its former contents do not
// matter: the class name, member count and each value are overwritten, and storage is reused where
// the kinds match.
void ToRecord(const SettingsFile& file, Record& into) { EncodeInto(&file, "SettingsFile", SettingsFileTable(), into); }
void ToRecord(const SaveData& data, Record& into) { EncodeInto(&data, "SaveData", SaveDataTable(), into); }
void ToRecord(const SaveHeader& header, Record& into) { EncodeInto(&header, "SaveHeader", HeaderTable(), into); }

// The overloads that return a Record start from an empty one each time, so they allocate all of
// its storage anew; repeated saves are better served by the overloads above.
Record ToRecord(const SettingsFile& file) {
  Record r;
  ToRecord(file, r);
  return r;
}
Record ToRecord(const SaveData& data) {
  Record r;
  ToRecord(data, r);
  return r;
}
Record ToRecord(const SaveHeader& header) {
  Record r;
  ToRecord(header, r);
  return r;
}

std::optional<SettingsFile> SettingsFileFrom(const Record& r) {
  return DecodeRoot<SettingsFile>(r, "SettingsFile", SettingsFileTable());
}
std::shared_ptr<SaveData> SaveDataFrom(const Record& r) {
  auto d = DecodeRoot<SaveData>(r, "SaveData", SaveDataTable());
  // The decoded data is moved into shared ownership. A null pointer means the root was of another
  // class or a member was refused, so callers must test it before use.
  return d ? std::make_shared<SaveData>(std::move(*d)) : nullptr;
}
std::optional<SaveHeader> SaveHeaderFrom(const Record& r) {
  return DecodeRoot<SaveHeader>(r, "SaveHeader", HeaderTable());
}

}  // namespace game
