// The table from pairs of collider slots to their contact pair.
#include "engine/physics/WorldImpl.h"

namespace mobtown {

// Open addressing with linear probing: a key is sought from its home place onwards, wrapping at
// the end, until it or an empty entry (key 0) turns up. Grow starts at 256 entries and doubles, so
// a mask can stand in for the remainder, and Insert keeps half the entries empty, which ends the
// probes. Home needs a table that has entries.
size_t PairTable::Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (entries_.size() - 1);
}

int PairTable::Find(int a, int b) const {
    if (entries_.empty()) return -1;
    const uint64_t key = Key(a, b);
    const size_t mask = entries_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (entries_[i].key == key) return entries_[i].value;
        if (entries_[i].key == 0) return -1;
    }
}

void PairTable::Insert(int a, int b, int pair) {
    // With 256 entries, the 129th key doubles the table first.
    if ((count_ + 1) * 2 > entries_.size()) Grow();
    const uint64_t key = Key(a, b);
    const size_t mask = entries_.size() - 1;
    size_t i = Home(key);
    while (entries_[i].key != 0 && entries_[i].key != key) i = (i + 1) & mask;
    if (entries_[i].key == 0) ++count_;
    entries_[i] = {key, pair};
}

void PairTable::Erase(int a, int b) {
    if (entries_.empty()) return;
    const uint64_t key = Key(a, b);
    const size_t mask = entries_.size() - 1;
    size_t i = Home(key);
    while (entries_[i].key != key) {
        if (entries_[i].key == 0) return;
        i = (i + 1) & mask;
    }
    entries_[i] = {};
    --count_;
    // Shift back the entries of the run that follows, so that no look-up stops at the new hole.
    for (size_t j = (i + 1) & mask; entries_[j].key != 0; j = (j + 1) & mask) {
        size_t home = Home(entries_[j].key);
        // An entry stays only if its home lies past the hole, going round: with the hole at 5, one
        // at 7 stays for home 6 but moves for home 4.
        bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        entries_[i] = entries_[j];
        entries_[j] = {};
        i = j;
    }
}

void PairTable::Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(old.empty() ? 256 : old.size() * 2, Entry{});
    count_ = 0;
    const size_t mask = entries_.size() - 1;
    // The mask has changed, so each key is placed anew.
    for (const Entry& e : old) {
        if (e.key == 0) continue;
        size_t i = Home(e.key);
        while (entries_[i].key != 0) i = (i + 1) & mask;
        entries_[i] = e;
        ++count_;
    }
}

}  // namespace mobtown
