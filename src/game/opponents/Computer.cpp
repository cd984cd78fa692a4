/*
 * Steers a computer-led crowd through a shared heading, CurrentDirection, and a decisionTimer that
 * says how long to keep it. Move() turns and drives the body, and calls MakeDecision() for a new
 * heading when the timer runs out. In between, CheckEnemy() looks ahead every checkStep calls and
 * Bounce() reflects off walls, both overwriting the same heading. Difficulty and preset belong
 * before StartPlay(), because StartMove() draws luckyFrame from checkStep and decides at once.
 */
#include "game/opponents/Computer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

constexpr float kDetectStep = 10;  // metres the search radius grows by per pass
constexpr int kFrameCountWrap = 10001;
constexpr const char* kWallTag = "Obstacle";

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// None without a manager or a cached looter; callers then try the collider as a Stolenable.
Looter* LooterOf(Collider& collider) {
    LooterManager* manager = LooterManager::Instance();
    return manager ? manager->GetLooterFromCache(collider.gameObject(), LooterManager::LooterCacheType::pvp)
                   : nullptr;
}

// The list must not be empty. An entry listed twice is twice as likely to be picked.
template <typename T>
T* PickOne(const std::vector<T*>& list) {
    return list[static_cast<size_t>(Random::Rules().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

Computer::Computer() {
    // A search that grows from its first radius to the largest lists every crowd body once per
    // pass at most, so the lists never outgrow what is reserved here and a decision allocates
    // nothing.
    const auto passes = static_cast<size_t>(std::ceil(maxDetectRange / kDetectStep)) + 1;
    preys.reserve(passes * kMaxDetected);
    hunter.reserve(passes * kMaxDetected);
    stolenables.reserve(kMaxDetected);
    // Resized rather than reserved, because the physics queries write straight into data() up to
    // the cap passed with them.
    preColls_.resize(kMaxDetected);
    hitResult_.resize(kMaxHits);
}

void Computer::Awake() {
    LooterController::Awake();
    detectLayer_ = PhysicsLayers::GetMask({"PlayerWithP", "Asset"});
}

// Keeps a pointer to `info` besides copying its numbers, so `info` must outlive its use here.
void Computer::SetDifficulty(const ComputerDifficultyInfo& info) {
    difficulty = &info;
    RotateSpeed = info.RotateSpeed;
    growThreshold = info.GrowThreshold;
    incentiveFix = info.IncentiveFix;
    incentiveThreshold = info.IncentiveThreshold;
    MoveSpeedRange = info.MoveSpeedRange;
}

// A missing half of the preset leaves the current values as they are. EnterSecondStage() reads the
// decision half again later, so that preset has to stay alive.
void Computer::SetAIPresetBehavior(const AIAttributes& ai) {
    aiBehavior = ai;
    if (const AIAttrSensitive* s = ai.sensitive) {
        checkStep = std::max(1, s->FixFrameInterval);
        collectActionDuration = s->CollectReDecisionInterval;
        fixDetectDistance = s->FixDetectDistance;
        fixDetectRadius = s->FixDetectRadius;
    }
    if (const AIAttrDecision* d = ai.decision) {
        AttackProb = d->AttackProb;
        DefenseProb = d->DefenseProb;
        startDetectRange = d->StartDetectRange;
    }
}

void Computer::EnterSecondStage() {
    const AIAttrDecision* d = aiBehavior.decision;
    if (!d) return;
    AttackProb = d->UpgradeAttackProb;
    DefenseProb = d->UpgradeDefenseProb;
    startDetectRange = d->UpgradeStartDetectRange;
}

void Computer::StartPlay() {
    LooterController::StartPlay();
    StartMove();
}

void Computer::StopPlay() {
    LooterController::StopPlay();
    StopMove();
}

void Computer::StartMove() {
    canMove_ = true;
    if (Rigidbody* rb = mRigidbody()) rb->SetIsKinematic(false);
    // A random phase spreads the forward checks of several computers over different frames: with
    // checkStep 5 and luckyFrame 2, this one checks at counts 2, 7, 12 and so on.
    luckyFrame = Random::Rules().Range(0, checkStep);
    MakeDecision();
}

void Computer::StopMove() {
    canMove_ = false;
    if (Rigidbody* rb = mRigidbody()) rb->SetIsKinematic(true);
}

// Lowers the threshold only while the player ranks first, this crowd ranks second or third, and it
// trails the player by more than incentiveThreshold. The player's own threshold is the floor: with
// growThreshold 10, incentiveFix 4 and a player threshold of 7, the result is max(6, 7) = 7.
float Computer::GrowThreshold() const {
    const LooterBellWether* player = LooterManager::player();
    if (!player || !BellWether || player == BellWether || player->realTimeRank != 1) return growThreshold;
    if (BellWether->realTimeRank != 2 && BellWether->realTimeRank != 3) return growThreshold;
    if (static_cast<float>(BellWether->GroupSize()) + incentiveThreshold >=
        static_cast<float>(player->GroupSize()))
        return growThreshold;
    const float playerThreshold = player->controller ? player->controller->GrowThreshold() : 0.0f;
    return std::max(growThreshold - incentiveFix, playerThreshold);
}

void Computer::Move() {
    if (!canMove_) return;
    Transform& t = *mTransform();
    const Vec3 heading = Flat(CurrentDirection);
    if (heading.SqrLength() > 0.0f) {
        const Quat target = Quat::LookRotation(heading.Normalized());
        // The turn covers a share of the remaining angle, capped at 1 so a long frame cannot
        // overshoot: 0.02 s at RotateSpeed 5 gives 0.1. Only the yaw is kept, so the body stays
        // upright.
        const Quat turned = Quat::Lerp(t.rotation(), target, std::min(1.0f, Time::deltaTime() * RotateSpeed));
        t.SetRotation(Quat::Yaw(turned.YawDegrees()));
    }
    if (Rigidbody* rb = mRigidbody()) {
        // Velocity follows the body's forward, not CurrentDirection, so a change of heading
        // becomes a curve.
        rb->SetVelocity(t.forward() * MoveSpeed());
        rb->SetAngularVelocity(Vec3::Zero());
    }
    decisionTimer -= Time::deltaTime();
    if (decisionTimer <= 0) MakeDecision();
    if (frameCount % checkStep == luckyFrame) CheckEnemy();
    frameCount = frameCount >= kFrameCountWrap ? 0 : frameCount + 1;
}

// Appends to the lists without clearing them; MakeDecision() does that. A crowd of equal size
// counts as neither hunter nor prey.
void Computer::Detect(float radius) {
    PhysicsWorld& world = gameObject().scene().Extension<PhysicsWorld>();
    const int mySize = BellWether ? BellWether->GroupSize() : 0;
    const int n =
        world.OverlapSphereNonAlloc(Position(), radius, preColls_.data(), kMaxDetected, detectLayer_);
    for (int i = 0; i < n; ++i) {
        Collider& c = *preColls_[static_cast<size_t>(i)];
        if (Looter* looter = LooterOf(c)) {
            const int size = looter->GroupSize();
            if (size > mySize)
                hunter.push_back(looter);
            else if (size < mySize)
                preys.push_back(looter);
        } else if (auto* item = c.gameObject().GetComponentInParent<Stolenable>()) {
            if (item->CanBeStolen) stolenables.push_back(item);
        }
    }
}

Vec3 Computer::LeaderPositionOf(Looter& looter) {
    LooterBellWether* leader = looter.BellWether();
    return leader ? leader->transform().position() : looter.transform().position();
}

void Computer::MakeDecision() {
    stolenables.clear();
    preys.clear();
    hunter.clear();
    // The search widens until something can be stolen: from 10 with a maximum of 35 it tries 10,
    // 20 and 30, then wanders. Each pass lists the crowds in reach again, so nearer ones appear
    // more often and are likelier to be picked.
    float r = startDetectRange;
    for (;;) {
        Detect(r);
        if (!stolenables.empty()) break;
        r += kDetectStep;
        if (r > maxDetectRange) {
            Wander();
            return;
        }
    }
    const Vec3 at = Position();
    // The floor keeps the divisions below from dividing by zero when the speed is 0.
    const float speed = std::max(MoveSpeed(), 0.01f);
    if (!hunter.empty() && Random::Rules().Value() <= DefenseProb) {
        const Vec3 away = Flat(at - LeaderPositionOf(*PickOne(hunter)));
        CurrentDirection = away.Normalized();
        decisionTimer = std::min(2.0f, away.Length() / speed);
        decision_ = DecisionType::Runaway;
        return;
    }
    if (!preys.empty() && Random::Rules().Value() <= AttackProb) {
        const Vec3 to = Flat(PickOne(preys)->transform().position() - at);
        CurrentDirection = to.Normalized();
        // Travel time plus a second, at most 2: prey 2 m away at speed 4 gives 1.5 s, while 6 m
        // would give 2.5 and is cut to 2.
        decisionTimer = std::min(2.0f, to.Length() / speed + 1.0f);
        decision_ = DecisionType::Hunter;
        return;
    }
    CurrentDirection = Flat(PickOne(stolenables)->transform().position() - at).Normalized();
    decisionTimer = collectActionDuration;
    decision_ = DecisionType::Collect;
}

void Computer::Wander() {
    const float x = Random::Rules().Range(-1.0f, 1.0f);
    const float z = Random::Rules().Range(-1.0f, 1.0f);
    const Vec3 d{x, 0.0f, z};
    // A zero draw cannot be normalized, so it falls back to the z axis.
    CurrentDirection = d.SqrLength() > 0.0f ? d.Normalized() : Vec3{0, 0, 1};
    decisionTimer = Random::Rules().Range(2.0f, 6.0f);
    decision_ = DecisionType::Random;
}

void Computer::CheckEnemy() {
    PhysicsWorld& world = gameObject().scene().Extension<PhysicsWorld>();
    Transform& t = *mTransform();
    const Vec3 at = t.position(), forward = t.forward();
    int n;
    // A radius near zero selects a thin ray instead of a box.
    if (std::fabs(fixDetectRadius) < 0.01f) {
        // The ray runs at waist height: one along the ground would graze every body's base.
        n = world.RaycastNonAlloc(at + Vec3{0, 0.5f, 0}, forward, hitResult_.data(), kMaxHits,
                                  fixDetectDistance, detectLayer_);
    } else {
        n = world.BoxCastNonAlloc(at, {fixDetectRadius, 1, 1}, forward, hitResult_.data(), kMaxHits,
                                  t.rotation(), fixDetectDistance, detectLayer_);
    }
    const int myGroup = BellWether ? BellWether->GroupID : -1;
    const int mySize = BellWether ? BellWether->GroupSize() : 0;
    for (int i = 0; i < n; ++i) {
        Collider& c = *hitResult_[static_cast<size_t>(i)].collider;
        if (Looter* looter = LooterOf(c)) {
            if (looter->GroupID() == myGroup) continue;
            const int size = looter->GroupSize();
            if (size > mySize) {
                // A larger crowd or an accepted prey ends the scan. An item only changes the
                // heading, so a later hit can still replace it, and decisionTimer keeps running.
                CurrentDirection = -CurrentDirection;
                decisionTimer = 2;
                decision_ = DecisionType::Runaway;
                return;
            }
            if (size < mySize && Random::Rules().Value() < AttackProb) {
                const Vec3 to = Flat(looter->transform().position() - at);
                CurrentDirection = to.Normalized();
                decisionTimer = std::min(2.0f, to.Length() / std::max(MoveSpeed(), 0.01f) + 1.0f);
                decision_ = DecisionType::Hunter;
                return;
            }
        } else if (auto* item = c.gameObject().GetComponentInParent<Stolenable>()) {
            const Vec3 to = Flat(item->transform().position() - at);
            if (to.SqrLength() > 0.0f) CurrentDirection = to.Normalized();
            decision_ = DecisionType::Collect;
        }
    }
}

void Computer::Bounce(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(kWallTag) || collision.contactCount == 0)
        return;
    const Vec3 n = collision.GetContact(0).normal;
    if (Vec3::Dot(n, CurrentDirection) > 0) return;  // already moving away
    // Mirrors the heading about the wall: (0.6, 0, 0.8) against normal (0, 0, -1) has dot -0.8 and
    // becomes (0.6, 0, -0.8).
    const Vec3 reflected = Flat(CurrentDirection - n * (2.0f * Vec3::Dot(CurrentDirection, n)));
    if (reflected.SqrLength() > 0.0f) CurrentDirection = reflected.Normalized();
    // Holds off the next MakeDecision() for a second, so that it does not steer straight back into
    // the wall.
    decisionTimer = 1;
}

}  // namespace mobtown
