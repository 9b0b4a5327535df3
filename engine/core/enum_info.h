#pragma once
// Names and values of registered enumerations: ENGINE_ENUM(E, A, B, C) after the enum.
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

// The member list of one enumeration, in declaration order.
template <class E>
struct EnumTable {
  std::vector<E> values;
  std::vector<std::string_view> names;  // views into the registration's string literal
};

// Splits the stringified member list "A, B,C" into trimmed names.
std::vector<std::string_view> SplitEnumNames(std::string_view list);

// Parses a whole decimal integer (optional sign, surrounding blanks allowed); false otherwise.
bool ParseEnumNumber(std::string_view text, int64_t& out);

template <class E>
EnumTable<E> MakeEnumTable(std::string_view list, std::initializer_list<E> values) {
  EnumTable<E> t{std::vector<E>(values), SplitEnumNames(list)};
  return t;
}

}  // namespace detail

// True for an enumeration registered with ENGINE_ENUM (found by argument-dependent look-up).
template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires(E e) {
  { EngineEnumTable(e) } -> std::same_as<const detail::EnumTable<E>&>;
};

template <class E>
struct EnumInfo {
  static_assert(RegisteredEnum<E>, "register the enumeration with ENGINE_ENUM(E, members...)");
  using Underlying = std::underlying_type_t<E>;

  // The member's name (the first declared one for a shared value); decimal text when unnamed.
  static std::string Name(E e) {
    const auto& t = Table();
    for (size_t i = 0; i < t.values.size(); ++i) {
      if (t.values[i] == e) return std::string(t.names[i]);
    }
    return std::to_string(static_cast<int64_t>(static_cast<Underlying>(e)));
  }
  // Every member, in declaration order.
  static std::span<const E> Values() { return Table().values; }
  static int Count() { return static_cast<int>(Table().values.size()); }
  // Whether a member has this value.
  static bool IsDefined(E e) {
    for (E v : Table().values) {
      if (v == e) return true;
    }
    return false;
  }
  // A member name (exact case, surrounding blanks ignored), or with allow_number the decimal text
  // of a defined value. `out` is left unchanged on failure.
  static bool TryParse(std::string_view text, E& out, bool allow_number) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const auto& t = Table();
    for (size_t i = 0; i < t.names.size(); ++i) {
      if (t.names[i] == text) {
        out = t.values[i];
        return true;
      }
    }
    if (!allow_number) return false;
    int64_t n = 0;
    if (!detail::ParseEnumNumber(text, n)) return false;
    for (E v : t.values) {
      if (static_cast<int64_t>(static_cast<Underlying>(v)) == n) {
        out = v;
        return true;
      }
    }
    return false;
  }

 private:
  static const detail::EnumTable<E>& Table() { return EngineEnumTable(E{}); }
};

}  // namespace engine

// Registers an enumeration's members (list every member, in declaration order). Place it at the
// namespace scope of the enum; the values come from the enum itself through `using enum`.
#define ENGINE_ENUM(E, ...)                                                                \
  [[maybe_unused]] inline const ::engine::detail::EnumTable<E>& EngineEnumTable(E) {     \
    static const ::engine::detail::EnumTable<E> table = [] {                              \
      using enum E;                                                                        \
      return ::engine::detail::MakeEnumTable<E>(#__VA_ARGS__, {__VA_ARGS__});             \
    }();                                                                                   \
    return table;                                                                          \
  }                                                                                        \
  static_assert(true, "")
