#pragma once
// The map behind every id-keyed table: a live hash map used at run time, plus two parallel arrays
// that stored content fills and that OnAfterDeserialize turns into live pairs. Enumeration order is
// insertion order with freed places reused, so a rebuild enumerates in stored order.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/dictionary.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace game {

namespace detail {
template <class K>
struct IsRefKey : std::false_type {};
template <class T>
struct IsRefKey<engine::Ref<T>> : std::true_type {};

// An object key that is null cannot be stored or looked up.
template <class K>
bool IsMissingKey(const K& key) {
  if constexpr (IsRefKey<K>::value) return !key;
  else return false;
}
}  // namespace detail

template <class K, class V, class S, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class SerializableMapBase : public engine::ISerializationCallbackReceiver {
 public:
  using Store = engine::Dictionary<K, V, Hash, Eq>;

  SerializableMapBase() = default;
  explicit SerializableMapBase(const Store& source) : live_map_(source) {}
  SerializableMapBase(const SerializableMapBase&) = default;
  SerializableMapBase& operator=(const SerializableMapBase&) = default;
  ~SerializableMapBase() override = default;

  // Stored pairs: present only between a flatten (or a content load) and the next rebuild.
  std::optional<std::vector<K>> keys;
  std::optional<std::vector<S>> values;

  // Converts between a value and its stored form at one index; used only by the callbacks.
  virtual void SetValue(std::vector<S>& storage, int index, const V& value) = 0;
  virtual std::optional<V> GetValue(const std::vector<S>& storage, int index) const = 0;

  void OnBeforeSerialize() override {
    std::vector<K> k;
    std::vector<S> v(static_cast<std::size_t>(live_map_.Count()));
    k.reserve(v.size());
    int i = 0;
    for (const auto& [key, value] : live_map_) {
      k.push_back(key);
      SetValue(v, i++, value);
    }
    keys = std::move(k);
    values = std::move(v);
  }

  void OnAfterDeserialize() override {
    if (!keys || !values || keys->size() != values->size()) return;
    live_map_.Clear();
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const K& key = (*keys)[i];
      std::optional<V> value = GetValue(*values, static_cast<int>(i));
      if (detail::IsMissingKey(key) || !value) {
        // Stops at the broken pair: the pairs before it stay live and the arrays stay.
        engine::Debug::LogError("serialisable map: missing key or value at stored pair " + std::to_string(i));
        return;
      }
      live_map_.Set(key, std::move(*value));
    }
    keys.reset();
    values.reset();
  }

  // Makes the live map equal to the source; a key yielded twice keeps the last value.
  template <class Source>
  void CopyFrom(const Source& source) {
    live_map_.Clear();
    for (const auto& [key, value] : source) live_map_.Set(key, value);
  }

  int Count() const { return live_map_.Count(); }
  bool IsReadOnly() const { return false; }
  std::vector<K> Keys() const { return live_map_.Keys(); }
  std::vector<V> Values() const { return live_map_.Values(); }

  // The value of a present key. An absent key is a logged error that gives the zero value.
  V GetItem(const K& key) const {
    if (const V* v = Find(key)) return *v;
    engine::Debug::LogError("serialisable map: key not found");
    return V{};
  }
  void SetItem(const K& key, V value) {
    if (RefuseMissing(key)) return;
    live_map_.Set(key, std::move(value));
  }
  // Inserts the pair; a present key is a logged error and leaves the map unchanged.
  bool Add(const K& key, V value) {
    if (RefuseMissing(key)) return false;
    if (live_map_.Add(key, std::move(value))) return true;
    engine::Debug::LogError("serialisable map: duplicate key");
    return false;
  }
  bool AddPair(const std::pair<K, V>& pair) { return Add(pair.first, pair.second); }
  bool ContainsKey(const K& key) const { return !detail::IsMissingKey(key) && live_map_.ContainsKey(key); }
  bool Remove(const K& key) { return !RefuseMissing(key) && live_map_.Remove(key); }
  // True and the value when present; false and the zero value when absent.
  bool TryGetValue(const K& key, V& out) const {
    if (detail::IsMissingKey(key)) {
      out = V{};
      return false;
    }
    return live_map_.TryGetValue(key, out);
  }
  // The value in place, or nullptr when absent (no copy).
  const V* Get(const K& key) const { return Find(key); }
  void Clear() { live_map_.Clear(); }
  bool ContainsPair(const std::pair<K, V>& pair) const {
    const V* v = Find(pair.first);
    return v && *v == pair.second;
  }
  bool RemovePair(const std::pair<K, V>& pair) { return ContainsPair(pair) && live_map_.Remove(pair.first); }
  // Writes every pair from `start` on; refuses (false, nothing written) without room.
  bool CopyTo(std::vector<std::pair<K, V>>& out, int start) const {
    if (start < 0 || start > static_cast<int>(out.size()) ||
        static_cast<int>(out.size()) - start < live_map_.Count()) {
      engine::Debug::LogError("serialisable map: CopyTo outside the array");
      return false;
    }
    for (const auto& [key, value] : live_map_) out[static_cast<std::size_t>(start++)] = {key, value};
    return true;
  }

  auto begin() const { return live_map_.begin(); }
  auto end() const { return live_map_.end(); }
  const Store& live_map() const { return live_map_; }

 private:
  const V* Find(const K& key) const { return detail::IsMissingKey(key) ? nullptr : live_map_.Get(key); }
  bool RefuseMissing(const K& key) const {
    if (!detail::IsMissingKey(key)) return false;
    engine::Debug::LogError("serialisable map: missing key");
    return true;
  }

  Store live_map_;
};

