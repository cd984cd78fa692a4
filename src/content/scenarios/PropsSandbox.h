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

/// The sandbox's camera flight, for screenshots of the look as the player sees it: over its start
/// at the game's height for `holdFrames` frames, rising over `riseFrames` frames to the game's
/// zoomed-out height above the same point and holding there as long, then rising again over the
/// town's centre to see the whole town. With the defaults frame 30 is close up, frame 210 zoomed
/// out and frame 400 over the town.
class PropsSandboxCamera : public Component {
public:
    void LateUpdate() override { Place(frame_++); }
    /// Goes on `frames` frames further along the flight at once (a benchmark's far view).
    void Skip(int frames) {
        frame_ += frames;
        Place(frame_);
    }

    Vec3 start{}, near{0, 34, -22}, zoomedOut{0, 58, -38}, far{0, 150, -97};
    int holdFrames = 60, riseFrames = 120;

private:
    void Place(int frame);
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
