// Engine-private: the crowd backend's compact records of a step's solve, which its velocity sweeps
// (CrowdVelocitySolve.h) and its position passes both read: the moving bodies in the grid's order,
// and their contacts with each other and with the static world.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/CrowdGeometry.h"

namespace mobtown::physics::crowd {

constexpr float kSlop = 0.005f;  // the overlap the solver leaves, so that a resting touch stays one

/// The square root std::sqrt gives, without the check for a negative argument it makes on the way
/// (to set errno) on every call: the solve's are of sums of squares, and it takes many.
inline float RootOf(float x) {
#if defined(__x86_64__)
    float root;
    asm("sqrtss %1, %0" : "=x"(root) : "x"(x));  // the one instruction std::sqrt comes down to
    return root;
#else
    return std::sqrt(x);
#endif
}

// A body of the step's solve: a compact copy of what the passes read and write.
struct SolverBody {
    Vec2 position, velocity;
    float inverseMass;
    int body;
    Vec2 moved;  // how far the step moved it before the solve: where it started is position - moved
};

// A contact of two bodies' circles for the solve, with what each pass needs: where the circles
// sit on their bodies, how far apart they may be, and each body's share of a push.
// Most circles sit on their body's centre: their contacts carry no arms and are read four to a
// cache line.
struct BodyContact {
    int a, b;      // solver bodies
    float reach;   // the sum of the radii less the slop: nearer than this they are pushed
    float shareA;  // a's inverse mass over the pair's sum (b's share is the rest)
};
struct ArmedContact {
    BodyContact k;
    Vec2 armA, armB;
};

struct WallContact {
    int solver;     // the circle's body
    int wall;       // the static world's shape
    Vec2 arm;       // where the circle sits on its body
    Vec2 cameFrom;  // the circle's centre before the step
    float radius;
};

/// Tells how deep a wall contact's circle is in its wall, the normal from the circle towards the
/// wall (the backend knows the static world's shapes).
class WallMeter {
public:
    virtual void MeasureWall(const WallContact& k, const SolverBody& a, Contact& c) const = 0;

protected:
    ~WallMeter() = default;
};

/// The step's contacts, each with the key of its pair of shapes (lower handle in the high half).
struct SolveContacts {
    std::span<const BodyContact> bodies;
    std::span<const uint64_t> bodyKeys;
    std::span<const ArmedContact> armed;
    std::span<const uint64_t> armedKeys;
    std::span<const WallContact> walls;
    std::span<const uint64_t> wallKeys;
};

}  // namespace mobtown::physics::crowd
