/*
 * Saves and loads a tree of records in .NET's binary serialization format, limited to the classes,
 * enums and member kinds that a Schema lists. Saving is one pass: Writer walks schema and record
 * side by side, appends to the caller's buffer and gives up at the first value that does not fit.
 * Loading takes two phases in Reader: Parse turns bytes into nodes, class metadata and an id
 * table, then BuildRoot follows the schema through those nodes and moves their contents into the
 * result. Both sides must agree on every name, order and type byte, so a change to one usually
 * needs its twin.
 */
#include "engine/io/nrbf.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Record types of the format that the codec knows.
enum RecordType : uint8_t {
  // The values are the bytes found in the stream, so they cannot be renumbered. A byte outside
  // this list ends in the "unknown record type" failure of Reader::Object.
  kHeader = 0, kClassWithId = 1, kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6, kBinaryArray = 7, kMemberReference = 9, kObjectNull = 10, kMessageEnd = 11,
  kBinaryLibrary = 12, kObjectNullMultiple256 = 13, kObjectNullMultiple = 14, kArraySinglePrimitive = 15,
};
// BinaryTypeEnumeration values used by the save shapes.
enum BinaryType : uint8_t { kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kPrimitiveArray = 7 };
// Shape byte of a BinaryArray record: kSingle for arrays of records or enums, kJagged for arrays
// whose elements are primitive arrays.
enum ArrayShape : uint8_t { kSingle = 0, kJagged = 1 };

// Writer::Run hands out ids 1 and 2 itself and next_id_ starts at 3, so NextId cannot collide with
// the root or the library.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
// A DateTime takes 8 bytes, with the ticks in the low 62 bits and the kind in the top two.
// kMaxTicks is below 2^62 (about 4.61e18), so a valid tick count does not spill into the kind.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr const char* kEnumValueMember = "value__";

// Takes the raw byte from the stream, which may match no enumerator; such a value falls past the
// switch to false. TypeInfo and PrimitiveArrayRecord ask this before they treat the byte as a
// Primitive.
bool IsSupported(uint8_t p) {
  switch (static_cast<Primitive>(p)) {
    case Primitive::Boolean: case Primitive::Byte: case Primitive::Char: case Primitive::Double:
    case Primitive::Int16: case Primitive::Int32: case Primitive::Int64: case Primitive::Single:
    case Primitive::DateTime:
      return true;
  }
  return false;
}

// These spellings are part of the format as well as of error messages, because JaggedClassName and
// Writer::TypeInfoOf build type names from them.
const char* PrimitiveName(Primitive p) {
  switch (p) {
    case Primitive::Boolean: return "Boolean";
    case Primitive::Byte: return "Byte";
    case Primitive::Char: return "Char";
    case Primitive::Double: return "Double";
    case Primitive::Int16: return "Int16";
    case Primitive::Int32: return "Int32";
    case Primitive::Int64: return "Int64";
    case Primitive::Single: return "Single";
    case Primitive::DateTime: return "DateTime";
  }
  return "?";
}

// Fewest bytes one value of the primitive takes (Char is UTF-8, 1 to 3 bytes).
size_t MinSize(Primitive p) {
  switch (p) {
    case Primitive::Boolean: case Primitive::Byte: case Primitive::Char: return 1;
    case Primitive::Int16: return 2;
    case Primitive::Int32: case Primitive::Single: return 4;
    case Primitive::Double: case Primitive::Int64: case Primitive::DateTime: return 8;
  }
  return 1;
}

// Enum `Color` in library `Lib` gives System.Collections.Generic.List`1[[Color, Lib]]. The reader
// compares the whole string and Writer::ListName emits the same pieces, so the two have to change
// together.
std::string ListClassName(std::string_view enum_name, std::string_view library) {
  return "System.Collections.Generic.List`1[[" + std::string(enum_name) + ", " + std::string(library) + "]]";
}

// Int32 gives System.Int32[][], the same text that Writer::TypeInfoOf puts together from parts.
std::string JaggedClassName(Primitive p) { return std::string("System.") + PrimitiveName(p) + "[][]"; }

// Member type info as the format stores it: the binary type and its additional information.
struct MemberType {
  uint8_t binary_type = kPrimitive;
  uint8_t primitive = 0;   // kPrimitive, kPrimitiveArray
  std::string class_name;  // kSystemClass, kClass
  // ClassMetadata compares a parsed type with the expected one field by field, so a field that the
  // binary type does not use has to keep its default on both sides.
  bool operator==(const MemberType&) const = default;
};

// For arrays of records or enums the member's type is the array, hence the "[]" suffix. The array
// record itself names the bare element class, which is why phase 2 compares `element.class_name`
// without the suffix.
MemberType ExpectedType(const MemberSchema& m, const Schema& s) {
  switch (m.kind) {
    case MemberKind::Primitive: return {kPrimitive, static_cast<uint8_t>(m.primitive), ""};
    case MemberKind::String: return {kString, 0, ""};
    case MemberKind::NullObject: return {kObject, 0, ""};
    case MemberKind::Record: case MemberKind::Enum: return {kClass, 0, m.class_name};
    case MemberKind::PrimitiveArray: return {kPrimitiveArray, static_cast<uint8_t>(m.primitive), ""};
    case MemberKind::RecordArray: case MemberKind::EnumArray: return {kClass, 0, m.class_name + "[]"};
    case MemberKind::JaggedPrimitiveArray: return {kSystemClass, 0, JaggedClassName(m.primitive)};
    case MemberKind::EnumList: return {kSystemClass, 0, ListClassName(m.class_name, s.library)};
  }
  return {};
}

// An enum value travels as a class record with a single Int32 member, which lets enums share
// ClassHeader and ClassMetadata with schema classes. The static is built once, so the returned
// reference stays valid.
const std::vector<MemberSchema>& EnumMembers() {
  static const std::vector<MemberSchema> members{{kEnumValueMember, MemberKind::Primitive, Primitive::Int32, ""}};
  return members;
}

// The order matters: BuildMember takes _items from slot 0 and _size from slot 1.
// Writer::ListHeader spells out the same three members by hand and must match this list.
std::vector<MemberSchema> ListMembers(const std::string& enum_name) {
  return {{"_items", MemberKind::EnumArray, Primitive::Int32, enum_name},
          {"_size", MemberKind::Primitive, Primitive::Int32, ""},
          {"_version", MemberKind::Primitive, Primitive::Int32, ""}};
}

// .NET's List<T> grows 0, 4, 8, 16...: the capacity a list built by Add calls would have.
int32_t ListCapacity(size_t size) {
  if (size == 0) return 0;
  // Size 4 stays at 4, size 5 gives 8 and size 9 gives 16. Writer::Member pads the array with the
  // difference, so 5 values are followed by 3 zero ones.
  size_t cap = 4;
  while (cap < size) cap *= 2;
  return static_cast<int32_t>(cap);
}

