#pragma once
// Hash map that enumerates as .NET's Dictionary does: insertion order, with a removed pair's
// place taken by the next insertion (the last freed place first).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/hash_slots.h"

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class Dictionary {
 public:
  using value_type = std::pair<const K, V>;

 private:
  struct Entry {
    size_t hash = 0;
    int next = -1;  // chain in a bucket, or the free list for a freed entry
    std::optional<value_type> kv;  // empty when freed
  };

 public:
  // Walks the live pairs in enumeration order. Adding, removing or clearing ends the walk at the
  // next step (the iterator never dangles); replacing a value does not.
  template <bool Const>
  class Iterator {
   public:
    using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;
    using iterator_category = std::forward_iterator_tag;
    using value_type = Dictionary::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;
    Iterator() = default;
    Iterator(Owner* d, size_t i) : d_(d), i_(i), version_(d->version_) { Skip(); }
    reference operator*() const { return *d_->entries_[i_].kv; }
    pointer operator->() const { return &*d_->entries_[i_].kv; }
    Iterator& operator++() {
      if (d_->version_ != version_) {
        i_ = d_->entries_.size();
        return *this;
      }
      ++i_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& o) const { return EffectiveIndex() == o.EffectiveIndex(); }

   private:
    size_t EffectiveIndex() const { return d_ && i_ < d_->entries_.size() ? i_ : SIZE_MAX; }
    void Skip() {
      while (i_ < d_->entries_.size() && !d_->entries_[i_].kv) ++i_;
    }
    Owner* d_ = nullptr;
    size_t i_ = 0;
    uint64_t version_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  Dictionary() = default;

  int Count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Inserts the pair; false (and no change) when the key is present.
  bool Add(const K& key, V value) {
    if (Find(key) >= 0) return false;
    Insert(key, std::move(value));
    return true;
  }
  // Inserts the pair, or replaces the value of a present key in place.
  void Set(const K& key, V value) {
    int i = Find(key);
    if (i >= 0) {
      entries_[i].kv->second = std::move(value);
      return;
    }
    Insert(key, std::move(value));
  }
  // The value of a present key; inserts a default value first when absent.
  V& operator[](const K& key) {
    int i = Find(key);
    if (i < 0) i = Insert(key, V{});
    return entries_[i].kv->second;
  }
  bool ContainsKey(const K& key) const { return Find(key) >= 0; }
  // True and the value when present; false and V{} when absent.
  bool TryGetValue(const K& key, V& out) const {
    int i = Find(key);
    if (i < 0) {
      out = V{};
      return false;
    }
    out = entries_[i].kv->second;
    return true;
  }
  // The value of a present key, or nullptr.
  V* Get(const K& key) {
    int i = Find(key);
    return i < 0 ? nullptr : &entries_[i].kv->second;
  }
  const V* Get(const K& key) const {
    int i = Find(key);
    return i < 0 ? nullptr : &entries_[i].kv->second;
  }
  // Removes the key's pair; false when absent. Its place is the next insertion's.
  bool Remove(const K& key) {
    if (buckets_.empty()) return false;
    size_t h = Hash{}(key);
    int* link = &buckets_[detail::BucketOf(h, buckets_.size())];
    while (*link >= 0) {
      Entry& e = entries_[*link];
      if (e.hash == h && Eq{}(e.kv->first, key)) {
        int index = *link;
        *link = e.next;
        e.kv.reset();
        e.next = free_list_;
        free_list_ = index;
        --count_;
        ++version_;
        return true;
      }
      link = &e.next;
    }
    return false;
  }
  void Clear() {
    buckets_.clear();
    entries_.clear();
    free_list_ = -1;
    count_ = 0;
    ++version_;
  }

  // Keys and values in enumeration order (copies).
  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(count_);
    for (const auto& kv : *this) out.push_back(kv.first);
    return out;
  }
  std::vector<V> Values() const {
    std::vector<V> out;
    out.reserve(count_);
    for (const auto& kv : *this) out.push_back(kv.second);
    return out;
  }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, SIZE_MAX); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, SIZE_MAX); }

 private:
  int Find(const K& key) const {
    if (buckets_.empty()) return -1;
    size_t h = Hash{}(key);
    for (int i = buckets_[detail::BucketOf(h, buckets_.size())]; i >= 0; i = entries_[i].next) {
      if (entries_[i].hash == h && Eq{}(entries_[i].kv->first, key)) return i;
    }
    return -1;
  }
  int Insert(const K& key, V value) {
    size_t h = Hash{}(key);
    int index;
    if (free_list_ >= 0) {
      index = free_list_;
      free_list_ = entries_[index].next;
    } else {
      if (entries_.size() + 1 > buckets_.size()) Rehash(buckets_.empty() ? 8 : buckets_.size() * 2);
      index = static_cast<int>(entries_.size());
      entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.hash = h;
    e.kv.emplace(key, std::move(value));
    int& head = buckets_[detail::BucketOf(h, buckets_.size())];
    e.next = head;
    head = index;
    ++count_;
    ++version_;
    return index;
  }
  // Rebuilds the chains; only when no entry is free, so enumeration order is untouched.
  void Rehash(size_t bucket_count) {
    buckets_.assign(bucket_count, -1);
    for (size_t i = 0; i < entries_.size(); ++i) {
      int& head = buckets_[detail::BucketOf(entries_[i].hash, bucket_count)];
      entries_[i].next = head;
      head = static_cast<int>(i);
    }
  }

  std::vector<int> buckets_;
  std::vector<Entry> entries_;
  int free_list_ = -1;
  int count_ = 0;
  uint64_t version_ = 0;
};

}  // namespace engine
