/*
 * Keeps each group's members and physics bodies in two lists indexed by GroupID, and moves both
 * between the groups and two pools. Once StartSimulate has run, each frame steps the physics, then
 * steers a share of the bodies towards their leaders; every tenth steering frame checks one group
 * for strays, and below High quality off-screen bodies are merged every two seconds or so. A
 * member joins by being given its leader, listed, mounted on a body and then announced through
 * SizeChanged; leaving undoes the listing and the mounting before the member is pooled.
 * AddGroupLists must have made a group's lists before members or bodies can enter them.
 */
#include "game/crowd/LooterManager.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Templates.h"
#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/AgentCulling.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterController.h"
#include "game/data/QualityManager.h"

namespace mobtown {
namespace {

constexpr const char* kAgentTemplate = "Player/PlayerAgent";
constexpr const char* kAgentFakeRenderTemplate = "Player/PlayerAgent_FakeRender";
constexpr const char* kMountPointTemplate = "Player/PhysicsMountPoint";

// Keeps the order of the remaining items, and does nothing if the item is not listed.
template <typename T>
void EraseFirst(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

// A group slot without a leader (scenarios with fewer groups) or an eliminated group.
bool Skipped(const LooterBellWether* leader) { return !leader || leader->hasKilled; }

}  // namespace

LooterManager::LooterManager() {
    outScreenAgents_.reserve(maxCount);
    pvpLooterCache_.Reserve(4 * static_cast<size_t>(maxCount));
    stolenLooterCache_.Reserve(4 * static_cast<size_t>(maxCount));
    looterPool.pool.reserve(maxCount);
    physicsMountPool.pool.reserve(maxCount);
}

LooterManager::~LooterManager() = default;

// The player is the leader in slot 0. The result is null without a manager or without leaders, and
// also when slot 0 itself is empty.
LooterBellWether* LooterManager::player() {
    LooterManager* m = Instance();
    return m && !m->BellWethers.empty() ? m->BellWethers[0] : nullptr;
}

void LooterManager::Awake() {
    SingletonScene<LooterManager>::Awake();
    // The base Awake can leave this object marked for destruction; it must then not go on to set
    // up the scene's physics.
    if (IsPendingDestroy()) return;
    // The physics world never steps by itself: this manager steps it once per frame.
    gameObject().scene().Extension<PhysicsWorld>();
}

void LooterManager::OnDestroy() { SingletonScene<LooterManager>::OnDestroy(); }

// Until this runs, Update returns at once and the physics is not stepped. The leaders are looked
// up in both caches here, so that the first contact in play finds them without a search through
// their parents.
void LooterManager::StartSimulate() {
    simulateEnable_ = true;
    simulateTimer = 0.0f;
    for (LooterBellWether* leader : BellWethers) {
        if (!leader) continue;
        GetLooterFromCache(leader->gameObject(), LooterCacheType::pvp);
        GetLooterFromCache(leader->gameObject(), LooterCacheType::stolen);
    }
}

// Appends lists, so the first new group gets the next free index as its ID and a second call adds
// to the groups already there. Each list has room for maxCount entries before it must reallocate.
void LooterManager::AddGroupLists(int groupCount) {
    for (int i = 0; i < groupCount; ++i) {
        FollowerAgents.emplace_back().reserve(maxCount);
        PhysicsMountPoints.emplace_back().reserve(maxCount);
    }
}

// The physics is stepped before the steering, so a velocity set in this frame first moves its body
// in the next frame's step. In the Ready state loopCount stands still too, which holds the
// steering phase and the stray checks where they are.
void LooterManager::Update() {
    if (!simulateEnable_) return;
    simulateTimer += Time::deltaTime();
    if (stepProbe_.begin) stepProbe_.begin();
    gameObject().scene().Extension<PhysicsWorld>().Step(Time::deltaTime());
    if (stepProbe_.end) stepProbe_.end();
    // The main menu shows the prepared crowds standing.
    if (Game::State() == GameState::Ready) return;
    FollowLooterMove();
    ++loopCount;
    if (QualityManager::CurrentQuality() < Quality::High) TryMergeNearbyPhysicsBody();
}

// Counts everyone in all groups, leaders included; an eliminated group adds 0 through TotalSize.
// The curve then turns that total into the number of frames over which the steering is spread.
int LooterManager::GetCurrentSpread() const {
    int total = 0;
    for (const LooterBellWether* leader : BellWethers) total += leader ? leader->TotalSize() : 0;
    return crowd::GetCurrentSpread(total, minSpread, maxSpread, spreadCurve);
}

void LooterManager::FollowLooterMove() {
    // At least 1, as the spread is a divisor below and also the step of the body loop: 0 would
    // divide by zero.
    spread = std::max(1, GetCurrentSpread());
    // With a spread of 3 and a loopCount of 7 the phase is 1, so bodies 1, 4, 7 and so on are
    // steered in this frame and the others follow in the next two. A body is not given a new
    // velocity between its turns.
    const int phase = loopCount % spread;
    for (LooterBellWether* leader : BellWethers) {
        if (!leader || !leader->controller || !leader->controller->IsStartPlay()) continue;
        const float speed = leader->MoveSpeed();
        const Transform& lt = leader->transform();
        const Vec3 pos = lt.position(), forward = lt.forward();
        const Quat rot = lt.rotation();
        const auto& bodies = PhysicsMountPoints[static_cast<size_t>(leader->GroupID)];
        // Each frame steers every spread-th body, the frame's phase of them.
        for (size_t k = static_cast<size_t>(phase); k < bodies.size(); k += static_cast<size_t>(spread))
            SteerBody(*bodies[k], pos, forward, rot, speed);
    }
    // One group is checked per ten frames, which spreads the cost of the distance sorting: with 8
    // live groups, each has its turn every 80 frames.
    if (loopCount % 10 == 0) AdvanceCheckGroup();
}

// Sets velocity and rotation outright instead of adding forces, so whatever speed or spin
// collisions gave the body is replaced at each turn. Steering is horizontal: the height difference
// is dropped first.
void LooterManager::SteerBody(AgentPhysicsMountPoint& body, Vec3 leaderPos, Vec3 leaderForward,
                              Quat leaderRot, float speed) {
    Rigidbody* rb = body.rigidbody();
    if (!MOBTOWN_CHECK(rb, "a crowd body of group {0} has no rigid body",
                       body.bellWether ? body.bellWether->GroupID : -1))
        return;
    Transform& t = body.transform();
    // Points from the body to the leader, so a negative dot product with the leader's forward
    // means that the body is in front. With the leader at z = 0 facing +z, a body at z = 2 gives v
    // = (0, 0, -2) and waits; at z = 6 it is beyond the 5 m and runs back.
    Vec3 v = leaderPos - t.position();
    v.y = 0.0f;
    // A body ahead of its leader and close to it waits for the leader to catch up.
    const float factor = (Vec3::Dot(v, leaderForward) < 0.0f && v.Length() < 5.0f) ? 0.0f : 1.0f;
    Vec3 velocity = v.Normalized() * speed * factor;
    // A one-time change of direction: it keeps the speed worked out above and is used up by this
    // turn. For a body that is waiting, that speed is 0, so the body stays put and the change is
    // spent all the same.
    if (body.velocityModify) {
        velocity = body.velocityModify->Normalized() * velocity.Length();
        body.velocityModify.reset();
    }
    // The blend is applied once per steering turn and not scaled by time, so a larger spread also
    // makes the bodies turn more slowly.
    rb->MoveRotation(Quat::Lerp(t.rotation(), leaderRot, RotateSlerpTime));
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(Vec3::Zero());
}

// Moves round robin to the next group that still has a leader in play, wrapping from the last slot
// to slot 0. The comparison with the starting slot ends the loop when no other group is left.
void LooterManager::AdvanceCheckGroup() {
    const int n = static_cast<int>(BellWethers.size());
    if (n == 0) return;
    const int start = checkGroupID;
    do {
        checkGroupID = (checkGroupID + 1) % n;
    } while (Skipped(BellWethers[static_cast<size_t>(checkGroupID)]) && checkGroupID != start);
    // The search can end on a skipped slot when every group is skipped, which is why
    // CheckLostLooter tests its group again.
    CheckLostLooter(checkGroupID);
}

// Guards each access to the per-group lists, which are indexed without a bounds check. Both lists
// must have the ID.
bool LooterManager::HasGroup(int groupID) const {
    return MOBTOWN_CHECK(groupID >= 0 && groupID < static_cast<int>(FollowerAgents.size()) &&
                             groupID < static_cast<int>(PhysicsMountPoints.size()),
                         "group {0} has no member or body list ({1} groups)", groupID, FollowerAgents.size());
}

// Promises only that the slot exists; it may hold null or an eliminated leader, so callers test it
// with Skipped as well.
bool LooterManager::HasLeader(int groupID) const {
    return HasGroup(groupID) &&
           MOBTOWN_CHECK(groupID < static_cast<int>(BellWethers.size()),
                         "group {0} has no leader slot ({1} leaders)", groupID, BellWethers.size());
}

// Returns null, with nothing listed, when the group has no lists or no member can be made. The
// leader is set before mounting because MountOnNewBody takes the group from the member, and the
// size change comes last so that its receivers see the new member in place.
LooterAgent* LooterManager::AddNewMember(LooterBellWether& leader) {
    if (!HasGroup(leader.GroupID)) return nullptr;
    LooterAgent* member = CreateLooterAgent();
    if (!member) return nullptr;
    member->Reset();
    member->SetBellWether(&leader);
    Enlist(leader, *member);
    MountOnNewBody(*member);
    ++LooterAgentCount;
    SizeChanged(leader, GroupChangeKind::Grown, member, nullptr);
    return member;
}

// Every precondition is tested before the first change, so a false result leaves both groups as
// they were. The member must leave the old list and culling group while `from` is still at hand,
// as SetBellWether then overwrites its leader.
bool LooterManager::MoveMember(LooterAgent& member, LooterBellWether& to) {
    LooterBellWether* from = member.bellWether;
    if (!MOBTOWN_CHECK(from && from != &to, "member {0} changes sides without a leader to leave",
                       member.gameObject().name()) ||
        !HasGroup(from->GroupID) || !HasGroup(to.GroupID))
        return false;
    auto& oldList = FollowerAgents[static_cast<size_t>(from->GroupID)];
    const auto it = std::find(oldList.begin(), oldList.end(), &member);
    if (!MOBTOWN_CHECK(it != oldList.end(), "member {0} is not listed in group {1}",
                       member.gameObject().name(), from->GroupID))
        return false;
    Delist(*from, member, static_cast<size_t>(it - oldList.begin()));
    member.SetBellWether(&to);
    Enlist(to, member);
    // The pose is read before the mounting and given to the new body afterwards, so the member
    // changes sides where it stands rather than where the pooled body was left.
    const Vec3 pos = member.transform().position();
    const Quat rot = member.transform().rotation();
    if (AgentPhysicsMountPoint* body = MountOnNewBody(member)) {
        body->transform().SetPositionAndRotation(pos, rot);
        body->StartPlay();
    }
    // Both groups are announced only once the move is complete: the winner first, with the loser
    // as `other`, then the loser with the winner.
    SizeChanged(to, GroupChangeKind::Converted, &member, from);
    SizeChanged(*from, GroupChangeKind::Lost, &member, &to);
    return true;
}

// The member list and the leader's culling group must hold the same members, so joining goes
// through here and leaving through Delist. The body list is kept separately.
void LooterManager::Enlist(LooterBellWether& leader, LooterAgent& member) {
    FollowerAgents[static_cast<size_t>(leader.GroupID)].push_back(&member);
    if (member.agentCulling) leader.cullingCtl.AddCullingObject(member.agentCulling);
}

// Takes the index to spare a second search. Erasing shifts later members down by one, so a loop
// that drops several must run from the back.
void LooterManager::Delist(LooterBellWether& leader, LooterAgent& member, size_t index) {
    auto& members = FollowerAgents[static_cast<size_t>(leader.GroupID)];
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(index));
    if (member.agentCulling) leader.cullingCtl.RemoveCullingObject(member.agentCulling);
}

AgentPhysicsMountPoint* LooterManager::MountOnNewBody(LooterAgent& member) {
    if (!MOBTOWN_CHECK(member.bellWether, "member {0} is mounted without a leader",
                       member.gameObject().name()))
        return nullptr;
    // The new body is made before the old one is recycled: the member is still its child, and
    // a recycled body goes inactive in the pool.
    AgentPhysicsMountPoint* body = CreateNewPhysicsMountPoint(*member.bellWether);
    // On failure the member is still on its old body, untouched.
    if (!body) return nullptr;
    AgentPhysicsMountPoint* oldBody = member.physicsHost;
    if (oldBody) oldBody->RemoveAgent(&member);
    body->SetBellwether(member.bellWether);
    body->AddAgent(&member, true);
    // The old body still names the leader it was made for, while the member may already belong to
    // another, so the body's own leader picks the list it is taken from. A merged body with other
    // members aboard stays in play.
    if (oldBody && oldBody->MountAgentCount() == 0 && oldBody->bellWether)
        RecyclePhysicsMountPoint(*oldBody->bellWether, oldBody);
    return body;
}

// With recycleEmpty false an emptied body stays in its group's list; RecycleAllAgent uses this
// because the bodies are returned together later.
void LooterManager::Unmount(LooterAgent& member, bool recycleEmpty) {
    AgentPhysicsMountPoint* body = member.physicsHost;
    if (!body) return;
    body->RemoveAgent(&member);
    if (recycleEmpty && body->MountAgentCount() == 0 && body->bellWether)
        RecyclePhysicsMountPoint(*body->bellWether, body);
}

// Call this after the lists are updated, since the message carries the group size read here.
// `member` may be null except for Converted, the one kind that uses it directly.
void LooterManager::SizeChanged(LooterBellWether& leader, GroupChangeKind kind, LooterAgent* member,
                                LooterBellWether* other) {
    leader.GroupScale();
    // Only the player's gains take a member's turn of the grow cue, as only they are heard.
    const bool soundDue = kind == GroupChangeKind::Converted && leader.GroupID == 0 && member->GroupGrowSFX();
    const GroupChange change{
        &leader, kind, member, other, leader.GroupID, leader.GroupSize(), other && other->IsAnimal(),
        soundDue};
    Messenger::Broadcast(MsgType::GroupSizeChange, change);
}

// Reuses a pooled member before making a new one. The peek at the pool's back must name the same
// member that GetInstance hands out, or the wrong one would be re-parented.
LooterAgent* LooterManager::CreateLooterAgent() {
    if (!looterPool.IsEmpty()) {
        // Re-parented while still inactive, so that its collider joins the world only once.
        LooterAgent* member = looterPool.pool.back().Get();
        member->transform().SetParent(&transform(), false);
        return looterPool.GetInstance();
    }
    return MakeLooterAgent();
}

// Makes a member from the template that fits the drawing mode and wires up its culling and
// collider. Returns null if the template is missing or has no member on it; in the second case the
// useless object is destroyed. The loaded flag only limits the log line to one.
LooterAgent* LooterManager::MakeLooterAgent() {
    const char* path = QualityManager::GPUInstancingEnable() ? kAgentFakeRenderTemplate : kAgentTemplate;
    if (!agentTemplateLoaded_) {
        agentTemplateLoaded_ = true;
        Log::Info("crowd member template {0}", path);
    }
    GameObject* made = Templates::Instantiate(path, gameObject().scene(), &transform());
    LooterAgent* member = made ? made->GetComponent<LooterAgent>() : nullptr;
    if (!member) {
        if (made) {
            Log::Error("template {0} has no crowd member on it", path);
            gameObject().scene().Destroy(made);
        }
        return nullptr;
    }
    if (!member->agentCulling) member->agentCulling = made->GetComponent<AgentCulling>();
    if (member->agentCulling) member->agentCulling->host = member;
    if (!member->AgentCollider) member->AgentCollider = made->GetComponentInChildren<CapsuleCollider>(true);
    // The radius, between 0.4 and 0.8, is drawn when a member is made and not when it comes back
    // from the pool.
    if (member->AgentCollider) member->AgentCollider->SetRadius(Random::Rules().Range(0.4f, 0.8f));
    // Both caches learn the member's collider now, while objects are being made anyway.
    GetLooterFromCache(*made, LooterCacheType::pvp);
    GetLooterFromCache(*made, LooterCacheType::stolen);
    ++madeAgents_;
    return member;
}

// Only puts the member away: the caller must have taken it off its group's list and its body
// first. The pool's parent object is made on first use.
void LooterManager::RecycleLooterAgent(LooterAgent* agent) {
    agent->UnloadingSkin();
    if (!looterAgentPoolRoot_) {
        looterAgentPoolRoot_ =
            &gameObject().scene().CreateGameObject("LooterAgentPool", &transform())->transform();
    }
    // Deactivated first, so that its collider leaves the world before it changes parent.
    agent->gameObject().SetActive(false);
    agent->transform().SetParent(looterAgentPoolRoot_, false);
    looterPool.AddInstance(agent);
}

// Lists the body under the group but does not set its leader; the caller does that, as
// MountOnNewBody shows. Returns null if the group has no lists or the pool is empty and no body
// can be made.
AgentPhysicsMountPoint* LooterManager::CreateNewPhysicsMountPoint(LooterBellWether& leader) {
    if (!HasGroup(leader.GroupID)) return nullptr;
    AgentPhysicsMountPoint* body = nullptr;
    if (!physicsMountPool.IsEmpty()) {
        body = physicsMountPool.GetInstance();
    } else if (!(body = MakePhysicsMountPoint())) {
        return nullptr;
    }
    // A reused body starts still and undamped, whatever it did before it was recycled.
    if (Rigidbody* rb = body->rigidbody()) {
        rb->SetDrag(0.0f);
        rb->SetVelocity(Vec3::Zero());
        rb->SetAngularVelocity(Vec3::Zero());
    }
    ++PhysicsMountPointCount;
    PhysicsMountPoints[static_cast<size_t>(leader.GroupID)].push_back(body);
    return body;
}

AgentPhysicsMountPoint* LooterManager::MakePhysicsMountPoint() {
    if (!bodyTemplateLoaded_) {
        bodyTemplateLoaded_ = true;
        Log::Info("crowd body template {0}", kMountPointTemplate);
    }
    GameObject* made = Templates::Instantiate(kMountPointTemplate, gameObject().scene(), &transform());
    AgentPhysicsMountPoint* body = made ? made->GetComponent<AgentPhysicsMountPoint>() : nullptr;
    if (!body) {
        if (made) {
            Log::Error("template {0} has no physics mount point on it", kMountPointTemplate);
            gameObject().scene().Destroy(made);
        }
        return nullptr;
    }
    // Discrete detection costs the physics less than the continuous modes, at the price that fast
    // bodies can pass through thin colliders.
    if (Rigidbody* rb = body->rigidbody(); rb && QualityManager::CurrentQuality() < Quality::High)
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    // A merged body carries up to eight members: its child list has room for them before any
    // merge, also for a body made in play when the pool ran dry.
    body->transform().ReserveChildren(AgentPhysicsMountPoint::kMountRoom);
    return body;
}

// The arguments are totals for the pools, not amounts to add: with 20 members pooled and 50 asked
// for, 30 are made. Pools that are already large enough are left alone.
void LooterManager::Prewarm(int agents, int bodies) {
    const int oldAgents = PooledAgentCount();
    for (int i = oldAgents; i < agents; ++i)
        if (LooterAgent* a = MakeLooterAgent()) RecycleLooterAgent(a);
    for (int i = PooledMountPointCount(); i < bodies; ++i) {
        AgentPhysicsMountPoint* body = MakePhysicsMountPoint();
        if (!body) break;
        body->gameObject().SetActive(false);
        physicsMountPool.AddInstance(body);
    }
    // The idle bodies' objects are inactive, so the physics has not met them yet: it makes
    // their records now rather than at their first activation in play.
    PhysicsWorld& world = gameObject().scene().Extension<PhysicsWorld>();
    // The pooled bodies are added on top of those the world already has, so activating them all
    // needs no new records.
    world.ReserveBodies(world.bodyCount() + PooledMountPointCount());
}

// `leader` must be the one whose list holds the body: the body is searched for in that list alone,
// and would otherwise stay listed in its group while also lying in the pool.
void LooterManager::RecyclePhysicsMountPoint(LooterBellWether& leader, AgentPhysicsMountPoint* mountPoint) {
    if (!HasGroup(leader.GroupID)) return;
    --PhysicsMountPointCount;
    EraseFirst(PhysicsMountPoints[static_cast<size_t>(leader.GroupID)], mountPoint);
    mountPoint->Clear();
    physicsMountPool.AddInstance(mountPoint);
}

void LooterManager::RecycleAllAgent() {
    for (size_t g = 0; g < FollowerAgents.size(); ++g) {
        // The round is cleared as a whole: the bodies go back with RecycleAllPhysicsMountPoint,
        // and the next round resets the leaders and the camera, so no size change is announced.
        LooterBellWether* leader = g < BellWethers.size() ? BellWethers[g] : nullptr;
        auto& members = FollowerAgents[g];
        // Taken from the back, so that no removal shifts the members still waiting.
        while (!members.empty()) {
            LooterAgent* agent = members.back();
            Unmount(*agent, false);
            if (leader)
                Delist(*leader, *agent, members.size() - 1);
            else
                members.pop_back();
            RecycleLooterAgent(agent);
        }
    }
    LooterAgentCount = 0;
}

// Does not go through RecyclePhysicsMountPoint, which erases from the very list this loop walks
// and would invalidate its iterator. The lists are emptied afterwards and keep their places, so
// group IDs stay valid.
void LooterManager::RecycleAllPhysicsMountPoint() {
    for (auto& bodies : PhysicsMountPoints) {
        for (AgentPhysicsMountPoint* body : bodies) {
            body->Clear();
            physicsMountPool.AddInstance(body);
        }
        bodies.clear();
    }
    PhysicsMountPointCount = 0;
}

// Ranks the members by distance from the leader, has MarkLostByRank decide which ranks are lost,
// and returns those members to the pool along with any body left empty.
void LooterManager::CheckLostLooter(int groupID) {
    if (!HasLeader(groupID)) return;
    if (Skipped(BellWethers[static_cast<size_t>(groupID)])) return;
    LooterBellWether& leader = *BellWethers[static_cast<size_t>(groupID)];
    auto& members = FollowerAgents[static_cast<size_t>(groupID)];
    if (members.empty()) return;

    const Vec3 origin = leader.transform().position();
    // The work arrays are fixed scratch space, so at most maxCount members are examined; later
    // ones in the list are left out of this check.
    const int considered = std::min(static_cast<int>(members.size()), maxCount);
    distRank_.Clear();
    for (int i = 0; i < considered; ++i)
        distRank_.Add(Vec3::Distance(origin, members[static_cast<size_t>(i)]->transform().position()), i);
    distRank_.Sort();
    crowd::MarkLostByRank(distRank_, std::span(connetCount_.data(), static_cast<size_t>(considered)),
                          std::span(isLost_.data(), static_cast<size_t>(considered)));
    // By member index, so that the drop can walk the list from the back.
    for (int r = 0; r < considered; ++r)
        lostByIndex_[static_cast<size_t>(distRank_.RankToIndex(r))] = isLost_[static_cast<size_t>(r)];

    bool dropped = false;
    for (int i = considered - 1; i >= 0; --i) {
        if (!lostByIndex_[static_cast<size_t>(i)]) continue;
        LooterAgent* agent = members[static_cast<size_t>(i)];
        Delist(leader, *agent, static_cast<size_t>(i));
        Unmount(*agent, true);
        RecycleLooterAgent(agent);
        dropped = true;
    }
    // One announcement covers the whole drop, so there is no single member to name and null is
    // passed.
    if (dropped) SizeChanged(leader, GroupChangeKind::Strayed, nullptr, nullptr);
}

// Searches the object and its parents only when the cache has no entry. A found Looter is stored
// and later returned without a new search; a failed search is not stored, so it is repeated at the
// next call.
Looter* LooterManager::GetLooterFromCache(GameObject& key, LooterCacheType type) {
    auto& cache = type == LooterCacheType::pvp ? pvpLooterCache_ : stolenLooterCache_;
    if (Looter* known = cache.Find(&key)) return known;
    Looter* looter = key.GetComponentInParent<Looter>(true);
    if (looter) cache.Insert(&key, looter);
    return looter;
}

void LooterManager::TryMergeNearbyPhysicsBody() {
    mergeCheckTimer += Time::deltaTime();
    if (mergeCheckTimer < 2.0f) return;
    MergeNearbyPhysicsBody();
    // Starts again from zero instead of carrying the excess over, so two passes are never less
    // than 2 seconds apart.
    mergeCheckTimer = 0.0f;
}

void LooterManager::MergeNearbyPhysicsBody() {
    for (size_t g = 0; g < BellWethers.size(); ++g)
        if (!Skipped(BellWethers[g])) MergeNearbyPhysicsBody(static_cast<int>(g));
}

// Members in view are split off their shared bodies first, then those out of view are ranked by
// distance for merging. A member without a culling component counts as out of view.
void LooterManager::MergeNearbyPhysicsBody(int groupID) {
    if (!HasLeader(groupID) || Skipped(BellWethers[static_cast<size_t>(groupID)])) return;
    LooterBellWether& leader = *BellWethers[static_cast<size_t>(groupID)];
    outScreenAgents_.clear();
    for (LooterAgent* agent : FollowerAgents[static_cast<size_t>(groupID)]) {
        if (agent->agentCulling && agent->agentCulling->isVisible()) {
            if (agent->physicsHost) agent->physicsHost->Split();
        } else if (outScreenAgents_.size() < static_cast<size_t>(maxCount)) {
            outScreenAgents_.push_back(agent);
        }
    }
    const Vec3 origin = leader.transform().position();
    distRank_.Clear();
    // The ranking stores positions in outScreenAgents_, not in the group's member list, so the two
    // must be handed on together.
    for (size_t i = 0; i < outScreenAgents_.size(); ++i)
        distRank_.Add(Vec3::Distance(origin, outScreenAgents_[i]->transform().position()),
                      static_cast<int>(i));
    distRank_.Sort();
    MergePhysicsBodyByDistance(groupID, outScreenAgents_, distRank_);
}

// Goes outwards from the leader and joins each member's body with at most one other per pass. The
// indices in distanceOrder must refer to originAgents, and the order must be sorted already.
void LooterManager::MergePhysicsBodyByDistance(int groupID, const std::vector<LooterAgent*>& originAgents,
                                               const crowd::DistRank& distanceOrder) {
    if (!HasLeader(groupID) || Skipped(BellWethers[static_cast<size_t>(groupID)])) return;
    LooterBellWether& leader = *BellWethers[static_cast<size_t>(groupID)];
    const int limit = QualityManager::PhysicsGroupSizeLimit();
    const float reach = QualityManager::PhysicsGroupMemberDistanceLimit();
    const int n = distanceOrder.Count();
    int i = 0;
    while (i < n) {
        LooterAgent* x = originAgents[static_cast<size_t>(distanceOrder.RankToIndex(i))];
        AgentPhysicsMountPoint* xBody = x->physicsHost;
        int next = i + 1;
        // The limit is tested on each body before the merge, not on their sum: with a limit of 3,
        // two bodies of 2 members become one of 4, which then takes no more.
        if (xBody && xBody->MountAgentCount() < limit) {
            const Vec3 xPos = x->transform().position();
            for (int j = i + 1; j < n; ++j) {
                // The ranks are sorted, so once the gap passes 3 every later one is at least as
                // large and the search can stop. For a member 10 m from the leader, one at 12.5 m
                // is still tried and one at 13.5 m ends the search.
                if (distanceOrder.DistanceAt(j) - distanceOrder.DistanceAt(i) > 3.0f) break;
                LooterAgent* y = originAgents[static_cast<size_t>(distanceOrder.RankToIndex(j))];
                AgentPhysicsMountPoint* yBody = y->physicsHost;
                if (!yBody || yBody == xBody || yBody->MountAgentCount() >= limit) continue;
                // Similar distances from the leader do not mean close together, as two members can
                // stand on opposite sides of it, so the real distance is measured too.
                if (Vec3::Distance(xPos, y->transform().position()) > reach) continue;
                // The members change over to xBody before yBody is cleared and pooled, so none is
                // left riding on an idle body.
                for (LooterAgent* moved : yBody->mountAgents) xBody->AddAgent(moved, false);
                yBody->Clear();
                RecyclePhysicsMountPoint(leader, yBody);
                // Ranks between i and j are passed over until a later pass: a merge of ranks 0 and
                // 3 goes on at rank 4, and ranks 1 and 2 wait.
                next = j + 1;
                break;
            }
        }
        i = next;
    }
}

}  // namespace mobtown
