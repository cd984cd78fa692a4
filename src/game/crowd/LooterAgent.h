// A crowd member: follows its leader on a physics body it may share, and changes sides when a
// larger crowd touches it.
#pragma once

#include "game/crowd/LooterBehaviorBase.h"

namespace mobtown {

class LooterBellWether;
class CapsuleCollider;
class AgentCulling;
class AgentPhysicsMountPoint;

class LooterAgent : public LooterBehaviorBase {
public:
    Transform* bellWetherTrans = nullptr;
    LooterBellWether* bellWether = nullptr;
    /// The member's capsule; radius drawn from [0.4, 0.8] when the member is first made.
    CapsuleCollider* AgentCollider = nullptr;
    AgentCulling* agentCulling = nullptr;
    /// The physics body that carries the member, or null while pooled.
    AgentPhysicsMountPoint* physicsHost = nullptr;
    /// Real seconds between two grow sounds of this member.
    float soundInterval = 0.2f;
    double lastSoundPlayTime = -1.0e9;

    bool WantsFrameUpdates() const override { return false; }
    bool IsBellWether() const override { return false; }
    /// Members are drawn from their leader's model.
    void ChangeShowModel(int, int, bool) override {}

    LooterBellWether* BellWether() const { return bellWether; }
    void SetBellWether(LooterBellWether* leader);
    /// Changes sides to `newLeader`: lists, culling, a new body, protection.
    void Enroll(LooterBellWether* newLeader);
    void GroupGrowSFX();
};

}  // namespace mobtown
