// The on-screen test, kept apart from the text helpers so that only its users link the camera.
#include "engine/render/Camera.h"
#include "game/foundation/GameUtility.h"

namespace mobtown {

bool GameUtility::IsInScreen(Vec3 pos, const Camera* cam, float leftEdge, float upEdge, float rightEdge,
                             float bottomEdge) {
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    return IsInViewport(cam->WorldToViewportPoint(pos), leftEdge, upEdge, rightEdge, bottomEdge);
}

}  // namespace mobtown
