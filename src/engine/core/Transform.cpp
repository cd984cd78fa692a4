/*
 * Turns local placements into world ones and back, and keeps the parent links. A change refreshes
 * the flags and counters that depend on the local values, then marks the transform and its
 * descendants dirty; the next world read climbs to the nearest ancestor that is up to date and
 * computes downwards from there. World setters convert through the parent and store only local
 * values, except PlaceInWorld, which fills the world cache too. Flags for plain placements let
 * most of this skip rotation and scale arithmetic where they hold.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Scene.h"

namespace mobtown {
namespace {
// An axis scaled to zero has no inverse, so it gives 0 here; infinities or NaNs would otherwise
// spread into local values.
float SafeDiv(float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; }
Vec3 DivideScale(Vec3 v, Vec3 s) { return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z)}; }

// Walks by index and asks for the size again each step, so a hook that adds a component or child
// does not break the loop.
void NotifyParentChanged(GameObject& go) {
    for (size_t i = 0; i < go.components().size(); ++i) go.components()[i]->OnTransformParentChanged();
    for (int i = 0; i < go.childCount(); ++i) NotifyParentChanged(go.childObject(i));
}
}  // namespace

// The walk starts at this transform itself, so it counts as its own child; SetParent relies on
// that to refuse parenting to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (!MOBTOWN_CHECK(!parent || !parent->IsChildOf(this),
                       "'{0}' cannot become a child of its own descendant '{1}'", gameObject().name(),
                       parent->gameObject().name()))
        return;
    // Read before the links change: afterwards these getters would answer for the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Scene& scene = gameObject().scene();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        scene.RemoveRoot(&gameObject());
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene.AddRoot(&gameObject());

    // With an unturned parent at x = 10 and scale 2, a child at world x = 14 and scale 1 gets
    // local x = (14 - 10) / 2 = 2 and local scale 0.5.
    if (worldPositionStays) {
        if (parent_) {
            Quat pr = parent_->rotation();
            Vec3 ps = parent_->lossyScale();
            localRotation_ = pr.Inverse() * wr;
            localPosition_ = DivideScale(pr.Inverse() * (wp - parent_->position()), ps);
            localScale_ = DivideScale(ws, ps);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Runs after parent_ is set, so it is the new parent's childrenLocalVersion_ that grows.
    NoteLocalChange();
    dirty_ = false;  // force the walk below to reach every descendant
    Invalidate();
    if (gameObject().IsPendingDestroy() && !(parent_ && parent_->gameObject().IsPendingDestroy()))
        scene.AdoptOrphan(&gameObject());
    // The active state is settled before the hooks run, so they see the object as it stands under
    // its new parent.
    gameObject().RefreshHierarchyActive();
    NotifyParentChanged(gameObject());
}

// Every local setter needs both calls: NoteLocalChange refreshes the flags by which ComputeWorld
// picks its path, and Invalidate makes it run.
void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NoteLocalChange();
    Invalidate();
}
void Transform::SetLocalRotation(Quat r) {
    localRotation_ = r;
    NoteLocalChange();
    Invalidate();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    NoteLocalChange();
    Invalidate();
}
void Transform::SetLocalPlacement(Vec3 p, Quat r, Vec3 s) {
    localPosition_ = p;
    localRotation_ = r;
    localScale_ = s;
    NoteLocalChange();
    Invalidate();
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // worldPlain_ is part of the cache, so the parent is brought up to date before the flag is
    // read.
    parent_->UpdateWorld();
    if (parent_->worldPlain_) {
        SetLocalPosition(p - parent_->worldPosition_);
        return;
    }
    SetLocalPosition(
        DivideScale(parent_->rotation().Inverse() * (p - parent_->position()), parent_->lossyScale()));
}

void Transform::SetRotation(Quat r) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * r : r); }

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
    if (!parent_) {
        SetLocalPlacement(p, r, localScale_);
        return;
    }
    parent_->UpdateWorld();
    if (parent_->worldPlain_) {
        SetLocalPlacement(p - parent_->worldPosition_, r, localScale_);
        return;
    }
    Quat inv = parent_->rotation().Inverse();
    SetLocalPlacement(DivideScale(inv * (p - parent_->position()), parent_->lossyScale()), inv * r,
                      localScale_);
}

void Transform::PlaceInWorld(Vec3 p, Quat r) {
    if (parent_) parent_->UpdateWorld();
    if (parent_ && !parent_->worldPlain_) {
        SetPositionAndRotation(p, r);
        UpdateWorld();
        return;
    }
    // The common case in line: under a plain parent (or none) the local placement is the world's
    // less the parent's position.
    localPosition_ = parent_ ? p - parent_->worldPosition_ : p;
    localRotation_ = r;
    NoteLocalChange();
    // If already dirty, Invalidate has counted this change and no reader has seen the version
    // since.
    if (!dirty_) ++version_;
    WorldOverPlainParent();
    dirty_ = false;
    for (Transform* c : children_) {
        if (!c->localPlain_) {
            c->Invalidate();
            continue;
        }
        // A child placed exactly on this one (a crowd member on its body) follows at once: it is
        // read before the next step anyway.
        if (!c->dirty_) {
            // A dirty child skips this, as its version has moved and its own children are dirty
            // already. A clean one stays clean, so its children must be invalidated here.
            ++c->version_;
            for (Transform* g : c->children_) g->Invalidate();
        }
        c->WorldOverPlainParent();
        c->dirty_ = false;
    }
}

Vec3 Transform::eulerAngles() const {
    Quat q = rotation();
    // Inverse of Quat::Euler (y, then x, then z).
    float sinX = 2 * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    float z = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
    // Negative angles move up a full turn: -30 becomes 330.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. An axis with zero world
// scale comes back as 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    return DivideScale(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return Mat4::TRS(worldPosition_, worldRotation_, worldScale_);
}

// Two changes with no world read between them raise version_ once, so it tells that something
// moved, not how often.
void Transform::Invalidate() {
    // A dirty transform has dirty descendants already, and its version moved since it was read.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    for (Transform* c : children_) c->Invalidate();
}

void Transform::ComputeWorld() const {
    // Must come first: both branches read the parent's cached fields directly.
    if (parent_) parent_->UpdateWorld();
    if (!parent_ || localPlain_ || parent_->worldPlain_) {
        WorldOverPlainParent();
    } else {
        // Under an unturned parent at x = 1 with scale 2, local x = 3 lands at 1 + 2 * 3 = 7.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vec3::Scale(parent_->worldScale_, localPosition_);
        worldPlain_ = worldRotation_ == Quat::Identity() && worldScale_ == Vec3::One();
    }
    dirty_ = false;
}

}  // namespace mobtown
