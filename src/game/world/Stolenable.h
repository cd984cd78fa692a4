// A stealable object of the town: a trigger volume with a value that the first looter to touch
// it takes at once. It then flies in a one-second arc into the thief's bag (or vanishes at once
// off screen) and stays hidden until its refresh field brings it back.
#pragma once

#include "engine/core/Math.h"
#include "game/core/StealGain.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Collider;
class Looter;
class RefreshField;

class Stolenable : public AdvanceComponent {
public:
    /// The kind, for the statistics.
    StolenableType type = StolenableType::None;
    /// What the thief's crowd gains; also counts towards its field's stolen share.
    float Value = 1.0f;
    /// Computer crowds pick the object as a target only while true; stealing ignores it.
    bool CanBeStolen = true;
    /// The object spins about a tilted axis during its jump (else it only tips over).
    bool HasRotate = true;
    /// The spin never gets the extra half turn.
    bool RotateSlight = false;
    /// The field the object belongs to; set by the field's Init. Null for a loose placeholder,
    /// which vanishes at once when stolen, as nothing would drive its jump.
    RefreshField* HostField = nullptr;

    Vec3 originPos;
    Quat originRot;
    Vec3 originSca{1, 1, 1};
    bool hasRecord = false;

    bool beStolen() const { return beStolen_; }
    bool IsJumpAnim() const { return isJumpAnim; }
    /// The object's own collider, looked up on first use.
    Collider* TriggerCollider();

    /// Steals the object for `looter` once; later touches change nothing.
    void Stolen(Looter& looter);
    /// Records the rest pose (world position and rotation, local scale).
    void RecordInfo();
    /// Back at rest: the first call only records the pose; later ones restore pose and state.
    void Reset();
    /// Inactive: hidden, no collisions.
    void Hide();
    /// One frame of the jump into the thief's bag; the host field calls it while IsJumpAnim.
    void JumpAnimUpdate();

    /// A collider entering the trigger while the round runs steals it for that collider's looter.
    void OnTriggerEnter(Collider& other) override;

    // The jump, for tests: spin angles in degrees.
    float extAngle = 0;
    float randomAngle = 0;
    Quat axisDeflect;
    Vec3 startPos, middlePos;
    Quat startRotate;
    float animDuration = 1.0f;
    float animTimer = 0;

private:
    void JumpToLooterBag(Looter& looter);
    void EndJump();
    /// The thief's bag now; where it was last seen once the thief is gone.
    Vec3 BagTarget();

    bool beStolen_ = false;
    bool isJumpAnim = false;
    bool firstFlag = true;
    Collider* triggerCollider = nullptr;
    WeakRef<Looter> handleLooter;
    Vec3 lastBagPos_;
};

}  // namespace mobtown
