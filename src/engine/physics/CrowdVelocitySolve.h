// Engine-private: the crowd backend's velocity sweeps. Before the positions are solved, the step's
// touches take away the approaching part of their bodies' velocities, and the sliding along them as
// far as friction allows, as in Box2D's step; each touch starts from the impulses its pair of shapes
// ended the last step with.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CrowdGeometry.h"
#include "engine/physics/CrowdImpulseCache.h"
#include "engine/physics/CrowdSolveRecords.h"

namespace mobtown::physics::crowd {

/// Tells how deep a wall contact's circle is in its wall, the normal from the circle towards the
/// wall (the backend knows the static world's shapes).
class WallMeter {
public:
    virtual void MeasureWall(const WallContact& k, const SolverBody& a, Contact& c) const = 0;

protected:
    ~WallMeter() = default;
};

/// The step's contacts, each with the key of its pair of shapes (lower handle in the high half).
struct VelocityContacts {
    std::span<const BodyContact> bodies;
    std::span<const uint64_t> bodyKeys;
    std::span<const ArmedContact> armed;
    std::span<const uint64_t> armedKeys;
    std::span<const WallContact> walls;
    std::span<const uint64_t> wallKeys;
};

class VelocitySolve {
public:
    /// Room for `rows` touches, so that no step allocates.
    void Reserve(size_t rows);

    /// Runs `sweeps` sweeps over the touches of `contacts` and moves each body by what they made
    /// of its velocity instead of by its given one (`dt` seconds, as the step already moved it).
    void Solve(std::span<SolverBody> bodies, const VelocityContacts& contacts, const WallMeter& walls,
               float dt, int sweeps);

private:
    // A touch in the sweeps.
    struct VelocityRow {
        int a, b;       // solver bodies; b < 0: a wall of the static world
        Vec2 normal;    // from a's circle towards b's, or into the wall
        float allowed;  // the approach they may keep
        float shareA;   // a's share of a push (b's is the rest; all of it against a wall)
        float pushed;   // the approach taken away so far, summed over the sweeps
        float rubbed;   // the sliding taken away so far
    };

    void AddRow(int a, int b, Vec2 normal, float gap, float shareA, float inverseDt, uint64_t key);
    void AddBodyRow(std::span<const SolverBody> bodies, const BodyContact& k, Vec2 d, float inverseDt,
                    uint64_t key);
    void WarmStart(std::span<SolverBody> bodies, size_t bodyRows);
    void CapSpeeds(std::span<SolverBody> bodies);
    void KeepImpulses();

    std::vector<VelocityRow> rows_;
    std::vector<uint64_t> rowKeys_;  // their pairs of shapes
    ImpulseCache impulses_;          // what each pair's touch ended the last step with
};

}  // namespace mobtown::physics::crowd
