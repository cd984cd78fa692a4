// The game itself (plain `mobtown`, `make play`): the town, the camera, the crowd manager and the
// game's managers, the view shell with every view template, the round controller, and the loader
// that hands over to the round once the scene is ready.
#pragma once

#include "content/town/TownBuilder.h"

namespace mobtown {
class GameController;
class Scene;
class UIManager;
struct AppOptions;
}  // namespace mobtown

namespace mobtown::content {

/// What the game scene is made of, for whoever adds to it (the autoplay's pilot and driver).
struct GameScene {
    Town town;
    GameController* round = nullptr;
    UIManager* views = nullptr;
};

/// Members and bodies made up front for the ten crowds of a round and their growth, so that play
/// makes no new ones.
inline constexpr int kPrewarmedMembers = 800;

/// What the round stands on, without the town, the camera, the platform and the loader: the
/// crowd manager with the game's listeners, the game's managers (sound, models, unlocks, levels, results,
/// identities), the view shell and the round controller, awake (the base views preloaded). The
/// round's tests build on these and a map of their own.
GameController& BuildRoundParts(Scene& scene, int prewarmedMembers = kPrewarmedMembers);

/// Fills `scene` with the game. The round controller builds the ten crowds when the loader
/// calls RealStartGame; until then the town stands empty.
GameScene BuildGameScene(Scene& scene, const AppOptions& options);

}  // namespace mobtown::content