// Length of the well-formed UTF-8 sequence at `i`, or 0 when the bytes there are not one.
size_t Utf8Sequence(std::span<const uint8_t> in, size_t i) {
  // `i` must lie inside `in`, as this byte is read unchecked; the callers loop only while it does.
  const uint8_t b = in[i];
  // The lead byte fixes the length. C0 and C1 could only start overlong forms, bytes above F4
  // would pass U+10FFFF, and 80 to BF are continuation bytes, so all of these give 0.
  const size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  // The end is tested before the loop touches the following bytes: E2 82 at the very end of the
  // input asks for 3 bytes, finds 2 and is refused.
  bool ok = n != 0 && i + n <= in.size();
  for (size_t k = 1; ok && k < n; ++k) ok = (in[i + k] & 0xC0) == 0x80;
  if (ok && n == 3) {
    // E0 followed by less than A0 is an overlong form of a value below U+0800, and ED followed by
    // A0 or more would encode a surrogate.
    ok = !(b == 0xE0 && in[i + 1] < 0xA0) && !(b == 0xED && in[i + 1] >= 0xA0);
  } else if (ok && n == 4) {
    // F0 followed by less than 90 is an overlong form of a value below U+10000, and F4 followed by
    // 90 or more lies beyond U+10FFFF.
    ok = !(b == 0xF0 && in[i + 1] < 0x90) && !(b == 0xF4 && in[i + 1] >= 0x90);
  }
  return ok ? n : 0;
}

// ---------------------------------------------------------------------------------------------
// Writer

// A class whose full metadata the stream already holds: a schema class or enum by its name, or the
// list of an enum (its name is built from the enum's). The names point into the schema.
struct WrittenClass {
  std::string_view name;
  // An enum and its list share the same `name` here, so this flag is what tells their two metadata
  // entries apart.
  bool list = false;
  int32_t id = 0;
};

// The writer builds no names and keeps no containers of its own: the bytes go to the caller's
// buffer and the classes met to a kept one, so a writer that saves again allocates nothing.
class Writer {
 public:
  Writer(const Schema& s, std::vector<uint8_t>& out, std::vector<WrittenClass>& metadata)
      : s_(s), out_(out), metadata_(metadata) {
    out_.clear();
    // The kept list may still hold names that view an earlier call's schema, which may be gone by
    // now. They have to be dropped before KnownClass compares anything with them.
    metadata_.clear();
  }

  // On failure the bytes written so far stay in the buffer, and the free function Write clears
  // them.
  bool Run(const Record& root) {
    const ClassSchema* cls = s_.FindClass(root.class_name);
    if (!cls) return false;
    U8(kHeader);
    // Root id, header id, major version and minor version, in the order Parse reads them. The
    // reader accepts version 1.0 and nothing else.
    I32(kRootId);
    I32(-1);
    I32(1);
    I32(0);
    // The library has to be defined ahead of the first class record, since the reader looks up a
    // library id as soon as it meets one.
    U8(kBinaryLibrary);
    I32(kLibraryId);
    String(s_.library);
    if (!ClassRecord(*cls, root, kRootId)) return false;
    U8(kMessageEnd);
    return true;
  }

