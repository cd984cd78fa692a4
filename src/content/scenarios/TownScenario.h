// The ten crowds in the town, built the same way for the town sandbox, the crowd benchmark and
// the tests: the town from its file, the player's crowd at the map's special point and nine
// computer crowds under `Computer`, each dressed by the fake-player generator and given a grade
// and presets drawn from the data sets, at start points clear of the player's.
#pragma once

#include <cstdint>
#include <vector>

#include "content/town/TownBuilder.h"
#include "engine/core/Component.h"

namespace mobtown {
class Computer;
class CrowdScenario;
class FakePlayerGenerator;
class LooterBellWether;
class Player;
class Scene;
}  // namespace mobtown

namespace mobtown::content {

struct TownScenarioConfig {
    uint64_t seed = 1;
    /// Members of the player's crowd at the start (the leader not counted).
    int playerMembers = 4;
    /// Members of all ten crowds at the start, shared out evenly (the benchmarks' sizes); below 0
    /// each computer crowd starts at a size drawn from its grade's range.
    int totalMembers = -1;
    /// Members and bodies made in advance beyond the start crowds, for a round's growth.
    int prewarmExtra = 600;
    /// The crowds wear skin and bag models (and draw their members); without them they have no look.
    bool models = false;
};

struct TownScenario {
    CrowdScenario* crowd = nullptr;
    Town town;
    FakePlayerGenerator* identities = nullptr;
    Player* player = nullptr;
    /// Groups 1 to 9, in group order.
    std::vector<Computer*> computers;
};

/// Keeps the town scenario alive as long as the scene.
class TownScenarioHost : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    TownScenario town;
};

/// The town from its file; when the file is refused (its problems logged) no town but a bare map
/// with computer starts around the origin, so the crowds play on bare ground.
Town LoadTownOrBare(Scene& scene);

/// Builds the town and the round's ten crowds in `scene`, prepared as behind the main menu:
/// standing, the round not yet running. What it made lives as long as the scene. A town file
/// that is refused leaves the town empty (its problems logged), the crowds on bare ground.
TownScenario& BuildTownScenario(Scene& scene, const TownScenarioConfig& config = {});

/// The formations settle, the map prepares its fields, the round runs (Game.State Running) and
/// the computer crowds start; the player's crowd starts at the first touch of the stick.
void StartTownRound(TownScenario& town);

}  // namespace mobtown::content
