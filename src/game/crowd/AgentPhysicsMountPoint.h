// A physics body that carries crowd members: normally one, several when they are out of sight
// and close together (to save physics work), split again as soon as one comes into view.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class LooterAgent;
class LooterBellWether;
class Rigidbody;

class AgentPhysicsMountPoint : public AdvanceComponent {
public:
    /// Most members a merged body carries: the top tier's limit, plus one merge beyond it.
    static constexpr int kMountRoom = 8;

    LooterBellWether* bellWether = nullptr;
    /// Carried members in mounting order; the first is the body's main member.
    std::vector<LooterAgent*> mountAgents;
    /// A velocity correction from an obstacle, used once by the next steering update.
    std::optional<Vec3> velocityModify;

    bool WantsFrameUpdates() const override { return false; }
    void Awake() override;

    Rigidbody* rigidbody() const { return rigidbody_; }
    int MountAgentCount() const { return static_cast<int>(mountAgents.size()); }

    /// Makes the member a child of the body, keeping its world placement; with `reset` its
    /// local placement is then cleared.
    void AddAgent(LooterAgent* agent, bool reset);
    void RemoveAgent(LooterAgent* agent);
    void SetBellwether(LooterBellWether* leader) { bellWether = leader; }
    /// Dynamic: moved by the physics step.
    void StartPlay();
    /// Kinematic: stands until moved.
    void Init();
    void Clear();
    void ModifyVelocity(Vec3 newVelocity) { velocityModify = newVelocity; }
    /// Gives every carried member but the first a body of its own, where it stands.
    void Split();

    void OnCollisionEnter(const Collision& collision) override;

private:
    Rigidbody* rigidbody_ = nullptr;
};

}  // namespace mobtown
