/*
 * Runs one crowd from its leader: growth from stolen value, the start formation, eliminations, the
 * conversion streak and the drawing of members. Members and bodies are not stored here but read
 * from the crowd manager's lists by GroupID, so the ID must be right before a group call.
 * TakeMountedMember supplies new members, and its callers place their bodies. Each frame Update
 * refreshes the culling spheres and runs the streak and settling timers, and LateUpdate then gives
 * the members the leader's look.
 */
#include "game/crowd/LooterBellWether.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/core/ABTest.h"
#include "game/core/Messenger.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/CrowdRules.h"
#include "game/crowd/GrowthLimits.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterController.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/data/QualityManager.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/Skin.h"

namespace mobtown {
namespace {

// Empty lists to return by reference when there is no manager or no such group, so that callers
// can loop without a null check.
const std::vector<LooterAgent*> kNoAgents;
const std::vector<AgentPhysicsMountPoint*> kNoBodies;

// The world's back direction, which every crowd faces at the start.
Quat FacingBack() { return Quat::Yaw(180.0f); }

}  // namespace

void LooterBellWether::Awake() {
    LooterBehaviorBase::Awake();
    if (!controller) controller = GetComponent<LooterController>();
}

// This is the manager's own list, not a copy: adding or moving members during a loop over it can
// invalidate the loop.
const std::vector<LooterAgent*>& LooterBellWether::followAgent() const {
    LooterManager* m = LooterManager::Instance();
    if (!MOBTOWN_CHECK(m, "group {0} asks for its members without a crowd manager in the scene", GroupID) ||
        !m->HasGroup(GroupID))
        return kNoAgents;
    return m->FollowerAgents[static_cast<size_t>(GroupID)];
}

const std::vector<AgentPhysicsMountPoint*>& LooterBellWether::agentMountPoints() const {
    LooterManager* m = LooterManager::Instance();
    if (!MOBTOWN_CHECK(m, "group {0} asks for its bodies without a crowd manager in the scene", GroupID) ||
        !m->HasGroup(GroupID))
        return kNoBodies;
    return m->PhysicsMountPoints[static_cast<size_t>(GroupID)];
}

int LooterBellWether::GroupSize() const { return static_cast<int>(followAgent().size()); }

float LooterBellWether::MoveSpeed() const { return controller ? controller->MoveSpeed() : 0.0f; }

// Without a controller the base price of a member is 30; a quality factor of 2 would make it 60.
float LooterBellWether::GrowThreshold() const {
    float base = controller ? controller->GrowThreshold() : 30.0f;
    return base * QualityManager::GrowThresholdFactor();
}

// Without withInit only the numbers change, and the shown model stays until the next
// ChangeShowModel.
void LooterBellWether::SetPlayerInfo(int groupID, int skinID, int bagID, bool withInit) {
    GroupID = groupID;
    SkinID = skinID;
    BagID = bagID;
    if (withInit) ChangeShowModel(SkinID, BagID, false);
}

void LooterBellWether::SetIsFirst(bool first) {
    isFirst_ = first;
    if (No1Toggle) No1Toggle->SetIsOn(first);
}

void LooterBellWether::ResetPlayerState() {
    hasKilled = false;
    killCount = 0;
    stealCount = 0;
    score = 0.0f;
    processToGrow = 0.0f;
    SetIsFirst(false);
    realTimeRank = -1;
    inBuff = false;
    buffEnrollCount = 0;
    // The callback runs last, so that it finds the state already cleared.
    if (OnResetPlayerState) OnResetPlayerState();
}

// Stolen value collects in processToGrow, and whole thresholds are traded for members. With a
// threshold of 30 and 20 saved, a steal of 50 makes 70, which buys two members and leaves 10. With
// nothing saved, a steal of 3000 buys the limit of 64 and leaves 3000 - 1920 = 1080 for later.
void LooterBellWether::Steal(float value) {
    // A trigger report of the step that eliminated this leader may still arrive: a dead crowd
    // takes nothing.
    if (hasKilled) return;
    ++stealCount;
    score += value;
    processToGrow += value;
    const float threshold = GrowThreshold();
    // A threshold of zero or less would buy members for ever from one theft.
    if (!(threshold > 0.0f)) {
        // A threshold that is not a number also ends up here, because the test is a negated
        // comparison.
        Log::Error("group {0}: grow threshold {1} is not positive; stolen value is kept, no member added",
                   GroupID, threshold);
        return;
    }
    // Counted at once rather than a threshold at a time: a tiny threshold no longer changes a
    // large float, and a loop that takes it off would never end.
    const double bought = std::floor(static_cast<double>(processToGrow) / threshold);
    // The limit is compared as a double before the cast, since converting a quotient too large for
    // int is undefined.
    const int count = bought >= kMaxMembersPerSteal ? kMaxMembersPerSteal : static_cast<int>(bought);
    if (count <= 0) return;
    // The price is taken off before the members are made. The lower bound of 0 keeps rounding from
    // leaving a small debt.
    processToGrow = static_cast<float>(std::max(0.0, processToGrow - static_cast<double>(count) * threshold));
    for (int i = 0; i < count; ++i) {
        LooterAgent* member = AddNewMember(false);
        if (!member || QualityManager::BanEffect(EffectType::GrowEffect)) continue;
        Vec3 pos = member->transform().position();
        if (GameUtility::IsInScreen(pos)) Messenger::Broadcast(MsgType::ConvertBurst, pos, true);
    }
}

// The member and its body can fail separately, so callers test the body before they place it. It
// is cleared first so that no earlier pointer survives a failure.
LooterAgent* LooterBellWether::TakeMountedMember(AgentPhysicsMountPoint*& body) {
    body = nullptr;
    LooterManager* manager = LooterManager::Instance();
    if (!MOBTOWN_CHECK(manager, "group {0} grows without a crowd manager in the scene", GroupID))
        return nullptr;
    LooterAgent* member = manager->AddNewMember(*this);
    body = member ? member->physicsHost : nullptr;
    return member;
}

// A member that came without a body is returned unplaced. With a body, the idle state decides
// whether it stands kinematic or is moved by physics at once.
LooterAgent* LooterBellWether::AddNewMember(bool withIdleState) {
    AgentPhysicsMountPoint* body = nullptr;
    LooterAgent* member = TakeMountedMember(body);
    if (!body) return member;
    if (withIdleState)
        body->Init();
    else
        body->StartPlay();
    // The random distance spreads out bodies added in one loop, such as the ten for an eliminated
    // leader, which would otherwise all be put on one spot.
    const float behind = Random::Rules().Range(0.8f, 1.2f);
    body->transform().SetPositionAndRotation(transform().position() - transform().forward() * behind,
                                             transform().rotation());
    return member;
}

void LooterBellWether::AddNewMember(int count, bool withIdleState) {
    for (int i = 0; i < count; ++i) AddNewMember(withIdleState);
}

// Places a new crowd in rows around the leader's position and then starts the settling. The new
// bodies stay listed in extPhysicsMountPoint until FinishSettling has shown their bursts, so they
// must still exist by then.
void LooterBellWether::CreateLooterForStart(int count, bool withFX) {
    extPhysicsMountPoint.clear();
    float a = 1.0f, b = 1.5f;
    const Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        AgentPhysicsMountPoint* body = nullptr;
        TakeMountedMember(body);
        if (!body) continue;
        extPhysicsMountPoint.push_back(body);
        // Jitter of up to half a unit on each axis separates bodies whose formation offsets
        // coincide: i = 1 and i = 2 both get x 0 and z 1.5.
        const float rx = Random::Rules().Range(-0.5f, 0.5f);
        const float rz = Random::Rules().Range(-0.5f, 0.5f);
        Vec3 offset = crowd::NextStartFormationOffset(i, a, b);
        body->transform().SetPositionAndRotation(origin + Vec3{offset.x + rx, 0.0f, offset.z + rz},
                                                 FacingBack());
    }
    GetRandomPosByPhysics(withFX);
}

