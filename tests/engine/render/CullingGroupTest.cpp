// The sphere visibility query: spheres in and out of the camera's view report their changes once,
// when a frame starts, and the group can be resized and disposed safely.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"

namespace mobtown {
namespace {

class CullingGroupTest : public ::testing::Test {
protected:
    CullingGroupTest() {
        GameObject* go = scene.CreateGameObject("Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});  // looking down +z at the origin
        camera = go->AddComponent<Camera>();
        group.SetBoundingSpheres(spheres.data(), static_cast<int>(spheres.size()));
        group.onStateChanged = [this](const CullingGroupEvent& e) { events.push_back(e); };
    }
    Scene scene;
    Camera* camera = nullptr;
    std::vector<BoundingSphere> spheres = {
        {{0, 0, 0}, 1},     // in front
        {{0, 0, -20}, 1},   // behind
        {{40, 0, 0}, 1},    // far to the right
        {{4.0f, 0, 0}, 1},  // centre just outside the right side (3.25 m at this distance); its radius reaches in
    };
    CullingGroup group;
    std::vector<CullingGroupEvent> events;
};

TEST_F(CullingGroupTest, SpheresReachingIntoTheViewBecomeVisibleAtTheStartOfTheNextFrame) {
    EXPECT_FALSE(group.IsVisible(0));
    scene.RunFrame(Time::kHeadlessDelta);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_TRUE(events[0].hasBecomeVisible());
    EXPECT_EQ(events[1].index, 3);
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));
    EXPECT_FALSE(group.IsVisible(2));
    EXPECT_TRUE(group.IsVisible(3));

    // No change, no report.
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CullingGroupTest, MovingSpheresOrTheCameraReportsTheChangedOnesOnly) {
    scene.RunFrame(Time::kHeadlessDelta);
    events.clear();
    spheres[0].position = {0, 0, -30};  // the array is read in place
    spheres[2].position = {1, 1, 5};
    scene.RunFrame(Time::kHeadlessDelta);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].hasBecomeInvisible());
    EXPECT_EQ(events[1].index, 2);
    EXPECT_TRUE(events[1].hasBecomeVisible());

    events.clear();
    camera->transform().SetRotation(Quat::Yaw(180));  // now facing away from everything but sphere 0
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(2));
    EXPECT_FALSE(group.IsVisible(3));
}

TEST_F(CullingGroupTest, ShrinkingTheCountForgetsSlotsAndGrowingAgainStartsThemUnseen) {
    scene.RunFrame(Time::kHeadlessDelta);
    group.SetBoundingSphereCount(1);
    EXPECT_FALSE(group.IsVisible(3));
    events.clear();
    group.SetBoundingSphereCount(4);
    scene.RunFrame(Time::kHeadlessDelta);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 3);
}

TEST_F(CullingGroupTest, ADisposedGroupReportsNothingAndAGroupMayDisposeItselfInItsReport) {
    group.onStateChanged = [this](const CullingGroupEvent& e) {
        events.push_back(e);
        group.Dispose();
    };
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(events.size(), 1u);
    spheres[1].position = {};
    scene.RunFrame(Time::kHeadlessDelta);
    group.Check();
    EXPECT_EQ(events.size(), 1u);
}

TEST(CullingGroupLifetimeTest, AGroupThatOutlivesItsSceneSeesNothingAndIsSafeToDestroy) {
    auto scene = std::make_unique<Scene>();
    scene->CreateGameObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    BoundingSphere sphere{{0, 0, 0}, 1};
    auto group = std::make_unique<CullingGroup>();
    group->SetBoundingSpheres(&sphere, 1);
    int reports = 0;
    group->onStateChanged = [&](const CullingGroupEvent&) { ++reports; };
    scene->RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(group->IsVisible(0));
    scene.reset();
    group->Check();  // no scene, no camera: out of view
    EXPECT_FALSE(group->IsVisible(0));
    EXPECT_EQ(reports, 2);
    group.reset();  // must not reach the deleted scene's registry
}

}  // namespace
}  // namespace mobtown
