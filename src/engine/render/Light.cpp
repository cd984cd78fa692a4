/*
 * Keeps a light on its scene's registry list from OnEnable until OnDisable, and works out its unit
 * direction from the transform at each call.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace mobtown {

void Light::OnEnable() { RenderRegistry::Add(gameObject().scene().Extension<RenderRegistry>().lights, this); }
void Light::OnDisable() {
    RenderRegistry::Remove(gameObject().scene().Extension<RenderRegistry>().lights, this);
}

Vec3 Light::direction() const { return transform().forward().Normalized(); }

}  // namespace mobtown
