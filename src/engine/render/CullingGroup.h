// The sphere visibility query: a caller-owned array of bounding spheres tested against a
// camera's view frustum once per frame, reporting each sphere whose visibility changed.
// Groups made while a scene is active are updated by that scene after its Update walk (so the
// spheres moved in Update are seen the same frame); others are updated by calling Update().
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {

class Camera;
class Scene;

struct BoundingSphere {
    Vec3 position;
    float radius = 1.0f;  ///< world units
};

/// One visibility change of sphere `index`.
struct CullingGroupEvent {
    int index = -1;
    bool isVisible = false;
    bool wasVisible = false;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    /// Registers with the active scene, if there is one.
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    /// The camera whose frustum is tested; null means the scene's main camera at each update.
    /// Not owned; with no camera at all nothing is visible.
    const Camera* targetCamera = nullptr;
    /// Called once per changed sphere during Update, in index order.
    std::function<void(const CullingGroupEvent&)> onStateChanged;

    /// The spheres (not owned, `capacity` of them); the array must stay valid until the next
    /// call. Visibility states of indices below both the old and the new capacity are kept.
    void SetBoundingSpheres(const BoundingSphere* spheres, int capacity);
    /// How many spheres from the front are tested; clamped to the capacity. Spheres past the
    /// count are forgotten as invisible without a report.
    void SetBoundingSphereCount(int count);
    int boundingSphereCount() const { return count_; }

    /// The state last computed for sphere `index` (false outside the count).
    bool IsVisible(int index) const;
    /// Sets the state the next update compares against, without a report (a caller that moves a
    /// sphere into another slot keeps its state with it, so it gets no false report).
    void SetState(int index, bool visible);

    /// Tests every counted sphere against the camera and reports the changes. Allocates nothing.
    void Update();
    /// Drops the spheres and leaves the scene; the group reports nothing afterwards.
    void Dispose();
    bool disposed() const { return disposed_; }

    /// The frustum test itself: the sphere touches the camera's view volume.
    static bool SphereInView(const Camera& camera, const BoundingSphere& sphere);

private:
    const BoundingSphere* spheres_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
    std::vector<char> visible_;
    Scene* scene_ = nullptr;
    bool disposed_ = false;
};

}  // namespace mobtown
