// Engine-private: the crowd backend's uniform grid over the plane. Items are kept in runs, one
// run per occupied cell, so that a cell's items sit side by side in memory. Where the items
// cover a compact area (a crowd, the town), the cells are an array over their bounding box, row
// by row, so that a cell and its neighbour along x are next to each other and a look-up is an
// index; items strewn far apart go into an open-addressed table of the occupied cells instead.
// Built again by counting sort whenever its items move (every step for the moving circles, on a
// change for the static world); the arrays keep their capacity, so a warmed-up grid allocates
// nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/physics/CrowdBuffer.h"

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

    /// Room for `n` items without allocating (the array over the box for as many cells as it
    /// takes before the table is used instead).
    void Reserve(size_t n) {
        pending_.reserve(n);
        items_.reserve(n);
        cells_.reserve(n);
        cellOf_.reserve(n);
        starts_.reserve(std::max<size_t>(kArrayCellsPerItem * n, kArrayCellsAlways) + 1);
        rowFirst_.reserve(std::max<size_t>(kArrayCellsPerItem * n, kArrayCellsAlways));
        rowLast_.reserve(std::max<size_t>(kArrayCellsPerItem * n, kArrayCellsAlways));
        size_t slots = 64;
        while (slots < n * 2) slots <<= 1;
        if (slots > slots_.size()) Resize(slots);
    }

    /// Starts a new filling.
    void Begin() {
        cells_.clear();
        pending_.clear();
        x0_ = z0_ = INT32_MAX;
        x1_ = z1_ = INT32_MIN;
    }
    void Add(const Item& item, int x, int z) { Add(x, z) = item; }
    /// Adds an item to cell (x, z) and gives it to be written in place.
    Item& Add(int x, int z) {
        x0_ = std::min(x0_, x);
        x1_ = std::max(x1_, x);
        z0_ = std::min(z0_, z);
        z1_ = std::max(z1_, z);
        Pending& p = pending_.push_back();
        p.x = x;
        p.z = z;
        return p.item;
    }
    /// Sorts the items added since Begin into their cells' runs (each run in the order added).
    void End() {
        items_.resize(pending_.size());
        if (pending_.empty()) {
            dense_ = true;
            x0_ = z0_ = width_ = height_ = 0;  // an empty box, where look-ups find nothing
            return;
        }
        const int64_t width = int64_t{x1_} - x0_ + 1, height = int64_t{z1_} - z0_ + 1;
        // An array over the box while it is not much larger than the items are many.
        dense_ =
            width * height <=
            std::max<int64_t>(kArrayCellsPerItem * static_cast<int64_t>(pending_.size()), kArrayCellsAlways);
        if (dense_) {
            width_ = static_cast<int>(width);
            height_ = static_cast<int>(height);
            FillArray();
        } else {
            FillTable();
        }
    }

    /// Every item, cell by cell (a cell's run is [begin, end) of it).
    std::span<Item> items() { return {items_.data(), items_.size()}; }
    /// The occupied cells, in the order their first item was added (the solve's order follows it:
    /// the same inputs, the same order, whichever way the cells are kept).
    const std::vector<Cell>& cells() const { return cells_; }
    std::span<const Item> ItemsAt(int x, int z) const { return ItemsIn(RunAt(x, z)); }

    /// Whether the cells are the array over the box (then RowRun serves).
    bool dense() const { return dense_; }

    /// Where in items() a cell's run lies (an empty run where nothing is).
    struct Run {
        uint32_t begin = 0, end = 0;
    };
    Run RunAt(int x, int z) const {
        if (dense_) {
            const int i = x - x0_, j = z - z0_;
            if (i < 0 || j < 0 || i >= width_ || j >= height_) return {};
            const size_t k = static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i);
            return {starts_[k], starts_[k + 1]};
        }
        const int c = Find(x, z);
        if (c < 0) return {};
        return {cells_[static_cast<size_t>(c)].begin, cells_[static_cast<size_t>(c)].end};
    }
    /// With the array: where the items of the cells x0 to x1 of row z lie in items(), as one run
    /// (a row's cells lie side by side); only the part inside the box.
    Run RowRun(int x0, int x1, int z) const {
        const int j = z - z0_;
        const int i0 = std::max(x0 - x0_, 0), i1 = std::min(x1 - x0_, width_ - 1);
        if (j < 0 || j >= height_ || i0 > i1) return {};
        const size_t row = static_cast<size_t>(j) * static_cast<size_t>(width_);
        return {starts_[row + static_cast<size_t>(i0)], starts_[row + static_cast<size_t>(i1) + 1]};
    }

