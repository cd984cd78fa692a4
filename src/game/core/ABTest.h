// The A/B groups that switch variants of the game: the data-set group, fixed for every player,
// and the gameplay ("fun") group, which the host decides once per run.
#pragma once

#include <cstdint>
#include <functional>

namespace mobtown {

enum class ABType : int32_t { A = 0, B = 1 };

class ABTest {
public:
    /// The data-set group: B loads the "_Test" opponent tables. Every player is in group B.
    static ABType CurABType();
    /// The gameplay group: B when the host answers non-zero, or when there is no host. Asked
    /// once, on the first query of either group; kept for the rest of the run.
    static ABType FunABType();
    /// Gameplay group B: emoji faces, leaders that grow with their crowd, the pointer's height.
    static bool TestEmoji() { return FunABType() == ABType::B; }

    /// Where the gameplay group comes from (the platform bridge's GetABType; tests). Takes
    /// effect at the next first query.
    static void SetHost(std::function<int()> getABType) { host_ = std::move(getABType); }
    /// Forgets the groups and the host (tests, a new run).
    static void Reset();

private:
    static void Init();

    static inline bool hasInit_ = false;
    static inline ABType curType_ = ABType::B;
    static inline ABType funABType_ = ABType::B;
    static inline std::function<int()> host_;
};

}  // namespace mobtown
