// A map from objects' addresses to pointers for look-ups made thousands of times a frame: open
// addressing in one array, so that a look-up reads a cache line or two where a map of linked
// nodes reads three or more. Nothing is ever taken out (the caches that use it keep what they
// learnt); it grows by doubling once half full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mobtown {

template <typename Key, typename Value>
class AddressMap {
public:
    /// Room for `n` entries without growing.
    void Reserve(size_t n) {
        size_t slots = 16;
        while (slots < 2 * n) slots <<= 1;
        if (slots > slots_.size()) Rehash(slots);
    }
    /// The value kept for `key`, or null.
    Value* Find(const Key* key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == key) return s.value;
            if (!s.key) return nullptr;
        }
    }
    /// Keeps `value` for `key` (a key not kept yet; both not null).
    void Insert(const Key* key, Value* value) {
        if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
        Place(key, value);
        ++count_;
    }
    size_t size() const { return count_; }

private:
    struct Slot {
        const Key* key = nullptr;
        Value* value = nullptr;
    };
    size_t Home(const Key* key) const {
        // Objects sit at least 16 bytes apart: the low bits say nothing.
        const uint64_t h = (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & mask_;
    }
    void Place(const Key* key, Value* value) {
        size_t i = Home(key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i] = {key, value};
    }
    void Rehash(size_t n) {
        std::vector<Slot> old(n);
        old.swap(slots_);
        mask_ = n - 1;
        for (const Slot& s : old)
            if (s.key) Place(s.key, s.value);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace mobtown
