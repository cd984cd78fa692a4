// What every scene with views stands on: the event system that routes pointer, keys and focus,
// the view manager with its layers, and the cut-to cover on its own canvas above them all.
#pragma once

namespace mobtown {
class Scene;
class UIManager;
}  // namespace mobtown

namespace mobtown::content {

/// The event system, the view manager and the cut-to effect (its cover up in 0.3 s, held 0.2 s,
/// down in 0.3 s) in `scene`; returns the manager.
UIManager& BuildViewShell(Scene& scene);

}  // namespace mobtown::content
