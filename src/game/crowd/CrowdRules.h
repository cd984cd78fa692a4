// The crowd's small rules that need no scene: update spread, distance ordering, the chain of
// members that still follow their leader, the start formation and the conversion protection.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/flow/AnimationCurve.h"

namespace mobtown::crowd {

/// Frames between two steering updates of one body: round(lerp(minSpread, maxSpread,
/// curve(total / 800))) for a total of `totalLooters` members and leaders over all groups.
/// `curve` maps the load to the blend factor (clamped to [0, 1]).
int GetCurrentSpread(int totalLooters, int minSpread, int maxSpread, const AnimationCurve& curve);

/// The distance comparer of sorted lists that keep equal distances side by side: never
/// reports two distances as equal. Not an ordering std::sort may use (it is not transitive).
struct MySort {
    static int Compare(float x, float y) {
        if (std::abs(x - y) < 0.001f) return -1;
        return x < y ? -1 : 1;
    }
};

/// Members ordered by their distance to the leader: (distance, index in the member list).
/// The storage is reserved once; filling and sorting it allocates nothing below the capacity.
class DistRank {
public:
    explicit DistRank(int capacity) { entries_.reserve(static_cast<size_t>(capacity)); }
    void Clear() { entries_.clear(); }
    void Add(float distance, int index) { entries_.emplace_back(distance, index); }
    /// Orders by (distance, member index).
    void Sort();
    int Count() const { return static_cast<int>(entries_.size()); }
    float DistanceAt(int rank) const { return entries_[static_cast<size_t>(rank)].first; }
    int RankToIndex(int rank) const { return entries_[static_cast<size_t>(rank)].second; }
    /// The rank of a member index, or -1 when it is not ranked.
    int IndexToRank(int index) const;

private:
    std::vector<std::pair<float, int>> entries_;
};

/// Members whose ranked distances form one chain from the nearest, consecutive distances
/// differing by less than `gap`, still follow; everything beyond the first larger gap is lost.
/// Writes `isLost` by rank (size = ranks.Count()); `connetCount` is scratch of the same size.
/// The nearest member is never lost.
void MarkLostByRank(const DistRank& ranks, std::span<int32_t> connetCount, std::span<bool> isLost,
                    float gap = 10.0f);

/// The start formation: where the i-th new member stands relative to its leader (world axes,
/// before jitter). `a` and `b` are the running lateral step and row distance, starting at 1
/// and 1.5; call with i = 0, 1, 2, ... in order.
Vec3 NextStartFormationOffset(int i, float& a, float& b);

/// How far a conversion streak has gone: clamp01(streak / maxStreak), 1 when maxStreak <= 0.
/// The tuning curve turns it into the protection of a newly won member.
float EnrollRate(int buffEnrollCount, int maxBuffEnrollCount);

}  // namespace mobtown::crowd
