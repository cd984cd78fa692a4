// A crowd member: follows its leader on a physics body it may share, and changes sides when a
// larger crowd touches it.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/crowd/LooterBehaviorBase.h"

namespace mobtown {

class LooterBellWether;
class CapsuleCollider;
class AgentCulling;
class AgentPhysicsMountPoint;
class Material;
class Mesh;
class MeshRenderer;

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
    /// The member's own body and bag renderers and the bag's transform, set by the member
    /// template that is used without instanced drawing (none on the other template). A
    /// renderer holds its mesh, so it stands for the mesh filter as well.
    MeshRenderer* bagRender = nullptr;
    MeshRenderer* bodyRender = nullptr;
    Transform* BagTrans = nullptr;

    bool WantsFrameUpdates() const override { return false; }
    bool IsBellWether() const override { return false; }
    /// Members are drawn from their leader's model.
    void ChangeShowModel(int, int, bool) override {}

    LooterBellWether* BellWether() const { return bellWether; }
    void SetBellWether(LooterBellWether* leader);
    /// Changes sides to `newLeader`: its streak and notifications, the move between the groups
    /// (LooterManager::MoveMember), the conversion burst, the member's protection.
    void Enroll(LooterBellWether* newLeader);
    /// The member's turn of the grow sound: true, restarting its clock, when more than
    /// soundInterval real seconds passed since it last had one.
    bool GroupGrowSFX();
    /// Shows `bodyMesh` with `bodyMat` on the member's own body renderer.
    void SetBodyInfo(const std::shared_ptr<Mesh>& bodyMesh, const std::shared_ptr<Material>& bodyMat);
    /// Shows the bag at `relativePos` in the member's space, turned to the member's rotation
    /// times `relativeRot`.
    void SetBagInfo(const std::shared_ptr<Mesh>& bagMesh, const std::shared_ptr<Material>& bagMat,
                    Vec3 relativePos, Quat relativeRot);
};

}  // namespace mobtown
