// The camera rig: follows its target without turning, zooms along the size curve in moves
// that restart from the current pose, ignores other crowds, and its field-of-view ratio is
// every crowd's speed sampler.
#include "PresentationFixture.h"
#include "engine/core/Transform.h"
#include "engine/resources/Templates.h"
#include "game/crowd/LooterController.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFollow.h"

namespace mobtown {
namespace {

class CameraRig : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        GameObject* rig = scene->CreateGameObject("Rig");
        follow = rig->AddComponent<CameraFollow>();
        GameObject* camObject = scene->CreateGameObject("Main Camera", &rig->transform());
        camObject->transform().SetLocalPosition(near);
        camObject->transform().SetLocalRotation(Quat::Euler(40, 0, 0));
        cam = camObject->AddComponent<Camera>();
        cam->fieldOfView = 60;
        // The controller is added only after the camera has its pose and field of view, because it
        // takes those as the zoomed-in end. The zoomed-out end is set on it afterwards.
        controller = rig->AddComponent<CameraController>();
        controller->MaxFov = 90;
        controller->EndOffset = far;
        controller->EndRotate = Quat::Euler(70, 0, 0);
        controller->MaxGroupSize = 100;
    }
    float Fov() const { return cam->fieldOfView; }
    // The offset is local to the rig, so it shows the zoom alone and does not change when the rig
    // follows its target.
    Vec3 Offset() const { return cam->transform().localPosition(); }

    const Vec3 near{0, 10, -8}, far{0, 30, -20};
    CameraFollow* follow = nullptr;
    CameraController* controller = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraRig, TheZoomedInPoseIsTheCamerasOwnWhenTheRigIsMade) {
    EXPECT_EQ(controller->MainCam, cam);
    EXPECT_FLOAT_EQ(controller->MinFov, 60);
    EXPECT_EQ(controller->StartOffset, near);
    EXPECT_EQ(controller->CamFollow, follow);
    EXPECT_FLOAT_EQ(controller->TweenDuration, 0.25f);
}

TEST_F(CameraRig, AZoomMoveEndsAtThePoseOfTheCurveForTheSizeClampedToTheRange) {
    // A curve that is not the identity, so the pose is shown to follow the curve.
    controller->zoomCurve = AnimationCurve::Linear(0, 0.2f, 1, 0.8f);
    struct Case {
        int size;
        float share;
    };
    // Size over MaxGroupSize gives the share, held between 0 and 1, and the curve turns it into
    // the blend. Size 0 gives 0.2 and a view of 66 degrees, size 50 gives 0.5 and 75, size 100
    // gives 0.8 and 84. Size 250 ends like 100, and -5 like 0.
    for (const Case c : {Case{0, 0.0f}, Case{50, 0.5f}, Case{100, 1.0f}, Case{250, 1.0f}, Case{-5, 0.0f}}) {
        const float a = controller->zoomCurve.Evaluate(c.share);
        EXPECT_FLOAT_EQ(controller->GetZoomRatio(c.size), a) << c.size;
        CameraController::Zoom(c.size);
        Frames(10);  // 0.33 s: past the 0.25 s move
        EXPECT_FALSE(controller->isZoom());
        EXPECT_NEAR(Fov(), 60 + 30 * a, 1e-3f) << c.size;
        EXPECT_NEAR((Offset() - Vec3::Lerp(near, far, a)).Length(), 0, 1e-3f) << c.size;
        const Quat pose = Quat::Lerp(controller->StartRotate, controller->EndRotate, a);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped; an absolute value of 1 means equal poses.
        EXPECT_NEAR(std::abs(Quat::Dot(cam->transform().localRotation(), pose)), 1, 1e-5f) << c.size;
    }
}

