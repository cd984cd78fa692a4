/*
 * Converts points between world, viewport and screen for a perspective camera, builds its matrices
 * and finds a scene's main camera. Enabled cameras enter the scene's RenderRegistry, which main()
 * searches. Screen conversions go through viewport coordinates, which depend on the field of view
 * and on aspect(), taken from the rounded pixel size. z stays the depth along the camera's forward
 * axis throughout, so a point can go there and back.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace mobtown {

void Camera::OnEnable() {
    RenderRegistry::Add(gameObject().scene().Extension<RenderRegistry>().cameras, this);
}
void Camera::OnDisable() {
    RenderRegistry::Remove(gameObject().scene().Extension<RenderRegistry>().cameras, this);
}

namespace {
int TargetWidth(const Camera& c) { return c.targetTexture ? c.targetTexture->width() : Screen::width(); }
int TargetHeight(const Camera& c) { return c.targetTexture ? c.targetTexture->height() : Screen::height(); }
}  // namespace

// Rounds to the nearest pixel and never goes below 1, so aspect() and ScreenToViewportPoint()
// cannot divide by zero even for an empty rect. A width of 0.5 on a 1920 pixel target gives 960.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(rect.width * TargetWidth(*this))));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(rect.height * TargetHeight(*this))));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
    // The camera's local frame (x right, y up, z forward) turned into GL's view space, which
    // looks down -z: the inverse placement, then z negated.
    Mat4 view = Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
    // Only the z row changes sign: a point 5 units in front gets view z -5. The unit scale above
    // keeps the object's own scale out of the view.
    for (int col = 0; col < 4; ++col) view.At(2, col) = -view.At(2, col);
    return view;
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

// At 60 degrees and depth 10 the half height is about 5.77, so a point 5.77 above the axis gets y
// = 1. Behind the camera the half sizes turn negative and mirror x and y, so check z before using
// them; a depth of 0 has no projection.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().rotation().Inverse() * (world - transform().position());
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float halfH = local.z * tanHalf, halfW = halfH * aspect();
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float halfH = viewport.z * tanHalf, halfW = halfH * aspect();
    Vec3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    float x0 = rect.x * TargetWidth(*this), y0 = rect.y * TargetHeight(*this);
    return {(screen.x - x0) / pixelWidth(), (screen.y - y0) / pixelHeight(), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    float x0 = rect.x * TargetWidth(*this), y0 = rect.y * TargetHeight(*this);
    return {x0 + viewport.x * pixelWidth(), y0 + viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The two points lie one unit of depth apart, so their difference is never zero and can be
// normalised.
Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    auto* registry = scene->FindExtension<RenderRegistry>();
    if (!registry) return nullptr;
    // Registry order decides between several tagged cameras.
    for (Camera* c : registry->cameras)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return registry->cameras.empty() ? nullptr : registry->cameras.front();
}

}  // namespace mobtown