 private:
  void U8(uint8_t v) { out_.push_back(v); }
  void Raw(const void* p, size_t n) {
    auto b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  void I32(int32_t v) { Raw(&v, 4); }  // the format is little-endian, as this platform is
  // A length-prefixed string made of its parts, in order.
  void String(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    uint32_t n = static_cast<uint32_t>(size);
    // Each byte carries seven bits of the length, lowest first, and its top bit says that another
    // follows: 300 becomes AC 02. Testing `n` at the end of the loop makes an empty string still
    // write its single 0 byte.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    for (std::string_view p : parts) Raw(p.data(), p.size());
  }
  void String(std::string_view v) { String({v}); }
  // The type names the format spells out, as ListClassName and JaggedClassName build them.
  void ListName(std::string_view enum_name) {
    String({"System.Collections.Generic.List`1[[", enum_name, ", ", s_.library, "]]"});
  }
  // Each object record takes a fresh id, because Reader::Define refuses one it has already seen.
  int32_t NextId() { return next_id_++; }

  // A member's binary type and its additional information, as ExpectedType gives them.
  static uint8_t BinaryTypeOf(const MemberSchema& m) {
    switch (m.kind) {
      case MemberKind::Primitive: return kPrimitive;
      case MemberKind::String: return kString;
      case MemberKind::NullObject: return kObject;
      case MemberKind::Record: case MemberKind::Enum: case MemberKind::RecordArray: case MemberKind::EnumArray:
        return kClass;
      case MemberKind::PrimitiveArray: return kPrimitiveArray;
      case MemberKind::JaggedPrimitiveArray: case MemberKind::EnumList: return kSystemClass;
    }
    return kPrimitive;
  }
  // Strings and null objects carry no additional information, so the default case writes nothing;
  // an extra byte here would shift everything that follows.
  void TypeInfoOf(const MemberSchema& m) {
    switch (m.kind) {
      case MemberKind::Primitive: case MemberKind::PrimitiveArray: U8(static_cast<uint8_t>(m.primitive)); break;
      case MemberKind::Record: case MemberKind::Enum: ClassTypeInfo(m.class_name, ""); break;
      case MemberKind::RecordArray: case MemberKind::EnumArray: ClassTypeInfo(m.class_name, "[]"); break;
      case MemberKind::JaggedPrimitiveArray: String({"System.", PrimitiveName(m.primitive), "[][]"}); break;
      case MemberKind::EnumList: ListName(m.class_name); break;
      default: break;
    }
  }
  void ClassTypeInfo(std::string_view name, std::string_view suffix) {
    String({name, suffix});
    I32(kLibraryId);
  }

  // The record header when the stream already holds the class's metadata (true), else nothing
  // (false) after noting that the record of `id` is about to give it.
  bool KnownClass(std::string_view name, bool list, int32_t id) {
    for (const WrittenClass& c : metadata_) {
      if (c.name == name && c.list == list) {
        U8(kClassWithId);
        I32(id);
        I32(c.id);
        return true;
      }
    }
    // Noted before the members' values are written, so a record that contains another of its own
    // class already finds the entry and refers back to `id`. The caller must follow up with the
    // full metadata under this id.
    metadata_.push_back({name, list, id});
    return false;
  }

  // Writes the record header (full metadata the first time a class is met, a metadata id later);
  // the caller writes the members' values.
  void ClassHeader(std::string_view name, const std::vector<MemberSchema>& members, int32_t id) {
    if (KnownClass(name, false, id)) return;
    U8(kClassWithMembersAndTypes);
    I32(id);
    String(name);
    I32(static_cast<int32_t>(members.size()));
    // The format groups all names, then all type bytes, then all additional information, so the
    // three loops cannot be merged into one.
    for (auto& m : members) String(m.name);
    for (auto& m : members) U8(BinaryTypeOf(m));
    for (auto& m : members) TypeInfoOf(m);
    // Only this record kind ends with a library id. ListHeader writes a system class and leaves it
    // out, and ClassMetadata reads it under the same condition.
    I32(kLibraryId);
  }

  // The header of an enum's list: a system class whose members are ListMembers(enum_name).
  void ListHeader(const std::string& enum_name, int32_t id) {
    if (KnownClass(enum_name, true, id)) return;
    U8(kSystemClassWithMembersAndTypes);
    I32(id);
    ListName(enum_name);
    I32(3);
    String("_items");
    String("_size");
    String("_version");
    // Type bytes for _items, _size and _version. Their additional information follows in the same
    // order: the enum array's class name with its library id, then Int32 twice.
    U8(kClass);
    U8(kPrimitive);
    U8(kPrimitive);
    ClassTypeInfo(enum_name, "[]");
    U8(static_cast<uint8_t>(Primitive::Int32));
    U8(static_cast<uint8_t>(Primitive::Int32));
  }

  bool ClassRecord(const ClassSchema& cls, const Record& r, int32_t id) {
    // The record must name the very class that its place in the schema calls for. Equal counts let
    // the loop below use one index for both lists.
    if (r.class_name != cls.name || r.members.size() != cls.members.size()) return false;
    ClassHeader(cls.name, cls.members, id);
    // Values go out in schema order with nested records written inline, which is the order
    // Reader::ClassRecord consumes them in.
    for (size_t i = 0; i < cls.members.size(); ++i)
      if (!Member(cls.members[i], r.members[i])) return false;
    return true;
  }

  // The first value of an enum brings the full metadata. Each later one takes 13 bytes: the record
  // type, its own id, the metadata id and the value.
  void EnumRecord(const std::string& name, int32_t value) {
    ClassHeader(name, EnumMembers(), NextId());
    I32(value);
  }

  // A null from `get` fails the whole save, so a value of the wrong type is not replaced by a
  // default.
  template <class T> bool PrimitiveOf(const Value& v) {
    const T* x = v.get<T>();
    if (!x) return false;
    if constexpr (std::is_same_v<T, char16_t>) {
      return Char(*x);
    } else if constexpr (std::is_same_v<T, bool>) {
      U8(*x ? 1 : 0);
    } else if constexpr (std::is_same_v<T, DateTimeValue>) {
      // Checked before packing, since a negative or oversized tick count would run into the kind
      // bits.
      if (x->ticks < 0 || x->ticks > kMaxTicks || x->kind < 0 || x->kind > 3) return false;
      // Ticks 10 with kind 1 become 0x400000000000000A, and kind 2 would set the top bit instead.
      uint64_t bits = static_cast<uint64_t>(x->ticks) | (static_cast<uint64_t>(x->kind) << 62);
      Raw(&bits, 8);
    } else {
      Raw(x, sizeof(T));
    }
    return true;
  }

  // Writes the character as UTF-8 without a length, so its size varies: U+20AC takes the last
  // branch and becomes E2 82 AC. A char16_t ends at U+FFFF, so no four-byte form is needed.
  bool Char(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) return false;  // a lone surrogate has no UTF-8 form
    if (c < 0x80) {
      U8(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
    return true;
  }

  // Primitive values stand bare, with no record type byte in front. The reader knows what to
  // expect from the class metadata or the array header.
  bool Primitive1(Primitive p, const Value& v) {
    switch (p) {
      case Primitive::Boolean: return PrimitiveOf<bool>(v);
      case Primitive::Byte: return PrimitiveOf<uint8_t>(v);
      case Primitive::Char: return PrimitiveOf<char16_t>(v);
      case Primitive::Double: return PrimitiveOf<double>(v);
      case Primitive::Int16: return PrimitiveOf<int16_t>(v);
      case Primitive::Int32: return PrimitiveOf<int32_t>(v);
      case Primitive::Int64: return PrimitiveOf<int64_t>(v);
      case Primitive::Single: return PrimitiveOf<float>(v);
      case Primitive::DateTime: return PrimitiveOf<DateTimeValue>(v);
    }
    return false;
  }

  template <class T> bool ArrayOf(Primitive p, const Value& v) {
    const std::vector<T>* a = v.get<std::vector<T>>();
    if (!a) return false;
    U8(kArraySinglePrimitive);
    I32(NextId());
    I32(static_cast<int32_t>(a->size()));
    U8(static_cast<uint8_t>(p));
    // Wrapping each element in a Value reuses the encodings and range checks of PrimitiveOf.
    // T(...) is needed for std::vector<bool>, whose elements are proxies and not real bools.
    for (size_t i = 0; i < a->size(); ++i)
      if (!Primitive1(p, Value(T((*a)[i])))) return false;
    return true;
  }

  bool PrimitiveArray(Primitive p, const Value& v) {
    switch (p) {
      case Primitive::Boolean: return ArrayOf<bool>(p, v);
      case Primitive::Byte: return ArrayOf<uint8_t>(p, v);
      case Primitive::Char: return ArrayOf<char16_t>(p, v);
      case Primitive::Double: return ArrayOf<double>(p, v);
      case Primitive::Int16: return ArrayOf<int16_t>(p, v);
      case Primitive::Int32: return ArrayOf<int32_t>(p, v);
      case Primitive::Int64: return ArrayOf<int64_t>(p, v);
      case Primitive::Single: return ArrayOf<float>(p, v);
      case Primitive::DateTime: return ArrayOf<DateTimeValue>(p, v);
    }
    return false;
  }

  // Runs of nulls as ObjectNull (one) or ObjectNullMultiple256 records of up to 255.
  void NullRun(size_t n) {
    // A run of 300 becomes records of 255 and 45, a run of 256 becomes one of 255 and a single
    // ObjectNull, and a run of 0 writes nothing.
    while (n > 0) {
      if (n == 1) {
        U8(kObjectNull);
        return;
      }
      size_t chunk = std::min<size_t>(n, 255);
      U8(kObjectNullMultiple256);
      U8(static_cast<uint8_t>(chunk));
      n -= chunk;
    }
  }

  void ArrayStart(ArrayShape shape, size_t length) {
    U8(kBinaryArray);
    I32(NextId());
    U8(shape);
    // The rank. The reader takes one-dimensional arrays only, and with these two shapes the length
    // follows at once, with no lower bounds.
    I32(1);
    I32(static_cast<int32_t>(length));
  }
  // An array of records or enums of class `name`.
  void ClassArrayHeader(std::string_view name, size_t length) {
    ArrayStart(kSingle, length);
    U8(kClass);
    ClassTypeInfo(name, "");
  }

  // Elements of an object array: each one written by `one`, runs of nulls folded.
  template <class F> bool Elements(const std::vector<Value>& items, F&& one) {
    // Nulls are only counted until a real item turns up: a, null, null, b is written as a, one run
    // of two, then b.
    size_t nulls = 0;
    for (const Value& item : items) {
      if (item.is_null()) {
        ++nulls;
        continue;
      }
      NullRun(nulls);
      nulls = 0;
      if (!one(item)) return false;
    }
    // Nulls at the end of the array have no item after them to flush the run, so it is written
    // here.
    NullRun(nulls);
    return true;
  }

  // The values, then `padding` zero values.
  void EnumArray(const std::string& name, const std::vector<int32_t>& values, size_t padding = 0) {
    // The declared length must include the padding, because the reader goes on taking elements
    // until that length is reached.
    ClassArrayHeader(name, values.size() + padding);
    for (int32_t v : values) EnumRecord(name, v);
    for (size_t i = 0; i < padding; ++i) EnumRecord(name, 0);
  }

  bool Member(const MemberSchema& m, const Value& v) {
    // These two kinds are settled first because the null rule below does not suit them: a
    // primitive has no null record, and a NullObject member accepts nothing but null.
    switch (m.kind) {
      case MemberKind::Primitive:
        return Primitive1(m.primitive, v);
      case MemberKind::NullObject:
        if (!v.is_null()) return false;
        U8(kObjectNull);
        return true;
      default:
        break;
    }
    // A null string, record, array or list is a single ObjectNull. An enum has no null form, so it
    // goes on to its own case, which asks for an int32_t.
    if (v.is_null() && m.kind != MemberKind::Enum) {
      U8(kObjectNull);
      return true;
    }
    switch (m.kind) {
      case MemberKind::String: {
        const std::string* str = v.get<std::string>();
        // The size limit keeps the cast to 32 bits in String from losing part of the length.
        if (!str || str->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
        U8(kBinaryObjectString);
        I32(NextId());
        String(*str);
        return true;
      }
      case MemberKind::Record: {
        const Record* r = v.get<Record>();
        // A member can name a class that the schema does not define. The lookup then gives null
        // and the save fails.
        const ClassSchema* cls = s_.FindClass(m.class_name);
        return r && cls && ClassRecord(*cls, *r, NextId());
      }
      case MemberKind::Enum: {
        const int32_t* x = v.get<int32_t>();
        if (!x || !s_.HasEnum(m.class_name)) return false;
        EnumRecord(m.class_name, *x);
        return true;
      }
      case MemberKind::PrimitiveArray:
        return PrimitiveArray(m.primitive, v);
      case MemberKind::RecordArray: {
        const auto* items = v.get<std::vector<Value>>();
        const ClassSchema* cls = s_.FindClass(m.class_name);
        if (!items || !cls) return false;
        ClassArrayHeader(m.class_name, items->size());
        return Elements(*items, [&](const Value& item) {
          const Record* r = item.get<Record>();
          return r && ClassRecord(*cls, *r, NextId());
        });
      }
      case MemberKind::EnumArray: {
        const auto* values = v.get<std::vector<int32_t>>();
        if (!values || !s_.HasEnum(m.class_name)) return false;
        EnumArray(m.class_name, *values);
        return true;
      }
      case MemberKind::JaggedPrimitiveArray: {
        const auto* rows = v.get<std::vector<Value>>();
        if (!rows) return false;
        // Each row is a complete primitive array record with an id of its own, while null rows are
        // folded into runs.
        ArrayStart(kJagged, rows->size());
        U8(kPrimitiveArray);
        U8(static_cast<uint8_t>(m.primitive));
        return Elements(*rows, [&](const Value& row) { return PrimitiveArray(m.primitive, row); });
      }
      case MemberKind::EnumList: {
        const auto* values = v.get<std::vector<int32_t>>();
        if (!values || !s_.HasEnum(m.class_name)) return false;
        // The values follow in ListMembers' order. Five values give an array of length 8 with
        // three zeros at its end, then 5 for _size and 5 for _version.
        ListHeader(m.class_name, NextId());
        EnumArray(m.class_name, *values, static_cast<size_t>(ListCapacity(values->size())) - values->size());
        I32(static_cast<int32_t>(values->size()));
        I32(static_cast<int32_t>(values->size()));  // _version: one change per element added
        return true;
      }
      default:
        return false;
    }
  }

  const Schema& s_;
  std::vector<uint8_t>& out_;
  std::vector<WrittenClass>& metadata_;  // each class's id of its first record
  int32_t next_id_ = kLibraryId + 1;
};

// ---------------------------------------------------------------------------------------------
// Reader, phase 1: the stream's records, checked against the allow-list as they are parsed.

struct ClassMeta {
  // For a list, `name` holds the enum's name and not the long system class name, so it can be
  // compared with a member's class_name directly.
  enum Kind { kClassKind, kEnumKind, kListKind } kind = kClassKind;
  const ClassSchema* cls = nullptr;  // kClassKind
  std::string name;                  // class or enum name
  // Types as read from the stream and found equal to the schema's. Reader::ClassRecord follows
  // them to tell bare primitives from members that are records.
  std::vector<MemberType> types;
};

// One member or element as parsed. A reference stays an id until phase 2, because the object it
// names may come later in the stream.
struct Slot {
  enum Tag : uint8_t { kNull, kPrim, kNode, kRef } tag = kNull;
  int32_t index = 0;  // node index (kNode) or object id (kRef)
  Value prim;         // kPrim
};

// `type` decides which of the other fields mean anything. Nodes refer to one another through
// indices in their slots, not through pointers.
struct Node {
  enum Type : uint8_t { kClassNode, kStringNode, kPrimArrayNode, kObjArrayNode } type = kClassNode;
  int meta = -1;            // kClassNode
  std::vector<Slot> slots;  // kClassNode members, kObjArrayNode elements
  Value payload;            // kStringNode string, kPrimArrayNode typed vector
  Primitive prim = Primitive::Int32;  // kPrimArrayNode element type
  uint8_t shape = kSingle;            // kObjArrayNode
  MemberType element;                 // kObjArrayNode element type
  bool used = false;                  // taken into the result once; a second use is a cycle or a share
};

// Good for a single Run: position, tables and error build up during parsing, and phase 2 moves the
// payloads out of the nodes. The bytes, the schema and the root name are not copied and must
// outlive the object.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const Schema& s, std::string_view root, const ReadLimits& limits)
      : bytes_(bytes), s_(s), root_(root), limits_(limits) {}

  std::variant<Record, std::string> Run() {
    Record result;
    // BuildRoot runs only once Parse has succeeded, so it can count on root_node_ being a valid
    // index.
    if (!Parse() || !BuildRoot(result)) return error_.empty() ? std::string("damaged stream") : error_;
    return result;
  }

 private:
  // The first reason is kept, so callers further out can fail as well without hiding it. In phase
  // 2 `pos_` no longer moves, and the offset then points just past the end marker and not at the
  // object at fault.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " (offset " + std::to_string(pos_) + ")";
    return false;
  }
  size_t Left() const { return bytes_.size() - pos_; }
  bool Take(void* out, size_t n) {
    // Comparing with what is left, instead of adding `n` to `pos_`, cannot overflow. As `pos_`
    // never passes the end, Left cannot wrap around either.
    if (Left() < n) return Fail("truncated stream");
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool U8(uint8_t& v) { return Take(&v, 1); }
  bool I32(int32_t& v) { return Take(&v, 4); }
  bool Count(int32_t& v, int32_t limit, const char* what) {
    if (!I32(v)) return false;
    if (v < 0 || v > limit) return Fail(std::string("bad ") + what + " " + std::to_string(v));
    return true;
  }
  bool Bump() {
    // Elements of null runs are counted here too, one by one, so a few bytes cannot stand for an
    // unlimited number of slots.
    if (++records_ > limits_.max_records) return Fail("too many records");
    return true;
  }

  // LengthPrefixedString: 7-bit length in up to 5 bytes, then UTF-8.
  bool String(std::string& out) {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      // Four bytes have supplied 28 bits by now. The mask lets three more through, so the length
      // tops out at 2^31 - 1, and it also bars another continuation bit, which ends the loop at
      // the fifth byte.
      if (i == 4 && (b & 0xF8)) return Fail("bad string length");
      len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (len > static_cast<uint32_t>(limits_.max_string_bytes)) return Fail("string too long");
    // Must come before `subspan`, whose range has to lie within the bytes.
    if (len > Left()) return Fail("truncated stream");
    out = Utf8(bytes_.subspan(pos_, len));
    pos_ += len;
    return true;
  }

  // Invalid sequences become U+FFFD, as the platform's decoder does.
  static std::string Utf8(std::span<const uint8_t> in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
      const size_t n = Utf8Sequence(in, i);
      if (n == 0) {
        // One replacement for each bad byte, after which decoding resumes at the next: 41 FF 42
        // gives A, U+FFFD, B. The result can thus be longer than the input, as a replacement takes
        // three bytes.
        out += "\xEF\xBF\xBD";
        ++i;
        continue;
      }
      out.append(reinterpret_cast<const char*>(in.data() + i), n);
      i += n;
    }
    return out;
  }

  // Unlike in strings, a malformed character fails the read and is not replaced. Four-byte forms
  // are refused because their values do not fit one char16_t.
  bool Char(char16_t& out) {
    uint8_t b0;
    if (!U8(b0)) return false;
    if (b0 < 0x80) {
      out = b0;
      return true;
    }
    uint8_t b1, b2;
    // Starting at C2 leaves out C0 and C1, which could only give overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      if (!U8(b1)) return false;
      if ((b1 & 0xC0) != 0x80) return Fail("bad char");
      out = static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
      return true;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
      if (!U8(b1) || !U8(b2)) return false;
      if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return Fail("bad char");
      // E2 82 AC gives 0x2000 | 0x0080 | 0x002C, which is U+20AC.
      char16_t c = static_cast<char16_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
      // Three-byte forms below U+0800 are overlong, and a surrogate is not a character;
      // Writer::Char produces neither.
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return Fail("bad char");
      out = c;
      return true;
    }
    return Fail("bad char");
  }

