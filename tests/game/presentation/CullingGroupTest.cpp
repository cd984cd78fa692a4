// The engine's sphere visibility query: spheres inside the camera's frustum are visible, each
// change is reported once, and a group with no camera, no count or no life reports nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"

namespace mobtown {
namespace {

// Each test writes into the fixture's sphere array, hands it to the group through Use, and runs
// scene frames. The group then calls back into events and answers IsVisible. The list of events is
// not cleared within a test, so the expected sizes are running totals. The group reads the
// fixture's own array, so a sphere moved between frames is seen without calling Use again.
class CullingQuery : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = scene.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, 0});  // looks down +z
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->farClipPlane = 100;
        group.onStateChanged = [this](const CullingGroupEvent& e) { events.push_back(e); };
    }
    // Hands over the whole array but counts only the first spheres. The vector must not be resized
    // afterwards, because the group works on its buffer.
    void Use(int count) {
        group.SetBoundingSpheres(spheres.data(), static_cast<int>(spheres.size()));
        group.SetBoundingSphereCount(count);
    }

    Scene scene;
    Camera* camera = nullptr;
    std::vector<BoundingSphere> spheres = std::vector<BoundingSphere>(4);
    // Declared after the scene, so it is also destroyed before it.
    CullingGroup group;  // made while the scene is active: the scene updates it
    std::vector<CullingGroupEvent> events;
};

TEST_F(CullingQuery, ASphereIsVisibleExactlyWhenItTouchesTheFrustum) {
    struct Case {
        Vec3 at;
        float radius;
        bool visible;
        const char* where;
    };
    // The two spheres at x = 40 share a center, so only the radius, 0.5 against 35, decides
    // between them. The one at z = 150 reaches back to 149, still beyond the far plane at 100.
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true, "straight ahead"},
        {{0, 0, -10}, 0.5f, false, "behind"},
        {{40, 0, 10}, 0.5f, false, "far to the side"},
        {{40, 0, 10}, 35.0f, true, "to the side but large enough to reach in"},
        {{0, 0, 150}, 1.0f, false, "past the far plane"},
        {{0, 0, 0.1f}, 0.5f, true, "around the camera"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CullingGroup::SphereInView(*camera, {c.at, c.radius}), c.visible) << c.where;
    }
}

TEST_F(CullingQuery, EachChangeIsReportedOnceAfterTheUpdateWalk) {
    spheres[0] = {{0, 0, 10}, 1};
    spheres[1] = {{0, 0, -10}, 1};
    Use(2);
    scene.RunFrame(1.0f / 30);
    // One event for two spheres: a sphere that is out of view from the start counts as unchanged.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_TRUE(events[0].hasBecomeVisible());
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));

    scene.RunFrame(1.0f / 30);
    EXPECT_EQ(events.size(), 1u) << "no change, no report";

    spheres[0].position = {0, 0, -10};
    spheres[1].position = {0, 0, 10};
    scene.RunFrame(1.0f / 30);
    // One earlier event plus two from this frame, reported in index order.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[1].index == 0 && events[1].hasBecomeInvisible());
    EXPECT_TRUE(events[2].index == 1 && events[2].hasBecomeVisible());
}

TEST_F(CullingQuery, SpheresPastTheCountAreForgottenWithoutAReport) {
    spheres[0] = spheres[1] = {{0, 0, 10}, 1};
    Use(2);
    scene.RunFrame(1.0f / 30);
    ASSERT_EQ(events.size(), 2u);
    group.SetBoundingSphereCount(1);
    scene.RunFrame(1.0f / 30);
    // Sphere 1 stops being visible here without an event, so a listener that keeps its own state
    // must drop it when lowering the count.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(group.IsVisible(1));
    // Counted again, it is new to the query and reported again.
    group.SetBoundingSphereCount(2);
    scene.RunFrame(1.0f / 30);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].index, 1);
}

TEST_F(CullingQuery, NothingIsVisibleWithoutACameraAndADisposedGroupReportsNothing) {
    spheres[0] = {{0, 0, 10}, 1};
    Use(1);
    camera->SetEnabled(false);
    scene.RunFrame(1.0f / 30);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(group.IsVisible(0));

    // With the camera back, the sphere at z = 10 would be reported, so the silence below comes
    // from Dispose alone.
    camera->SetEnabled(true);
    group.Dispose();
    scene.RunFrame(1.0f / 30);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(group.disposed());
}

TEST_F(CullingQuery, AnExplicitTargetCameraIsUsedInsteadOfTheMainOne) {
    GameObject* other = scene.CreateGameObject("Side Camera");
    other->transform().SetRotation(Quat::Yaw(180));  // looks down -z
    auto* side = other->AddComponent<Camera>();
    // Behind the main camera, which stays enabled, so only the side camera can make it visible.
    spheres[0] = {{0, 0, -10}, 1};
    Use(1);
    group.targetCamera = side;
    scene.RunFrame(1.0f / 30);
    EXPECT_TRUE(group.IsVisible(0));
}

}  // namespace
}  // namespace mobtown
