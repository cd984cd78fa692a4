// The game camera and the sun of the sandboxes: a follower rig with the camera above and behind
// the followed leader, the zoom controller that widens the view as that crowd grows, and a
// directional light with its shadow control.
#pragma once

namespace mobtown {
class CameraController;
class CameraFollow;
class LightShadowCtl;
class Scene;
}  // namespace mobtown

namespace mobtown::content {

struct SandboxRig {
    CameraFollow* follow = nullptr;
    CameraController* camera = nullptr;
    LightShadowCtl* shadows = nullptr;
};

/// The rig and the sun in `scene`; `maxGroupSize` is the crowd size at which the camera is zoomed
/// fully out.
SandboxRig BuildSandboxRig(Scene& scene, int maxGroupSize = 120);

}  // namespace mobtown::content