  template <class T> bool Fixed(Value& out) {
    T v{};
    if (!Take(&v, sizeof v)) return false;
    out = v;
    return true;
  }

  bool Primitive1(Primitive p, Value& out) {
    switch (p) {
      case Primitive::Boolean: {
        uint8_t b = 0;
        if (!U8(b)) return false;
        // Any non-zero byte counts as true, although the writer uses only 1.
        out = b != 0;
        return true;
      }
      case Primitive::Byte: return Fixed<uint8_t>(out);
      case Primitive::Char: {
        char16_t c = 0;
        if (!Char(c)) return false;
        out = c;
        return true;
      }
      case Primitive::Double: return Fixed<double>(out);
      case Primitive::Int16: return Fixed<int16_t>(out);
      case Primitive::Int32: return Fixed<int32_t>(out);
      case Primitive::Int64: return Fixed<int64_t>(out);
      case Primitive::Single: return Fixed<float>(out);
      case Primitive::DateTime: {
        uint64_t bits = 0;
        if (!Take(&bits, 8)) return false;
        DateTimeValue d{static_cast<int64_t>(bits & kTicksMask), static_cast<int>(bits >> 62)};
        // The mask already rules out negative ticks but leaves values up to 2^62 - 1, which is
        // above kMaxTicks. All four kinds are accepted, as they are when saving.
        if (d.ticks > kMaxTicks) return Fail("bad DateTime");
        out = d;
        return true;
      }
    }
    return Fail("unsupported primitive");
  }

