// The one owner of all crowds in the game scene: the ten leaders, each group's members and
// the physics bodies that carry them, their pools, the once-per-frame physics step, the
// steering of members towards their leaders, the dropping of lost members, the body merge,
// and the caches that map colliders to looters.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/GroupChange.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/CrowdRules.h"
#include "game/crowd/LooterAgent.h"
#include "game/foundation/AddressMap.h"
#include "game/foundation/EasyPool.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class GameObject;
class Looter;
class LooterBellWether;
class Transform;

class LooterManager : public SingletonScene<LooterManager> {
public:
    enum class LooterCacheType : int32_t { pvp = 0, stolen = 1 };

    /// Capacity of the lost-member check.
    static constexpr int maxCount = 1500;

    LooterManager();
    ~LooterManager() override;

    /// The player's leader (group 0), or null before the crowds are built.
    static LooterBellWether* player();

    std::vector<LooterBellWether*> BellWethers;
    std::vector<std::vector<LooterAgent*>> FollowerAgents;
    std::vector<std::vector<AgentPhysicsMountPoint*>> PhysicsMountPoints;
    /// Blend factor towards the leader's rotation per steering update.
    float RotateSlerpTime = 0.5f;
    int loopCount = 0;
    float simulateTimer = 0.0f;
    int minSpread = 8, maxSpread = 15;
    /// Maps the crowd load (total looters / 800) to the spread blend.
    AnimationCurve spreadCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int spread = 4;
    int checkGroupID = 0;
    /// Members handed out since the crowds were last cleared.
    int LooterAgentCount = 0;
    int PhysicsMountPointCount = 0;
    float mergeCheckTimer = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool simulateEnable() const { return simulateEnable_; }
    /// The simulation on; the caches learn the leaders' objects now (members are learnt when
    /// they are made), so that a round's first contacts add nothing to them.
    void StartSimulate();
    void StopSimulate() { simulateEnable_ = false; }

    /// Makes room for `groupCount` groups (one member list and one body list each).
    void AddGroupLists(int groupCount);

    // The one place a group's membership changes. Each keeps the group's member list, its
    // culling group and the bodies that carry its members together, rescales the leader and
    // announces the new size (MsgType::GroupSizeChange) to whoever listens.

    /// A pooled member joins `leader`'s group on a new body of the group (not yet placed, left
    /// as the pool had it: the caller places it and chooses dynamic or kinematic). Null when no
    /// member could be made.
    LooterAgent* AddNewMember(LooterBellWether& leader);
    /// `member` changes sides to `to`: out of its old group, onto a new dynamic body of `to`
    /// where it stands (its old body is recycled when left empty).
    /// False (a failed check) when either group has no lists or the member is not listed.
    bool MoveMember(LooterAgent& member, LooterBellWether& to);
    /// True when `groupID` names one of the group lists; a failed check otherwise.
    bool HasGroup(int groupID) const;
    /// HasGroup, and the group has a leader slot (which may be empty); a failed check otherwise.
    bool HasLeader(int groupID) const;

    AgentPhysicsMountPoint* CreateNewPhysicsMountPoint(LooterBellWether& leader);
    void RecyclePhysicsMountPoint(LooterBellWether& leader, AgentPhysicsMountPoint* mountPoint);
    void RecycleAllAgent();
    /// Fills the pools with `agents` members and `bodies` bodies made in advance, so that a
    /// round that grows its crowds up to that size makes no new objects (and so allocates
    /// nothing) while it runs.
    void Prewarm(int agents, int bodies);
    void RecycleAllPhysicsMountPoint();
    /// Drops the members of one group that fell too far behind their leader.
    void CheckLostLooter(int groupID);
    /// The looter owning a collider's object (the object or its nearest ancestor with one).
    Looter* GetLooterFromCache(GameObject& key, LooterCacheType type);
    int GetCurrentSpread() const;

    /// Merges nearby off-screen bodies every 2 seconds (tiers below High).
    void TryMergeNearbyPhysicsBody();
    void MergeNearbyPhysicsBody();
    void MergeNearbyPhysicsBody(int groupID);
    void MergePhysicsBodyByDistance(int groupID, const std::vector<LooterAgent*>& originAgents,
                                    const crowd::DistRank& distanceOrder);

    /// Called right before and after the physics step (benchmarks tell its cost and its
    /// allocations from the game's own); plain functions, so setting them allocates nothing.
    struct StepProbe {
        void (*begin)();
        void (*end)();
    };
    static void SetStepProbe(StepProbe probe) { stepProbe_ = probe; }

    /// Pooled members and bodies waiting for reuse.
    int PooledAgentCount() const { return static_cast<int>(looterPool.pool.size()); }
    /// Members ever made, in play or in advance: the pool grew by each of them.
    int MadeAgentCount() const { return madeAgents_; }
    int PooledMountPointCount() const { return static_cast<int>(physicsMountPool.pool.size()); }

private:
    void FollowLooterMove();
    void SteerBody(AgentPhysicsMountPoint& body, Vec3 leaderPos, Vec3 leaderForward, Quat leaderRot,
                   float speed);
    LooterAgent* CreateLooterAgent();
    LooterAgent* MakeLooterAgent();
    AgentPhysicsMountPoint* MakePhysicsMountPoint();
    void RecycleLooterAgent(LooterAgent* agent);
    /// Member list and culling group: in, or out (the member at `index` of the list).
    void Enlist(LooterBellWether& leader, LooterAgent& member);
    void Delist(LooterBellWether& leader, LooterAgent& member, size_t index);
    /// Mounts the member on a new body of its leader's group, taking it off its old body
    /// first (recycled when left empty); without a new body it stays where it rides.
    AgentPhysicsMountPoint* MountOnNewBody(LooterAgent& member);
    /// Takes a member off its body; with `recycleEmpty` the body is recycled when left empty.
    void Unmount(LooterAgent& member, bool recycleEmpty);
    /// Rescales the leader and announces its group's new size.
    void SizeChanged(LooterBellWether& leader, GroupChangeKind kind, LooterAgent* member,
                     LooterBellWether* other);
    void AdvanceCheckGroup();

    static inline StepProbe stepProbe_{nullptr, nullptr};

    bool simulateEnable_ = false;
    EasyPool<LooterAgent> looterPool;
    EasyPool<AgentPhysicsMountPoint> physicsMountPool;
    Transform* looterAgentPoolRoot_ = nullptr;
    bool agentTemplateLoaded_ = false;
    int madeAgents_ = 0;
    bool bodyTemplateLoaded_ = false;

    std::array<bool, maxCount> isLost_{};       // by rank
    std::array<bool, maxCount> lostByIndex_{};  // the same verdict by member index
    std::array<int32_t, maxCount> connetCount_{};
    crowd::DistRank distRank_{maxCount};
    std::vector<LooterAgent*> outScreenAgents_;
    AddressMap<GameObject, Looter> pvpLooterCache_, stolenLooterCache_;
};

}  // namespace mobtown
