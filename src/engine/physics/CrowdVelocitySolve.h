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

/// For tests: the sweeps run eight touches at once where the machine can (AVX2, found at run
/// time) and four at once elsewhere, with the same results to the bit; with this switched on they
/// run four at once everywhere. Process-wide; off by default.
void SetPortableSweeps(bool on);
/// Whether this machine runs the sweeps eight touches at once (unless SetPortableSweeps).
bool MachineHasWideSweeps();

class VelocitySolve {
public:
    // Touches solved side by side: as many as a group of the widest SIMD lanes holds (eight
    // floats; four at a time where the machine has only four), no two of a group sharing a body
    // (the static world aside, which they leave at rest).
    static constexpr int kLanes = 8;
    // A group of touches with every field of its eight side by side, so that a sweep reads one
    // record a group. A wall's b is the static world's place past the bodies, whose velocity stays
    // zero, so that walls and bodies share one loop.
    struct Group {
        int a[kLanes], b[kLanes];      // solver bodies
        float nx[kLanes], ny[kLanes];  // the normal from a's circle towards b's, or into the wall
        float allowed[kLanes];         // the approach they may keep
        float shareA[kLanes];          // a's share of a push (b's is the rest; all of it against a wall)
        float pushed[kLanes], rubbed[kLanes];  // the approach and the sliding taken away so far
    };

    /// Room for `bodies` bodies and `rows` touches, so that no step allocates.
    void Reserve(size_t bodies, size_t rows);

    /// Runs `sweeps` sweeps over the touches of `contacts` and moves each body by what they made
    /// of its velocity instead of by its given one (`dt` seconds, as the step already moved it).
    void Solve(std::span<SolverBody> bodies, const SolveContacts& contacts, const WallMeter& walls, float dt,
               int sweeps);

private:
    // A wall's touch as measured when its batch is chosen, kept until its place is known.
    struct WallRow {
        Vec2 normal;
        float allowed;
    };

    int Colour(int a, int b);
    void PassOnFastest(int a, int b);
    void PlaceBatches();
    void Place(uint8_t batch, int a, int b, Vec2 normal, float allowed, float shareA, uint64_t key);
    void PadBatches();
    void WarmStart();
    void Sweep();
    void KeepImpulses();
    Vec2 CappedSpeed(size_t body) const;

    // A body's touches take up to this many batches; a touch that finds none free goes to one
    // last batch, which has a group to each touch.
    static constexpr int kBatches = 64;
    static constexpr uint8_t kNoRow = 0xff;      // a contact whose circles do not touch
    static constexpr uint32_t kFetchAhead = 16;  // how many contacts ahead the impulse look-ups are asked for

    int world_ = 0;  // the static world's place among the velocities
    // The touches in batches for the sweeps, each batch's end padded to a whole group with touches
    // of the static world with itself, which do nothing; and each place's pair of shapes.
    Buffer<Group> groups_;
    Buffer<uint64_t> keys_;
    std::array<uint32_t, kBatches + 2> batchStart_{};  // where each batch starts (a place), and the end
    std::array<uint32_t, kBatches + 1> batchRows_{};   // how many rows each batch has
    std::array<uint32_t, kBatches + 1> next_{};        // the next free place of each batch
    Buffer<uint64_t> batchesOf_;                       // per body, a bit for each batch that has it
    Buffer<uint8_t> batchOf_;                          // per contact, its batch or kNoRow
    Buffer<WallRow> wallRows_;                         // per wall contact
    Buffer<Vec2> velocities_;  // each solver body's while the sweeps run, and the static world's past them
    Buffer<float> fastest_;    // the fastest given speed (squared) among what a body touches
    ImpulseCache impulses_;    // what each pair's touch ended the last step with
};

}  // namespace mobtown::physics::crowd
