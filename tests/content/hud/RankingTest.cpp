// The HUD's live ranking over standing crowds: the three top rows, the player's own row with its
// place when it is not among them, ties, and the live places and first-place marker it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Text.h"
#include "game/ui/RankItem.h"
#include "game/ui/Ranking.h"

namespace mobtown::content {
namespace {

using LiveRanking = HudFixture;

Ranking& RankingOf(GameMenu& menu) { return *menu.gameObject().GetComponentInChildren<Ranking>(); }

// A hidden row reads "-". The place is added only for a row that has a rankText, so the top rows
// compare as "Crowd 5 31" and the player's own row as "Player 7 5th".
std::string RowText(const RankItem& row) {
    if (!row.gameObject().activeInHierarchy()) return "-";
    std::string s = row.playerNameText->text + " " + row.bodyCountText->text;
    if (row.rankText) s += " " + row.rankText->text;
    return s;
}

// Each count is one above the members given, as the leader counts too. In the first case the
// crowds come to 31, 21, 13, 10, 7 and 4, so the player's 7 is fifth and its own row shows. With
// four crowds of 13 the later group ranks higher, which leaves the player fourth.
TEST_F(LiveRanking, ShowsTheTopThreeAndThePlayersPlaceOnlyWhenBelowThem) {
    const struct {
        std::vector<int> members;       // the player's crowd first
        std::vector<std::string> rows;  // three top rows, then the player's row
        int playerPlace;
    } cases[] = {
        {{6, 20, 9, 12, 3, 30}, {"Crowd 5 31", "Crowd 1 21", "Crowd 3 13", "Player 7 5th"}, 5},
        {{25, 20, 9, 30, 3}, {"Crowd 3 31", "Player 26", "Crowd 1 21", "-"}, 2},
        {{12, 12, 12, 12}, {"Crowd 3 13", "Crowd 2 13", "Crowd 1 13", "Player 13 4th"}, 4},
        {{4, 2}, {"Player 5", "Crowd 1 3", "-", "-"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        // The framework has already run SetUp once, so each case ends that round and starts a
        // fresh one. The last case is torn down by the framework.
        TearDown();
        SetUp();
        Crowds(c.members);
        GameMenu& menu = OpenHud();
        Frame();
        Ranking& ranking = RankingOf(menu);
        std::vector<std::string> rows;
        for (const auto& row : ranking.topRank) rows.push_back(RowText(*row.Get()));
        rows.push_back(RowText(*ranking.playerRank.Get()));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(Leader(0).realTimeRank, c.playerPlace);
        for (LooterBellWether* leader : crowd->leaders())
            EXPECT_EQ(leader->IsFirst(), leader == ranking.rank().front()) << leader->PlayerName;
    }
}

// The counts are 26, 1 and 31, so the player takes the second row. Once crowd 1 is eliminated its
// place is -1 and the third row has nobody to show.
TEST_F(LiveRanking, ThePlayersRowIsMarkedAndEliminatedCrowdsDropOut) {
    Crowds({25, 0, 30});
    GameMenu& menu = OpenHud();
    Frame();
    Ranking& ranking = RankingOf(menu);
    const RankItem& second = *ranking.topRank[1].Get();
    EXPECT_TRUE(second.specialGOs[0]->activeSelf()) << "the player's own row stands out";
    EXPECT_FALSE(second.normalGOs[0]->activeSelf());
    EXPECT_FALSE(ranking.topRank[0]->specialGOs[0]->activeSelf());
    Leader(0).KillPlayer(Leader(1));
    Frame();
    EXPECT_EQ(RowText(*ranking.topRank[2].Get()), "-");
    EXPECT_EQ(Leader(1).realTimeRank, -1);
    EXPECT_EQ(ranking.rank().size(), 2u);
}

}  // namespace
}  // namespace mobtown::content
