// Putting a transform back to its parent's origin.
#pragma once

#include "engine/core/Transform.h"

namespace mobtown::TransformExtension {

/// Local position zero, local rotation none, local scale one; returns `trans`.
inline Transform& Reset(Transform& trans) {
    trans.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
    return trans;
}

}  // namespace mobtown::TransformExtension
