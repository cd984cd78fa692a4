// The game camera, as far as the crowds call it: which group it follows, its zoom for that
// group's size, and the zoom ratio that sets every crowd's speed. Not built yet: the ratio
// stays 0 (the slowest speed of every range) and a zoom only records the size asked for.
#pragma once

namespace mobtown {

class CameraController {
public:
    /// The group id the camera follows, or -1.
    static int FollowGroupID() { return followGroupID_; }
    static void SetFollowGroupID(int groupID) { followGroupID_ = groupID; }
    /// Zooms for a followed group of `groupSize` members.
    static void Zoom(int groupSize) { lastZoomSize_ = groupSize; }
    static int LastZoomSize() { return lastZoomSize_; }
    /// Inverse lerp of the field of view between its minimum and maximum.
    static float GetFovRatio() { return 0.0f; }

private:
    static inline int followGroupID_ = -1;
    static inline int lastZoomSize_ = 0;
};

}  // namespace mobtown
