// `--autoplay`: the game plays itself through the same doors a player uses. The player's crowd
// is steered by the town's stick pilot while the round runs and nothing waits for an answer;
// every screen is answered by the ScreenAnswerer pressing the button its view put the focus on.
#pragma once

namespace mobtown {
class LooterManager;
class Scene;
}  // namespace mobtown

namespace mobtown::content {

struct Town;
class SandboxStickPilot;
class ScreenAnswerer;

struct Autoplay {
    SandboxStickPilot* pilot = nullptr;
    ScreenAnswerer* answerer = nullptr;
};

/// Adds the pilot (for `manager`'s crowds in `town`) and the screen answerer to the game scene;
/// call after the view manager, the crowd manager and the platform are built.
Autoplay AddAutoplay(Scene& scene, const LooterManager& manager, const Town& town);

}  // namespace mobtown::content
