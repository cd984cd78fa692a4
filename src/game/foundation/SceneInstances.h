// How many scene-wide instances (the managers' and the pools') are set right now, over every
// class, so that a fresh game can tell whether the last game scene left one behind.
#pragma once

namespace mobtown {

class SceneInstances {
public:
    /// Instances set and not cleared yet; 0 once every scene that held one is gone.
    static int Live() { return live_; }
    static void Set() { ++live_; }
    static void Cleared() { --live_; }

private:
    static inline int live_ = 0;
};

}  // namespace mobtown
