// The town sandbox's balancing record, written into the run's `--report` file: per crowd its
// name, look, grade and presets, its size at every second of play, its steals, the members it
// won and lost to other crowds, its kills, and how its round ended.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/core/GroupChange.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {
class LooterBellWether;
}

namespace mobtown::content {}  // namespace mobtown::content

namespace mobtown {
class CrowdScenario;
}

namespace mobtown::content {

class TownReport : public SingletonScene<TownReport> {
public:
    /// `crowd` outlives the report (both belong to the scene).
    explicit TownReport(const CrowdScenario& crowd);

    void OnEnable() override;
    void OnDisable() override;
    /// Samples every crowd's size at each whole second of running play and notes eliminations.
    void Update() override;

    /// Adds "crowds": one entry per group, in group order.
    void Fill(nlohmann::json& report) const;

    struct Record {
        std::vector<int> sizes;    ///< members plus leader at seconds 0, 1, 2, ...; 0 once eliminated
        int won = 0;               ///< members won from other crowds
        int lost = 0;              ///< members lost to other crowds
        double eliminatedAt = -1;  ///< seconds of play; negative while alive
    };
    const std::vector<Record>& records() const { return records_; }

private:
    void OnGroupSizeChange(const GroupChange& change);
    void Sample();

    const CrowdScenario& crowd_;
    std::vector<Record> records_;
    double played_ = 0;  ///< seconds of running play
    int samples_ = 0;
};

}  // namespace mobtown::content
