#pragma once
// A fixed-capacity value buffer. Removal swaps to the end of the live range, so the elements past
// `count` are exactly those removed since the last Fill, which makes them all live again.
#include <memory>
#include <vector>

namespace game {

template <class T>
struct FixedBuffer {
  std::shared_ptr<std::vector<T>> items;  // shared by all copies of the value
  int count = 0;

  FixedBuffer() : items(std::make_shared<std::vector<T>>()) {}
  explicit FixedBuffer(int capacity)
      : items(std::make_shared<std::vector<T>>(static_cast<std::size_t>(capacity < 0 ? 0 : capacity))) {}

  int capacity() const { return static_cast<int>(items->size()); }
  T& operator[](int i) { return (*items)[static_cast<std::size_t>(i)]; }
  const T& operator[](int i) const { return (*items)[static_cast<std::size_t>(i)]; }

  // Ignored when full.
  void Add(const T& item) {
    if (count < capacity()) (*items)[static_cast<std::size_t>(count++)] = item;
  }
  // Indexes outside the live range are ignored.
  void RemoveAtSwapBack(int index) {
    if (index < 0 || index >= count) return;
    std::swap((*items)[static_cast<std::size_t>(index)], (*items)[static_cast<std::size_t>(count - 1)]);
    --count;
  }
  void Fill() { count = capacity(); }
};

}  // namespace game
