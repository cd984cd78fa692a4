// The rounds of a run as the run report tells them: for each round, how it ended, the final
// ranking with each place's reward, the player's own figures, the coins, level and experience
// before and after, and the views opened on the way, by name. A round's record opens with the
// main menu it starts from and closes when its boards are left (the main menu opens again after
// its finish); `roundsToPlay` ends the run at that moment of the N-th round.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/SingletonScene.h"

namespace mobtown {
class UIData;
}

namespace mobtown::content {

class RoundReport : public SingletonScene<RoundReport> {
public:
    struct Place {
        int id = 0;
        std::string name;
        bool isDead = false;
        int bodyCount = 0;
        int level = 0;
        int reward = 0;
    };
    struct Balance {
        int coins = 0, level = 0, ex = 0;
    };
    struct Round {
        int index = 0;
        bool died = false;
        bool overtime = false;
        int playerRank = 0;
        std::vector<Place> ranking;
        int maxSize = 0, kills = 0, convert = 0, convertOther = 0;
        Balance before, after;
        std::vector<std::string> screens;
        int64_t frames = 0;
        bool started = false, finished = false;
    };

    /// Ends the run (App::RequestQuit) once this many rounds' boards have been left; none plays on.
    std::optional<int> roundsToPlay;

    /// The rounds whose boards were left, in order.
    const std::vector<Round>& rounds() const { return rounds_; }
    /// The round under way (from its main menu on), if any.
    const Round* current() const { return current_ ? &*current_ : nullptr; }

    /// Adds "rounds" (the rounds whose boards were left) and "store" (every settings entry now).
    void Fill(nlohmann::json& report) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnViewOpened(const UIData& view);
    void OnGameStart();
    void OnGameFinish();
    static Balance BalanceNow();

    std::vector<Round> rounds_;
    std::optional<Round> current_;
    int listener_ = 0;
};

/// Adds the round report to the game scene.
RoundReport& AddRoundReport(Scene& scene);

}  // namespace mobtown::content
