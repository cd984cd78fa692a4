// The scene-animation hook: every Boom from an animation raises the wired event once, and a
// hook the scene left unwired does nothing.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/world/BoxBoomTrigger.h"

namespace mobtown {
namespace {

TEST(BoxBoomTrigger, EachBoomRaisesTheWiredEventOnceAndAnUnwiredOneDoesNothing) {
    Scene scene;
    auto* trigger = scene.CreateGameObject("Crate")->AddComponent<BoxBoomTrigger>();
    trigger->Boom();  // not wired yet: nothing to raise, nothing breaks

    int booms = 0;
    trigger->OnBoxBoom = [&booms] { ++booms; };
    trigger->Boom();
    EXPECT_EQ(booms, 1);
    trigger->Boom();
    trigger->Boom();
    EXPECT_EQ(booms, 3);

    trigger->OnBoxBoom = nullptr;  // the scene unwires it
    trigger->Boom();
    EXPECT_EQ(booms, 3);
}

}  // namespace
}  // namespace mobtown
