/*
 * Stores entries in a vector in the order they were added and finds them through a hash index from
 * key to vector position. Nothing is removed or reordered, so a stored position stays valid.
 */
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace meow {

// An int-keyed map that enumerates in insertion (file) order.
template <class V>
class FileOrderMap {
 public:
  using Entry = std::pair<int, V>;

  // False when the key is already present (nothing changes).
  bool Add(int key, V value) {
    // The position is taken before the append, so it is the slot the new entry will fill.
    if (!index.try_emplace(key, entries.size()).second) return false;
    entries.emplace_back(key, std::move(value));
    return true;
  }
  void Reserve(size_t count) {
    entries.reserve(count);
    index.reserve(count);
  }
  const V* Find(int key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
  // The pointer lasts only until an Add makes the vector grow.
  V* Find(int key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
  bool Contains(int key) const { return index.count(key) != 0; }
  size_t Size() const { return entries.size(); }
  bool Empty() const { return entries.empty(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

 private:
  std::vector<Entry> entries;
  std::unordered_map<int, size_t> index;
};

}  // namespace meow
