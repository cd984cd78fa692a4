// The host component of every crowd body, leader or member: which group it is in, how big
// that group is, where its bag is, and the contact rule between crowds.
#pragma once

#include "engine/core/Math.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class LooterBehaviorBase;
class MeshAnimationPlayer;
class LooterBellWether;
class SkinSetting;
class Transform;

class Looter : public AdvanceComponent {
public:
    /// Where stolen objects enter the bag; from the loaded model.
    Transform* BagHookTrans = nullptr;
    /// The baked run and idle animation of the shown model (index 0 idle, 1 run), or none.
    MeshAnimationPlayer* LooterBakedAnimator = nullptr;

    /// The behaviour on the same object (a leader or a member). Asked several times for every
    /// contact between crowds: found once, then read in line.
    LooterBehaviorBase* LooterBehavior() const { return behavior_ ? behavior_ : FindBehavior(); }

    Vec3 BagPos() const;
    bool IsBellWether() const;
    /// The leader itself for a leader, the member's leader for a member (null when pooled).
    LooterBellWether* BellWether() const;
    int GroupID() const;
    /// Members of the group, leader not counted.
    int GroupSize() const;
    /// The colour that stands for the crowd (its leader's skin's, from the skin data set), for
    /// pointers and prompts; white without a leader or a skin data set.
    Color RepresentColor() const;
    /// The skin data set, fetched on first use; null when it is missing.
    const SkinSetting* SkinData() const;
    /// The leader's Steal: a stolen object's value turned into members.
    void Steal(float value);
    /// The body's protection after a conversion is over.
    bool CanAttack() const;

    /// The contact rule between crowds, run by the side that received the contact against
    /// the collider it touched.
    void DealCollision(const Collision& other);
    void DealContact(GameObject& touched);
    /// A member changes sides to `groupLeader`; a leader never does.
    void Enroll(LooterBellWether* groupLeader);

    void AnimRun();
    void AnimIdle();
    void SetAnimator(MeshAnimationPlayer* meshAnim) { LooterBakedAnimator = meshAnim; }
    void RemoveAnimator() { LooterBakedAnimator = nullptr; }

    /// A leader's own body reports its contacts here; members' contacts come through the
    /// physics body that carries them.
    void OnCollisionEnter(const Collision& collision) override;

private:
    LooterBehaviorBase* FindBehavior() const;
    mutable LooterBehaviorBase* behavior_ = nullptr;
    mutable const SkinSetting* skinData_ = nullptr;
};

}  // namespace mobtown