// Picks no positions itself: it makes the bodies dynamic for 0.2 seconds, so that the physics step
// can push overlapping ones apart, with high drag to keep them from drifting far. This covers the
// whole group, not just the bodies added last. Update counts the time down and calls
// FinishSettling; another call before then starts the wait afresh.
void LooterBellWether::GetRandomPosByPhysics(bool withFX) {
    for (AgentPhysicsMountPoint* body : agentMountPoints()) {
        Rigidbody* rb = body->rigidbody();
        if (!rb) continue;
        rb->SetDrag(20.0f);
        rb->SetAngularDrag(20.0f);
        rb->SetIsKinematic(false);
    }
    settleWithFX_ = withFX;
    settleTimer_ = 0.2f;
}

void LooterBellWether::FinishSettling() {
    // A negative timer means that no settling is running, so Update does not come back here until
    // the next start.
    settleTimer_ = -1.0f;
    for (AgentPhysicsMountPoint* body : agentMountPoints()) {
        Rigidbody* rb = body->rigidbody();
        if (!rb) continue;
        rb->SetDrag(0.0f);
        // Bodies of a crowd that already plays stay dynamic, or its members could not be steered.
        rb->SetIsKinematic(!(controller && controller->IsStartPlay()));
        // Motion left over from the pushing is removed, and the facing it may have turned is
        // restored, so the crowd starts at rest and aligned.
        rb->SetAngularVelocity(Vec3::Zero());
        rb->SetVelocity(Vec3::Zero());
        body->transform().SetRotation(FacingBack());
    }
    if (settleWithFX_)
        for (AgentPhysicsMountPoint* body : extPhysicsMountPoint)
            Messenger::Broadcast(MsgType::ConvertBurst, body->transform().position(), true);
    extPhysicsMountPoint.clear();
}

