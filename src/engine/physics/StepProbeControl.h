// Engine-private: marks the span of a Box2D step for physics::InsideStep().
#pragma once

namespace mobtown::physics {

struct StepScope {
    StepScope();
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
};

}  // namespace mobtown::physics
