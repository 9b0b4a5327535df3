/*
 * Holds streams as readable text next to the records they stand for, so that tests can compare the
 * codec with bytes it did not produce itself. Bytes turns the notation into a buffer, and Stream
 * puts the common head before a body. Each body relies on that head for library id 2 and for root
 * id 1, and on FixtureSchema for class names, member names and their order. A change to a body
 * therefore has to be matched in the schema and in the record function below it.
 */
#pragma once
// Byte-exact streams written out by hand from the MS-NRBF format description. Notation: hex bytes,
// 'text' for the bytes of a text; integers are little-endian.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/nrbf.h"

namespace nrbf_fixtures {

using namespace engine::nrbf;

// Two hex digits give one byte, quoted text gives its own bytes and other characters only
// separate. "02 'hi'" becomes 02 68 69. Hex digits must come in pairs and each quote needs a
// closing one.
inline std::vector<uint8_t> Bytes(std::string_view text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\'') {
      size_t end = text.find('\'', i + 1);
      // Quoted text is copied before any hex test, so the 'a' of a member name gives 61 and is not
      // read as a digit.
      out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(i + 1), text.begin() + static_cast<std::ptrdiff_t>(end));
      // Leaves i on the closing quote; the loop's own step then moves past it, so it does not open
      // a new text.
      i = end;
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      out.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
      // Skips the second digit of the pair, the loop skipping the first.
      ++i;
    }
  }
  return out;
}

// Member order is part of the format here: the streams list names, types and values in this order.
// The last field of a member names the class or enum it holds and stays empty for the other kinds.
inline Schema FixtureSchema() {
  auto prim = [](const char* n, Primitive p) { return MemberSchema{n, MemberKind::Primitive, p, ""}; };
  Schema s;
  s.library = "L";
  s.enums = {"K"};
  s.classes = {
      {"Box", {prim("v", Primitive::Int32), prim("when", Primitive::DateTime), prim("c", Primitive::Char),
               prim("h", Primitive::Int16), prim("big", Primitive::Int64), prim("d", Primitive::Double),
               prim("flag", Primitive::Boolean), prim("by", Primitive::Byte), prim("f", Primitive::Single)}},
      {"Inner", {prim("a", Primitive::Int32)}},
      {"Pair", {{"name", MemberKind::String, Primitive::Int32, ""}, {"tag", MemberKind::NullObject, Primitive::Int32, ""},
                {"left", MemberKind::Record, Primitive::Int32, "Inner"}, {"right", MemberKind::Record, Primitive::Int32, "Inner"},
                {"kind", MemberKind::Enum, Primitive::Int32, "K"}}},
      {"Arr", {{"ints", MemberKind::PrimitiveArray, Primitive::Int32, ""},
               {"rows", MemberKind::JaggedPrimitiveArray, Primitive::Boolean, ""},
               {"list", MemberKind::EnumList, Primitive::Int32, "K"},
               {"items", MemberKind::RecordArray, Primitive::Int32, "Inner"}}},
      {"Refs", {{"name", MemberKind::String, Primitive::Int32, ""}, {"ints", MemberKind::PrimitiveArray, Primitive::Int32, ""}}},
  };
  return s;
}

// Header record with root id 1, header id -1 and version 1.0, then a library record giving 'L' the
// id 2.
inline constexpr std::string_view kHead = "00 01000000 FFFFFFFF 01000000 00000000  0C 02000000 01 'L' ";

// Every primitive type; DateTime ticks 0x0123456789ABCDEF with kind 2 (local).
inline constexpr std::string_view kBox =
    "05 01000000 03 'Box' 09000000 01 'v' 04 'when' 01 'c' 01 'h' 03 'big' 01 'd' 04 'flag' 02 'by' 01 'f' "
    "00 00 00 00 00 00 00 00 00  08 0D 03 07 09 06 01 02 0B  02000000 "
    "07000000  EFCDAB8967452381  C3A9  FEFF  0000000000010000  000000000000F83F  01  AB  0000003F "
    "0B";
