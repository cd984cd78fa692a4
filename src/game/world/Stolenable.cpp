/*
 * Carries an object through its theft: Stolen marks it and credits the looter, then either hides
 * it at once or starts a jump that JumpAnimUpdate advances frame by frame until EndJump hides it.
 * With a host field, StealBegin is matched by one StealEnd on either path, unless a Reset cuts the
 * jump short. Reset needs the pose kept by RecordInfo to bring the object back.
 */
#include "game/world/Stolenable.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/foundation/BezierCurve.h"
#include "game/foundation/GameUtility.h"
#include "game/world/RefreshField.h"

namespace mobtown {
namespace {

// The top of a stolen object's arc, metres above the ground.
constexpr float kJumpPeak = 4.0f;

}  // namespace

Collider* Stolenable::TriggerCollider() {
    // The flag, not the pointer, marks the lookup as done, so an object without a collider is not
    // searched again.
    if (firstFlag) {
        firstFlag = false;
        triggerCollider = GetComponent<Collider>();
    }
    return triggerCollider;
}

void Stolenable::Stolen(Looter& looter) {
    if (beStolen_) return;
    beStolen_ = true;
    const bool isMainPlayer = looter.GroupID() == 0;
    // Comes before the branch because the off-screen path calls StealEnd at once, taking the count
    // up and straight back down.
    if (HostField) HostField->StealBegin(*this, isMainPlayer);
    looter.Steal(Value);
    if (HostField && GameUtility::IsInScreen(Position(), nullptr, 0, 0, 0, 0)) {
        JumpToLooterBag(looter);
    } else {
        Hide();
        if (HostField) HostField->StealEnd();
    }
    if (isMainPlayer) {
        const StealGain gain{looter.Position(), Value, looter.RepresentColor(), type};
        Messenger::Broadcast(MsgType::PlayerSteal, gain);
    }
}

void Stolenable::JumpToLooterBag(Looter& looter) {
    // Keeps the flying object from touching anything; Reset enables the collider again.
    if (Collider* c = TriggerCollider()) c->SetEnabled(false);
    handleLooter.Reset(&looter);
    lastBagPos_ = looter.BagPos();
    startPos = Position();
    // Halfway between start and bag, with the height replaced: from (0, 0, 0) to (4, 1, 2) gives
    // (2, 4, 1).
    middlePos = (startPos + lastBagPos_) * 0.5f;
    middlePos.y = kJumpPeak;
    startRotate = mTransform()->localRotation();
    Random& random = Random::Rules();
    // About one object in five gets the half turn, making its spin 240 to 360 degrees instead of
    // 60 to 180.
    extAngle = RotateSlight ? 0.0f : (random.Value() > 0.8f ? 180.0f : 0.0f);
    randomAngle = extAngle + static_cast<float>(random.Range(60, 180));
    // Two statements fix the order of the draws; as arguments of one call, their order would be
    // unspecified.
    const float a = static_cast<float>(random.Range(-45, 45));
    const float b = static_cast<float>(random.Range(-45, 45));
    axisDeflect = Quat::Euler(a, 0, b);
    isJumpAnim = true;
    animDuration = 1.0f;
    animTimer = 0.0f;
}

Vec3 Stolenable::BagTarget() {
    Looter* thief = handleLooter.Get();
    // Refreshed each frame while the thief is active, so the arc bends after a moving looter and
    // still has an end point if it disappears.
    if (thief && thief->gameObject().activeInHierarchy()) lastBagPos_ = thief->BagPos();
    return lastBagPos_;
}

void Stolenable::JumpAnimUpdate() {
    if (!isJumpAnim) return;
    animTimer += Time::deltaTime();
    // A long frame cannot overshoot: 1.2 seconds into a one-second jump still gives 1.
    const float rate = std::clamp(animTimer / animDuration, 0.0f, 1.0f);
    const float along = std::clamp(GlobelRef::JumpCurveEval(rate), 0.0f, 1.0f);
    Transform& t = *mTransform();
    t.SetPosition(BezierCurve::GetCurvePos(startPos, middlePos, BagTarget(), along));
    t.SetLocalScale(Vec3::Lerp(originSca, Vec3::Zero(), GlobelRef::ScaleCurveEval(rate)));
    const float deflect = GlobelRef::DeflectCurveEval(rate);
    if (HasRotate) {
        // The spin axis starts upright and leans towards axisDeflect as the deflection grows.
        const Vec3 axis = Quat::Slerp(Quat::Identity(), axisDeflect, deflect) * Vec3::Up();
        const Quat spin = Quat::AngleAxis(GlobelRef::RotateCurveEval(rate) * randomAngle, axis);
        t.SetLocalRotation(spin * startRotate);
    } else {
        // Without a spin the object only tips over, twice as fast.
        t.SetLocalRotation(startRotate *
                           Quat::Slerp(Quat::Identity(), axisDeflect, std::min(1.0f, 2 * deflect)));
    }
    // Tested after the pose is set, so the last step is placed at the end of the curves before the
    // object is hidden.
    if (animTimer > animDuration) EndJump();
}

void Stolenable::EndJump() {
    isJumpAnim = false;
    Hide();
    if (HostField) HostField->StealEnd();
}

void Stolenable::RecordInfo() {
    originPos = mTransform()->position();
    originRot = mTransform()->rotation();
    originSca = mTransform()->localScale();
    hasRecord = true;
}

void Stolenable::Reset() {
    // Nothing to restore yet, so the present pose becomes the rest pose.
    if (!hasRecord) {
        RecordInfo();
        return;
    }
    isJumpAnim = false;
    gameObject().SetActive(true);
    beStolen_ = false;
    if (Collider* c = TriggerCollider()) c->SetEnabled(true);
    mTransform()->SetPositionAndRotation(originPos, originRot);
    mTransform()->SetLocalScale(originSca);
}

void Stolenable::Hide() { gameObject().SetActive(false); }

void Stolenable::OnTriggerEnter(Collider& other) {
    if (!Game::IsRunning()) return;
    LooterManager* manager = LooterManager::Instance();
    // Only the crowd manager steps the physics, so a touch without one is a bug of ours.
    if (!MOBTOWN_CHECK(manager != nullptr, "{0} was touched in a scene without a crowd manager",
                       gameObject().name()))
        return;
    if (Looter* looter =
            manager->GetLooterFromCache(other.gameObject(), LooterManager::LooterCacheType::stolen))
        Stolen(*looter);
}

}  // namespace mobtown
