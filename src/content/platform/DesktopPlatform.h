// The platform side of a game scene: the host chosen by `--host`, the bridge object, the ads
// logic, and the delivery of the host's callbacks in each frame's pre-update phase.
#pragma once

namespace mobtown {
class Scene;
struct AppOptions;
}  // namespace mobtown

namespace mobtown::content {

/// Call after ResetGameStatics and after the frame's input hook was added.
void StartPlatform(Scene& scene, const AppOptions& options);

}  // namespace mobtown::content
