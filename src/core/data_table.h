#pragma once
// The frame of the id-keyed data tables: the content form of a table map, the run-effect holder,
// and the checks run on loaded tables.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/polymorphic.h"
#include "engine/core/scriptable_object.h"
#include "engine/core/serialization.h"
#include "src/core/run_effect.h"
#include "src/core/serializable_map.h"

namespace game {

// One stored pair of a table map: {"key": ..., "value": {...}}.
template <class K, class V>
struct TablePair {
  K key{};
  V value{};
  static inline const engine::FieldTable<TablePair> fields{{"key", &TablePair::key}, {"value", &TablePair::value}};
};

// A table's map as content holds it: {"pairs": [{"key": k, "value": v}, ...]}. The pairs fill the
// map's stored arrays, which the map turns into its live form after loading.
template <class K, class V>
class TableMap : public SerializableMap<K, V> {
 public:
  std::vector<TablePair<K, V>> pairs;

  void OnBeforeSerialize() override {
    SerializableMap<K, V>::OnBeforeSerialize();
    pairs.clear();
    for (std::size_t i = 0; i < this->keys->size(); ++i) pairs.push_back({(*this->keys)[i], (*this->values)[i]});
    this->keys.reset();
    this->values.reset();
  }
  void OnAfterDeserialize() override {
    std::vector<K> k;
    std::vector<V> v;
    k.reserve(pairs.size());
    v.reserve(pairs.size());
    for (auto& p : pairs) {
      k.push_back(p.key);
      v.push_back(std::move(p.value));
    }
    pairs.clear();
    this->keys = std::move(k);
    this->values = std::move(v);
    SerializableMap<K, V>::OnAfterDeserialize();
  }

  static inline const engine::FieldTable<TableMap> fields{{"pairs", &TableMap::pairs}};
};

// The run effects of an item, level or constellation. Copies of a record share the loaded effect
// objects (the holder is a reference in the records), so the table's effects are never copied.
class EffectHolder : public engine::ISerializationCallbackReceiver {
 public:
  using EffectList = std::vector<engine::Polymorphic<RunEffect>>;

  EffectHolder() = default;
  explicit EffectHolder(EffectList list) : shared_(std::make_shared<const EffectList>(std::move(list))) {}

  // The effect array, or null when the holder has none.
  const EffectList* effects() const { return shared_.get(); }
  int Count() const { return shared_ ? static_cast<int>(shared_->size()) : 0; }

  void OnBeforeSerialize() override {
    if (shared_) loaded_ = *shared_;
  }
  void OnAfterDeserialize() override {
    shared_ = std::make_shared<const EffectList>(std::move(loaded_));
    loaded_.clear();
  }

  EffectList loaded_;  // the content form, moved into the shared list after loading

  static const engine::FieldTable<EffectHolder> fields;

 private:
  std::shared_ptr<const EffectList> shared_;
};

// Collects content faults of loaded tables as "content/tables/NAME.json: entry 'KEY': problem".
class TableCheck {
 public:
  explicit TableCheck(const engine::Object& table) : file_("content/tables/" + table.name() + ".json") {}
  void Fail(const std::string& entry, const std::string& problem) {
    errors_.push_back(file_ + ": entry '" + entry + "': " + problem);
  }
  void FailTable(const std::string& problem) { errors_.push_back(file_ + ": " + problem); }
  // A required text must be present.
  void RequireText(const std::string& entry, const std::string& field, const std::string& value) {
    if (value.empty()) Fail(entry, "missing required field '" + field + "'");
  }
  std::vector<std::string>& errors() { return errors_; }

 private:
  std::string file_;
  std::vector<std::string> errors_;
};

// The text of an id for messages: the member name when the enumeration has one, else the number.
template <class K>
std::string KeyText(K key) {
  if constexpr (engine::RegisteredEnum<K>) {
    return engine::EnumInfo<K>::Name(key);
  } else {
    return std::to_string(static_cast<long long>(key));
  }
}

// Every id in [first, last] must be a key of the map; ids outside it must not be.
template <class K, class V>
void RequireIdRange(TableCheck& check, const SerializableMap<K, V>& map, int first, int last, const char* what) {
  for (int i = first; i <= last; ++i) {
    if (!map.ContainsKey(static_cast<K>(i))) check.Fail(std::to_string(i), std::string("missing ") + what);
  }
  for (const auto& [key, value] : map) {
    const int n = static_cast<int>(key);
    if (n < first || n > last) check.Fail(KeyText(key), std::string("unknown ") + what + " id");
  }
}

}  // namespace game
