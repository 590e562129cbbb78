#pragma once
// A process-wide map whose values are built once per key and then only read:
// an immutable sorted list behind an atomic pointer. Readers load it without a
// lock; a writer copies it under the mutex, adds one value and publishes the
// copy. Nothing published is freed before clear(), so a value handed out or a
// list a reader still walks stays valid until the module exits for the last
// time.

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace tessel::fft {

// Key needs a strict weak order (operator<); Value is anything movable.
template <typename Key, typename Value>
class PublishedMap {
 public:
  constexpr PublishedMap() = default;
  PublishedMap(const PublishedMap&) = delete;
  PublishedMap& operator=(const PublishedMap&) = delete;

  // The value stored under the key, or null. Takes no lock, allocates nothing.
  const Value* find(const Key& key) const { return lookUp(current_.load(std::memory_order_acquire), key); }

  // The value under the key; on a miss make() builds one, outside the lock.
  // Racing first calls each build one, and the first to publish is the value
  // every caller gets (the others are dropped).
  template <typename Make>
  const Value& loadOrStore(const Key& key, Make&& make) {
    if (const Value* hit = find(key)) return *hit;
    Value built = std::forward<Make>(make)();
    std::lock_guard lock(mutex_);
    const List* list = current_.load(std::memory_order_acquire);
    if (const Value* hit = lookUp(list, key)) return *hit;
    auto* next = list != nullptr ? new List(*list) : new List();
    const auto* value = new const Value(std::move(built));
    next->insert(lowerBound(*next, key), Entry{key, value});
    if (list != nullptr) {
      if (replaced_ == nullptr) replaced_ = new std::vector<const List*>();
      replaced_->push_back(list);
    }
    current_.store(next, std::memory_order_release);
    return *value;
  }

  // Frees every value and list; a later loadOrStore builds its value anew.
  // Nothing may still read a value or look one up.
  void clear() {
    std::lock_guard lock(mutex_);
    const List* list = current_.exchange(nullptr, std::memory_order_acq_rel);
    if (list == nullptr) return;
    // The newest list holds every value; the lists it replaced hold a part.
    for (const Entry& entry : *list) delete entry.value;
    delete list;
    if (replaced_ != nullptr) {
      for (const List* old : *replaced_) delete old;
      delete replaced_;
      replaced_ = nullptr;
    }
  }

 private:
  struct Entry {
    Key key;
    const Value* value;
  };
  using List = std::vector<Entry>;  // sorted by key

  static typename List::const_iterator lowerBound(const List& list, const Key& key) {
    return std::lower_bound(list.begin(), list.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
  }

  static const Value* lookUp(const List* list, const Key& key) {
    if (list == nullptr) return nullptr;
    const auto at = lowerBound(*list, key);
    return at != list->end() && !(key < at->key) ? at->value : nullptr;
  }

  std::atomic<const List*> current_{nullptr};
  std::mutex mutex_;
  // Lists that a newer one replaced: a reader may still be walking them, and
  // keeping them reachable keeps the leak checker quiet.
  std::vector<const List*>* replaced_ = nullptr;
};

}  // namespace tessel::fft
