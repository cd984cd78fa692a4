// The props sandbox: a small town of streets and blocks drawn with the town's looks (houses,
// buildings, open houses with their contents, trees, cars, street furniture) around a plaza that
// shows every kind in all its colourings, under the game's high camera. Shared by
// `mobtown --sandbox props`, the look's tests and the town drawing benchmark. The town file's own
// town is shown the same way by `mobtown --sandbox town-look`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {
class Camera;
class Light;
class MeshRenderer;
class Scene;
}  // namespace mobtown

namespace mobtown::content {

struct PropsSandboxOptions {
    /// Blocks along each side of the town; the middle one is the plaza of kinds. 5 makes about
    /// 2,000 props.
    int blocks = 5;
    /// Props drawn in instanced calls with the others of their mesh and material.
    bool instanced = true;
    bool shadows = true;
    uint64_t seed = 11;
};

/// Holds the camera over the plaza at the game's height for `holdFrames` frames, then rises to
/// look at the whole town over `riseFrames` frames: screenshots of the look close up and far.
class PropsSandboxCamera : public Component {
public:
    void LateUpdate() override;

    Vec3 plaza{}, near{0, 34, -22}, far{0, 150, -97};
    int holdFrames = 60, riseFrames = 150;

private:
    int frame_ = 0;
};

struct PropsSandbox {
    Camera* camera = nullptr;
    Light* light = nullptr;
    /// The renderers of the things drawn with the town's looks, ground and roads included.
    std::vector<MeshRenderer*> props;
};

PropsSandbox BuildPropsSandbox(Scene& scene, const PropsSandboxOptions& options = {});

/// The town file's town with its looks and nothing else (no crowds), the sandbox's camera holding
/// over the first player start at the game's height and then rising over the town's centre. False,
/// with the problems logged, when the town file is refused.
bool BuildTownLookSandbox(Scene& scene);

}  // namespace mobtown::content
