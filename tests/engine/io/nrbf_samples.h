/*
 * Builds one schema and one matching record that together reach the different member kinds, for
 * tests that write first and then read back. The record's values are matched to the schema by
 * position, so both functions must change together. Tests also address members by number, for
 * example 9 for the name and 13 for the ints, so a new member is least disruptive at the end.
 */
#pragma once
// A schema with every member kind and a record that fills it; shared by the codec tests and the
// fuzz target's corpus.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/nrbf.h"

namespace nrbf_samples {

using engine::nrbf::ClassSchema;
using engine::nrbf::DateTimeValue;
using engine::nrbf::MemberKind;
using engine::nrbf::MemberSchema;
using engine::nrbf::Null;
using engine::nrbf::Primitive;
using engine::nrbf::Record;
using engine::nrbf::Schema;
using engine::nrbf::Value;

inline constexpr const char* kLibrary = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline MemberSchema Prim(const char* name, Primitive p) { return {name, MemberKind::Primitive, p, ""}; }
// The primitive type matters for the array kinds that pass one; cls is given for the kinds that
// hold a record or an enum.
inline MemberSchema Of(const char* name, MemberKind k, const char* cls = "", Primitive p = Primitive::Int32) {
  return {name, k, p, cls};
}

inline Schema SampleSchema() {
  Schema s;
  s.library = kLibrary;
  s.enums = {"Kind"};
  // Other is not used by Everything. It gives tests a known class that is still the wrong one for
  // the member 'inner'.
  s.classes = {
      {"Inner", {Prim("a", Primitive::Int32), Prim("b", Primitive::Single)}},
      {"Everything",
       {Prim("flag", Primitive::Boolean), Prim("byte_value", Primitive::Byte), Prim("letter", Primitive::Char),
        Prim("small", Primitive::Int16), Prim("count", Primitive::Int32), Prim("big", Primitive::Int64),
        Prim("ratio", Primitive::Single), Prim("precise", Primitive::Double), Prim("when", Primitive::DateTime),
        Of("name", MemberKind::String), Of("reserved", MemberKind::NullObject), Of("inner", MemberKind::Record, "Inner"),
        Of("kind", MemberKind::Enum, "Kind"), Of("ints", MemberKind::PrimitiveArray, "", Primitive::Int32),
        Of("floats", MemberKind::PrimitiveArray, "", Primitive::Single),
        Of("items", MemberKind::RecordArray, "Inner"), Of("kinds", MemberKind::EnumArray, "Kind"),
        Of("rows", MemberKind::JaggedPrimitiveArray, "", Primitive::Boolean),
        Of("popups", MemberKind::EnumList, "Kind"), Of("second", MemberKind::Record, "Inner")}},
      {"Other", {Prim("x", Primitive::Int32)}},
  };
  return s;
}

inline Record Inner(int32_t a, float b) { return Record{"Inner", {a, b}}; }

inline Record SampleRecord() {
  // The values include edge cases: an empty float array, two nulls between records, a null row
  // beside an empty one, and text and a letter outside ASCII. The exact types matter, since an
  // int64_t in an Int32 member is refused. The floats and the double are exact in binary, so
  // equality after a round trip is fair.
  return Record{"Everything",
                {true, uint8_t{200}, char16_t{0x20AC}, int16_t{-12}, int32_t{123456}, int64_t{1} << 40, 0.25f, -1.5,
                 DateTimeValue{638000000000000000, 2}, std::string("Slot \xC3\xA9"), Null{}, Inner(7, 1.5f),
                 int32_t{3}, std::vector<int32_t>{1, -2, 3}, std::vector<float>{}, std::vector<Value>{Inner(1, 2), Null{}, Null{}, Inner(3, 4)},
                 std::vector<int32_t>{0, 2, 5}, std::vector<Value>{std::vector<bool>{true, false}, Null{}, std::vector<bool>{}},
                 std::vector<int32_t>{4, 1, 9, 9, 2}, Inner(-1, 0)}};
}

}  // namespace nrbf_samples
