#include "game/crowd/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/DataManager.h"

namespace mobtown {

void Player::Awake() {
    LooterController::Awake();
    joystick_ = &gameObject().scene().Extension<Joystick>();
}

void Player::Move() {
    const Vec3 m = joystick_ ? joystick_->Movement() : Vec3::Zero();
    if (m.x != 0.0f || m.y != 0.0f || m.z != 0.0f) {
        CurrentDirection = m.Normalized();
        if (!isStartPlay) {
            StartPlay();
            if (BellWether) BellWether->PlayAnimtion(true);
            lastRotation = mTransform()->localRotation();
            // The in-round HUD's finger guide is hidden here once the HUD exists.
        }
    }
    if (!isStartPlay) return;
    // Started by the round before the stick was ever touched: stand until it is.
    if (CurrentDirection.SqrLength() == 0.0f) {
        lastRotation = mTransform()->localRotation();
        return;
    }
    const Quat target = Quat::LookRotation(CurrentDirection);
    const Quat blended = Quat::Lerp(lastRotation, target, Time::deltaTime() * RotateSpeed);
    // Only the turn about the vertical axis is kept: the leader never tilts.
    const Quat turned = Quat::Yaw(blended.YawDegrees());
    mTransform()->SetLocalRotation(turned);
    lastRotation = turned;
    if (Rigidbody* rb = mRigidbody()) {
        rb->SetVelocity(mTransform()->forward() * MoveSpeed());
        rb->SetAngularVelocity(Vec3::Zero());
    }
}

void Player::Reset() {
    LooterController::Reset();
    CurrentDirection = Vec3::Zero();
    // A standing body keeps its velocity for when it plays again (a break goes on at the same
    // run); a new round's must not.
    if (Rigidbody* rb = mRigidbody()) rb->SetVelocity(Vec3::Zero());
}

void Player::SetSkill() {
    const PlayerSkillInfo* skill = DataManager::PlayerData();
    if (!skill) {
        Log::Warning("Data/Player is missing: the player keeps its speed {0}..{1}", MoveSpeedRange.start,
                     MoveSpeedRange.end);
        return;
    }
    MoveSpeedRange = skill->MoveSpeedRange;
    RotateSpeed = skill->RotateSpeed;
    growThreshold = skill->GrowThreshold;
}

}  // namespace mobtown
