// Engine-private: the crowd backend's velocity sweeps. Before the positions are solved, the step's
// touches take away the approaching part of their bodies' velocities, and the sliding along them as
// far as friction allows, as in Box2D's step; each touch starts from the impulses its pair of shapes
// ended the last step with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/physics/CrowdBuffer.h"
#include "engine/physics/CrowdImpulseCache.h"
#include "engine/physics/CrowdSolveRecords.h"

namespace mobtown::physics::crowd {

class VelocitySolve {
public:
    // Where a sweep reads and writes: the rows' fields in their batches, the bodies' velocities.
    struct SweepView {
        const int *a, *b;
        const float *nx, *ny, *allowed, *shareA;
        float *pushed, *rubbed;  // the approach and the sliding taken away so far, summed over the sweeps
        Vec2* v;
    };

    /// Room for `bodies` bodies and `rows` touches, so that no step allocates.
    void Reserve(size_t bodies, size_t rows);

    /// Runs `sweeps` sweeps over the touches of `contacts` and moves each body by what they made
    /// of its velocity instead of by its given one (`dt` seconds, as the step already moved it).
    void Solve(std::span<SolverBody> bodies, const SolveContacts& contacts, const WallMeter& walls, float dt,
               int sweeps);

private:
    // A touch in the sweeps. A wall's b is the static world's place past the bodies, whose
    // velocity stays zero, so that walls and bodies share one loop.
    struct Row {
        int a, b;       // solver bodies
        float nx, ny;   // the normal from a's circle towards b's, or into the wall
        float allowed;  // the approach they may keep
        float shareA;   // a's share of a push (b's is the rest; all of it against a wall)
        uint64_t key;   // their pair of shapes
    };

    void AddRow(int a, int b, Vec2 normal, float gap, float shareA, float inverseDt, uint64_t key);
    void AddBodyRow(std::span<const SolverBody> bodies, const BodyContact& k, Vec2 d, float inverseDt,
                    uint64_t key);
    void PassOnFastest(int a, int b);
    void WarmStart();
    void Batch(int world);
    SweepView View();
    void Sweep();
    void KeepImpulses();
    Vec2 CappedSpeed(size_t body) const;

    // Touches solved side by side: as many as a group of SIMD lanes holds, no two of a group
    // sharing a body (the static world aside, which they leave at rest).
    static constexpr int kLanes = 4;
    // A body's touches take up to this many batches; a touch that finds none free goes to one
    // last batch, which has a group to each touch.
    static constexpr int kBatches = 64;

    Buffer<Row> rows_;  // the bodies' touches, then the walls'
    size_t bodyRows_ = 0;
    // The rows again, put in batches for the sweeps, each batch's rows side by side per field and
    // its end padded to whole groups with touches of the static world with itself, which do nothing.
    struct Lanes {
        Buffer<int> a, b;
        Buffer<float> nx, ny, allowed, shareA, pushed, rubbed;
        Buffer<uint64_t> key;
    } lanes_;
    std::array<uint32_t, kBatches + 2> batchStart_{};  // where each batch starts in lanes_, and the end
    std::array<uint32_t, kBatches + 1> batchRows_{};   // how many rows each batch has
    Buffer<uint64_t> batchesOf_;                       // per body, a bit for each batch that has it
    Buffer<uint8_t> batchOf_;                          // per row
    Buffer<Vec2> velocities_;  // each solver body's while the sweeps run, and the static world's past them
    Buffer<float> fastest_;    // the fastest given speed (squared) among what a body touches
    ImpulseCache impulses_;    // what each pair's touch ended the last step with
};

}  // namespace mobtown::physics::crowd
