// A half-line in the world: where a camera looks through a screen point, what a query casts.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< unit length when made by a camera
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mobtown
