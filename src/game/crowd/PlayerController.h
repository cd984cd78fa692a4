// The player's movement controller: every frame it turns the leader towards the on-screen
// stick and drives it forward. The leader stands until the stick is first touched; once
// started it never stops by itself, so a released stick keeps the last heading and speed.
#pragma once

#include "engine/core/Math.h"
#include "game/crowd/LooterController.h"

namespace mobtown {

class Joystick;

class Player : public LooterController {
public:
    /// Takes the scene's joystick.
    void Awake() override;
    void Update() override { Move(); }

    /// The leader's rotation after the last turn.
    Quat lastRotation;

    /// One frame of steering by the stick (see the header comment).
    void Move();
    /// Stands the group and forgets the last round's steering and run: a new round's crowd
    /// stands until the stick is touched again, also once the round starts it (after the break).
    void Reset() override;
    /// Copies the speed range, turning rate and grow threshold of the player's data set; keeps
    /// the current values when the data set is missing. Called when each round is prepared.
    void SetSkill();

    // The after-effects redraw of the leader belongs to the skin menu and is not built yet:
    // these two do nothing until then.
    void StartEffect() {}
    void StopEffect() {}

private:
    Joystick* joystick_ = nullptr;
};

}  // namespace mobtown