// The DateTime shares its 64 bits with the kind, which sits in the top two: kind 2 adds 80 to the
// top byte 01, hence the 81 that ends those eight bytes. The Char is stored as UTF-8, so E9
// appears as C3 A9.
inline Record BoxRecord() {
  return Record{"Box", {int32_t{7}, DateTimeValue{0x0123456789ABCDEF, 2}, char16_t{0xE9}, int16_t{-2},
                        int64_t{1} << 40, 1.5, true, uint8_t{0xAB}, 0.5f}};
}

// A string, a null object, two records of one class (the second by metadata id) and an enum.
inline constexpr std::string_view kPair =
    "05 01000000 04 'Pair' 05000000 04 'name' 03 'tag' 04 'left' 05 'right' 04 'kind' "
    "01 02 04 04 04  05 'Inner' 02000000  05 'Inner' 02000000  01 'K' 02000000  02000000 "
    "06 03000000 02 'hi' "
    "0A "
    "05 04000000 05 'Inner' 01000000 01 'a' 00 08 02000000 05000000 "
    "01 05000000 04000000 06000000 "
    "05 06000000 01 'K' 01000000 07 'value__' 00 08 02000000 02000000 "
    "0B";
// Enum values are plain int32_t in a record. The second Inner has only its own id 5, the metadata
// id 4 of the first one and its value 6.
inline Record PairRecord() {
  return Record{"Pair", {std::string("hi"), Null{}, Record{"Inner", {int32_t{5}}}, Record{"Inner", {int32_t{6}}}, int32_t{2}}};
}

// A primitive array, a jagged array with a null row, a generic list of an enum (capacity 4) and a
// record array ending in a run of nulls.
inline constexpr std::string_view kArr =
    "05 01000000 03 'Arr' 04000000 04 'ints' 04 'rows' 04 'list' 05 'items' "
    "07 03 03 04  08  12 'System.Boolean[][]'  29 'System.Collections.Generic.List`1[[K, L]]'  07 'Inner[]' 02000000 "
    "02000000 "
    "0F 03000000 02000000 08 01000000 02000000 "
    "07 04000000 01 01000000 03000000 07 01 "
    "  0F 05000000 02000000 01 01 00 "
    "  0A "
    "  0F 06000000 00000000 01 "
    "04 07000000 29 'System.Collections.Generic.List`1[[K, L]]' 03000000 06 '_items' 05 '_size' 08 '_version' "
    "  04 00 00  03 'K[]' 02000000  08  08 "
    "  07 08000000 00 01000000 04000000 04 01 'K' 02000000 "
    "    05 09000000 01 'K' 01000000 07 'value__' 00 08 02000000 03000000 "
    "    01 0A000000 09000000 00000000 "
    "    01 0B000000 09000000 00000000 "
    "    01 0C000000 09000000 00000000 "
    "  01000000 01000000 "
    "07 0D000000 00 01000000 04000000 04 05 'Inner' 02000000 "
    "  05 0E000000 05 'Inner' 01000000 01 'a' 00 08 02000000 01000000 "
    "  0D 03 "
    "0B";
// The list stores four slots but a size of 1, so only the value 3 belongs to it and the three zero
// slots are spare capacity. The run 0D 03 becomes three separate Null items.
inline Record ArrRecord() {
  return Record{"Arr", {std::vector<int32_t>{1, 2},
                        std::vector<Value>{std::vector<bool>{true, false}, Null{}, std::vector<bool>{}},
                        std::vector<int32_t>{3},
                        std::vector<Value>{Record{"Inner", {int32_t{1}}}, Null{}, Null{}, Null{}}}};
}

// The layout other writers use: the string and the array as later records, members referring to them.
inline constexpr std::string_view kRefs =
    "05 01000000 04 'Refs' 02000000 04 'name' 04 'ints' 01 07 08 02000000 "
    "09 03000000 "
    "09 04000000 "
    "06 03000000 01 'x' "
    "0F 04000000 01000000 08 2A000000 "
    "0B";
inline Record RefsRecord() { return Record{"Refs", {std::string("x"), std::vector<int32_t>{42}}}; }

// Joins after decoding. Tests that damage the header build their own prefix and call Bytes
// directly.
inline std::vector<uint8_t> Stream(std::string_view body) {
  std::vector<uint8_t> out = Bytes(kHead), rest = Bytes(body);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

}  // namespace nrbf_fixtures
