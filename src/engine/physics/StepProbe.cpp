#include "engine/physics/StepProbe.h"

#include "engine/physics/StepProbeControl.h"

namespace mobtown::physics {
namespace {
// Plain globals: the game has one main thread, and an allocator hook must read them cheaply.
bool insideStep = false;
uint64_t stepCount = 0;
}  // namespace

bool InsideStep() { return insideStep; }
uint64_t StepCount() { return stepCount; }

StepScope::StepScope() {
    insideStep = true;
    ++stepCount;
}
StepScope::~StepScope() { insideStep = false; }

}  // namespace mobtown::physics
