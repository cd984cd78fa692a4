// Engine-private: the crowd backend's position passes. After the velocity sweeps, what overlaps of
// solid shapes are left are pushed apart over a few passes, as Box2D's position iterations do: each
// pass takes a part of every overlap between bodies away in turn, shared by inverse mass, and then
// the static world takes all of its overlap away, so that it always wins.
#pragma once

#include <span>

#include "engine/physics/CrowdSolveRecords.h"

namespace mobtown::physics::crowd {

/// Runs `passes` position passes over the contacts, moving the bodies' positions.
void SolvePositions(std::span<SolverBody> bodies, const SolveContacts& contacts, const WallMeter& walls,
                    int passes);

}  // namespace mobtown::physics::crowd
