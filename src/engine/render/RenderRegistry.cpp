#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/CullingGroup.h"

namespace mobtown {

RenderRegistry::RenderRegistry(Scene& scene) {
    scene.AddPreUpdateHook([this] {
        ClearFrame();
        CheckCullingGroups();
    });
}

void RenderRegistry::CheckCullingGroups() {
    // Groups made by a report join at the next check; disposed ones are left as nulls until now.
    const size_t n = cullingGroups.size();
    for (size_t i = 0; i < n; ++i)
        if (CullingGroup* g = cullingGroups[i]) g->Check();
    cullingGroups.erase(std::remove(cullingGroups.begin(), cullingGroups.end(), nullptr), cullingGroups.end());
}

}  // namespace mobtown
