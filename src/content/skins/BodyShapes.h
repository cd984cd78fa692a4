// The body shapes of the skin model templates, as baked idle and run frames. Bodies are drawn in
// light shades so that the colour-scheme material tints them: one body serves many skins.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace mobtown::content {

/// The body templates, by SkinType.
enum class BodyShape {
    Runner = 0,    ///< average build
    Bruiser = 1,   ///< stocky, broad shoulders
    Beanpole = 2,  ///< tall and thin
    Shorty = 3,    ///< short legs, big head
    Roundy = 4,    ///< round belly
    Sprinter = 5,  ///< slim, long legs, a cap
    Bear = 6,
    Cat = 7,
    Duck = 8,
};
inline constexpr int kBodyShapeCount = 9;

inline constexpr int kIdleFrames = 8;
inline constexpr float kIdleFrameRate = 8.0f;  ///< one slow breath a second
inline constexpr int kRunFrames = 8;
inline constexpr float kRunFrameRate = 16.0f;  ///< two strides a second

struct BodyFrames {
    std::vector<std::shared_ptr<Mesh>> idle, run;
    /// Where the bag sits: the middle of the back, in the model's space (the model faces +z).
    Vec3 bagPoint;
};

/// The frames of `shape`, baked on first use and shared by every model of that shape.
const BodyFrames& FramesOf(BodyShape shape);

}  // namespace mobtown::content
