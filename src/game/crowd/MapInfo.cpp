/*
 * Draws start points for the player and the computer crowds from the map's point lists, and passes
 * the round's life cycle on to the refresh fields. Awake gathers those fields, and Init, Reset and
 * LateUpdate act on whatever the list then holds. Computer starts depend on the player's:
 * ComputerStartPoints copies the points clear of a given start, and TakeComputerStartPoint draws
 * from that copy and shrinks it. CheckPoints runs the same filter over each listed player start,
 * to tell in advance where the draw could run dry.
 */
#include "game/crowd/MapInfo.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Game.h"
#include "game/data/GlobelRef.h"
#include "game/foundation/ArrayExtension.h"

namespace mobtown {
namespace {

constexpr int kComputerGroups = 9;

float RefreshCheckInterval() {
    const GlobelRef* ref = GlobelRef::Instance();
    return ref ? ref->refreshCheckInterval : 2.0f;  // the tuning value's default
}

}  // namespace

Vec3 MapInfo::KeyBirthPoint::RandomPosition() const {
    Vec3 p{center.x, 0, center.z};
    p.x += Random::Rules().Range(-radius, radius);
    p.z += Random::Rules().Range(-radius, radius);
    return p;
}

Vec3 MapInfo::RandomPlayerBirthPoint() const { return ArrayExtension::RandomValue(PlayerBirthPoints); }
Vec3 MapInfo::RandomGiftPoint() const { return ArrayExtension::RandomValue(GiftPoints); }
MapInfo::KeyBirthPoint MapInfo::RandomKeyBirthPoint() const {
    return ArrayExtension::RandomValue(keyBirthPoints);
}

void MapInfo::Awake() {
    SingletonScene<MapInfo>::Awake();
    // The base Awake can leave this object marked for destruction; such an instance collects no
    // fields.
    if (IsPendingDestroy()) return;
    CollectFields();
}

void MapInfo::CollectFields() {
    // Emptied first, so that a repeated call does not list a field twice.
    fields.clear();
    gameObject().GetComponentsInChildren(fields, true);
}

void MapInfo::Init() {
    // Our resources are owned by the scene and freed with it, so there is nothing to unload
    // before the first round: only the fields are prepared.
    for (MapField* field : fields) field->Init();
}

void MapInfo::Reset() {
    for (MapField* field : fields) field->Reset(true);
}

void MapInfo::LateUpdate() {
    if (!Game::IsRunning()) return;
    RefreshCheckTimer += Time::deltaTime();
    // The interval must be passed, not just reached: at 2 s and frames of 0.5 s the fourth frame
    // (2.0) returns and the fifth (2.5) checks. Zeroing the timer then drops the extra 0.5 s.
    if (RefreshCheckTimer <= RefreshCheckInterval()) return;
    RefreshCheckTimer = 0;
    for (MapField* field : fields)
        if (field->CheckRefreshState()) field->Refresh();
}

Vec3 MapInfo::PlayerStartPoint(int playRoundCount) const {
    if (playRoundCount <= 0) return SpecialPoint;
    // Counts 1 and 2 land here; without gift points they fall through to the player start points.
    if (playRoundCount < 3 && !GiftPoints.empty()) return RandomGiftPoint();
    if (PlayerBirthPoints.empty()) {
        Log::Warning("the map has no player start points: the player starts at the special point");
        return SpecialPoint;
    }
    return RandomPlayerBirthPoint();
}

std::vector<Vec3> MapInfo::ComputerStartPoints(Vec3 playerStart) const {
    std::vector<Vec3> out;
    // A point exactly at the clearance still counts as clear.
    for (const Vec3& p : AIBirthPoints)
        if (Vec3::Distance(p, playerStart) >= kComputerStartClearance) out.push_back(p);
    return out;
}

Vec3 MapInfo::TakeComputerStartPoint(std::vector<Vec3>& points) const {
    if (points.empty()) {
        Log::Warning("the map has too few computer start points clear of the player's start");
        // This fallback ignores the clearance and may repeat a point already taken; with no
        // computer points at all it gives the zero vector.
        return AIBirthPoints.empty() ? Vec3{} : ArrayExtension::RandomValue(AIBirthPoints);
    }
    const int i = Random::Rules().Range(0, static_cast<int>(points.size()));
    const Vec3 p = points[static_cast<size_t>(i)];
    // Removing the drawn entry keeps two crowds that share one list from getting the same entry.
    points.erase(points.begin() + i);
    return p;
}

std::vector<std::string> MapInfo::CheckPoints() const {
    std::vector<std::string> problems;
    // Gathers every point PlayerStartPoint can return, whatever the round count.
    std::vector<Vec3> starts = PlayerBirthPoints;
    starts.insert(starts.end(), GiftPoints.begin(), GiftPoints.end());
    starts.push_back(SpecialPoint);
    for (size_t i = 0; i < starts.size(); ++i) {
        const Vec3& s = starts[i];
        // A point listed twice (the special point is often a start point too) is told once.
        if (std::find(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(i), s) !=
            starts.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        const size_t clear = ComputerStartPoints(s).size();
        // Eight clear points are reported, nine pass: each crowd takes one out of the list.
        if (clear < kComputerGroups)
            problems.push_back(
                fmt::format("only {} computer start points are {} m clear of the player start "
                            "({}, {}, {}); the computer crowds need {}",
                            clear, kComputerStartClearance, s.x, s.y, s.z, kComputerGroups));
    }
    return problems;
}

}  // namespace mobtown
