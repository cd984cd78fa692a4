/*
 * Applies a look in two passes; an object listed in both `actives` and `deactives` ends with the
 * second pass's !on.
 */
#include "game/foundation/ToggleActive.h"

#include "game/foundation/SceneObjectExtension.h"

namespace mobtown {

void ToggleActive::SetIsOn(bool on) {
    isOn_ = on;
    for (const auto& object : actives) SceneObjectExtension::SmartSetActive(object.Get(), on);
    for (const auto& object : deactives) SceneObjectExtension::SmartSetActive(object.Get(), !on);
}

}  // namespace mobtown
