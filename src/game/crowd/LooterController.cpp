/*
 * Switches a leader's rigid body and its group's bodies between moving play and kinematic
 * standing, and samples the crowd speed; a missing rigid body or leader is skipped.
 */
#include "game/crowd/LooterController.h"

#include "engine/physics/Rigidbody.h"
#include "game/core/GameView.h"
#include "game/crowd/AgentPhysicsMountPoint.h"

namespace mobtown {

void LooterController::Awake() {
    if (!BellWether) BellWether = GetComponent<LooterBellWether>();
}

float LooterController::MoveSpeed() const { return MoveSpeedRange.sample(GameView::SpeedRatio()); }

void LooterController::StartPlay() {
    isStartPlay = true;
    if (Rigidbody* rb = mRigidbody()) {
        rb->SetIsKinematic(false);
        rb->SetDrag(0.0f);
    }
    // Reaches only the bodies listed now; one made during play needs its own StartPlay, as
    // LooterManager::MoveMember gives it.
    if (BellWether)
        for (AgentPhysicsMountPoint* body : BellWether->agentMountPoints()) body->StartPlay();
}

void LooterController::StopPlay() {
    isStartPlay = false;
    if (Rigidbody* rb = mRigidbody()) {
        rb->SetIsKinematic(true);
        rb->SetDrag(10.0f);
    }
    if (BellWether)
        for (AgentPhysicsMountPoint* body : BellWether->agentMountPoints()) body->Init();
}

}  // namespace mobtown
