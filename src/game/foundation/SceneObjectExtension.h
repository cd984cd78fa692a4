// Changing an object's active flag only when it differs, so that no needless enable or
// disable hooks run.
#pragma once

#include "engine/core/GameObject.h"

namespace mobtown::SceneObjectExtension {

/// Sets the object's own active flag to `active` when it differs.
inline void SmartSetActive(GameObject& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
}
inline void SmartSetActive(GameObject* object, bool active) {
    if (object) SmartSetActive(*object, active);
}
/// The same for the component's object.
inline void SmartSetActive(Component* component, bool active) {
    if (component) SmartSetActive(component->gameObject(), active);
}

}  // namespace mobtown::SceneObjectExtension
