// Camera maths: world, screen and viewport points map back and forth; rays go through the points
// they were made from; the main camera is found by tag.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// Each test starts with one camera 20 units up, tilted down at the ground point (0, 0, 5), so
// world, screen and viewport axes all differ and a swapped or dropped axis shows up.
class CameraTest : public ::testing::Test {
protected:
    // The screen size is static state that outlives a test, so it is set here before anything
    // depends on the aspect.
    void SetUp() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        GameObject* go = scene.CreateGameObject("Camera");
        go->transform().SetPosition({3, 20, -15});
        go->transform().LookAt({0, 0, 5});
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 55;
    }
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsSurviveTheTripToTheScreenAndBack) {
    const Vec3 points[] = {{0, 0, 5}, {4, 1, 8}, {-6, 0, 20}, {2, 5, -2}, {0.5f, 0, 0.5f}};
    for (Vec3 world : points) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        // The z of a screen point carries the depth, and without it the way back could only give a
        // ray, not a point.
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        Vec3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world);
        EXPECT_NEAR(screen.z, viewport.z, 1e-4f);
    }
}

TEST_F(CameraTest, TheLookedAtPointIsTheCentreOfTheScreenAndDistanceIsDepth) {
    Vec3 target{0, 0, 5};
    Vec3 screen = camera->WorldToScreenPoint(target);
    EXPECT_NEAR(screen.x, Screen::width() / 2.0f, 1e-2f);
    EXPECT_NEAR(screen.y, Screen::height() / 2.0f, 1e-2f);
    // The target lies on the view axis, where depth and straight-line distance agree: √(3² + 20² +
    // 20²) ≈ 28.44.
    EXPECT_NEAR(screen.z, Vec3::Distance(target, camera->transform().position()), 1e-3f);
}

TEST_F(CameraTest, ScreenDirectionsFollowTheCamerasRightAndUp) {
    Vec3 centre = camera->WorldToViewportPoint({0, 0, 5});
    Vec3 right = camera->WorldToViewportPoint(Vec3{0, 0, 5} + camera->transform().right());
    Vec3 up = camera->WorldToViewportPoint(Vec3{0, 0, 5} + camera->transform().up());
    EXPECT_GT(right.x, centre.x);
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_GT(up.y, centre.y);
    // One unit behind the camera the depth turns negative, which is how a caller can tell such a
    // point from one in front.
    EXPECT_LT(camera->WorldToViewportPoint(camera->transform().position() - camera->transform().forward()).z,
              0);
}

TEST_F(CameraTest, AScreenPointsRayPassesThroughTheWorldPointSeenThere) {
    Vec3 world{-4, 0, 12};
    Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    // With a unit direction this dot product is the distance to the ray's nearest point to world,
    // so GetPoint(along) equals world only if the ray runs through it.
    float along = Vec3::Dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 2e-3f);
    // A ray starting on the near plane but off the axis begins slightly farther away than
    // nearClipPlane, hence the wide tolerance.
    EXPECT_NEAR(Vec3::Distance(ray.origin, camera->transform().position()), camera->nearClipPlane, 0.2f);
}

TEST_F(CameraTest, TheProjectionMatrixAgreesWithTheViewportMaths) {
    Vec3 world{5, 2, 9};
    Vec3 ndc = camera->viewProjectionMatrix().MultiplyPoint(world);
    Vec3 viewport = camera->WorldToViewportPoint(world);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1, so -1 maps to 0 and 0 to 0.5.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
}

TEST_F(CameraTest, AspectComesFromTheScreenOrTheTargetTextureAndTheRect) {
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera->pixelWidth(), 270);
    // The rect's left edge is at 0.5 × 540 = 270; that this equals the pixel width above is a
    // coincidence of the numbers.
    EXPECT_NEAR(camera->ViewportToScreenPoint({0, 0, 1}).x, 270, 1e-3f);
    RenderTexture target(200, 100);
    // The full rect comes back first, as half the width would turn the texture's 200 / 100 into 1.
    camera->rect = {};
    camera->targetTexture = &target;
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Zero and negative sizes are raised to 1, which keeps the aspect's division defined.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    // Tests outside this fixture do not run its SetUp, so the default size is put back here.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(CameraMainTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCameraElseTheFirst) {
    Scene scene;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = scene.CreateGameObject("First")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    GameObject* taggedObject = scene.CreateGameObject("Tagged");
    taggedObject->SetTag("MainCamera");
    Camera* tagged = taggedObject->AddComponent<Camera>();
    // The tag wins over creation order.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // The tagged camera is still disabled, so with this object inactive no candidate is left.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace mobtown
