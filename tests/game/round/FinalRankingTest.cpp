// The final ranking taken when a round ends: larger crowds first, the later captured crowd ahead
// on a tie (so the player, captured first, loses every tie), the dead last.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/crowd/LooterBellWether.h"
#include "game/round/GameStatics.h"
#include "game/screens/GameResult.h"

namespace mobtown {
namespace {

// Builds a scene with crowds of given sizes, captures the ranking as the end of a round would, and
// compares the order and the player's place. Rank does the work for both tests: group g of the
// list gets ID g, so group 0 is the player and an ID taken from the ranking indexes the input
// again. The results are copied out because the scene is gone by the time they are checked.
struct Crowd {
    int members;
    bool dead;
};

struct Ranked {
    std::vector<int> ids;
    int playerRank;
    bool no1, victory;
};

// Groups 0, 1, 2, ... of these sizes captured in group order.
Ranked Rank(const std::vector<Crowd>& crowds) {
    Time::Reset();
    ResetGameStatics(3);
    Ranked out;
    {
        // The inner block destroys the scene before the closing ResetGameStatics, which complains
        // about scene-wide instances still alive.
        Scene scene;
        CrowdScenario scenario(scene);
        auto* result = scene.CreateGameObject("Result")->AddComponent<GameResult>();
        for (size_t g = 0; g < crowds.size(); ++g) {
            LooterBellWether& leader = scenario.AddGroup(
                static_cast<int>(g), {30.0f * static_cast<float>(g), 0, 0}, crowds[g].members);
            leader.hasKilled = crowds[g].dead;
        }
        result->Capture();
        for (const GameResult::PlayerInfo& e : result->Ranking()) {
            out.ids.push_back(e.ID);
            const Crowd& c = crowds[static_cast<size_t>(e.ID)];
            // The leader counts as a body, so 5 members give 6; a dead crowd counts 0 whatever
            // members it was given.
            EXPECT_EQ(e.bodyCount, c.dead ? 0 : c.members + 1) << "group " << e.ID;
            EXPECT_EQ(e.isDead, c.dead);
            EXPECT_EQ(e.playerName, scenario.leaders()[static_cast<size_t>(e.ID)]->PlayerName);
        }
        out.playerRank = result->PlayerRank();
        out.no1 = result->PlayerIsNo1();
        out.victory = result->PlayerIsVictory();
    }
    ResetGameStatics();
    return out;
}

TEST(FinalRanking, LargerCrowdsFirstTheLaterCapturedAheadOnATieAndTheDeadLastInReverse) {
    // The body counts are 12, 12, 6, 12, 0, 0. The three crowds of 12 come out as 3, 1, 0, then
    // group 2 with 6, then the dead as 5, 4, which puts the player third.
    const Ranked r = Rank({{11, false}, {11, false}, {5, false}, {11, false}, {0, true}, {3, true}});
    EXPECT_EQ(r.ids, (std::vector<int>{3, 1, 0, 2, 5, 4}));
    EXPECT_EQ(r.playerRank, 3);
    EXPECT_FALSE(r.no1);
    EXPECT_FALSE(r.victory) << "third place";
}

TEST(FinalRanking, VictoryIsFirstOrSecondPlaceAlive) {
    struct Case {
        const char* what;
        std::vector<Crowd> crowds;
        int rank;
        bool no1, victory;
    };
    // The dead rows separate the two flags: a dead player alone is still number one by place, but
    // victory also needs the player alive, so a dead second place is no victory either.
    const Case cases[] = {
        {"first", {{9, false}, {4, false}, {2, false}}, 1, true, true},
        {"second", {{4, false}, {9, false}, {2, false}}, 2, false, true},
        {"second on a tie lost", {{4, false}, {4, false}, {9, false}}, 3, false, false},
        {"dead among the dead", {{0, true}, {0, true}}, 2, false, false},
        {"dead but alone", {{0, true}}, 1, true, false},
    };
    for (const Case& c : cases) {
        const Ranked r = Rank(c.crowds);
        EXPECT_EQ(r.playerRank, c.rank) << c.what;
        EXPECT_EQ(r.no1, c.no1) << c.what;
        EXPECT_EQ(r.victory, c.victory) << c.what;
    }
}

}  // namespace
}  // namespace mobtown