// Stores each value unchanged; the map the tables use.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class SerializableMap : public SerializableMapBase<K, V, V, Hash, Eq> {
 public:
  using SerializableMapBase<K, V, V, Hash, Eq>::SerializableMapBase;
  void SetValue(std::vector<V>& storage, int index, const V& value) override {
    storage.at(static_cast<std::size_t>(index)) = value;
  }
  std::optional<V> GetValue(const std::vector<V>& storage, int index) const override {
    return storage.at(static_cast<std::size_t>(index));
  }
};

template <class T>
struct ValueBox {
  T value{};
};

// Stores each value in a new box; an empty box slot is a broken stored pair.
template <class K, class V, class Box = ValueBox<V>, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class SerializableBoxedMap : public SerializableMapBase<K, V, std::shared_ptr<Box>, Hash, Eq> {
 public:
  void SetValue(std::vector<std::shared_ptr<Box>>& storage, int index, const V& value) override {
    auto box = std::make_shared<Box>();
    storage.at(static_cast<std::size_t>(index)) = box;
    box->value = value;
  }
  std::optional<V> GetValue(const std::vector<std::shared_ptr<Box>>& storage, int index) const override {
    const auto& box = storage.at(static_cast<std::size_t>(index));
    if (!box) return std::nullopt;
    return box->value;
  }
};

// Rotation keys compare by their exact components.
struct QuaternionBitsHash {
  std::size_t operator()(const engine::Quaternion& q) const;
};
struct QuaternionBitsEq {
  bool operator()(const engine::Quaternion& a, const engine::Quaternion& b) const {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

struct SampleRecord {
  int64_t value = 0;
  engine::Ref<engine::Object> reference;
  bool operator==(const SampleRecord&) const = default;
};

class StringStringMap : public SerializableMap<std::string, std::string> {};
class ObjectColorMap : public SerializableMap<engine::Ref<engine::Object>, engine::Color> {};
struct ColorArrayBox : ValueBox<std::vector<engine::Color>> {};
class StringColorArrayMap : public SerializableBoxedMap<std::string, std::vector<engine::Color>, ColorArrayBox> {};
class QuaternionRecordMap
    : public SerializableMap<engine::Quaternion, SampleRecord, QuaternionBitsHash, QuaternionBitsEq> {};

}  // namespace game
