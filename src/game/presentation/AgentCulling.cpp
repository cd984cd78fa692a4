/*
 * Keeps a crowd's members and their culling spheres in two parallel arrays, where slot i of both
 * belongs to one member and that member's index is i. Slots 0 to itemCount_ - 1 are in use.
 * Adding, removing and resetting keep the arrays, the index and hostGroup in step, and a
 * visibility report for a slot is passed on to the member there.
 */
#include "game/presentation/AgentCulling.h"

#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterAgent.h"

namespace mobtown {

void AgentCulling::BecameVisible() {
    if (host && host->physicsHost) host->physicsHost->Split();
    isVisible_ = true;
}

AgentCullingGroup::AgentCullingGroup() {
    agentObjects_.resize(100);
    spheres_.resize(100);
}

// Both arrays grow together to 1.2 times the need: with 100 slots full, adding one gives 1.2 * 101
// = 121.2, so 121 slots.
void AgentCullingGroup::Grow(int adding) {
    if (itemCount_ + adding <= static_cast<int>(agentObjects_.size())) return;
    size_t size = static_cast<size_t>(RoundToInt(1.2f * static_cast<float>(itemCount_ + adding)));
    agentObjects_.resize(size);
    spheres_.resize(size);
}

void AgentCullingGroup::AddCullingObject(AgentCulling* culling) {
    Grow(1);
    culling->index = itemCount_;
    culling->hostGroup = this;
    agentObjects_[static_cast<size_t>(itemCount_)] = culling;
    spheres_[static_cast<size_t>(itemCount_)] = {culling->transform().position(), culling->cullingRadius};
    ++itemCount_;
}

void AgentCullingGroup::RemoveCullingObject(AgentCulling* culling) {
    int i = culling->index;
    // A member that is not registered here, or whose index points at another's slot, is ignored.
    if (i < 0 || i >= itemCount_ || agentObjects_[static_cast<size_t>(i)] != culling) return;
    int last = itemCount_ - 1;
    if (i != last) {
        agentObjects_[static_cast<size_t>(i)] = agentObjects_[static_cast<size_t>(last)];
        spheres_[static_cast<size_t>(i)] = spheres_[static_cast<size_t>(last)];
        // The moved member must learn its new slot, or its own removal would later be refused.
        agentObjects_[static_cast<size_t>(i)]->index = i;
    }
    agentObjects_[static_cast<size_t>(last)] = nullptr;
    culling->index = -1;
    culling->hostGroup = nullptr;
    --itemCount_;
}

void AgentCullingGroup::UpdateCullingState() {
    for (int i = 0; i < itemCount_; ++i)
        spheres_[static_cast<size_t>(i)].center = agentObjects_[static_cast<size_t>(i)]->transform().position();
}

void AgentCullingGroup::Reset() {
    for (int i = 0; i < itemCount_; ++i) {
        agentObjects_[static_cast<size_t>(i)]->index = -1;
        agentObjects_[static_cast<size_t>(i)]->hostGroup = nullptr;
        agentObjects_[static_cast<size_t>(i)] = nullptr;
    }
    itemCount_ = 0;
}

void AgentCullingGroup::SetVisible(int i, bool visible) {
    if (i < 0 || i >= itemCount_) return;
    AgentCulling* c = agentObjects_[static_cast<size_t>(i)];
    // Repeated reports stop here, so Split runs only on a real change.
    if (visible == c->isVisible()) return;
    if (visible) c->BecameVisible();
    else c->BecameInvisible();
}

}  // namespace mobtown
