// A stealable object: a trigger volume with a value that the first looter to touch it takes.
// For now only the theft itself: the refresh field, the jump into the bag, the gain prompt and
// the statistics of a theft are not built yet, so a stolen object simply hides.
#pragma once

#include "engine/core/Component.h"

namespace mobtown {

class Looter;

class Stolenable : public Component {
public:
    /// What the thief's crowd gains.
    float Value = 1.0f;
    bool beStolen() const { return beStolen_; }

    /// Steals the object for `looter` once; later touches change nothing.
    void Stolen(Looter& looter);
    /// Puts a stolen object back (active, stealable again).
    void Reset();

    /// A collider entering the trigger while the round runs steals it for that collider's looter.
    void OnTriggerEnter(Collider& other) override;

private:
    bool beStolen_ = false;
};

}  // namespace mobtown
