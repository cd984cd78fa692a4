// Analytics events, as far as the crowds report them. Not sent anywhere yet.
#pragma once

#include <vector>

namespace mobtown {

class FlurryManager {
public:
    /// The player's group eliminated a computer group in round stage `stage`.
    static void Kill(int stage) { ++kills_; }
    static int KillReports() { return kills_; }

    /// A skin or a bag was unlocked (identifiers recorded in call order).
    static void SkinUnlock(int skinID) { skinUnlocks_.push_back(skinID); }
    static void BagUnlock(int bagID) { bagUnlocks_.push_back(bagID); }
    static const std::vector<int>& SkinUnlockReports() { return skinUnlocks_; }
    static const std::vector<int>& BagUnlockReports() { return bagUnlocks_; }
    /// Forgets every report (a fresh game).
    static void ResetReports() {
        kills_ = 0;
        skinUnlocks_.clear();
        bagUnlocks_.clear();
    }

private:
    static inline int kills_ = 0;
    static inline std::vector<int> skinUnlocks_, bagUnlocks_;
};

}  // namespace mobtown
