/*
 * Keeps one physics body's member list in step with each member's host pointer and transform
 * parent, and passes the body's contacts to the looter whose collider was hit. Callers give the
 * body a leader and members, and switch it between dynamic and kinematic. Split thins a shared
 * body down by taking new bodies from the crowd manager, so the leader must be set before a shared
 * body splits.
 */
#include "game/crowd/AgentPhysicsMountPoint.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"

namespace mobtown {

void AgentPhysicsMountPoint::Awake() {
    rigidbody_ = GetComponent<Rigidbody>();
    // Room for a merged body's members, so that merging allocates nothing.
    mountAgents.reserve(kMountRoom);
}

void AgentPhysicsMountPoint::AddAgent(LooterAgent* agent, bool reset) {
    Transform& t = agent->transform();
    t.SetParent(&transform(), true);
    if (reset) t.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
    agent->physicsHost = this;
    mountAgents.push_back(agent);
}

// The host pointer is cleared only while it still names this body, so a member already mounted
// elsewhere keeps its new host. The transform parent is left as it is.
void AgentPhysicsMountPoint::RemoveAgent(LooterAgent* agent) {
    if (agent->physicsHost == this) agent->physicsHost = nullptr;
    if (auto it = std::find(mountAgents.begin(), mountAgents.end(), agent); it != mountAgents.end())
        mountAgents.erase(it);
}

void AgentPhysicsMountPoint::StartPlay() {
    if (rigidbody_) rigidbody_->SetIsKinematic(false);
}

void AgentPhysicsMountPoint::Init() {
    if (rigidbody_) rigidbody_->SetIsKinematic(true);
}

void AgentPhysicsMountPoint::Clear() {
    mountAgents.clear();
    bellWether = nullptr;
    velocityModify.reset();
}

void AgentPhysicsMountPoint::Split() {
    if (mountAgents.size() <= 1) return;
    LooterManager* manager = LooterManager::Instance();
    if (!MOBTOWN_CHECK(manager && bellWether,
                       "a body carrying {0} members splits without a crowd manager "
                       "or a leader",
                       mountAgents.size()))
        return;
    // A member that gets no body of its own (no body template) stays on this one.
    size_t kept = 1;
    // Members that stay are packed to the front while the loop runs. With A, B and C mounted and a
    // new body only for B, C moves to slot 1, kept ends at 2 and the list becomes A, C.
    for (size_t i = 1; i < mountAgents.size(); ++i) {
        LooterAgent* agent = mountAgents[i];
        AgentPhysicsMountPoint* body = manager->CreateNewPhysicsMountPoint(*bellWether);
        if (!body) {
            mountAgents[kept++] = agent;
            continue;
        }
        body->SetBellwether(bellWether);
        // The new body takes the member's pose before mounting, so clearing the local placement in
        // AddAgent leaves the member where it stood.
        body->transform().SetPositionAndRotation(agent->transform().position(),
                                                 agent->transform().rotation());
        body->AddAgent(agent, true);
        body->StartPlay();
    }
    mountAgents.resize(kept);
}

void AgentPhysicsMountPoint::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount <= 0) return;
    // A shared body has several members' colliders; the first contact's own collider tells which
    // of them was touched.
    Collider* own = collision.contacts[0].thisCollider;
    LooterManager* manager = LooterManager::Instance();
    if (!own || !MOBTOWN_CHECK(manager, "a crowd body's contact without a crowd manager in the scene"))
        return;
    if (Looter* looter = manager->GetLooterFromCache(own->gameObject(), LooterManager::LooterCacheType::pvp))
        looter->DealCollision(collision);
}

}  // namespace mobtown
