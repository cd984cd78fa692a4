// The volume of a room a crowd can enter: looters inside know which room they are in, and the
// room tells where its doors are, inside and outside.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Transform;
class LooterBellWether;

class RoomField : public AdvanceComponent {
public:
    /// The next room's id; one counter for the whole run (ResetGameStatics starts it again).
    static inline int RoomFieldIDCounter = 0;

    RoomField() : RoomFieldID_(RoomFieldIDCounter++) {}
    int RoomFieldID() const { return RoomFieldID_; }

    /// Colliders inside the room volume now.
    int looterCount = 0;
    /// Door points inside and outside the room, placed by the designer.
    std::vector<Transform*> EnterRoomTrans;
    std::vector<Transform*> ExitRoomTrans;
    /// Their world positions on the ground, taken by TakeDoorPoints.
    std::vector<Vec3> EnterRoomPoints;
    std::vector<Vec3> ExitRoomPoints;

    /// Reads the door points' positions (the builder calls it once it has placed them).
    void TakeDoorPoints();

    /// The enter point nearest to `agent`; the first of equally near ones; zero when none.
    Vec3 EnterPos(const Transform& agent) const;
    /// The exit point nearest to `agent`, ties and emptiness as above.
    Vec3 NearbyDoorPos(const Transform& agent) const;
    /// The exit point most nearly in the direction from `agent` to its leader; zero when none.
    Vec3 ExitPos(const Transform& agent, const LooterBellWether& bellwether) const;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int RoomFieldID_;
};

}  // namespace mobtown
