// `mobtown --sandbox ui`: a gallery of the UI's widgets and graphics on the base layer, and a view
// opened over it on each of the other layers with the cut-to cover between them, played by a
// script of pointer and key events (headless or in a window).
#pragma once

namespace mobtown {
class Scene;
}

namespace mobtown::content {

/// Registers the sandbox's view templates under "UI/Sandbox/...".
void RegisterUISandboxViews();

struct UISandboxOptions {
    /// Plays the scripted pointer and key events; off, the gallery waits for the player.
    bool script = true;
    /// Starts the script again from the gallery when it ends.
    bool loop = true;
};

/// Builds the event system, the view manager, the cut-to cover and opens the gallery.
void BuildUISandbox(Scene& scene, const UISandboxOptions& options = {});

}  // namespace mobtown::content
