#pragma once
// Array helpers that return new arrays, as the game's callers expect.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

struct ArrayUtil {
  // destination[i] = source[i] for every index of the source; the destination must be long enough.
  template <class T>
  static std::vector<T>& CopyInto(const std::vector<T>& source, std::vector<T>& destination) {
    for (std::size_t i = 0; i < source.size(); ++i) destination.at(i) = source[i];
    return destination;
  }

  // A new array without the element at `index` (which must lie inside the array).
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    std::vector<T> out;
    out.reserve(array.empty() ? 0 : array.size() - 1);
    (void)array.at(static_cast<std::size_t>(index));
    for (std::size_t i = 0; i < array.size(); ++i)
      if (static_cast<int>(i) != index) out.push_back(array[i]);
    return out;
  }

  // The array without the first element equal to `item`; unchanged (same contents) when absent.
  // Returns whether it was found so callers can tell "the same array" apart.
  template <class T>
  static std::vector<T> RemoveItem(const std::vector<T>& array, const T& item, bool* found = nullptr) {
    auto it = std::find(array.begin(), array.end(), item);
    if (found) *found = it != array.end();
    if (it == array.end()) return array;
    std::vector<T> out(array.begin(), it);
    out.insert(out.end(), it + 1, array.end());
    return out;
  }

  // A new array of length n with the first min(n, length) elements; the rest default.
  template <class T>
  static std::vector<T> Resized(const std::vector<T>& array, int n) {
    std::vector<T> out(static_cast<std::size_t>(std::max(n, 0)));
    const std::size_t keep = std::min(out.size(), array.size());
    std::copy_n(array.begin(), keep, out.begin());
    return out;
  }

  template <class T>
  static bool Contains(const std::vector<T>& array, const T& item) {
    return std::find(array.begin(), array.end(), item) != array.end();
  }
};

}  // namespace game