  template <class T> bool ArrayOf(Primitive p, int32_t n, Value& out) {
    std::vector<T> v;
    // `n` has been checked against the array limit and the bytes left by PrimitiveArrayRecord,
    // which bounds this reservation.
    v.reserve(static_cast<size_t>(n));
    Value one;
    for (int32_t i = 0; i < n; ++i) {
      if (!Primitive1(p, one)) return false;
      // Dereferenced without a test because Primitive1 has just stored a T. PrimitiveValues
      // therefore has to pair each `p` with the same type that Primitive1 stores for it.
      v.push_back(*one.get<T>());
    }
    out = std::move(v);
    return true;
  }

  bool PrimitiveValues(Primitive p, int32_t n, Value& out) {
    switch (p) {
      case Primitive::Boolean: return ArrayOf<bool>(p, n, out);
      case Primitive::Byte: return ArrayOf<uint8_t>(p, n, out);
      case Primitive::Char: return ArrayOf<char16_t>(p, n, out);
      case Primitive::Double: return ArrayOf<double>(p, n, out);
      case Primitive::Int16: return ArrayOf<int16_t>(p, n, out);
      case Primitive::Int32: return ArrayOf<int32_t>(p, n, out);
      case Primitive::Int64: return ArrayOf<int64_t>(p, n, out);
      case Primitive::Single: return ArrayOf<float>(p, n, out);
      case Primitive::DateTime: return ArrayOf<DateTimeValue>(p, n, out);
    }
    return Fail("unsupported primitive");
  }

  // Class records, strings and arrays share one id space, while library ids are kept apart in
  // `libraries_`. A second definition is refused, since a reference to that id would be ambiguous.
  bool Define(int32_t id, int32_t node) {
    if (id == 0) return Fail("object id 0");
    if (!ids_.emplace(id, node).second) return Fail("object id " + std::to_string(id) + " defined twice");
    return true;
  }

  // Growing `nodes_` may move the nodes, so a Node reference taken before this call must not be
  // used after it. Parsing code keeps the index and looks the node up again.
  int32_t NewNode() {
    nodes_.emplace_back();
    return static_cast<int32_t>(nodes_.size() - 1);
  }

  bool Library() {
    int32_t id;
    std::string name;
    if (!Bump() || !I32(id) || !String(name)) return false;
    if (!libraries_.emplace(id, std::move(name)).second) return Fail("library id defined twice");
    return true;
  }

