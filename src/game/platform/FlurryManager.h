// Analytics events, as far as the crowds report them. Not sent anywhere yet.
#pragma once

namespace mobtown {

class FlurryManager {
public:
    /// The player's group eliminated a computer group in round stage `stage`.
    static void Kill(int stage) { ++kills_; }
    static int KillReports() { return kills_; }

private:
    static inline int kills_ = 0;
};

}  // namespace mobtown
