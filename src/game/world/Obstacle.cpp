#include "game/world/Obstacle.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"

namespace mobtown {

void Obstacle::Deal(const Collision& collision) {
    if (collision.contactCount <= 0 || !collision.collider) return;
    // Only crowd members slide; leaders and anything else meet the wall as the physics has it.
    if (!collision.collider->GetComponent<LooterAgent>()) return;
    AgentPhysicsMountPoint* body =
        collision.rigidbody ? collision.rigidbody->GetComponent<AgentPhysicsMountPoint>() : nullptr;
    if (!body) {
        Log::Error("can't find physics mount point");
        return;
    }
    if (!body->bellWether || !body->rigidbody()) return;
    Vec3 toLeader = body->bellWether->transform().position() - body->transform().position();
    toLeader.y = 0;
    Vec3 velocity = body->rigidbody()->velocity();
    velocity.y = 0;
    const Vec3 v = toLeader.Normalized() * velocity.Length();
    // The normal points from the member's body into the wall.
    const Vec3 n = collision.GetContact(0).normal;
    const float into = Vec3::Dot(v, n);
    if (into <= 0) return;
    const Vec3 along = v - n * into;
    body->ModifyVelocity(along.Normalized() * v.Length());
}

}  // namespace mobtown