// The victim's state is complete before any message goes out, so receivers see a finished
// elimination. Setting hasKilled also makes a second call for the same victim do nothing. Group 0
// decides the messages: its kills send KillComputer, its own elimination sends PlayerKilled, and a
// kill between other groups sends neither.
void LooterBellWether::KillPlayer(LooterBellWether& other) {
    if (other.hasKilled) return;
    ++killCount;
    other.hasKilled = true;
    other.realTimeRank = -1;
    other.gameObject().SetActive(false);
    other.killBy = GroupID;
    LooterBellWether* killer = this;
    LooterBellWether* killed = &other;
    if (GroupID == 0) Messenger::Broadcast(MsgType::KillComputer, killer, killed);
    if (other.GroupID == 0) Messenger::Broadcast(MsgType::PlayerKilled, killer, killed);
}

// Each conversion restarts the wait, so a streak lasts as long as no gap between conversions
// exceeds buffDuration; Update ends it after that.
void LooterBellWether::EnrollBuff() {
    inBuff = true;
    ++buffEnrollCount;
    lastEnrollTime = Time::time();
}

void LooterBellWether::ResetEnrollBuff() {
    inBuff = false;
    buffEnrollCount = 0;
}

// With the default tuning a longer streak gives a shorter protection. For a maxBuffEnrollCount of
// 10, a streak of 5 gives a rate of 0.5 and 0.3 seconds; a streak of 10 or more gives 0.2.
float LooterBellWether::ConvertDuration() const {
    const float rate = crowd::EnrollRate(buffEnrollCount, maxBuffEnrollCount);
    if (const GlobelRef* tuning = GlobelRef::Instance()) return tuning->ConvertDuation(rate);
    // A scene without its tuning object (a bare test scene) uses the default tuning.
    return Lerp(0.2f, 0.4f, 1.0f - rate);
}

void LooterBellWether::GroupScale() { GroupScale(GroupSize()); }

