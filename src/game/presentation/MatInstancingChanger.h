// Switches instanced drawing on a designer-listed set of materials before its first frame: on
// where the device can instance and the phone is not one known to draw it wrongly.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace mobtown {

class Material;

class MatInstancingChanger : public Component {
public:
    /// Runs before the first frame, once the builder has listed the materials.
    void Start() override;

    std::vector<std::shared_ptr<Material>> mats;
};

}  // namespace mobtown
