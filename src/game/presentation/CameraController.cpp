/*
 * Drives the camera between a zoomed-in and a zoomed-out pose by crowd size. A size change of the
 * followed group, or a call to Zoom, captures the present pose as the start of a tween and works
 * out its end; LateUpdate then plays it. The static methods go through the scene's instance, and
 * whatever needs the camera first calls FindCamera, which takes the zoomed-in pose from it once.
 */
#include "game/presentation/CameraController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/GameView.h"
#include "game/core/GroupChange.h"
#include "game/core/Messenger.h"
#include "game/presentation/CameraFollow.h"

namespace mobtown {

void CameraController::Awake() {
    SingletonScene<CameraController>::Awake();
    // An instance marked for destruction by the base Awake must not go on to set itself up.
    if (IsPendingDestroy()) return;
    if (!CamFollow) CamFollow = GetComponent<CameraFollow>();
    cameraTween_.duration = TweenDuration;
    // GameView gets static functions rather than this object, so each query looks up the current
    // instance.
    GameView::SetSources(&CameraController::ViewCamera, &CameraController::GetFovRatio);
    FindCamera();
}

// A rig built from a template awakes before its children count as active, so the camera is
// looked for again until it is found: at Start at the latest, once the rig is whole. The
// designer's zoomed-out pose and field of view are left as set.
bool CameraController::FindCamera() {
    // This early return also protects the zoomed-in pose: reading it again in mid-zoom would make
    // a half-zoomed pose the new start.
    if (MainCam) return true;
    MainCam = GetComponentInChildren<Camera>();
    if (!MainCam) return false;
    MainCamTrans = &MainCam->transform();
    MinFov = MainCam->fieldOfView;
    StartOffset = MainCamTrans->localPosition();
    StartRotate = MainCamTrans->localRotation();
    cameraTween_.cam = MainCam;
    cameraTween_.camTrans = MainCamTrans;
    return true;
}

void CameraController::Start() { FindCamera(); }

void CameraController::OnEnable() {
    Messenger::AddListener(MsgType::GroupSizeChange, this, &CameraController::OnGroupSizeChange);
}

void CameraController::OnDisable() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, this, &CameraController::OnGroupSizeChange);
}

void CameraController::OnGroupSizeChange(const GroupChange& change) {
    // Members left behind do not move the camera; only gains and conversions do.
    if (change.kind == GroupChangeKind::Strayed || Instance() != this) return;
    if (FollowGroupID() == change.groupID) StartZoom(change.groupSize);
}

int CameraController::FollowGroupID() {
    CameraController* c = Instance();
    // Looked up on demand, because the group may be asked for before Awake has filled the field.
    if (c && !c->CamFollow) c->CamFollow = c->GetComponent<CameraFollow>();
    return c && c->CamFollow ? c->CamFollow->FollowID : -1;
}

void CameraController::Zoom(int groupSize) {
    if (CameraController* c = Instance()) c->StartZoom(groupSize);
}

Camera* CameraController::ViewCamera() {
    CameraController* c = Instance();
    return c && c->FindCamera() ? c->MainCam : nullptr;
}

float CameraController::GetFovRatio() {
    CameraController* c = Instance();
    if (!c || !c->FindCamera()) return 0.0f;
    return InverseLerp(c->MinFov, c->MaxFov, c->MainCam->fieldOfView);
}

float CameraController::GetZoomRatio(int groupSize) const {
    // With MaxGroupSize 100, a crowd of 25 gives 0.25 and one of 150 is clamped to 1. A maximum of
    // zero or less counts as full size, which avoids the division.
    const float share =
        MaxGroupSize > 0 ? static_cast<float>(groupSize) / static_cast<float>(MaxGroupSize) : 1.0f;
    return zoomCurve.Evaluate(Clamp01(share));
}

void CameraController::StartZoom(int groupSize) {
    if (!FindCamera()) return;
    const float a = GetZoomRatio(groupSize);
    cameraTween_.cam = MainCam;
    cameraTween_.camTrans = MainCamTrans;
    // Starting from the live values lets an interrupted zoom go on without a jump.
    cameraTween_.startFov = MainCam->fieldOfView;
    cameraTween_.startOffset = MainCamTrans->localPosition();
    cameraTween_.startRotate = MainCamTrans->localRotation();
    // The end depends only on crowd size, not on the present pose: with MinFov 60, MaxFov 80 and
    // an amount of 0.25 it is 65 degrees.
    cameraTween_.endFov = Lerp(MinFov, MaxFov, a);
    cameraTween_.endOffset = Vec3::Lerp(StartOffset, EndOffset, a);
    cameraTween_.endRotate = Quat::Lerp(StartRotate, EndRotate, a);
    cameraTween_.duration = TweenDuration;
    zoomTimer_ = 0;
    isZoom_ = true;
}

void CameraController::LateUpdate() {
    if (!isZoom_ || !cameraTween_.cam || !cameraTween_.camTrans) return;
    zoomTimer_ += Time::deltaTime();
    const CameraTween& t = cameraTween_;
    // A duration of 0.25 with frames of 0.1 s gives shares 0.4, 0.8 and then 1, clamped from 1.2.
    // A duration of zero or less jumps straight to the end.
    const float s = t.duration > 0 ? Clamp01(zoomTimer_ / t.duration) : 1.0f;
    t.cam->fieldOfView = Lerp(t.startFov, t.endFov, s);
    t.camTrans->SetLocalPosition(Vec3::Lerp(t.startOffset, t.endOffset, s));
    t.camTrans->SetLocalRotation(Quat::Lerp(t.startRotate, t.endRotate, s));
    // Cleared after the pose is written, so the last frame lands exactly on the end pose.
    if (zoomTimer_ >= t.duration) isZoom_ = false;
}

void CameraController::Reset() {
    // The running zoom is stopped first, or the next LateUpdate would overwrite the restored pose.
    isZoom_ = false;
    zoomTimer_ = 0;
    if (!FindCamera()) return;
    MainCam->fieldOfView = MinFov;
    MainCamTrans->SetLocalRotation(StartRotate);
    MainCamTrans->SetLocalPosition(StartOffset);
}

}  // namespace mobtown