// Outside the test group the scale and ScaleFactory stay untouched. A crowd of 25 with a
// MaxGroupSize of 50 reads the curve at 0.5, and a MaxGroupSize of zero or less counts as full.
// ScaleFactory is kept because DrawFollowerBag divides it out again.
void LooterBellWether::GroupScale(int groupSize) {
    if (!ABTest::TestEmoji()) return;
    const float ratio =
        MaxGroupSize > 0 ? Clamp01(static_cast<float>(groupSize) / static_cast<float>(MaxGroupSize)) : 1.0f;
    const float t = ScaleCurve.Evaluate(ratio);
    ScaleFactory = scaleRange.sample(t);
    transform().SetLocalScale(Vec3::One() * ScaleFactory);
}

void LooterBellWether::PlayAnimtion(bool isRun) {
    if (!MOBTOWN_CHECK(Host, "the leader of group {0} has no looter host", GroupID)) return;
    if (isRun)
        Host->AnimRun();
    else
        Host->AnimIdle();
}

// Instanced members are hidden through canShow, which ShouldDraw reads; the others have renderers
// of their own, so their objects are switched off. ShowFollower must run under the same instancing
// setting, or it flips the other switch and the members' hiding is not undone.
void LooterBellWether::HideFollower() {
    for (LooterAgent* member : followAgent()) {
        if (QualityManager::GPUInstancingEnable()) {
            if (member->agentCulling) member->agentCulling->canShow = false;
        } else {
            member->gameObject().SetActive(false);
        }
    }
}

void LooterBellWether::ShowFollower() {
    for (LooterAgent* member : followAgent()) {
        if (QualityManager::GPUInstancingEnable()) {
            if (member->agentCulling) member->agentCulling->canShow = true;
        } else {
            member->gameObject().SetActive(true);
        }
    }
}

// Makes room for every member, visible or not, which is the most that one batch can need. With 10
// slots and 13 members the length goes 10, 12, 14. The array does not shrink when the crowd does.
void LooterBellWether::ExpandTrsMat() {
    const size_t needed = followAgent().size();
    size_t length = trsMat.size();
    if (length == 0) length = 1;
    // Grows by a fifth, and by at least one: a fifth of a very short array rounds to nothing.
    while (length < needed)
        length = std::max(length + 1, static_cast<size_t>(RoundToInt(static_cast<float>(length) * 1.2f)));
    if (length != trsMat.size()) trsMat.resize(length);
}

void LooterBellWether::DrawFollower() {
    if (!QualityManager::GPUInstancingEnable()) {
        SetFollowerInfo();
        return;
    }
    DrawFollowerBody();
    DrawFollowerBag();
}

// Used without instancing: reads the leader's look once and copies it to each member's own
// renderers. The baked player stands in where the model lacks a body mesh or body renderer.
void LooterBellWether::SetFollowerInfo() {
    MeshAnimationPlayer* anim = Host ? Host->LooterBakedAnimator : nullptr;
    std::shared_ptr<Mesh> bodyMesh = showModel ? showModel->BodyMesh() : nullptr;
    if (!bodyMesh && anim) bodyMesh = anim->CurrentMesh();
    const MeshRenderer* body =
        showModel && showModel->bodyRender ? showModel->bodyRender : (anim ? anim->target() : nullptr);
    const std::shared_ptr<Material> bodyMat =
        body && !body->sharedMaterials.empty() ? body->sharedMaterials[0] : nullptr;

    const MeshRenderer* bag = showModel ? showModel->BagRender() : nullptr;
    const std::shared_ptr<Mesh> bagMesh = showModel ? showModel->BagShowMesh() : nullptr;
    const std::shared_ptr<Material> bagMat =
        bag && !bag->sharedMaterials.empty() ? bag->sharedMaterials[0] : nullptr;
    Vec3 relativePos{};
    Quat relativeRot = Quat::Identity();
    if (bag) {
        // The bag's pose is taken relative to the leader so that each member can repeat it. A bag
        // yawed 100 degrees on a leader yawed 90 gives a relative yaw of 10.
        relativePos = transform().InverseTransformPoint(bag->transform().position());
        relativeRot = transform().rotation().Inverse() * bag->transform().rotation();
    }
    // Without a look to copy a member shows nothing rather than a stale frame or bag.
    for (LooterAgent* member : followAgent()) {
        member->SetBodyInfo(bodyMat ? bodyMesh : nullptr, bodyMat);
        member->SetBagInfo(bagMat ? bagMesh : nullptr, bagMat, relativePos, relativeRot);
    }
}

