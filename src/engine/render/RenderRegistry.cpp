/*
 * Hooks ClearFrame into the scene's pre-update step; the hook holds a pointer to this registry.
 */
#include "engine/render/RenderRegistry.h"

namespace mobtown {

RenderRegistry::RenderRegistry(Scene& scene) {
    scene.AddPreUpdateHook([this] { ClearFrame(); });
}

}  // namespace mobtown
