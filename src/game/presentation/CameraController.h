// The game camera: the rig follows one crowd's leader and zooms out as that crowd grows; the
// field of view widens and the camera moves and tilts between two poses along a curve of crowd
// size. The zoom doubles as the game's speed scale: every crowd's speed is sampled from its
// range at the camera's field-of-view ratio, so all crowds speed up as the followed one grows.
//
// Sits on the rig object with its CameraFollow; the main camera is a child of the rig, driven
// through its local position, local rotation and field of view.
#pragma once

#include "engine/core/Math.h"
#include "engine/flow/AnimationCurve.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class Camera;
class CameraFollow;
struct GroupChange;
class Transform;

class CameraController : public SingletonScene<CameraController> {
public:
    /// One zoom move, from the pose the camera had when it started.
    struct CameraTween {
        float startFov = 0, endFov = 0;
        Vec3 startOffset, endOffset;
        Quat startRotate, endRotate;
        Camera* cam = nullptr;
        Transform* camTrans = nullptr;
        float duration = 0.25f;  ///< seconds
    };

    /// Takes the child camera (unless one was set) and reads the zoomed-in pose from it, as soon
    /// as the camera is there (see FindCamera).
    void Awake() override;
    void Start() override;
    /// Listens to the crowds' size changes while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Plays the running zoom move.
    void LateUpdate() override;
    /// Zooms for the followed group's new size when members join it, or change sides to or from it.
    void OnGroupSizeChange(const GroupChange& change);

    Camera* MainCam = nullptr;
    Transform* MainCamTrans = nullptr;
    CameraFollow* CamFollow = nullptr;
    float MinFov = 60;  ///< degrees: zoomed in (the camera's own when it is found)
    float MaxFov = 60;  ///< degrees: zoomed out; the designer's, kept as set
    /// The zoomed-in pose is the camera's own when it is found; the zoomed-out one the designer's.
    Vec3 StartOffset, EndOffset;
    Quat StartRotate, EndRotate;
    /// Crowd size at which the zoom input reaches 1.
    int MaxGroupSize = 100;
    /// Maps the size share (0..1) to the zoom amount (0..1).
    AnimationCurve zoomCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float TweenDuration = 0.25f;  ///< seconds of one zoom move

    // The crowds reach the scene's one camera through these; without one they do nothing and
    // the ratio reads 0.
    /// The group id the camera follows, or -1.
    static int FollowGroupID();
    /// Starts a zoom move towards the pose for a followed crowd of `groupSize`; a move that
    /// interrupts another continues from where the camera is.
    static void Zoom(int groupSize);
    /// Where the field of view lies between MinFov and MaxFov, 0..1 (0 when they are equal).
    static float GetFovRatio();
    /// The rig's camera, or null without a rig or a camera.
    static Camera* ViewCamera();

    /// The zoom amount for `groupSize`: zoomCurve(clamp01(groupSize / MaxGroupSize)).
    float GetZoomRatio(int groupSize) const;
    /// The zoomed-in pose at once (every new game).
    void Reset();

    bool isZoom() const { return isZoom_; }
    float zoomTimer() const { return zoomTimer_; }
    const CameraTween& cameraTween() const { return cameraTween_; }

private:
    void StartZoom(int groupSize);
    /// True when the camera is known; finds it, and takes its pose as the zoomed-in one, if not.
    bool FindCamera();

    bool isZoom_ = false;
    float zoomTimer_ = 0;
    CameraTween cameraTween_;
};

}  // namespace mobtown