// Body and bag share this walk and differ only in the placement function, which turns a member's
// transform into a matrix. Callers must run ExpandTrsMat first, since the slots are written
// without a bounds check. If a call took 100 instances, 250 visible members would be drawn as 100,
// 100 and 50.
template <typename Placement>
void LooterBellWether::DrawMembersInstanced(const Mesh& mesh, const Material& material, Placement placement) {
    // Walks the members in list order, drawing every full batch of placements at once.
    int batch = 0;
    for (const LooterAgent* member : followAgent()) {
        // A member without a culling component is not drawn at all, as nothing reports it visible.
        if (!member->agentCulling || !member->agentCulling->ShouldDraw()) continue;
        trsMat[static_cast<size_t>(batch++)] = placement(member->transform());
        if (batch == Renderer::kMaxInstancesPerCall) {
            Renderer::DrawMeshInstanced(mesh, 0, material, trsMat.data(), batch);
            batch = 0;
        }
    }
    // Draws the remainder; a count that fills its batches exactly leaves nothing, and no empty
    // call is made.
    if (batch > 0) Renderer::DrawMeshInstanced(mesh, 0, material, trsMat.data(), batch);
}

void LooterBellWether::DrawFollowerBag() {
    if (!showModel) return;
    const MeshRenderer* bagRender = showModel->BagRender();
    const std::shared_ptr<Mesh> mesh = showModel->BagShowMesh();
    const Material* material = bagRender ? bagRender->sharedMaterial() : nullptr;
    if (!mesh || !material) return;
    ExpandTrsMat();
    const Transform& leader = transform();
    const Transform& bag = bagRender->transform();
    const Vec3 relativePos = leader.InverseTransformPoint(bag.position());
    const Quat relativeRot = leader.rotation().Inverse() * bag.rotation();
    // Members are not scaled with the group: the bag keeps its size without the leader's factor.
    const Vec3 scale = bag.lossyScale() / (ScaleFactory != 0.0f ? ScaleFactory : 1.0f);
    // The same relative pose as in SetFollowerInfo, applied here as a matrix instead of to a bag
    // transform.
    DrawMembersInstanced(*mesh, *material, [&](const Transform& t) {
        return Mat4::TRS(t.TransformPoint(relativePos), t.rotation() * relativeRot, scale);
    });
}

void LooterBellWether::DrawFollowerBody() {
    ExpandTrsMat();
    // The leader's current animation frame and body material: from its model, or from a baked
    // player set on the leader directly.
    MeshAnimationPlayer* anim = Host ? Host->LooterBakedAnimator : nullptr;
    std::shared_ptr<Mesh> modelMesh = showModel ? showModel->BodyMesh() : nullptr;
    const Mesh* mesh = modelMesh ? modelMesh.get() : (anim ? anim->CurrentMesh().get() : nullptr);
    const MeshRenderer* body =
        showModel && showModel->bodyRender ? showModel->bodyRender : (anim ? anim->target() : nullptr);
    const Material* material = body ? body->sharedMaterial() : nullptr;
    if (!mesh || !material) return;
    DrawMembersInstanced(*mesh, *material, [](const Transform& t) {
        return Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    });
}

// The spheres are refreshed every frame because the members move with their bodies.
void LooterBellWether::Update() {
    cullingCtl.UpdateCullingState();
    if (inBuff && Time::time() - lastEnrollTime > buffDuration) ResetEnrollBuff();
    if (settleTimer_ >= 0.0f) {
        // With frames of 0.06 seconds the 0.2 seconds run out on the fourth, at about -0.04.
        // FinishSettling then sets the timer to -1, so it runs once per settling.
        settleTimer_ -= Time::deltaTime();
        if (settleTimer_ <= 0.0f) FinishSettling();
    }
}

// After every update, so that members show the frame the leader's model shows this frame.
void LooterBellWether::LateUpdate() { DrawFollower(); }

}  // namespace mobtown
