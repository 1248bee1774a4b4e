#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace meow {

// A map that enumerates in insertion order and is stored as two parallel
// lists, `keyData` and `valueData`. Before storing, `OnBeforeSerialize` copies
// the pairs into the lists; after reading, `OnAfterDeserialize` rebuilds the
// map from them (up to the shorter list, a later duplicate key overwriting an
// earlier one in place).
template <class TKey, class TValue>
class SerializedDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  std::vector<TKey> keyData;
  std::vector<TValue> valueData;

  TValue& operator[](const TKey& key) {
    if (Entry* entry = FindEntry(key)) return entry->second;
    entries.emplace_back(key, TValue{});
    return entries.back().second;
  }

  // Nullptr when the key is absent.
  const TValue* Find(const TKey& key) const {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries.end() ? nullptr : &it->second;
  }
  bool Contains(const TKey& key) const { return Find(key) != nullptr; }
  size_t Size() const { return entries.size(); }
  void Clear() { entries.clear(); }

  // Enumeration in insertion order.
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const Entry& entry : entries) {
      keyData.push_back(entry.first);
      valueData.push_back(entry.second);
    }
  }

  void OnAfterDeserialize() {
    Clear();
    const size_t count = std::min(keyData.size(), valueData.size());
    for (size_t i = 0; i < count; ++i) (*this)[keyData[i]] = valueData[i];
  }

 private:
  Entry* FindEntry(const TKey& key) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries.end() ? nullptr : &*it;
  }

  std::vector<Entry> entries;
};

}  // namespace meow
