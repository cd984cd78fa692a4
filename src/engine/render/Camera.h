// A perspective camera on a game object: what it sees, and the maths between the world, the
// screen (pixels from the bottom-left corner) and the viewport (0..1 over the camera's area).
// The camera looks down its transform's forward (+z) with the transform's up as up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace mobtown {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

/// A part of the target in 0..1 units, from the bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Distances of the clip planes in world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.53f, 0.78f, 0.95f, 1.0f};
    /// Cameras draw in ascending depth; later ones draw over earlier ones.
    float depth = 0.0f;
    ViewportRect rect;
    /// Draw into this texture instead of the screen (not owned); null for the screen.
    RenderTexture* targetTexture = nullptr;

    /// The pixel size of the camera's area: its rect of the target texture or of the Screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    /// Projection × world-to-camera.
    Mat4 viewProjectionMatrix() const;

    /// Screen point: x, y in pixels of the target from its bottom-left corner; z the distance in
    /// world units in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Viewport point: x, y in 0..1 over the camera's rect; z as for screen points.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// A ray from the camera through a screen or viewport point (z ignored), starting on the near
    /// plane, with a unit direction.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    /// The first enabled camera tagged "MainCamera" in the active scene, else its first enabled
    /// camera, else null.
    static Camera* main();
};

}  // namespace mobtown
