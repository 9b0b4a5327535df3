#pragma once
// A list that keeps a backing list for the serialiser: flattened before the owner is stored,
// rebuilt after it is loaded.
#include <string>
#include <vector>

#include "engine/core/serialization.h"

namespace game {

template <class T>
class SerializableCollection : public engine::ISerializationCallbackReceiver {
 public:
  std::vector<T> backing;  // never absent

  void OnBeforeSerialize() override { backing.assign(items_.begin(), items_.end()); }
  void OnAfterDeserialize() override { items_.assign(backing.begin(), backing.end()); }

  void Add(const T& item) { items_.push_back(item); }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

// A dictionary's text: "{key: value, ...}" in enumeration order, "null" for none.
struct DictionaryText {
  static constexpr std::string_view kNone = "null";
  static constexpr std::string_view kItemSeparator = ", ";
  static constexpr std::string_view kKeyValueSeparator = ": ";

  template <class Map, class ToText>
  static std::string Format(const Map* map, ToText to_text) {
    if (!map) return std::string(kNone);
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : *map) {
      if (!first) out += kItemSeparator;
      first = false;
      out += to_text(key);
      out += kKeyValueSeparator;
      out += to_text(value);
    }
    out += "}";
    return out;
  }
};

}  // namespace game