  // The library must have been defined earlier in the stream, and its text must equal the schema's
  // exactly.
  bool LibraryIsOurs(int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) return Fail("undefined library id " + std::to_string(id));
    if (it->second != s_.library) return Fail("unknown library '" + it->second + "'");
    return true;
  }

  // Reads the additional information alone; `binary_type` has to be set beforehand, because a
  // class record lists all its type bytes first.
  bool TypeInfo(MemberType& t, bool with_library) {
    switch (t.binary_type) {
      case kPrimitive: case kPrimitiveArray:
        if (!U8(t.primitive)) return false;
        if (!IsSupported(t.primitive)) return Fail("unsupported primitive type " + std::to_string(t.primitive));
        return true;
      case kString: case kObject:
        return true;
      // A system class is given by its name, with no library id after it.
      case kSystemClass:
        return String(t.class_name);
      case kClass: {
        int32_t lib;
        if (!String(t.class_name) || !I32(lib)) return false;
        return !with_library || LibraryIsOurs(lib);
      }
      default:
        return Fail("unsupported member type " + std::to_string(t.binary_type));
    }
  }

  // ClassWithMembersAndTypes / SystemClassWithMembersAndTypes metadata, checked against the schema.
  bool ClassMetadata(bool system, int32_t& id, int& meta_index, bool root_check) {
    std::string name;
    if (!I32(id) || !String(name)) return false;
    // An empty `root_` accepts any schema class as the root.
    if (root_check && !root_.empty() && name != root_)
      return Fail("root class is '" + name + "', expected '" + std::string(root_) + "'");
    ClassMeta meta;
    meta.name = name;
    std::vector<MemberSchema> expected;
    bool known = false;
    // A class from a library has to be a schema class or, below the root, a schema enum; the class
    // is tried first. The only system classes let through are the lists of schema enums, matched
    // by their full name.
    if (!system) {
      if (const ClassSchema* cls = s_.FindClass(name)) {
        meta.cls = cls;
        expected = cls->members;
        known = true;
      } else if (s_.HasEnum(name) && !root_check) {
        meta.kind = ClassMeta::kEnumKind;
        expected = EnumMembers();
        known = true;
      }
    } else if (!root_check) {
      for (const std::string& e : s_.enums) {
        if (name == ListClassName(e, s_.library)) {
          meta.kind = ClassMeta::kListKind;
          // The bare enum name replaces the long one, which BuildMember relies on when it compares
          // the list with its member.
          meta.name = e;
          expected = ListMembers(e);
          known = true;
          break;
        }
      }
    }
    if (!known) return Fail("unknown class '" + name + "'");
    int32_t count;
    if (!I32(count)) return false;
    // Names, number and order of members must match the schema, so a class with an added or moved
    // member is refused. Once this has passed, sizes come from the schema and not from the stream.
    if (count != static_cast<int32_t>(expected.size())) return Fail("member list of '" + name + "' differs");
    for (const MemberSchema& m : expected) {
      std::string member;
      if (!String(member)) return false;
      if (member != m.name) return Fail("member '" + member + "' of '" + name + "' is not '" + m.name + "'");
    }
    meta.types.resize(expected.size());
    // All type bytes come first, so this loop has to finish before any additional information is
    // read.
    for (MemberType& t : meta.types)
      if (!U8(t.binary_type)) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (!TypeInfo(meta.types[i], true)) return false;
      if (!(meta.types[i] == ExpectedType(expected[i], s_)))
        return Fail("type of member '" + expected[i].name + "' of '" + name + "' differs");
    }
    if (!system) {
      int32_t lib;
      if (!I32(lib) || !LibraryIsOurs(lib)) return false;
    }
    metas_.push_back(std::move(meta));
    meta_index = static_cast<int>(metas_.size() - 1);
    return true;
  }

  bool ClassRecord(uint8_t type, int depth, int32_t& node_out, bool root_check) {
    int32_t id;
    int meta;
    if (type == kClassWithId) {
      int32_t metadata_id;
      if (!I32(id) || !I32(metadata_id)) return false;
      // Only metadata that came earlier in the stream can be referred to.
      auto it = meta_by_id_.find(metadata_id);
      if (it == meta_by_id_.end()) return Fail("class metadata id " + std::to_string(metadata_id) + " undefined");
      meta = it->second;
      if (root_check && !root_.empty() && metas_[static_cast<size_t>(meta)].name != root_)
        return Fail("root class is '" + metas_[static_cast<size_t>(meta)].name + "'");
    } else {
      if (!ClassMetadata(type == kSystemClassWithMembersAndTypes, id, meta, root_check)) return false;
      // Registered before the members are read, because one of them may be a record of the same
      // class that points back to this id.
      if (!meta_by_id_.emplace(id, meta).second) return Fail("object id defined twice");
    }
    if (root_check && metas_[static_cast<size_t>(meta)].kind != ClassMeta::kClassKind)
      return Fail("root is not a record");
    int32_t node = NewNode();
    if (!Define(id, node)) return false;
    nodes_[static_cast<size_t>(node)].type = Node::kClassNode;
    nodes_[static_cast<size_t>(node)].meta = meta;
    size_t count = metas_[static_cast<size_t>(meta)].types.size();
    // Filled as a local and moved into the node at the end, since nested members add nodes and may
    // move this one meanwhile.
    std::vector<Slot> slots(count);
    for (size_t i = 0; i < count; ++i) {
      // Item may read nested metadata and grow `metas_`, which would leave `t` dangling. It is
      // therefore fetched anew for each member and not touched after Item.
      const MemberType& t = metas_[static_cast<size_t>(meta)].types[i];
      if (t.binary_type == kPrimitive) {
        slots[i].tag = Slot::kPrim;
        if (!Primitive1(static_cast<Primitive>(t.primitive), slots[i].prim)) return false;
      } else {
        // The null `room` passed below forbids null runs: a member takes exactly one value, so
        // `run` stays 0.
        int32_t run = 0;
        if (!Item(depth + 1, slots[i], nullptr, run)) return false;
      }
    }
    nodes_[static_cast<size_t>(node)].slots = std::move(slots);
    node_out = node;
    return true;
  }

  bool PrimitiveArrayRecord(int32_t& node_out) {
    int32_t id, length;
    uint8_t p;
    if (!I32(id) || !Count(length, limits_.max_array_length, "array length") || !U8(p)) return false;
    if (!IsSupported(p)) return Fail("unsupported primitive type " + std::to_string(p));
    Primitive prim = static_cast<Primitive>(p);
    // Tested before any memory is reserved: 1000 Int64 values need 8000 bytes to be left. For Char
    // this is a lower bound, and a shortfall shows up while the characters are read.
    if (static_cast<uint64_t>(length) * MinSize(prim) > Left()) return Fail("array longer than the stream");
    Value values;
    if (!PrimitiveValues(prim, length, values)) return false;
    int32_t node = NewNode();
    if (!Define(id, node)) return false;
    Node& n = nodes_[static_cast<size_t>(node)];
    n.type = Node::kPrimArrayNode;
    n.prim = prim;
    n.payload = std::move(values);
    node_out = node;
    return true;
  }

  bool BinaryArrayRecord(int depth, int32_t& node_out) {
    int32_t id, rank, length;
    uint8_t shape;
    MemberType element;
    if (!I32(id) || !U8(shape) || !I32(rank)) return false;
    if ((shape != kSingle && shape != kJagged) || rank != 1) return Fail("unsupported array shape");
    if (!Count(length, limits_.max_array_length, "array length") || !U8(element.binary_type)) return false;
    if (!TypeInfo(element, true)) return false;
    // A single array has to hold a schema class or enum, a jagged one primitive arrays. Whether
    // that is the right type for the member is left to phase 2.
    bool ok = shape == kSingle ? element.binary_type == kClass &&
                                     (s_.FindClass(element.class_name) || s_.HasEnum(element.class_name))
                               : element.binary_type == kPrimitiveArray;
    if (!ok) return Fail("unexpected array element type '" + element.class_name + "'");
    int32_t node = NewNode();
    if (!Define(id, node)) return false;
    std::vector<Slot> slots;
    // A null run covers many elements in a few bytes, so a length above the bytes left is not an
    // error in itself. The reservation is capped instead, and the vector grows if it has to.
    slots.reserve(std::min<size_t>(static_cast<size_t>(length), Left()));
    while (static_cast<int32_t>(slots.size()) < length) {
      Slot slot;
      int32_t run = 0;
      // Elements still wanted: with 4 of 10 in place this is 6, and Item refuses a longer run, so
      // the loop ends at exactly `length`.
      int32_t room = length - static_cast<int32_t>(slots.size());
      if (!Item(depth + 1, slot, &room, run)) return false;
      // A run leaves `slot` unused, and default slots, whose tag is kNull, stand for its elements.
      // A `run` of 0 means that `slot` holds one element.
      if (run > 0) {
        for (int32_t k = 0; k < run; ++k) {
          if (!Bump()) return false;
          slots.emplace_back();
        }
      } else {
        slots.push_back(std::move(slot));
      }
    }
    Node& n = nodes_[static_cast<size_t>(node)];
    n.type = Node::kObjArrayNode;
    n.shape = shape;
    n.element = std::move(element);
    n.slots = std::move(slots);
    node_out = node;
    return true;
  }

  // One member value or array element. `room` (arrays only) allows null runs of up to that many
  // elements, returned in `run`.
  bool Item(int depth, Slot& slot, const int32_t* room, int32_t& run) {
    // Items, classes and arrays read one another recursively, so this check is what bounds the use
    // of the stack.
    if (depth > limits_.max_depth) return Fail("nested too deep");
    for (;;) {
      uint8_t type;
      if (!U8(type)) return false;
      switch (type) {
        case kBinaryLibrary:
          if (!Library()) return false;
          // A library definition may stand in front of an item without being one, so the loop goes
          // on to the next record.
          continue;
        case kObjectNull:
          slot.tag = Slot::kNull;
          return true;
        case kObjectNullMultiple256: case kObjectNullMultiple: {
          if (!room) return Fail("null run outside an array");
          int32_t n = 0;
          if (type == kObjectNullMultiple256) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            n = b;
          } else if (!I32(n)) {
            return false;
          }
          // A run of 0 has to be refused as well, because the caller would take it for one
          // ordinary element.
          if (n < 1 || n > *room) return Fail("null run beyond the array");
          run = n;
          return true;
        }
        case kMemberReference: {
          int32_t id;
          if (!I32(id)) return false;
          // The target may not have been read yet, so the id is stored as it is and looked up in
          // phase 2.
          slot.tag = Slot::kRef;
          slot.index = id;
          return true;
        }
        default: {
          int32_t node;
          if (!Object(type, depth, node, false)) return false;
          slot.tag = Slot::kNode;
          slot.index = node;
          return true;
        }
      }
    }
  }

  // A referenceable record: class, string or array.
  bool Object(uint8_t type, int depth, int32_t& node, bool root_check) {
    if (!Bump()) return false;
    switch (type) {
      case kClassWithId: case kSystemClassWithMembersAndTypes: case kClassWithMembersAndTypes:
        return ClassRecord(type, depth, node, root_check);
      case kBinaryObjectString: {
        if (root_check) return Fail("root is not a record");
        int32_t id;
        std::string text;
        if (!I32(id) || !String(text)) return false;
        node = NewNode();
        if (!Define(id, node)) return false;
        nodes_[static_cast<size_t>(node)].type = Node::kStringNode;
        nodes_[static_cast<size_t>(node)].payload = std::move(text);
        return true;
      }
      case kArraySinglePrimitive:
        if (root_check) return Fail("root is not a record");
        return PrimitiveArrayRecord(node);
      case kBinaryArray:
        if (root_check) return Fail("root is not a record");
        return BinaryArrayRecord(depth, node);
      // The end marker belongs between top-level records, where Parse handles it before it calls
      // Object.
      case kMessageEnd:
        return Fail("stream ends inside a record");
      default:
        return Fail("unknown record type " + std::to_string(type));
    }
  }

  bool Parse() {
    uint8_t type;
    int32_t root_id, header_id, major, minor;
    if (!U8(type)) return false;
    if (type != kHeader) return Fail("no serialization header");
    // The header id is read to get past it, and its value is not checked.
    if (!I32(root_id) || !I32(header_id) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    bool first = true;
    for (;;) {
      if (!U8(type)) return false;
      // Parsing stops at the end marker; bytes after it are not looked at.
      if (type == kMessageEnd) break;
      if (type == kBinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      int32_t node;
      // Only the first object gets the root check. Later top-level records are stored as nodes
      // that the root can reach by reference.
      if (!Object(type, 0, node, first)) return false;
      if (first) {
        // Nested records enter `ids_` too, so it is not enough that the root id exists: it must
        // lead to the very node just returned.
        auto it = ids_.find(root_id);
        if (it == ids_.end() || it->second != node) return Fail("the first record is not the root");
        root_node_ = node;
        first = false;
      }
    }
    if (first) return Fail("no root record");
    return true;
  }

  // -------------------------------------------------------------------------------------------
  // Phase 2: values built from the schema, references resolved, each record taken once.

  // The node a slot stands for; null slots give nullptr with true.
  bool Resolve(const Slot& slot, Node*& node) {
    node = nullptr;
    int32_t index;
    if (slot.tag == Slot::kNull) return true;
    if (slot.tag == Slot::kNode) {
      index = slot.index;
    } else if (slot.tag == Slot::kRef) {
      auto it = ids_.find(slot.index);
      if (it == ids_.end()) return Fail("reference to undefined id " + std::to_string(slot.index));
      index = it->second;
    } else {
      return Fail("primitive where an object belongs");
    }
    // Phase 2 adds no nodes, so this pointer stays valid until the result is built.
    node = &nodes_[static_cast<size_t>(index)];
    // The result is a tree and payloads are moved into it, so a node can be taken once. The mark
    // is set before the node's members are built, so a record that contains itself is stopped here
    // on the second visit.
    if (node->used) return Fail("object used twice (a cycle or a shared object)");
    node->used = true;
    return true;
  }

  // Valid for class nodes only, as other nodes leave `meta` at -1. Callers check `type` first, and
  // Parse has ensured it for the root.
  const ClassMeta& MetaOf(const Node& n) { return metas_[static_cast<size_t>(n.meta)]; }

  bool BuildRecord(Node& n, const ClassSchema& cls, int depth, Record& out) {
    if (depth > limits_.max_depth) return Fail("nested too deep");
    // The class is compared by address, which works because both pointers come from FindClass on
    // the same schema.
    if (n.type != Node::kClassNode || MetaOf(n).kind != ClassMeta::kClassKind || MetaOf(n).cls != &cls)
      return Fail("expected a '" + cls.name + "' record");
    out.class_name = cls.name;
    out.members.resize(cls.members.size());
    // ClassMetadata has matched the member count, so each schema member has its slot at the same
    // index.
    for (size_t i = 0; i < cls.members.size(); ++i)
      if (!BuildMember(n.slots[i], cls.members[i], depth + 1, out.members[i])) return false;
    return true;
  }

  bool EnumValue(const Slot& slot, const std::string& enum_name, int32_t& out) {
    Node* n;
    if (!Resolve(slot, n)) return false;
    if (!n || n->type != Node::kClassNode || MetaOf(*n).kind != ClassMeta::kEnumKind || MetaOf(*n).name != enum_name)
      return Fail("expected a '" + enum_name + "' value");
    // An enum record has passed the check against EnumMembers, so slot 0 exists and holds an
    // Int32.
    out = *n->slots[0].prim.get<int32_t>();
    return true;
  }

  // A null element fails here, unlike in a record array, because EnumValue refuses a slot without
  // a node.
  bool EnumValues(Node* n, const std::string& enum_name, std::vector<int32_t>& out) {
    if (!n || n->type != Node::kObjArrayNode || n->shape != kSingle || n->element.class_name != enum_name)
      return Fail("expected a '" + enum_name + "' array");
    out.resize(n->slots.size());
    for (size_t i = 0; i < n->slots.size(); ++i)
      if (!EnumValue(n->slots[i], enum_name, out[i])) return false;
    return true;
  }

  bool BuildMember(const Slot& slot, const MemberSchema& m, int depth, Value& out) {
    if (depth > limits_.max_depth) return Fail("nested too deep");
    if (m.kind == MemberKind::Primitive) {
      // The slot's type was compared with the schema during parsing, so no further check is
      // needed.
      out = slot.prim;
      return true;
    }
    // Has to come before the Resolve below: EnumValue resolves the slot itself, and a second call
    // would find the node already used.
    if (m.kind == MemberKind::Enum) {
      int32_t v = 0;
      if (!EnumValue(slot, m.class_name, v)) return false;
      out = v;
      return true;
    }
    Node* n;
    if (!Resolve(slot, n)) return false;
    if (!n) {
      out = Null{};
      return true;
    }
    switch (m.kind) {
      case MemberKind::String:
        if (n->type != Node::kStringNode) return Fail("member '" + m.name + "' is not a string");
        // Moving is possible because the `used` mark ensures that no other slot can take this
        // node.
        out = std::move(n->payload);
        return true;
      case MemberKind::NullObject:
        return Fail("member '" + m.name + "' is not null");
      case MemberKind::Record: {
        Record r;
        const ClassSchema* cls = s_.FindClass(m.class_name);
        if (!cls) return Fail("schema has no class '" + m.class_name + "'");
        if (!BuildRecord(*n, *cls, depth, r)) return false;
        out = std::move(r);
        return true;
      }
      case MemberKind::PrimitiveArray:
        if (n->type != Node::kPrimArrayNode || n->prim != m.primitive)
          return Fail("member '" + m.name + "' is not a " + PrimitiveName(m.primitive) + " array");
        out = std::move(n->payload);
        return true;
      case MemberKind::RecordArray: {
        if (n->type != Node::kObjArrayNode || n->shape != kSingle || n->element.class_name != m.class_name)
          return Fail("member '" + m.name + "' is not a '" + m.class_name + "' array");
        const ClassSchema* cls_ptr = s_.FindClass(m.class_name);
        if (!cls_ptr) return Fail("schema has no class '" + m.class_name + "'");
        const ClassSchema& cls = *cls_ptr;
        std::vector<Value> items(n->slots.size());
        for (size_t i = 0; i < items.size(); ++i) {
          Node* e;
          if (!Resolve(n->slots[i], e)) return false;
          // A null element keeps the default-constructed Value that `items` was created with.
          if (!e) continue;
          Record r;
          if (!BuildRecord(*e, cls, depth + 1, r)) return false;
          items[i] = std::move(r);
        }
        out = std::move(items);
        return true;
      }
      case MemberKind::EnumArray: {
        std::vector<int32_t> values;
        if (!EnumValues(n, m.class_name, values)) return false;
        out = std::move(values);
        return true;
      }
      case MemberKind::JaggedPrimitiveArray: {
        if (n->type != Node::kObjArrayNode || n->shape != kJagged ||
            n->element.primitive != static_cast<uint8_t>(m.primitive))
          return Fail("member '" + m.name + "' is not a jagged " + PrimitiveName(m.primitive) + " array");
        std::vector<Value> rows(n->slots.size());
        for (size_t i = 0; i < rows.size(); ++i) {
          Node* e;
          if (!Resolve(n->slots[i], e)) return false;
          if (!e) continue;
          // Each row is a record with an element type of its own, so the check on the outer array
          // does not cover it.
          if (e->type != Node::kPrimArrayNode || e->prim != m.primitive)
            return Fail("row of '" + m.name + "' is not a " + PrimitiveName(m.primitive) + " array");
          rows[i] = std::move(e->payload);
        }
        out = std::move(rows);
        return true;
      }
      case MemberKind::EnumList: {
        if (n->type != Node::kClassNode || MetaOf(*n).kind != ClassMeta::kListKind || MetaOf(*n).name != m.class_name)
          return Fail("member '" + m.name + "' is not a list of '" + m.class_name + "'");
        Node* items;
        // A null _items resolves without error here and is then refused by EnumValues.
        if (!Resolve(n->slots[0], items)) return false;
        std::vector<int32_t> values;
        if (!EnumValues(items, m.class_name, values)) return false;
        int32_t size = *n->slots[1].prim.get<int32_t>();
        // _size counts the entries in use, and the rest of _items is spare capacity: 8 elements
        // with a size of 5 are cut to the first 5. A size beyond the array would make `resize` add
        // zeros that were not in the stream.
        if (size < 0 || static_cast<size_t>(size) > values.size()) return Fail("bad list size");
        values.resize(static_cast<size_t>(size));
        out = std::move(values);
        return true;
      }
      default:
        return Fail("unexpected member kind");
    }
  }

  bool BuildRoot(Record& out) {
    Node& root = nodes_[static_cast<size_t>(root_node_)];
    // The root is not reached through Resolve, so it is marked by hand. A member that refers back
    // to it then fails as a second use.
    root.used = true;
    // Not null, because Reader::ClassRecord refuses a root that is not a schema class.
    const ClassSchema* cls = MetaOf(root).cls;
    return BuildRecord(root, *cls, 0, out);
  }

  std::span<const uint8_t> bytes_;
  const Schema& s_;
  std::string_view root_;
  ReadLimits limits_;
  size_t pos_ = 0;
  int records_ = 0;
  std::string error_;
  std::vector<Node> nodes_;
  std::vector<ClassMeta> metas_;
  std::unordered_map<int32_t, int32_t> ids_;       // object id -> node
  std::unordered_map<int32_t, int> meta_by_id_;    // id of a record with metadata -> meta
  std::unordered_map<int32_t, std::string> libraries_;
  int32_t root_node_ = -1;
};

}  // namespace

