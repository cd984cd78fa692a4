// Test helper: the main camera 20 m above a spot, looking straight down; it sees about 11 m round
// the spot. Header-only, for tests that link the render module.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace mobtown::testing {

inline Camera* CameraAbove(Scene& scene, Vec3 spot) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(spot + Vec3{0, 20, 0});
    go->transform().SetRotation(Quat::Euler(90, 0, 0));
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 40;
    return cam;
}

}  // namespace mobtown::testing
