// Which crowd members are in view. Each crowd keeps its members' bounding spheres in one
// AgentCullingGroup, a visibility query against the main camera; a member out of view is not
// drawn, and a member that comes into view gets a physics body of its own (its shared body
// splits), so detailed physics is spent only where the player looks.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CullingGroup.h"

namespace mobtown {

class LooterAgent;
class AgentCullingGroup;

/// On each member: its sphere and its visibility.
class AgentCulling : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override { canShow = true; }

    LooterAgent* host = nullptr;
    /// Metres around the member's position.
    float cullingRadius = 1.0f;
    /// Slot in its group's arrays; -1 when not registered.
    int index = -1;
    AgentCullingGroup* hostGroup = nullptr;
    /// Cleared while the crowd hides its members.
    bool canShow = true;
    bool isVisible() const { return isVisible_; }
    bool ShouldDraw() const { return canShow && isVisible_; }

    BoundingSphere GetBoundingSphere() const;
    /// The query's reports: becoming visible splits the member's shared body first.
    virtual void BecameVisible();
    virtual void BecameInvisible() { isVisible_ = false; }

private:
    bool isVisible_ = false;
};

/// One per crowd, made by its leader: the registered members and their spheres, in slots
/// 0 to itemCount - 1, handed to the query after every change.
class AgentCullingGroup {
public:
    static constexpr int kInitialSlots = 100;

    AgentCullingGroup();
    AgentCullingGroup(const AgentCullingGroup&) = delete;
    AgentCullingGroup& operator=(const AgentCullingGroup&) = delete;

    /// Registers one member at the end; the arrays grow by 20 % when full.
    void AddCullingObject(AgentCulling* culling);
    void AddCullingObjects(const std::vector<AgentCulling*>& objects);
    /// Unregisters one member by moving the last one into its slot (order is not kept). A member
    /// registered nowhere is ignored; one whose slot holds another is a failed check.
    void RemoveCullingObject(AgentCulling* culling);
    /// Unregisters a set: the freed slots are filled from the back.
    void RemoveCullingObjects(const std::vector<AgentCulling*>& objects);
    /// Refreshes every sphere from its member's current position, in place.
    void UpdateCullingState();
    /// Forgets every member and drops the arrays; the next addition starts from one slot.
    void ClearCullingObjects();
    void Reset() { ClearCullingObjects(); }
    /// Releases the query (the leader is going).
    void Dispose() { cullingGroup_.Dispose(); }

    int itemCount() const { return itemCount_; }
    int slotCount() const { return static_cast<int>(agentObjects_.size()); }
    AgentCulling* At(int i) const { return agentObjects_[static_cast<size_t>(i)]; }
    const BoundingSphere& SphereAt(int i) const { return spheres_[static_cast<size_t>(i)]; }
    CullingGroup& query() { return cullingGroup_; }

    /// The query's change report for slot `i`.
    void SetVisible(int i, bool visible);

private:
    void Grow(int adding);
    void Store(int slot, AgentCulling* culling);
    /// Hands the arrays and the count to the query.
    void Publish();

    std::vector<AgentCulling*> agentObjects_;
    std::vector<BoundingSphere> spheres_;
    int itemCount_ = 0;
    CullingGroup cullingGroup_;
};

}  // namespace mobtown
