/*
 * Turns a room's door transforms into ground points, picks among them by distance or direction,
 * and tells looters when they cross the room's trigger. TakeDoorPoints must run before the
 * queries, which otherwise find no points and return zero.
 */
#include "game/world/RoomField.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/crowd/LooterBehaviorBase.h"
#include "game/crowd/LooterBellWether.h"

namespace mobtown {
namespace {

Vec3 Ground(Vec3 p) { return {p.x, 0, p.z}; }

// With the points all at height 0, the height of `from` adds equally to each squared distance and
// does not change which is nearest.
Vec3 Nearest(const std::vector<Vec3>& points, Vec3 from) {
    Vec3 best{};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Vec3& p : points) {
        const float d = Vec3::Distance(p, from);
        if (d < bestDistance) bestDistance = d, best = p;
    }
    return best;
}

LooterBehaviorBase* BehaviourAbove(Collider& other) {
    return other.gameObject().GetComponentInParent<LooterBehaviorBase>(true);
}

}  // namespace

void RoomField::TakeDoorPoints() {
    // Clearing first lets a repeated call replace the points rather than double them.
    EnterRoomPoints.clear();
    ExitRoomPoints.clear();
    for (const Transform* t : EnterRoomTrans) EnterRoomPoints.push_back(Ground(t->position()));
    for (const Transform* t : ExitRoomTrans) ExitRoomPoints.push_back(Ground(t->position()));
}

Vec3 RoomField::EnterPos(const Transform& agent) const { return Nearest(EnterRoomPoints, agent.position()); }

Vec3 RoomField::NearbyDoorPos(const Transform& agent) const {
    return Nearest(ExitRoomPoints, agent.position());
}

Vec3 RoomField::ExitPos(const Transform& agent, const LooterBellWether& bellwether) const {
    const Vec3 at = agent.position();
    const Vec3 toLeader = (bellwether.transform().position() - at).Normalized();
    Vec3 best{};
    float bestDot = -std::numeric_limits<float>::infinity();
    for (const Vec3& p : ExitRoomPoints) {
        // The dot of two unit vectors ignores distance: with the leader due east, a door 10 m east
        // scores 1 and beats one 1 m north, which scores 0.
        const float d = Vec3::Dot((p - at).Normalized(), toLeader);
        if (d > bestDot) bestDot = d, best = p;
    }
    return best;
}

void RoomField::OnTriggerEnter(Collider& other) {
    // Counted before the lookup, so colliders without a looter count too, here and on exit.
    ++looterCount;
    if (LooterBehaviorBase* looter = BehaviourAbove(other)) looter->ChangeRoomField(this, true);
}

void RoomField::OnTriggerExit(Collider& other) {
    --looterCount;
    if (LooterBehaviorBase* looter = BehaviourAbove(other)) looter->ChangeRoomField(this, false);
}

}  // namespace mobtown
