// A wall or another fixed obstacle of the town. Crowd bodies pressed against it lose the part of
// their velocity that points into it and slide along it towards their leader at full speed, so
// a crowd flows round a corner instead of piling up against the wall.
#pragma once

#include "engine/core/Component.h"

namespace mobtown {

class Obstacle : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnCollisionEnter(const Collision& collision) override { Deal(collision); }
    void OnCollisionStay(const Collision& collision) override { Deal(collision); }

private:
    void Deal(const Collision& collision);
};

}  // namespace mobtown
