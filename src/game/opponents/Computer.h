// The computer crowds' movement controller, on the leader of each of the nine computer crowds.
// It only chooses a heading and holds it for a while: wander, chase a smaller crowd, flee a
// larger one, or head for something to steal. It decides again when its timer runs out, looks
// ahead for enemies every few frames, and bounces off walls. The members follow the leader as
// they follow any leader; stealing and conversion happen through their contacts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/crowd/LooterController.h"
#include "game/data/AIPresets.h"
#include "game/data/ComputerDifficulty.h"
#include "game/opponents/DecisionType.h"

namespace mobtown {

class Collider;
class Looter;
class Stolenable;

class Computer : public LooterController {
public:
    Computer();

    /// Growth-cost reduction while catching up, and the size lag that starts it (from the grade).
    float incentiveFix = 3;
    float incentiveThreshold = 20;
    /// The grade and the presets in use this round; none until the round's set-up gives them.
    const ComputerDifficultyInfo* difficulty = nullptr;
    AIAttributes aiBehavior;
    /// Seconds left before the next decision.
    float decisionTimer = 0;
    /// Frames counted 0 to 10001, then from 0 again.
    int frameCount = 0;
    /// The look-ahead runs once every checkStep frames, at frame luckyFrame of the period (drawn
    /// at each start, so the crowds' look-aheads fall on different frames).
    int checkStep = 10;
    int luckyFrame = 0;
    float DefenseProb = 0.5f;  ///< chance to flee a larger crowd found by a decision
    float AttackProb = 0.5f;   ///< chance to chase a smaller crowd
    /// Metres: the first search radius of a decision and the largest it grows to, 10 m a pass.
    float startDetectRange = 20;
    float maxDetectRange = 200;
    /// Seconds a Collect decision is held.
    float collectActionDuration = 2;
    /// Metres: reach and half-width of the look-ahead; below 0.01 a thin ray is cast instead.
    float fixDetectDistance = 15;
    float fixDetectRadius = 1;

    /// What a decision found, kept until the next one. A looter seen by several passes of the
    /// growing search is listed once per pass, which weights the random pick towards it.
    std::vector<Stolenable*> stolenables;
    std::vector<Looter*> preys;
    std::vector<Looter*> hunter;

    /// Capacity of the decision's sphere query and of the look-ahead cast; results beyond are
    /// dropped.
    static constexpr int kMaxDetected = 300;
    static constexpr int kMaxHits = 150;

    bool CanMove() const { return canMove_; }
    DecisionType Decision() const { return decision_; }

    /// Builds the query mask from the layers "PlayerWithP" (crowds) and "Asset" (stealables).
    void Awake() override;
    void Update() override { Move(); }
    /// Walls (tag "Obstacle") bounce the heading, at first touch and while touching.
    void OnCollisionEnter(const Collision& collision) override { Bounce(collision); }
    void OnCollisionStay(const Collision& collision) override { Bounce(collision); }

    /// Takes the grade's turning rate, grow threshold, catch-up values and speed range.
    void SetDifficulty(const ComputerDifficultyInfo& info);
    /// Takes the presets' look-ahead period, reach and width, the Collect hold time, and the
    /// first stage's chase and flee chances and search radius.
    void SetAIPresetBehavior(const AIAttributes& ai);
    /// From the round's second stage on: the decision preset's upgraded chances and radius.
    void EnterSecondStage();

    void StartPlay() override;
    void StopPlay() override;
    /// Steering on, the leader dynamic, a fresh look-ahead phase, and a decision at once.
    void StartMove();
    /// Steering off, the leader kinematic.
    void StopMove();
    void ResetDecisionTimer(float time) { decisionTimer = time; }

    /// The catch-up rule: the second and third crowds, trailing a first-placed player by more
    /// than incentiveThreshold members, grow on steals cheaper by incentiveFix, but never cheaper
    /// than the player's.
    float GrowThreshold() const override;

    /// One frame: turn towards the heading, run, count down to the next decision, look ahead
    /// on this crowd's frame of the period.
    void Move();
    /// Searches a growing sphere until it holds something to steal (at most maxDetectRange),
    /// then flees, chases or collects by the preset's chances; wanders when nothing is found.
    void MakeDecision();
    /// Looks along the heading: a larger crowd ahead flips it, a smaller one may be chased, a
    /// stealable ahead is headed for.
    void CheckEnemy();

private:
    void Bounce(const Collision& collision);
    /// Sorts what the sphere of `radius` holds into the three lists.
    void Detect(float radius);
    void Wander();
    /// The leader of `looter`'s crowd, its position when it has none.
    static Vec3 LeaderPositionOf(Looter& looter);

    bool canMove_ = false;
    DecisionType decision_ = DecisionType::None;
    int detectLayer_ = 0;
    std::vector<Collider*> preColls_;
    std::vector<RaycastHit> hitResult_;
};

}  // namespace mobtown
