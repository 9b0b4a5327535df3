#pragma once
// Hash set that enumerates as .NET's HashSet does: insertion order, with a removed element's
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

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class HashSet {
  struct Slot {
    size_t hash = 0;
    int next = -1;  // chain in a bucket, or the free list for a freed slot
    std::optional<T> value;  // empty when freed
  };

 public:
  // Walks the elements in enumeration order; adding, removing or clearing ends the walk at the
  // next step (the iterator never dangles).
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    const_iterator(const HashSet* s, size_t i) : s_(s), i_(i), version_(s->version_) { Skip(); }
    const T& operator*() const { return *s_->slots_[i_].value; }
    const T* operator->() const { return &*s_->slots_[i_].value; }
    const_iterator& operator++() {
      if (s_->version_ != version_) {
        i_ = s_->slots_.size();
        return *this;
      }
      ++i_;
      Skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& o) const { return EffectiveIndex() == o.EffectiveIndex(); }

   private:
    size_t EffectiveIndex() const { return s_ && i_ < s_->slots_.size() ? i_ : SIZE_MAX; }
    void Skip() {
      while (i_ < s_->slots_.size() && !s_->slots_[i_].value) ++i_;
    }
    const HashSet* s_ = nullptr;
    size_t i_ = 0;
    uint64_t version_ = 0;
  };
  using iterator = const_iterator;

  HashSet() = default;

  int Count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Adds the element; false (and no change) when it is present already.
  bool Add(const T& value) {
    if (Find(value) >= 0) return false;
    size_t h = Hash{}(value);
    int index;
    if (free_list_ >= 0) {
      index = free_list_;
      free_list_ = slots_[index].next;
    } else {
      if (slots_.size() + 1 > buckets_.size()) Rehash(buckets_.empty() ? 8 : buckets_.size() * 2);
      index = static_cast<int>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.hash = h;
    s.value.emplace(value);
    int& head = buckets_[detail::BucketOf(h, buckets_.size())];
    s.next = head;
    head = index;
    ++count_;
    ++version_;
    return true;
  }
  bool Contains(const T& value) const { return Find(value) >= 0; }
  // Removes the element; false when absent. Its place is the next insertion's.
  bool Remove(const T& value) {
    if (buckets_.empty()) return false;
    size_t h = Hash{}(value);
    int* link = &buckets_[detail::BucketOf(h, buckets_.size())];
    while (*link >= 0) {
      Slot& s = slots_[*link];
      if (s.hash == h && Eq{}(*s.value, value)) {
        int index = *link;
        *link = s.next;
        s.value.reset();
        s.next = free_list_;
        free_list_ = index;
        --count_;
        ++version_;
        return true;
      }
      link = &s.next;
    }
    return false;
  }
  void Clear() {
    buckets_.clear();
    slots_.clear();
    free_list_ = -1;
    count_ = 0;
    ++version_;
  }

  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, SIZE_MAX); }

 private:
  int Find(const T& value) const {
    if (buckets_.empty()) return -1;
    size_t h = Hash{}(value);
    for (int i = buckets_[detail::BucketOf(h, buckets_.size())]; i >= 0; i = slots_[i].next) {
      if (slots_[i].hash == h && Eq{}(*slots_[i].value, value)) return i;
    }
    return -1;
  }
  // Rebuilds the chains; only when no slot is free, so enumeration order is untouched.
  void Rehash(size_t bucket_count) {
    buckets_.assign(bucket_count, -1);
    for (size_t i = 0; i < slots_.size(); ++i) {
      int& head = buckets_[detail::BucketOf(slots_[i].hash, bucket_count)];
      slots_[i].next = head;
      head = static_cast<int>(i);
    }
  }

  std::vector<int> buckets_;
  std::vector<Slot> slots_;
  int free_list_ = -1;
  int count_ = 0;
  uint64_t version_ = 0;
};

}  // namespace engine