TEST_F(CameraRig, ASecondZoomStartsFromThePoseTheFirstHadReached) {
    CameraController::Zoom(100);
    Frames(3);  // 0.1 s of the first move
    const float fovAfterTenth = Fov();
    const Vec3 offsetAfterTenth = Offset();
    ASSERT_GT(fovAfterTenth, 60.0f);
    ASSERT_LT(fovAfterTenth, 90.0f);
    // The new move begins while the first is still running. It has to take its start from the
    // camera's present values, as a start from either end of the range would make the view jump.
    CameraController::Zoom(0);
    EXPECT_FLOAT_EQ(controller->cameraTween().startFov, fovAfterTenth);
    EXPECT_EQ(controller->cameraTween().startOffset, offsetAfterTenth);
    Frames(1);
    EXPECT_LT(Fov(), fovAfterTenth) << "heads back towards the zoomed-in pose from where it was";
    // One frame is about 0.03 s of a 0.25 s move, so the view has turned back but not yet arrived.
    EXPECT_GT(Fov(), 60.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

TEST_F(CameraRig, ResetPutsTheZoomedInPoseAtOnce) {
    CameraController::Zoom(100);
    Frames(2);
    controller->Reset();
    EXPECT_FALSE(controller->isZoom());
    EXPECT_FLOAT_EQ(Fov(), 60);
    EXPECT_EQ(Offset(), near);
    // Two frames before the reset and five after it make about 0.23 s, less than the 0.25 s of the
    // move. A move that survived the reset would still be changing the view here.
    Frames(5);
    EXPECT_FLOAT_EQ(Fov(), 60) << "the interrupted move does not go on";
}

TEST_F(CameraRig, TheRigFollowsItsTargetAfterAllUpdatesWithoutTurning) {
    LooterBellWether& leader = Crowd().AddGroup(0, {5, 0, 7}, 0);
    follow->ChangeTarget(&leader);
    follow->offset = {0, 1, 0};
    EXPECT_EQ(follow->FollowID, 0);
    EXPECT_EQ(CameraController::FollowGroupID(), 0);
    // The target moves and turns in the same frame. The rig takes the position plus the offset,
    // (12, 0, -3) + (0, 1, 0) = (12, 1, -3), and leaves out the 90 degrees of yaw.
    leader.transform().SetPosition({12, 0, -3});
    leader.transform().SetRotation(Quat::Yaw(90));
    Frames(1);
    EXPECT_EQ(follow->transform().position(), (Vec3{12, 1, -3}));
    EXPECT_NEAR(follow->transform().rotation().YawDegrees(), 0, 1e-4f);
}

TEST_F(CameraRig, OnlySizeChangesOfTheFollowedCrowdMoveTheCamera) {
    LooterBellWether& player = Crowd().AddGroup(0, {0, 0, 0}, 2);
    LooterBellWether& other = Crowd().AddGroup(1, {30, 0, 0}, 2);
    follow->ChangeTarget(&player);
    Frames(10);
    // Any zoom started by the setup has had ten frames to finish, and the reset then gives a known
    // 60 degrees to compare with.
    controller->Reset();
    other.AddNewMember(10, false);
    Frames(10);
    EXPECT_FLOAT_EQ(Fov(), 60) << "another crowd grew";
    player.AddNewMember(10, false);
    Frames(10);
    // The expected view is worked out from the size the crowd reports, so the test does not depend
    // on how that size is counted.
    EXPECT_NEAR(Fov(), 60 + 30 * controller->GetZoomRatio(player.GroupSize()), 1e-3f);
}

TEST_F(CameraRig, TheFovRatioIsEveryCrowdsSpeedSampler) {
    LooterBellWether& a = Crowd().AddGroup(0, {0, 0, 0}, 0);
    LooterBellWether& b = Crowd().AddGroup(1, {30, 0, 0}, 0);
    a.controller->MoveSpeedRange = {2, 6};
    b.controller->MoveSpeedRange = {3, 5};
    struct Case {
        float fov, ratio;
    };
    for (const Case c : {Case{60, 0.0f}, Case{75, 0.5f}, Case{90, 1.0f}, Case{120, 1.0f}, Case{30, 0.0f}}) {
        // The field of view is written straight to the camera, without a zoom, so the ratio has to
        // be read from the camera's current value.
        cam->fieldOfView = c.fov;
        EXPECT_FLOAT_EQ(CameraController::GetFovRatio(), c.ratio) << c.fov;
        // The ratio is (fov - 60) / (90 - 60), held between 0 and 1. At 75 degrees it is 0.5, so
        // the first crowd moves at 2 + 4 x 0.5 = 4 and the second at 3 + 2 x 0.5 = 4.
        EXPECT_FLOAT_EQ(a.controller->MoveSpeed(), 2 + 4 * c.ratio) << c.fov;
        EXPECT_FLOAT_EQ(b.controller->MoveSpeed(), 3 + 2 * c.ratio) << c.fov;
    }
    // With both ends equal the range is zero and the ratio cannot be a division by it; the answer
    // is then the zoomed-in 0.
    controller->MaxFov = controller->MinFov;
    EXPECT_FLOAT_EQ(CameraController::GetFovRatio(), 0) << "equal ends";
}

TEST(CameraFromTemplate, FindsItsCameraOnceTheRigIsWholeAndKeepsTheDesignersPose) {
    // As the game scene builds it: the rig's fields are set and its camera child is added
    // while the template's root is still inactive.
    const Vec3 near{0, 10, -8}, far{0, 30, -20};
    const Quat endRotate = Quat::Euler(70, 0, 0);
    struct Case {
        const char* name;
        float maxFov;
    };
    // In the second case the far view of 50 is narrower than the near 60. The ratio still runs
    // from 0 to 1: at the end it is (50 - 60) / (50 - 60) = 1.
    for (const Case c : {Case{"zooming out", 90}, Case{"a designer who narrows the view", 50}}) {
        // This test has no fixture, so it resets the shared messenger and clock itself for each
        // case.
        Messenger::Reset();
        Time::Reset();
        Scene scene;
        Templates::Register("Test/CameraRig", [&](GameObject& root) {
            root.AddComponent<CameraFollow>();
            // The controller is added before any camera exists below the root, the reverse of the
            // fixture's order, so it cannot take the near pose at the moment it is added.
            auto* rig = root.AddComponent<CameraController>();
            rig->MaxFov = c.maxFov;
            rig->EndOffset = far;
            rig->EndRotate = endRotate;
            rig->MaxGroupSize = 100;
            GameObject* camObject = root.scene().CreateGameObject("Main Camera", &root.transform());
            camObject->transform().SetLocalPosition(near);
            camObject->AddComponent<Camera>()->fieldOfView = 60;
        });
        GameObject* made = Templates::Instantiate("Test/CameraRig", scene);
        // The builder refers to this iteration's variables, so it is unregistered as soon as the
        // object is made.
        Templates::Unregister("Test/CameraRig");
        ASSERT_NE(made, nullptr);
        auto* rig = made->GetComponent<CameraController>();
        Camera* cam = made->GetComponentInChildren<Camera>();
        EXPECT_FLOAT_EQ(CameraController::GetFovRatio(), 0) << c.name << ": zoomed in, with a camera";
        EXPECT_EQ(rig->MainCam, cam) << c.name;
        EXPECT_FLOAT_EQ(rig->MinFov, 60) << c.name;
        EXPECT_FLOAT_EQ(rig->MaxFov, c.maxFov) << c.name;
        EXPECT_EQ(rig->StartOffset, near) << c.name;
        // The far pose must still be the one the template set: finding the camera fills in the
        // near end only.
        EXPECT_EQ(rig->EndOffset, far) << c.name;
        EXPECT_EQ(rig->EndRotate, endRotate) << c.name;

        CameraController::Zoom(100);
        for (int i = 0; i < 10; ++i) scene.RunFrame(Time::kHeadlessDelta);
        EXPECT_FLOAT_EQ(cam->fieldOfView, c.maxFov) << c.name;
        EXPECT_LT(Vec3::Distance(cam->transform().localPosition(), far), 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(CameraController::GetFovRatio(), 1) << c.name << ": fully zoomed out";
    }
}

TEST(CameraWithoutRig, CrowdsMoveAtTheSlowestSpeedAndZoomsDoNothing) {
    Scene scene;
    // No rig may be left over from an earlier test, or the fallbacks below would not be reached.
    EXPECT_EQ(CameraController::Instance(), nullptr);
    EXPECT_FLOAT_EQ(CameraController::GetFovRatio(), 0);
    EXPECT_EQ(CameraController::FollowGroupID(), -1);
    CameraController::Zoom(50);  // no rig: nothing to move, nothing to fail
    GameObject* go = scene.CreateGameObject("Leader");
    auto* controller = go->AddComponent<LooterController>();
    controller->MoveSpeedRange = {3, 6};
    // Without a rig the ratio is 0, so the speed is 3 + 3 x 0, the lower end of the range.
    EXPECT_FLOAT_EQ(controller->MoveSpeed(), 3);
}

}  // namespace
}  // namespace mobtown