// The first class of that name wins. The result points into `classes`, so the schema must not
// change while a save or load is using it.
const ClassSchema* Schema::FindClass(std::string_view name) const {
  for (const ClassSchema& c : classes)
    if (c.name == name) return &c;
  return nullptr;
}

bool Schema::HasEnum(std::string_view name) const {
  return std::find(enums.begin(), enums.end(), name) != enums.end();
}

bool operator==(const Record& a, const Record& b) { return a.class_name == b.class_name && a.members == b.members; }
bool operator==(const Value& a, const Value& b) { return a.data == b.data; }

std::vector<uint8_t> Write(const Record& root, const Schema& schema) {
  std::vector<uint8_t> out;
  // The returned flag can be dropped: a failure leaves `out` empty, while a successful save holds
  // at least the header.
  Write(root, schema, out);
  return out;
}

bool Write(const Record& root, const Schema& schema, std::vector<uint8_t>& out) {
  // The writer calls out to nothing, so one kept list per thread serves every write.
  thread_local std::vector<WrittenClass> metadata;
  if (Writer(schema, out, metadata).Run(root)) return true;
  // A failed run stops partway, and this keeps the fragment from the caller.
  out.clear();
  return false;
}

// Tells whether a string would come back from Read byte for byte. It shares Utf8Sequence with the
// reader's decoder, so the two agree on which bytes would be replaced; an empty text passes.
bool ReadsBackUnchanged(std::string_view text, const ReadLimits& limits) {
  // Reader::String applies the same limit, and a longer text would fail the read altogether.
  if (text.size() > static_cast<size_t>(limits.max_string_bytes)) return false;
  const std::span<const uint8_t> in(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (size_t i = 0; i < in.size();) {
    const size_t n = Utf8Sequence(in, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Gives the record on success, otherwise a message with the offset reached. A new Reader is made
// for each call, so nothing carries over between loads.
std::variant<Record, std::string> Read(std::span<const uint8_t> bytes, const Schema& schema,
                                       std::string_view expected_root, const ReadLimits& limits) {
  return Reader(bytes, schema, expected_root, limits).Run();
}

}  // namespace engine::nrbf
