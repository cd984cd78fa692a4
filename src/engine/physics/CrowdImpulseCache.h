// Engine-private: the impulses each contact of the crowd backend's solve ended a step with, by its
// pair of shapes, so that the contact starts the next step from them. A crowd pressed in from
// every side holds only when a contact deep in it carries the push of every row behind, and that
// builds up over many steps, not within the few passes of one.
//
// Two open-addressed tables, the last step's (read) and this step's (written), swapped after each
// step; an entry is live while its stamp is its table's, so starting a table over clears nothing.
// The tables grow by doubling when a step has more contacts than they have room for half of, and
// never shrink, so a warmed-up world allocates nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace mobtown::physics::crowd {

/// A contact's impulses, as the change of the pair's relative speed they make (m/s): along the
/// normal (never negative) and along the surface.
struct Impulse {
    float normal = 0.0f, tangent = 0.0f;
};

class ImpulseCache {
public:
    /// Room for `contacts` entries in each table; what the last step kept is kept.
    void Reserve(size_t contacts) {
        size_t slots = 64;
        while (slots < 2 * contacts) slots <<= 1;
        if (slots <= next_.slots.size()) return;
        Table grown;
        grown.slots.resize(slots);
        grown.mask = slots - 1;
        grown.stamp = 1;
        for (const Entry& e : last_.slots)
            if (e.stamp == last_.stamp) Put(grown, e.key, e.impulse);
        last_ = std::move(grown);
        next_.slots.assign(slots, Entry{});
        next_.mask = slots - 1;
        next_.stamp = 1;
    }

    /// Starts this step's table, for up to `contacts` entries.
    void Begin(size_t contacts) {
        Reserve(contacts);
        if (++next_.stamp == 0) {  // the stamp came round: the table is cleared once
            for (Entry& e : next_.slots) e.stamp = 0;
            next_.stamp = 1;
        }
    }
    /// Keeps what the pair of shapes `key` ended this step with (once a step for a pair).
    void Keep(uint64_t key, Impulse impulse) { Put(next_, key, impulse); }
    /// Asks the memory for the entries Keep(key) reads first (as FetchLast).
    __attribute__((always_inline)) void FetchNext(uint64_t key) const {
        __builtin_prefetch(next_.slots.data() + (Hash(key) & next_.mask));
    }
    /// This step's table becomes the last step's.
    void End() { std::swap(last_, next_); }

    /// What the pair ended the last step with; nothing for a pair that did not touch.
    Impulse Last(uint64_t key) const {
        const size_t mask = last_.mask;
        if (mask == 0) return {};  // never given room
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const Entry& e = last_.slots[i];
            if (e.stamp != last_.stamp) return {};
            if (e.key == key) return e.impulse;
        }
    }
    /// Asks the memory for the entries Last(key) reads first, so that the look-up, made a little
    /// later, finds them at hand: a large crowd's contacts reach the table all over.
    /// (Always inlined: a call to a function that only asks for memory would be dropped as doing
    /// nothing.)
    __attribute__((always_inline)) void FetchLast(uint64_t key) const {
        // A table never given room has no slots and a mask of 0: asking for its start does no harm.
        __builtin_prefetch(last_.slots.data() + (Hash(key) & last_.mask));
    }

private:
    struct Entry {
        uint64_t key = 0;
        Impulse impulse;
        uint32_t stamp = 0;  // 0: never written
    };
    struct Table {
        std::vector<Entry> slots;
        size_t mask = 0;  // slots.size() - 1, kept so that a look-up does not divide the array's span
        uint32_t stamp = 0;
    };
    static size_t Hash(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }
    static void Put(Table& t, uint64_t key, Impulse impulse) {
        const size_t mask = t.mask;
        size_t i = Hash(key) & mask;
        while (t.slots[i].stamp == t.stamp) i = (i + 1) & mask;
        t.slots[i] = {key, impulse, t.stamp};
    }

    Table last_, next_;
};

}  // namespace mobtown::physics::crowd
