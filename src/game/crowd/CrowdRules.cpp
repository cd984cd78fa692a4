#include "game/crowd/CrowdRules.h"

#include <algorithm>

namespace mobtown::crowd {

int GetCurrentSpread(int totalLooters, int minSpread, int maxSpread, const AnimationCurve& curve) {
    float t = curve.Evaluate(static_cast<float>(totalLooters) / 800.0f);
    return RoundToInt(Lerp(static_cast<float>(minSpread), static_cast<float>(maxSpread), t));
}

void DistRank::Sort() {
    // By (distance, index): a strict weak ordering, as std::sort needs. MySort's tolerance is
    // not one (three distances 0.0008 apart would order in a circle); equal distances keep the
    // order of their member indices all the same.
    std::sort(entries_.begin(), entries_.end());
}

int DistRank::IndexToRank(int index) const {
    for (size_t r = 0; r < entries_.size(); ++r)
        if (entries_[r].second == index) return static_cast<int>(r);
    return -1;
}

void MarkLostByRank(const DistRank& ranks, std::span<int32_t> connetCount, std::span<bool> isLost,
                    float gap) {
    const int n = ranks.Count();
    for (int r = 0; r < n; ++r) {
        int c = 0;
        for (int next = r + 1; next < n && ranks.DistanceAt(next) - ranks.DistanceAt(r) < gap; ++next) ++c;
        connetCount[static_cast<size_t>(r)] = c;
        isLost[static_cast<size_t>(r)] = true;
    }
    // Visiting from the nearest member along the counts reaches a prefix of the ranks; a walk
    // over that prefix finds the same members as a depth-first visit, without a stack.
    int reach = 0;
    for (int r = 0; r < n && r <= reach; ++r) {
        isLost[static_cast<size_t>(r)] = false;
        reach = std::max(reach, r + connetCount[static_cast<size_t>(r)]);
    }
}

Vec3 NextStartFormationOffset(int i, float& a, float& b) {
    float sign = 1.0f;
    if (i > 0) {
        if (i % 2 == 1) a -= 1.0f;
        sign = i % 2 == 0 ? -1.0f : 1.0f;
        if (i % 8 == 0) {
            a = 1.0f;
            b += 1.0f;
        }
    }
    return {sign * a, 0.0f, b};
}

float EnrollRate(int buffEnrollCount, int maxBuffEnrollCount) {
    if (maxBuffEnrollCount <= 0) return 1.0f;
    return Clamp01(static_cast<float>(buffEnrollCount) / static_cast<float>(maxBuffEnrollCount));
}

}  // namespace mobtown::crowd
