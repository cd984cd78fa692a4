/*
 * Sets up the view and sunlight that follow a crowd leader. The root object carries the follower
 * and the zoom controller, the camera hangs below it at a local offset, and the sun is separate.
 * The caller still has to give the follower its target.
 */
#include "content/scenarios/SandboxRig.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/LightShadowCtl.h"

namespace mobtown::content {

SandboxRig BuildSandboxRig(Scene& scene, int maxGroupSize) {
    SandboxRig rig;
    // The follower first, so the controller finds it; the camera is its child, above and behind,
    // looking down at the followed leader.
    GameObject* root = scene.CreateGameObject("CameraRig");
    rig.follow = root->AddComponent<CameraFollow>();
    GameObject* camObject = scene.CreateGameObject("Main Camera", &root->transform());
    camObject->SetTag("MainCamera");
    const Vec3 near{0, 34, -22}, far{0, 58, -38};
    camObject->transform().SetLocalPosition(near);
    // Looking from the offset back to the local origin centres the rig's root in the view.
    camObject->transform().SetLocalRotation(Quat::LookRotation((Vec3::Zero() - near).Normalized()));
    auto* camera = camObject->AddComponent<Camera>();
    camera->fieldOfView = 52;
    camera->farClipPlane = 400;
    rig.camera = root->AddComponent<CameraController>();
    rig.camera->MaxFov = 68;
    rig.camera->EndOffset = far;
    // Aimed the same way from the far offset, about 69 units from the root against 40 at the
    // start, so the root stays centred at both ends of the zoom.
    rig.camera->EndRotate = Quat::LookRotation((Vec3::Zero() - far).Normalized());
    rig.camera->MaxGroupSize = maxGroupSize;

    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetRotation(Quat::Euler(55, -30, 0));
    sun->AddComponent<Light>()->shadowDistance = 60;
    rig.shadows = sun->AddComponent<LightShadowCtl>();
    return rig;
}

}  // namespace mobtown::content
