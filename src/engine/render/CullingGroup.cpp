/*
 * Tests spheres against the six planes of a camera's frustum and reports those whose visibility
 * flipped since the last pass. A group created under an active scene joins that scene's
 * CullingGroups extension, whose after-update hook runs Update() on each group. visible_ holds one
 * state per slot of the capacity, but only those below count_ are tested. Reports run in the
 * middle of the pass and may change the group, so Update() checks its state again after each one.
 */
#include "engine/render/CullingGroup.h"

#include <algorithm>
#include <array>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace mobtown {
namespace {

/// The scene's culling groups, updated after the Update walk in the order they were made.
class CullingGroups final : public SceneExtension {
public:
    explicit CullingGroups(Scene& scene) {
        scene.AddAfterUpdateHook([this] {
            // Indexing with a fresh size check matters: a report may create a group, and the
            // push_back could invalidate iterators.
            for (size_t i = 0; i < groups.size(); ++i) groups[i]->Update();
        });
    }
    std::vector<CullingGroup*> groups;
};

// Dot(normal, p) + d is the signed distance of p from the plane, positive on the inner side.
struct Plane {
    Vec3 normal;
    float d;
};

/// The six planes of a view-projection matrix, pointing inwards and normalised.
void FrustumPlanes(const Mat4& m, Plane out[6]) {
    auto row = [&](int r) { return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Inside the frustum each clip coordinate lies between -w and w, so x >= -w becomes row 3 plus
    // row 0, and x <= w becomes row 3 minus row 0.
    const std::array<float, 4> rows[6] = {
        {r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3]},  // left
        {r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3]},  // right
        {r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3]},  // bottom
        {r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3]},  // top
        {r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3]},  // near
        {r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3]},  // far
    };
    for (int i = 0; i < 6; ++i) {
        Vec3 n{rows[i][0], rows[i][1], rows[i][2]};
        // Dividing normal and d by the same length gives distances in world units, comparable with
        // a radius. A near-zero normal is left undivided.
        float len = n.Length();
        if (len < 1e-12f) len = 1.0f;
        out[i] = {n / len, rows[i][3] / len};
    }
}

}  // namespace

CullingGroup::CullingGroup() {
    if (Scene* scene = Scene::Active()) {
        scene_ = scene;
        scene->Extension<CullingGroups>().groups.push_back(this);
    }
}

CullingGroup::~CullingGroup() { Dispose(); }

// Safe to repeat: scene_ is null the second time. Setting disposed_ also stops an Update() whose
// report called this.
void CullingGroup::Dispose() {
    if (scene_) {
        // The scene deletes its extensions after its objects, so the list is still there.
        if (auto* list = scene_->FindExtension<CullingGroups>()) {
            auto& g = list->groups;
            g.erase(std::remove(g.begin(), g.end(), this), g.end());
        }
        scene_ = nullptr;
    }
    spheres_ = nullptr;
    capacity_ = count_ = 0;
    visible_.clear();
    disposed_ = true;
}

void CullingGroup::SetBoundingSpheres(const BoundingSphere* spheres, int capacity) {
    spheres_ = spheres;
    capacity_ = spheres ? std::max(0, capacity) : 0;
    // New slots start as invisible. The count can only shrink here: with count 8, a capacity of 5
    // leaves 5, and a larger array later needs SetBoundingSphereCount() to raise it.
    visible_.resize(static_cast<size_t>(capacity_), 0);
    count_ = std::min(count_, capacity_);
}

void CullingGroup::SetBoundingSphereCount(int count) {
    count = std::clamp(count, 0, capacity_);
    // Going from 8 to 5 clears slots 5, 6 and 7, so a sphere counted again later starts as
    // invisible.
    for (int i = count; i < count_; ++i) visible_[static_cast<size_t>(i)] = 0;
    count_ = count;
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < count_ && visible_[static_cast<size_t>(index)] != 0;
}

void CullingGroup::SetState(int index, bool visible) {
    // Bounded by the capacity, not the count, so a slot can be prepared before it is counted;
    // IsVisible() returns false for it until then.
    if (index < 0 || index >= capacity_) return;
    visible_[static_cast<size_t>(index)] = visible ? 1 : 0;
}

bool CullingGroup::SphereInView(const Camera& camera, const BoundingSphere& sphere) {
    Plane planes[6];
    FrustumPlanes(camera.viewProjectionMatrix(), planes);
    for (const Plane& p : planes)
        if (Vec3::Dot(p.normal, sphere.position) + p.d < -sphere.radius) return false;
    return true;
}

void CullingGroup::Update() {
    if (disposed_ || count_ == 0) return;
    const Camera* camera = targetCamera ? targetCamera : Camera::main();
    Plane planes[6];
    if (camera) FrustumPlanes(camera->viewProjectionMatrix(), planes);
    for (int i = 0; i < count_; ++i) {
        // Without a camera this stays false, so spheres seen before are reported as gone.
        bool now = false;
        if (camera) {
            const BoundingSphere& s = spheres_[i];
            now = true;
            for (const Plane& p : planes)
                if (Vec3::Dot(p.normal, s.position) + p.d < -s.radius) {
                    now = false;
                    break;
                }
        }
        char& was = visible_[static_cast<size_t>(i)];
        if ((was != 0) == now) continue;
        // Stored before the report, which may resize visible_ and leave this reference dangling.
        was = now ? 1 : 0;
        // A report may change the spheres (the caller removes or adds members): stop at the
        // new count and read nothing past it.
        if (onStateChanged) onStateChanged({i, now, !now});
        if (disposed_ || i >= count_) break;
    }
}

}  // namespace mobtown
