// The address map behind the crowd's looter caches: what is kept is found again, through growth
// and past colliding homes, and what is not kept is not found.
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/AddressMap.h"

namespace mobtown {
namespace {

struct Thing {
    int id = 0;
    char room[12] = {};  // objects of 16 bytes: neighbours share every low bit but their own
};

TEST(AddressMapTest, KeptValuesAreFoundThroughGrowthAndOthersAreNot) {
    std::vector<Thing> keys(5000), values(5000);
    AddressMap<Thing, Thing> map;
    EXPECT_EQ(map.Find(&keys[0]), nullptr);  // nothing kept yet, no room made
    map.Reserve(100);                        // far fewer than kept below: it grows
    for (size_t i = 0; i < keys.size(); i += 2) map.Insert(&keys[i], &values[i]);
    EXPECT_EQ(map.size(), keys.size() / 2);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i % 2 == 0)
            ASSERT_EQ(map.Find(&keys[i]), &values[i]) << i;
        else
            ASSERT_EQ(map.Find(&keys[i]), nullptr) << i;
    }
}

}  // namespace
}  // namespace mobtown
