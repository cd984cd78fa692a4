// What the camera rig tells the rest of the game without being included by it: the camera that
// shows the round, and the zoom's speed scale (every crowd samples its speed range at it). The
// rig registers its two answers when it awakes; without a rig the camera is none and the ratio 0.
#pragma once

namespace mobtown {

class Camera;

class GameView {
public:
    using CameraSource = Camera* (*)();
    using RatioSource = float (*)();

    /// The camera showing the round, or null (then the scene's main camera stands in).
    static Camera* MainCamera() { return camera_ ? camera_() : nullptr; }
    /// The zoom's field-of-view ratio, 0..1: the speed sampler of every crowd.
    static float SpeedRatio() { return ratio_ ? ratio_() : 0.0f; }

    /// Plain functions that answer for the scene's rig, so a rig that is gone answers none.
    static void SetSources(CameraSource camera, RatioSource ratio) {
        camera_ = camera;
        ratio_ = ratio;
    }

private:
    static inline CameraSource camera_ = nullptr;
    static inline RatioSource ratio_ = nullptr;
};

}  // namespace mobtown
