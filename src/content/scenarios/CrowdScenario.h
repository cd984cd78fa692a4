// Crowds on an open plane, built the same way for the tests, the crowd benchmark and the
// sandbox: a crowd manager, up to ten groups with their members, and scattered placeholder
// stealables (trigger boxes of a value).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/crowd/LooterController.h"

namespace mobtown {

class Scene;
class LooterManager;
class LooterBellWether;
class Stolenable;

/// A stand-in for the computer behaviour: walks its leader towards random points of the plane
/// while the group plays, picking a new point on arrival.
class ScenarioWanderer : public AdvanceComponent {
public:
    float arenaHalfSize = 60.0f;
    float turnRate = 3.0f;  ///< blend per second towards the target heading
    Vec3 target{};
    void Update() override;

private:
    void PickTarget();
    bool hasTarget_ = false;
};

struct CrowdScenarioConfig {
    int groupCount = 10;
    /// Members over all groups at the start, shared out evenly (the leaders not counted).
    int totalMembers = 200;
    int stealableCount = 100;
    float stealableValue = 10.0f;
    /// The plane is a square of twice this size around the origin.
    float arenaHalfSize = 60.0f;
    uint64_t seed = 1;
    /// Leaders wander on their own; without it they stand until a test moves them.
    bool wander = true;
    /// Computer crowds run under the computer behaviour rather than standing (or wandering).
    bool computersDecide = false;
    /// Members and bodies made in advance, beyond the start crowds, for the growth of a round.
    int prewarmExtra = -1;  ///< -1: a quarter of totalMembers plus 64
};

class CrowdScenario {
public:
    /// A manager (with the conversion burst's pool) in `scene`; registers the crowd templates.
    explicit CrowdScenario(Scene& scene);

    /// Computer leaders added from now on carry the computer behaviour (`Computer`); by default
    /// they carry a plain controller and stand unless a test or a wanderer steers them.
    bool computersDecide = false;

    /// Ten crowds in a ring, their members in start formation, the stealables scattered; the
    /// formations settle for a few frames, then the round state is Running, the simulation on
    /// and every group playing.
    void BuildArena(const CrowdScenarioConfig& config);

    /// Adds the skin and bag factories, so that leaders added from now on wear models (and draw
    /// their members); without them the crowds have no look, as in the headless benchmark.
    void EnableModels();

    /// A leader of group `groupID` at `position` facing the world's back, with `members`
    /// members in start formation; the manager's lists grow to hold the group.
    LooterBellWether& AddGroup(int groupID, Vec3 position, int members, int skinID = 0, int bagID = 0);
    /// A placeholder stealable: a trigger box of `value` at `position`.
    Stolenable& AddStealable(Vec3 position, float value, float size = 1.0f);

    /// Starts the round: state Running, the simulation on, every group's controller playing.
    void StartRound();
    /// Runs `frames` headless frames of 1/30 s.
    void RunFrames(int frames);

    Scene& scene() { return scene_; }
    LooterManager& manager() { return *manager_; }
    const std::vector<LooterBellWether*>& leaders() const { return leaders_; }
    const std::vector<Stolenable*>& stealables() const { return stealables_; }
    /// Members over all groups right now.
    int MemberCount() const;

private:
    Scene& scene_;
    LooterManager* manager_ = nullptr;
    std::vector<LooterBellWether*> leaders_;
    std::vector<Stolenable*> stealables_;
};

}  // namespace mobtown
