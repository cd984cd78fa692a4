/*
 * Sets one instancing flag on all listed materials at Start, skipping empty entries; it needs both
 * the quality setting and the phone check to agree.
 */
#include "game/presentation/MatInstancingChanger.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/data/QualityManager.h"

namespace mobtown {

void MatInstancingChanger::Start() {
    const bool on = QualityManager::GPUInstancingEnable() && !QualityManager::ShouldCloseInstancingPhone();
    for (const auto& mat : mats)
        if (mat) mat->enableInstancing = on;
    Log::Info("change mat gpu instancing {0}", on);
}

}  // namespace mobtown
