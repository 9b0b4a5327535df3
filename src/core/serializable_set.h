/*
 * Keeps a hash set that can pass through a serialiser and does set algebra against a range of
 * items. Run-time calls read and write only the live set; the serialisation callbacks move its
 * items to the stored array and back. Operations that must look items up in the other collection,
 * or count its distinct items, first build a temporary set from it, so a plain list with repeats
 * works as an argument.
 */
#pragma once
// The set counterpart of the serialisable map: a live hash set plus one stored array of items
// that OnAfterDeserialize turns into the live set.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/hash_set.h"
#include "engine/core/serialization.h"

namespace game {

template <class T>
class SerializableSet : public engine::ISerializationCallbackReceiver {
 public:
  using Store = engine::HashSet<T>;

  SerializableSet() = default;
  template <class Collection>
  explicit SerializableSet(const Collection& items) {
    for (const auto& item : items) live_set_.Add(item);
  }

  std::optional<std::vector<T>> keys;  // present only between a flatten and the next rebuild

  void OnBeforeSerialize() override {
    std::vector<T> k;
    k.reserve(static_cast<std::size_t>(live_set_.Count()));
    for (const auto& item : live_set_) k.push_back(item);
    keys = std::move(k);
  }
  // With nothing stored the live set is left as it is. Otherwise the stored items replace it,
  // repeats collapse, and dropping the array afterwards keeps a second call from rebuilding from
  // old items.
  void OnAfterDeserialize() override {
    if (!keys) return;
    live_set_.Clear();
    for (const auto& item : *keys) live_set_.Add(item);
    keys.reset();
  }

  template <class Collection>
  void CopyFrom(const Collection& source) {
    live_set_.Clear();
    for (const auto& item : source) live_set_.Add(item);
  }

  int Count() const { return live_set_.Count(); }
  bool IsReadOnly() const { return false; }
  bool Add(const T& item) { return live_set_.Add(item); }
  bool Contains(const T& item) const { return live_set_.Contains(item); }
  bool Remove(const T& item) { return live_set_.Remove(item); }
  void Clear() { live_set_.Clear(); }

  template <class C>
  void UnionWith(const C& other) {
    for (const auto& item : other) live_set_.Add(item);
  }
  template <class C>
  void IntersectWith(const C& other) {
    const SerializableSet o(other);
    // Walks a snapshot, because removing from the live set while enumerating it would disturb the
    // loop.
    for (const auto& item : Items())
      if (!o.Contains(item)) live_set_.Remove(item);
  }
  template <class C>
  void ExceptWith(const C& other) {
    for (const auto& item : other) live_set_.Remove(item);
  }
  template <class C>
  void SymmetricExceptWith(const C& other) {
    // The set copy drops repeats; without it a repeated item would be toggled twice. {1, 2} with
    // the list 2, 3, 3 gives {1, 3}.
    const SerializableSet o(other);
    for (const auto& item : o.Items())
      if (!live_set_.Remove(item)) live_set_.Add(item);
  }
  template <class C>
  bool IsSubsetOf(const C& other) const {
    const SerializableSet o(other);
    for (const auto& item : live_set_)
      if (!o.Contains(item)) return false;
    return true;
  }
  template <class C>
  bool IsSupersetOf(const C& other) const {
    for (const auto& item : other)
      if (!Contains(item)) return false;
    return true;
  }
  template <class C>
  bool IsProperSubsetOf(const C& other) const {
    // Counts the other side's distinct items: {1, 2} is not a proper subset of the list 1, 2, 2,
    // whose set also holds two.
    return IsSubsetOf(other) && SerializableSet(other).Count() > Count();
  }
  template <class C>
  bool IsProperSupersetOf(const C& other) const {
    return IsSupersetOf(other) && Count() > SerializableSet(other).Count();
  }
  template <class C>
  bool Overlaps(const C& other) const {
    for (const auto& item : other)
      if (Contains(item)) return true;
    return false;
  }
  template <class C>
  bool SetEquals(const C& other) const {
    return IsSubsetOf(other) && IsSupersetOf(other);
  }
  // Writes every item from `start` on; refuses (false, nothing written) without room.
  bool CopyTo(std::vector<T>& out, int start) const {
    // The room is compared before the first write: from start 3 an array of five has two slots
    // left, so a set of three is refused.
    if (start < 0 || start > static_cast<int>(out.size()) || static_cast<int>(out.size()) - start < Count()) {
      engine::Debug::LogError("serialisable set: CopyTo outside the array");
      return false;
    }
    for (const auto& item : live_set_) out[static_cast<std::size_t>(start++)] = item;
    return true;
  }

  std::vector<T> Items() const {
    std::vector<T> out;
    for (const auto& item : live_set_) out.push_back(item);
    return out;
  }
  auto begin() const { return live_set_.begin(); }
  auto end() const { return live_set_.end(); }

 private:
  Store live_set_;
};

class StringSet : public SerializableSet<std::string> {};

}  // namespace game
