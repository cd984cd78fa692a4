/*
 * Keeps the agents' bounding spheres in the array a culling query works on, and passes its
 * visibility reports back to them. agentObjects_ and spheres_ run in parallel: slots 0 to
 * itemCount_ - 1 are filled without gaps and each member's index names its own slot, so removals
 * move members from the back into the holes. UpdateCullingState refreshes the camera and the
 * positions; the query's state changes arrive at SetVisible through the callback set in the
 * constructor.
 */
#include "game/crowd/AgentCulling.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Transform.h"
#include "game/core/GameView.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterAgent.h"

namespace mobtown {

BoundingSphere AgentCulling::GetBoundingSphere() const { return {transform().position(), cullingRadius}; }

void AgentCulling::BecameVisible() {
    if (host && host->physicsHost) host->physicsHost->Split();
    isVisible_ = true;
}

AgentCullingGroup::AgentCullingGroup() {
    agentObjects_.resize(kInitialSlots);
    spheres_.resize(kInitialSlots);
    cullingGroup_.onStateChanged = [this](const CullingGroupEvent& e) { SetVisible(e.index, e.isVisible); };
    Publish();
}

void AgentCullingGroup::Publish() {
    cullingGroup_.SetBoundingSpheres(spheres_.data(), static_cast<int>(spheres_.size()));
    cullingGroup_.SetBoundingSphereCount(itemCount_);
}

void AgentCullingGroup::Grow(int adding) {
    if (itemCount_ + adding <= static_cast<int>(agentObjects_.size())) return;
    // A fifth more than needed, so that adding one by one does not resize each time: 101 entries
    // give 121 slots. The resize can move the spheres, so the query is handed the new address.
    size_t size = static_cast<size_t>(RoundToInt(1.2f * static_cast<float>(itemCount_ + adding)));
    agentObjects_.resize(size, nullptr);
    spheres_.resize(size);
    cullingGroup_.SetBoundingSpheres(spheres_.data(), static_cast<int>(spheres_.size()));
}

void AgentCullingGroup::Store(int slot, AgentCulling* culling) {
    culling->index = slot;
    culling->hostGroup = this;
    agentObjects_[static_cast<size_t>(slot)] = culling;
    spheres_[static_cast<size_t>(slot)] = culling->GetBoundingSphere();
    // The query compares against what the member believes, so a reused member gets its report.
    cullingGroup_.SetState(slot, culling->isVisible());
}

void AgentCullingGroup::AddCullingObject(AgentCulling* culling) {
    Grow(1);
    Store(itemCount_++, culling);
    Publish();
}

void AgentCullingGroup::AddCullingObjects(const std::vector<AgentCulling*>& objects) {
    Grow(static_cast<int>(objects.size()));
    for (AgentCulling* culling : objects) Store(itemCount_++, culling);
    Publish();
}

void AgentCullingGroup::RemoveCullingObject(AgentCulling* culling) {
    const int i = culling->index;
    if (i < 0) return;  // not registered in any group: nothing to take out
    if (!MOBTOWN_CHECK(i >= 0 && i < itemCount_ && agentObjects_[static_cast<size_t>(i)] == culling,
                       "a culling entry at slot {0} is not in the group it leaves ({1} entries)", i,
                       itemCount_))
        return;
    const int last = itemCount_ - 1;
    // The last member moves into the hole: removing slot 1 of 5 puts slot 4 there. Its visibility
    // goes along, because the query's state is set by slot and would otherwise still be the
    // removed member's.
    if (i != last) {
        agentObjects_[static_cast<size_t>(i)] = agentObjects_[static_cast<size_t>(last)];
        spheres_[static_cast<size_t>(i)] = spheres_[static_cast<size_t>(last)];
        agentObjects_[static_cast<size_t>(i)]->index = i;
        cullingGroup_.SetState(i, agentObjects_[static_cast<size_t>(i)]->isVisible());
    }
    agentObjects_[static_cast<size_t>(last)] = nullptr;
    culling->index = -1;
    culling->hostGroup = nullptr;
    --itemCount_;
    Publish();
}

void AgentCullingGroup::RemoveCullingObjects(const std::vector<AgentCulling*>& objects) {
    int removed = 0;
    for (AgentCulling* culling : objects) {
        const int i = culling->index;
        // Entries of another group are skipped, and so is one listed twice, whose index is already
        // -1 the second time.
        if (i < 0 || i >= itemCount_ || agentObjects_[static_cast<size_t>(i)] != culling) continue;
        agentObjects_[static_cast<size_t>(i)] = nullptr;
        culling->index = -1;
        culling->hostGroup = nullptr;
        ++removed;
    }
    // Fill each freed slot from the front with the last registered member from the back.
    int back = itemCount_ - 1;
    // Of 6 members with slots 1 and 5 freed, 4 remain; at slot 1 the back index passes the empty
    // slot 5 and takes the member of slot 4. There are as many members past the remaining count as
    // holes before it, so the search finds one.
    const int remaining = itemCount_ - removed;
    for (int slot = 0; slot < remaining; ++slot) {
        if (agentObjects_[static_cast<size_t>(slot)]) continue;
        while (back > slot && !agentObjects_[static_cast<size_t>(back)]) --back;
        agentObjects_[static_cast<size_t>(slot)] = agentObjects_[static_cast<size_t>(back)];
        spheres_[static_cast<size_t>(slot)] = spheres_[static_cast<size_t>(back)];
        agentObjects_[static_cast<size_t>(slot)]->index = slot;
        agentObjects_[static_cast<size_t>(back)] = nullptr;
        cullingGroup_.SetState(slot, agentObjects_[static_cast<size_t>(slot)]->isVisible());
        --back;
    }
    itemCount_ = remaining;
    Publish();
}

void AgentCullingGroup::UpdateCullingState() {
    // The camera rig's camera, else the scene's main camera (null lets the query find it).
    cullingGroup_.targetCamera = GameView::MainCamera();
    // Only the position is refreshed; the radius stays as Store read it.
    for (int i = 0; i < itemCount_; ++i)
        spheres_[static_cast<size_t>(i)].position =
            agentObjects_[static_cast<size_t>(i)]->transform().position();
}

void AgentCullingGroup::ClearCullingObjects() {
    for (int i = 0; i < itemCount_; ++i) {
        AgentCulling* c = agentObjects_[static_cast<size_t>(i)];
        c->index = -1;
        c->hostGroup = nullptr;
    }
    itemCount_ = 0;
    agentObjects_.clear();
    spheres_.clear();
    // The count falls first, so that the emptied array is not handed over with the old count still
    // set.
    cullingGroup_.SetBoundingSphereCount(0);
    Publish();
}

void AgentCullingGroup::SetVisible(int i, bool visible) {
    if (!MOBTOWN_CHECK(i >= 0 && i < itemCount_, "visibility reported for slot {0} of {1}", i, itemCount_))
        return;
    AgentCulling* c = agentObjects_[static_cast<size_t>(i)];
    // An unchanged report stops here, so BecameVisible does not split the physics host again.
    if (visible == c->isVisible()) return;
    if (visible)
        c->BecameVisible();
    else
        c->BecameInvisible();
}

}  // namespace mobtown
