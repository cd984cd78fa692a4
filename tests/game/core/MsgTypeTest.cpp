// The game-wide event types: their stored values and the names used in error messages.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/core/MsgType.h"

namespace mobtown {
namespace {

// Holds the enum to a table of number and name pairs, running from 0 to 12 without a gap.
// Inserting an event in the middle would shift the values after it and fail here, so a new event
// belongs at the end with a row of its own.
TEST(MsgType, EveryEventKeepsItsThirtyTwoBitValueAndItsName) {
    // Checked while compiling, so a change of the stored width stops the build before the table
    // runs.
    static_assert(std::is_same_v<std::underlying_type_t<MsgType>, int32_t>);
    struct Case {
        MsgType type;
        int32_t value;
        const char* name;
    };
    const Case cases[] = {
        {MsgType::GameStart, 0, "GameStart"},
        {MsgType::GameFinish, 1, "GameFinish"},
        {MsgType::PointGain, 2, "PointGain"},
        {MsgType::PointConsume, 3, "PointConsume"},
        {MsgType::LevelUp, 4, "LevelUp"},
        {MsgType::KillComputer, 5, "KillComputer"},
        {MsgType::KeyCountChange, 6, "KeyCountChange"},
        {MsgType::ShadowTurn, 7, "ShadowTurn"},
        {MsgType::AchievementFinish, 8, "AchievementFinish"},
        {MsgType::GroupSizeChange, 9, "GroupSizeChange"},
        {MsgType::PlayerKilled, 10, "PlayerKilled"},
        {MsgType::ConvertBurst, 11, "ConvertBurst"},
        {MsgType::PlayerSteal, 12, "PlayerSteal"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.type), c.value) << c.name;
        EXPECT_EQ(ToString(c.type), c.name);
    }
    // 42 lies beyond the last value, 12. The cast is well defined because the enum has a fixed
    // underlying type.
    EXPECT_EQ(ToString(static_cast<MsgType>(42)), "MsgType(?)")
        << "an unknown value still names itself as an event";
}

}  // namespace
}  // namespace mobtown
