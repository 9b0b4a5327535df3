#pragma once
// One line of text from a collection: every item's text form in order, between brackets and
// separated by commas; a missing collection has its own text.
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace game {

struct CollectionText {
  static constexpr std::string_view kMissing = "null";
  static constexpr std::string_view kPrefix = "[";
  static constexpr std::string_view kSeparator = ", ";
  static constexpr std::string_view kSuffix = "]";

  // Any sequence whose items can be written to a stream; null gives the missing text.
  template <class Sequence>
  static std::string Format(const Sequence* items) {
    if (items == nullptr) return std::string(kMissing);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << kPrefix;
    bool first = true;
    for (const auto& item : *items) {
      if (!first) out << kSeparator;
      first = false;
      out << item;
    }
    out << kSuffix;
    return out.str();
  }
  template <class Sequence>
  static std::string Format(const Sequence& items) {
    return Format(&items);
  }
};

}  // namespace game
