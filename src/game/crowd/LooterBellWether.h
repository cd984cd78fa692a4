// A crowd's leader, and with it the group: identity, score, kills, the conversion streak that
// protects newly won members; it grows the group, eliminates other groups and scales itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/flow/AnimationCurve.h"
#include "game/crowd/AgentCulling.h"
#include "game/crowd/LooterBehaviorBase.h"
#include "game/data/LookIDs.h"
#include "game/foundation/RangeFloat.h"

namespace mobtown {

class LooterController;
class LooterAgent;
class Material;
class Mesh;
class AgentPhysicsMountPoint;
class ToggleActive;

class LooterBellWether : public LooterBehaviorBase {
public:
    LooterController* controller = nullptr;
    int GroupID = 0;
    int SkinID = 0;
    int BagID = 0;
    std::string PlayerName;
    int PlayerLevel = 1;
    bool hasKilled = false;
    int killCount = 0;
    int killBy = -1;
    double lastEnrollTime = 0.0;
    /// Seconds a conversion streak lasts after its last conversion.
    float buffDuration = 1.0f;
    int buffEnrollCount = 0;
    bool inBuff = false;
    /// Streak length at which the protection of won members is shortest.
    int maxBuffEnrollCount = 30;
    std::function<void()> OnResetPlayerState;
    /// Bodies made by the last start formation, until its settling ends.
    std::vector<AgentPhysicsMountPoint*> extPhysicsMountPoint;
    float score = 0.0f;
    /// Objects stolen this round (for balancing reports).
    int stealCount = 0;
    float processToGrow = 0.0f;
    int realTimeRank = -1;
    AgentCullingGroup cullingCtl;
    /// Scratch placements of the instanced drawing of members; grows by a factor of 1.2.
    std::vector<Mat4> trsMat = std::vector<Mat4>(1000);
    RangeFloat scaleRange{1.0f, 1.5f};
    float ScaleFactory = 1.0f;
    int MaxGroupSize = 100;
    /// Maps the size ratio (members / MaxGroupSize) to the scale blend.
    AnimationCurve ScaleCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Transform* PointerHookTrans = nullptr;
    /// The top-rank marker over the leader, set by the group template; on while IsFirst.
    ToggleActive* No1Toggle = nullptr;
    std::function<void()> OnEatOther, OnEatenByOther;

    bool IsBellWether() const override { return true; }
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    const std::vector<LooterAgent*>& followAgent() const;
    const std::vector<AgentPhysicsMountPoint*>& agentMountPoints() const;
    int GroupSize() const;
    int TotalSize() const { return hasKilled ? 0 : GroupSize() + 1; }
    float MoveSpeed() const;
    float GrowThreshold() const;
    bool IsAnimal() const { return IsAnimalSkin(SkinID); }
    bool IsFirst() const { return isFirst_; }
    /// Also switches the top-rank marker No1Toggle.
    void SetIsFirst(bool first);

    void SetPlayerInfo(int groupID, int skinID, int bagID, bool withInit);
    void SetPlayerName(std::string playerName) { PlayerName = std::move(playerName); }
    void ResetPlayerState();
    /// Turns a stolen object's value into members, one per full grow threshold.
    void Steal(float value);
    LooterAgent* AddNewMember(bool withIdleState);
    void AddNewMember(int count, bool withIdleState);
    /// Places `count` new members in rows behind the leader, then lets the physics push them
    /// apart for 0.2 s before they stand still.
    void CreateLooterForStart(int count, bool withFX);
    /// Eliminates `other`, whose leader was touched while it had no members.
    void KillPlayer(LooterBellWether& other);
    void EnrollBuff();
    void ResetEnrollBuff();
    /// Seconds a member won now stays protected.
    float ConvertDuration() const;
    /// Rescales the leader for its group's size, only in gameplay group B (ABTest::TestEmoji):
    /// elsewhere it keeps its template scale.
    void GroupScale();
    void GroupScale(int groupSize);
    void PlayAnimtion(bool isRun);
    void ChangeShowModelAll(bool withAppearAnim) { ChangeShowModel(SkinID, BagID, withAppearAnim); }
    void ChangeShowModelAll(int skinID, int bagID, bool withAppearAnim) {
        ChangeShowModel(skinID, bagID, withAppearAnim);
    }
    void ChangeBagAll(int bagID) { ChangeBag(bagID); }
    void HideFollower();
    void ShowFollower();
    /// Draws every member with the leader's current animation frame and bag: in instanced
    /// batches of at most 1023 (bodies, then bags) when the tier allows instancing, else by
    /// copying the look onto each member's own renderers (SetFollowerInfo).
    void DrawFollower();
    void SetFollowerInfo();
    void DrawFollowerBody();
    void DrawFollowerBag();
    void ExpandTrsMat();
    void GroupEatOther() {
        if (OnEatOther) OnEatOther();
    }
    void GroupEatenByOther() {
        if (OnEatenByOther) OnEatenByOther();
    }

    /// Seconds left of the settling of the last start formation; negative when none runs.
    float SettleTimeLeft() const { return settleTimer_; }

private:
    /// Makes a member and a body behind the leader (the first steps of adding a member).
    LooterAgent* TakeMountedMember(AgentPhysicsMountPoint*& body);
    void GetRandomPosByPhysics(bool withFX);
    /// Draws the members to be drawn in instanced batches of at most 1023, each at
    /// `placement(member transform)`; trsMat must hold the group.
    template <typename Placement>
    void DrawMembersInstanced(const Mesh& mesh, const Material& material, Placement placement);
    void FinishSettling();

    bool isFirst_ = false;
    float settleTimer_ = -1.0f;
    bool settleWithFX_ = false;
};

}  // namespace mobtown
