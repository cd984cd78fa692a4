// The crowd backend's grid: whether its cells are an array over the box or a table of occupied
// cells, each cell holds its items in the order they were added, the cells come in the order their
// first item was added, and a row's neighbouring cells read as one run.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "engine/physics/CrowdGrid.h"

namespace mobtown {
namespace {

using physics::crowd::CellGrid;

struct Placed {
    int item, x, z;
};

std::vector<int> Items(std::span<const int> run) { return {run.begin(), run.end()}; }
std::vector<int> Items(CellGrid<int>& grid, CellGrid<int>::Run run) {
    return Items(grid.items().subspan(run.begin, run.end - run.begin));
}

TEST(CrowdGridTest, CellsKeepTheirItemsInTheOrderAddedWhereverTheBoxIsEmpty) {
    struct Case {
        const char* name;
        std::vector<Placed> items;
        bool dense;
    };
    // Two crowds with empty rows and empty stretches of rows between them; the same strewn so far
    // apart that only a table of the occupied cells is worth keeping.
    const Case cases[] = {
        {"compact box",
         {{0, 3, 1}, {1, 5, 1}, {2, 3, 1}, {3, 4, 2}, {4, 0, 0}, {5, 5, 1}, {6, 30, 40}, {7, 3, 1}},
         true},
        {"far apart",
         {{0, 3, 1}, {1, 5, 1}, {2, 3, 1}, {3, 4, 2}, {4, 0, 0}, {5, 5, 1}, {6, 9000, 8000}, {7, 3, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid<int> grid;
        grid.Reserve(4);                           // fewer than are added: the grid grows
        for (int round = 0; round < 2; ++round) {  // filled again, as every step does
            grid.Begin();
            for (const Placed& p : c.items) grid.Add(p.item, p.x, p.z);
            grid.End();
            EXPECT_EQ(grid.dense(), c.dense);
            EXPECT_EQ(Items(grid.ItemsAt(3, 1)), (std::vector<int>{0, 2, 7}));
            EXPECT_EQ(Items(grid.ItemsAt(5, 1)), (std::vector<int>{1, 5}));
            EXPECT_EQ(Items(grid.ItemsAt(4, 1)), std::vector<int>{});
            EXPECT_EQ(Items(grid.ItemsAt(-1, 0)), std::vector<int>{});
            const Placed& far = c.items[6];
            EXPECT_EQ(Items(grid.ItemsAt(far.x, far.z)), std::vector<int>{6});
            // The cells in the order of their first item; their runs cover every item once.
            std::vector<std::pair<int, int>> cells;
            size_t covered = 0;
            for (const auto& cell : grid.cells()) {
                cells.emplace_back(cell.x, cell.z);
                EXPECT_EQ(Items(grid, {cell.begin, cell.end}), Items(grid.ItemsAt(cell.x, cell.z)));
                covered += cell.end - cell.begin;
            }
            EXPECT_EQ(cells,
                      (std::vector<std::pair<int, int>>{{3, 1}, {5, 1}, {4, 2}, {0, 0}, {far.x, far.z}}));
            EXPECT_EQ(covered, c.items.size());
        }
        if (grid.dense()) {
            EXPECT_EQ(Items(grid, grid.RowRun(2, 6, 1)), (std::vector<int>{0, 2, 7, 1, 5}));
            EXPECT_EQ(Items(grid, grid.RowRun(4, 4, 1)), std::vector<int>{});
            EXPECT_EQ(Items(grid, grid.RowRun(-5, 100, 2)), std::vector<int>{3});
            EXPECT_EQ(Items(grid, grid.RowRun(0, 40, 20)), std::vector<int>{});  // a row with nothing in it
        }
    }
}

TEST(CrowdGridTest, AnEmptyFillingHasNoCellsAndNoItems) {
    CellGrid<int> grid;
    grid.Begin();
    grid.Add(1, 2, 3);
    grid.End();
    grid.Begin();
    grid.End();
    EXPECT_TRUE(grid.cells().empty());
    EXPECT_TRUE(grid.items().empty());
    EXPECT_TRUE(grid.ItemsAt(2, 3).empty());
    // Anywhere, below zero too (the look-up measures from the box's corner).
    EXPECT_TRUE(grid.ItemsAt(-21, -5).empty());
    EXPECT_TRUE(Items(grid, grid.RowRun(-30, -20, -5)).empty());
}

}  // namespace
}  // namespace mobtown
