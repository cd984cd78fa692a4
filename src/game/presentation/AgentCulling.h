// Which crowd members are in view. Each crowd keeps its members in one AgentCullingGroup; a
// member that comes into view gets a physics body of its own (its shared body splits).
// The camera's sphere query is not built yet: visibility changes arrive through SetVisible,
// and UpdateCullingState only refreshes the spheres.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {

class LooterAgent;
class AgentCullingGroup;

class AgentCulling : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override { canShow = true; }

    LooterAgent* host = nullptr;
    float cullingRadius = 1.0f;
    int index = -1;
    AgentCullingGroup* hostGroup = nullptr;
    bool canShow = true;
    bool isVisible() const { return isVisible_; }
    bool ShouldDraw() const { return canShow && isVisible_; }

    /// The query's reports: becoming visible splits the member's shared body first.
    void BecameVisible();
    void BecameInvisible() { isVisible_ = false; }

private:
    bool isVisible_ = false;
};

struct CullingSphere {
    Vec3 center;
    float radius = 1.0f;
};

class AgentCullingGroup {
public:
    AgentCullingGroup();
    void AddCullingObject(AgentCulling* culling);
    /// Unregisters one member by moving the last one into its slot (order is not kept).
    void RemoveCullingObject(AgentCulling* culling);
    /// Refreshes every sphere from its member's position, in place.
    void UpdateCullingState();
    void Reset();
    int itemCount() const { return itemCount_; }
    AgentCulling* At(int i) const { return agentObjects_[static_cast<size_t>(i)]; }
    /// The query's change report for slot `i`.
    void SetVisible(int i, bool visible);

private:
    void Grow(int adding);
    std::vector<AgentCulling*> agentObjects_;
    std::vector<CullingSphere> spheres_;
    int itemCount_ = 0;
};

}  // namespace mobtown
