#pragma once
// Writer and reader of MS-NRBF binary object streams, for the record shapes the save files use.
// The reader builds only the classes of the caller's Schema; nothing named in a stream is created
// by name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::nrbf {

// PrimitiveTypeEnumeration values of the format.
enum class Primitive : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, Single = 11, DateTime = 13
};

// How a member is stored; see MemberSchema for the value each kind holds.
enum class MemberKind : uint8_t {
  Primitive,             // inline primitive `primitive`
  String,                // BinaryObjectString or null
  NullObject,            // object-typed member that always holds ObjectNull
  Record,                // nested record of class `class_name`, or null
  Enum,                  // enum `class_name` as a record with one Int32 `value__`; value int32_t
  PrimitiveArray,        // ArraySinglePrimitive of `primitive`, or null
  RecordArray,           // single-dimension BinaryArray of class `class_name`; elements Record or null
  EnumArray,             // single-dimension BinaryArray of enum `class_name`; value vector<int32_t>
  JaggedPrimitiveArray,  // jagged BinaryArray of `primitive` rows; elements a primitive vector or null
  EnumList,              // System.Collections.Generic.List`1 of enum `class_name`; value vector<int32_t>
};

struct MemberSchema {
  std::string name;
  MemberKind kind = MemberKind::Primitive;
  Primitive primitive = Primitive::Int32;  // for Primitive, PrimitiveArray, JaggedPrimitiveArray
  std::string class_name;                  // for Record, Enum, RecordArray, EnumArray, EnumList
};

struct ClassSchema {
  std::string name;
  std::vector<MemberSchema> members;  // in stream order
};

// The allow-list: the library every class and enum belongs to, the classes and the enum names.
struct Schema {
  std::string library;
  std::vector<ClassSchema> classes;
  std::vector<std::string> enums;
  const ClassSchema* FindClass(std::string_view name) const;
  bool HasEnum(std::string_view name) const;
};

// DateTime as the format packs it: 100 ns ticks from year 1 (low 62 bits) and the kind (top 2 bits;
// 0 unspecified, 1 UTC, 2 local, 3 local in the repeated hour of a daylight-saving change).
struct DateTimeValue {
  int64_t ticks = 0;
  int kind = 0;
  bool operator==(const DateTimeValue&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};

struct Value;

struct Record {
  std::string class_name;
  std::vector<Value> members;  // in the order of the class's schema
};
bool operator==(const Record& a, const Record& b);

// One member or array element: null, a primitive, a string, a record or an array.
struct Value {
  using Storage = std::variant<Null, bool, uint8_t, char16_t, int16_t, int32_t, int64_t, float, double, DateTimeValue,
                               std::string, Record, std::vector<bool>, std::vector<uint8_t>, std::vector<char16_t>,
                               std::vector<int16_t>, std::vector<int32_t>, std::vector<int64_t>, std::vector<float>,
                               std::vector<double>, std::vector<DateTimeValue>, std::vector<Value>>;
  Storage data;

  Value() = default;
  template <class T>
    requires std::is_constructible_v<Storage, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, Value>)
  Value(T&& v) : data(std::forward<T>(v)) {}  // NOLINT: values convert implicitly, like the fields they hold

  bool is_null() const { return std::holds_alternative<Null>(data); }
  template <class T> const T* get() const { return std::get_if<T>(&data); }
  template <class T> T* get() { return std::get_if<T>(&data); }
};
bool operator==(const Value& a, const Value& b);

// Bounds the reader keeps to, besides the stream's own size.
struct ReadLimits {
  int max_records = 1 << 20;       // records, plus null slots of object arrays
  int max_array_length = 1 << 20;  // elements of one array
  int max_string_bytes = 1 << 16;  // UTF-8 bytes of one string
  int max_depth = 16;              // nesting of records and arrays
};

// The stream of `root`; empty when the record does not fit the schema (wrong class, member count
// or value type), which is a programming error of the caller.
std::vector<uint8_t> Write(const Record& root, const Schema& schema);
// The same stream written over `out`, whose storage is kept: a caller that writes again into the
// same buffer allocates nothing once it has grown. False (and `out` empty) when the record does
// not fit the schema.
bool Write(const Record& root, const Schema& schema, std::vector<uint8_t>& out);

// True when a string written with `text` reads back as the same bytes: well-formed UTF-8 within the
// limits (the reader turns each invalid sequence into U+FFFD and refuses a longer string).
bool ReadsBackUnchanged(std::string_view text, const ReadLimits& limits = {});

// The root record, or the reason the stream is damaged. An empty `expected_root` accepts a root of
// any class of the schema.
std::variant<Record, std::string> Read(std::span<const uint8_t> bytes, const Schema& schema,
                                       std::string_view expected_root, const ReadLimits& limits = {});

}  // namespace engine::nrbf
