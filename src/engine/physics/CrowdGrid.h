// Engine-private: the crowd backend's uniform grid over the plane. Items are kept in runs, one
// run per occupied cell, so that a cell's items sit side by side in memory; a small open-addressed
// table finds a cell's run from its coordinates. Built again by counting sort whenever its items
// move (every step for the moving circles, on a change for the static world); the arrays keep
// their capacity, so a warmed-up grid allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mobtown::physics::crowd {

/// The cell of a coordinate for cells of 1 / `inverseCell` metres (rounded down; a plain cast
/// rounds towards zero). Coordinates stay within kMaxPlaneCoordinate, far inside an int.
inline int CellOf(float v, float inverseCell) {
    const float c = v * inverseCell;
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i));
}

template <typename Item>
class CellGrid {
public:
    struct Cell {
        int x, z;
        uint32_t begin, end;  // the run of items
    };

    /// Starts a new filling; `expectedCells` sizes the table (it grows when needed).
    void Begin(size_t expectedCells) {
        ++generation_;
        if (generation_ == 0) {  // wrapped: every slot is stale anyway
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
        cells_.clear();
        pending_.clear();
        size_t n = 64;
        while (n < expectedCells * 2) n <<= 1;
        if (n > slots_.size()) Resize(n);
    }
    void Add(const Item& item, int x, int z) { pending_.push_back({item, CellIndex(x, z)}); }
    /// Sorts the items added since Begin into their cells' runs (each run in the order added).
    void End() {
        for (Cell& c : cells_) c.begin = c.end = 0;
        for (const Pending& p : pending_) ++cells_[p.cell].end;
        uint32_t at = 0;
        for (Cell& c : cells_) {
            c.begin = at;
            at += c.end;
            c.end = c.begin;
        }
        items_.resize(pending_.size());
        for (const Pending& p : pending_) items_[cells_[p.cell].end++] = p.item;
    }

    /// The occupied cells, in the order their first item was added.
    const std::vector<Cell>& cells() const { return cells_; }
    std::span<const Item> ItemsOf(const Cell& c) const { return {items_.data() + c.begin, c.end - c.begin}; }
    /// The index of the cell in cells(), or -1 when nothing is in it.
    int Find(int x, int z) const {
        if (slots_.empty()) return -1;
        for (uint32_t h = Hash(x, z) & mask_;; h = (h + 1) & mask_) {
            const Slot& s = slots_[h];
            if (s.generation != generation_) return -1;
            if (s.x == x && s.z == z) return s.cell;
        }
    }
    std::span<const Item> ItemsAt(int x, int z) const {
        const int c = Find(x, z);
        return c < 0 ? std::span<const Item>{} : ItemsOf(cells_[static_cast<size_t>(c)]);
    }

private:
    struct Slot {
        int x = 0, z = 0, cell = -1;
        uint32_t generation = 0;
    };
    struct Pending {
        Item item;
        uint32_t cell;
    };

    static uint32_t Hash(int x, int z) {
        uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(z) * 0x85EBCA77u;
        return h ^ (h >> 15);
    }
    uint32_t CellIndex(int x, int z) {
        uint32_t h = Hash(x, z) & mask_;
        for (;; h = (h + 1) & mask_) {
            Slot& s = slots_[h];
            if (s.generation != generation_) break;
            if (s.x == x && s.z == z) return static_cast<uint32_t>(s.cell);
        }
        const uint32_t cell = static_cast<uint32_t>(cells_.size());
        slots_[h] = {x, z, static_cast<int>(cell), generation_};
        cells_.push_back({x, z, 0, 0});
        if (cells_.size() * 2 > slots_.size()) Resize(slots_.size() * 2);
        return cell;
    }
    // A larger table, the occupied cells placed in it again.
    void Resize(size_t n) {
        slots_.assign(n, Slot{});
        mask_ = static_cast<uint32_t>(n - 1);
        for (size_t i = 0; i < cells_.size(); ++i) {
            uint32_t h = Hash(cells_[i].x, cells_[i].z) & mask_;
            while (slots_[h].generation == generation_) h = (h + 1) & mask_;
            slots_[h] = {cells_[i].x, cells_[i].z, static_cast<int>(i), generation_};
        }
    }

    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    uint32_t generation_ = 0;
    std::vector<Cell> cells_;
    std::vector<Pending> pending_;
    std::vector<Item> items_;
};

}  // namespace mobtown::physics::crowd
