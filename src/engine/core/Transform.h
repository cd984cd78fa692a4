// Placement of a game object: local position, rotation and scale under an optional parent.
// World values are cached and recomputed lazily after a change of the transform or an ancestor.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {

class Transform : public Component {
public:
    ~Transform() override = default;
    bool WantsFrameUpdates() const override { return false; }

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world placement is kept, else the local one.
    /// A null parent makes the object a root. Parenting under a descendant is a programmer fault:
    /// it fails a check and changes nothing.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Room for `n` children, so that parenting that many under it later allocates nothing.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    bool IsChildOf(const Transform* ancestor) const;
    /// The first direct child with this name, or null.
    Transform* Find(std::string_view name) const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    /// Sets all three local values with one invalidation.
    void SetLocalPlacement(Vec3 p, Quat r, Vec3 s);

    Vec3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    Quat rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    /// The world scale, ignoring any shear from rotated non-uniform parents.
    Vec3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetPositionAndRotation(Vec3 p, Quat r);
    /// SetPositionAndRotation that also brings the world placement up to date at once rather
    /// than at the next read: the physics write-back places thousands of bodies a frame, each
    /// read again before the next step.
    void PlaceInWorld(Vec3 p, Quat r);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees.x, degrees.y, degrees.z)); }
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    Mat4 localToWorldMatrix() const;

    /// Grows on every change of the world placement of this transform (own or inherited):
    /// a cheap way for engine modules to notice movement.
    uint32_t version() const {
        UpdateWorld();
        return version_;
    }
    /// Grows on every change of the local placement (position, rotation, scale or parent).
    uint32_t localVersion() const { return localVersion_; }
    /// Grows whenever the localVersion() of one of its children grows (a child that joins it
    /// included): the physics asks this of each body instead of asking every member.
    uint32_t childrenLocalVersion() const { return childrenLocalVersion_; }

    // A transform hears no contacts: the physics reports reach only an object's
    // contactReceivers(), which its transform never joins.
    void OnCollisionEnter(const Collision&) final {}
    void OnCollisionStay(const Collision&) final {}
    void OnCollisionExit(const Collision&) final {}
    void OnTriggerEnter(Collider&) final {}
    void OnTriggerStay(Collider&) final {}
    void OnTriggerExit(Collider&) final {}

private:
    friend class GameObject;
    friend class Scene;
    void Invalidate();
    // The world placement brought up to date: read for thousands of crowd members a frame, so
    // the test of whether anything changed is made in place.
    void UpdateWorld() const {
        if (dirty_) ComputeWorld();
    }
    void ComputeWorld() const;
    /// The world placement from the local one, for a transform with no parent, placed exactly on
    /// its parent, or under a parent whose world placement is plain (and up to date).
    void WorldOverPlainParent() const {
        if (parent_ && localPlain_) {
            // Placed exactly on its parent (a crowd member on its body): the parent's placement as it is.
            worldPosition_ = parent_->worldPosition_;
            worldRotation_ = parent_->worldRotation_;
            worldScale_ = parent_->worldScale_;
            worldPlain_ = parent_->worldPlain_;
            return;
        }
        worldPosition_ = parent_ ? parent_->worldPosition_ + localPosition_ : localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPlain_ = localTurnless_;
    }
    void NoteLocalChange() {
        ++localVersion_;
        if (parent_) ++parent_->childrenLocalVersion_;
        localTurnless_ = localRotation_ == Quat::Identity() && localScale_ == Vec3::One();
        localPlain_ = localTurnless_ && localPosition_ == Vec3::Zero();
    }

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    bool localPlain_ = true;     // no local offset, turn or scale: the world placement is the parent's
    bool localTurnless_ = true;  // no local turn or scale

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    // The world rotation is none and the world scale one: children then place themselves by
    // adding the position alone (the crowd's bodies hang from such an object, thousands a frame).
    mutable bool worldPlain_ = true;
    uint32_t version_ = 0;
    uint32_t localVersion_ = 0;
    uint32_t childrenLocalVersion_ = 0;
};

}  // namespace mobtown