private:
    static constexpr int kArrayCellsPerItem = 8, kArrayCellsAlways = 32768;

    struct Slot {
        int x = 0, z = 0, cell = -1;
        uint32_t generation = 0;
    };
    struct Pending {
        Item item;
        int x, z;
    };

    std::span<const Item> ItemsIn(Run r) const { return {items_.data() + r.begin, r.end - r.begin}; }
    size_t IndexOf(int x, int z) const {
        return static_cast<size_t>(z - z0_) * static_cast<size_t>(width_) + static_cast<size_t>(x - x0_);
    }
    // A counting sort into the array: each cell's count, then the running sum as each cell's end,
    // then the items from the last back, each taking the place before its cell's end (so a run
    // keeps the order added and every end becomes a begin). In a sparse box (the town's crowds far
    // apart) most of a row is empty: the sum is carried over a row's empty ends with a fill.
    void FillArray() {
        const size_t area = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        starts_.assign(area + 1, 0);
        rowFirst_.assign(static_cast<size_t>(height_), width_);
        rowLast_.assign(static_cast<size_t>(height_), -1);
        for (const Pending& p : pending_) {
            if (starts_[IndexOf(p.x, p.z)]++ != 0) continue;
            cells_.push_back({p.x, p.z, 0, 0});  // its first item
            const size_t j = static_cast<size_t>(p.z - z0_);
            rowFirst_[j] = std::min(rowFirst_[j], p.x - x0_);
            rowLast_[j] = std::max(rowLast_[j], p.x - x0_);
        }
        // The empty cells from one row's last occupied cell to the next's first (empty rows
        // between them included) lie side by side: each such stretch is one fill.
        uint32_t sum = 0;
        uint32_t* filled = starts_.data();  // the cells before it hold their ends
        for (size_t j = 0; j < static_cast<size_t>(height_); ++j) {
            const int first = rowFirst_[j], last = rowLast_[j];
            if (last < 0) continue;  // nothing in the row
            uint32_t* row = starts_.data() + j * static_cast<size_t>(width_);
            Fill(filled, row + first, sum);
            for (int i = first; i <= last; ++i) row[i] = sum += row[i];
            filled = row + last + 1;
        }
        Fill(filled, starts_.data() + area, sum);
        starts_[area] = sum;
        for (size_t i = pending_.size(); i-- > 0;) {
            const Pending& p = pending_[i];
            items_[--starts_[IndexOf(p.x, p.z)]] = p.item;
        }
        for (Cell& c : cells_) {
            const size_t k = IndexOf(c.x, c.z);
            c.begin = starts_[k];
            c.end = starts_[k + 1];
        }
    }
    // std::fill four at a time (the compiler leaves a fill of unknown length one by one).
    static void Fill(uint32_t* from, uint32_t* to, uint32_t value) {
        using Four = uint32_t __attribute__((vector_size(16)));
        const Four four = {value, value, value, value};
        for (; to - from >= 4; from += 4) std::memcpy(from, &four, sizeof four);
        for (; from < to; ++from) *from = value;
    }
    void FillTable() {
        if (++generation_ == 0) {  // wrapped: every slot is stale anyway
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
        size_t n = 64;
        while (n < pending_.size() * 2) n <<= 1;
        if (n > slots_.size()) Resize(n);
        cellOf_.clear();
        for (const Pending& p : pending_) cellOf_.push_back(CellIndex(p.x, p.z));
        for (Cell& c : cells_) c.begin = c.end = 0;
        for (uint32_t c : cellOf_) ++cells_[c].end;
        uint32_t at = 0;
        for (Cell& c : cells_) {
            c.begin = at;
            at += c.end;
            c.end = c.begin;
        }
        for (size_t i = 0; i < pending_.size(); ++i) items_[cells_[cellOf_[i]].end++] = pending_[i].item;
    }

    static uint32_t Hash(int x, int z) {
        uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(z) * 0x85EBCA77u;
        return h ^ (h >> 15);
    }
    // The index of the cell in cells_, or -1 when nothing is in it.
    int Find(int x, int z) const {
        if (slots_.empty()) return -1;
        for (uint32_t h = Hash(x, z) & mask_;; h = (h + 1) & mask_) {
            const Slot& s = slots_[h];
            if (s.generation != generation_) return -1;
            if (s.x == x && s.z == z) return s.cell;
        }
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
    // A larger table, the occupied cells placed in it again. While the array holds the filling
    // the table holds none (its empty slots may even carry the current generation before the
    // first table filling): the next FillTable files its own cells.
    void Resize(size_t n) {
        slots_.assign(n, Slot{});
        mask_ = static_cast<uint32_t>(n - 1);
        if (dense_) return;
        for (size_t i = 0; i < cells_.size(); ++i) {
            uint32_t h = Hash(cells_[i].x, cells_[i].z) & mask_;
            while (slots_[h].generation == generation_) h = (h + 1) & mask_;
            slots_[h] = {cells_[i].x, cells_[i].z, static_cast<int>(i), generation_};
        }
    }

    Buffer<Pending> pending_;
    std::vector<Item> items_;
    std::vector<Cell> cells_;
    // The array over the box.
    bool dense_ = true;
    int x0_ = 0, z0_ = 0, width_ = 0, height_ = 0;
    int x1_ = 0, z1_ = 0;                  // the box's far corner while it is filled
    std::vector<uint32_t> starts_;         // per cell of the box, where its run begins
    std::vector<int> rowFirst_, rowLast_;  // FillArray: per row, its first and last occupied cell
    // The table of occupied cells.
    std::vector<Slot> slots_;
    std::vector<uint32_t> cellOf_;  // per pending item, its cell
    uint32_t mask_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace mobtown::physics::crowd
