/*
 * Checks a town map for places where play would go wrong and adds the problems to a report under
 * the given file name. It looks in turn at the open ground round the start points, the refresh
 * fields with the stealable items, and the rooms with their door points. Start points and door
 * points are measured with the same box distance on the ground plane.
 */
#include "game/round/CheckTown.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/crowd/MapInfo.h"
#include "game/world/Obstacle.h"
#include "game/world/RefreshField.h"
#include "game/world/RoomField.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

// A start point needs this much open ground round it, metres, so that a crowd can form there.
constexpr float kStartClearance = 2.0f;

// How far `p` lies outside the box on the ground plane (negative inside), in the box's frame.
float OutsideBox(const BoxCollider& box, Vec3 p) {
    // The result is the larger of the two overhangs, x and z; height plays no part. For a box 4 by
    // 2, a point at (3, 0.5) from its centre gives max(3 - 2, 0.5 - 1) = 1, and one at (1, 0)
    // gives -1. Past a corner it is still the larger overhang, not the straight distance.
    const Vec3 local = box.transform().InverseTransformPoint(p) - box.center();
    const Vec3 half = box.size() * 0.5f;
    return std::max(std::fabs(local.x) - half.x, std::fabs(local.z) - half.z);
}

std::string Where(Vec3 p) { return fmt::format("({}, {})", p.x, p.z); }

// Holds references to the map, the file name and the report, and plain pointers to the map's
// colliders, so it must not outlive any of them. CheckTown makes one for a single call.
class TownCheck {
public:
    TownCheck(MapInfo& map, const std::string& file, DataReport& report)
        : map_(map), file_(file), report_(report) {
        std::vector<Obstacle*> obstacles;
        map.gameObject().GetComponentsInChildren(obstacles, true);
        for (Obstacle* o : obstacles)
            if (auto* box = o->GetComponent<BoxCollider>()) solids_.push_back(box);
    }

    void Problem(const std::string& field, const std::string& what) { report_.Add(file_, field, what); }

    void Starts() {
        for (const std::string& s : map_.CheckPoints()) Problem("aiBirthPoints", s);
        auto open = [&](const char* list, const std::vector<Vec3>& points) {
            for (size_t i = 0; i < points.size(); ++i)
                for (const BoxCollider* box : solids_)
                    if (OutsideBox(*box, points[i]) < kStartClearance) {
                        Problem(fmt::format("{}[{}]", list, i),
                                fmt::format("{} is walled in: {} stands closer than {} m", Where(points[i]),
                                            box->gameObject().name(), kStartClearance));
                        // One box is enough, so a point is reported once, with the first box
                        // found. A point inside a box has a negative distance and is caught by the
                        // same test.
                        break;
                    }
        };
        open("specialPoint", {map_.SpecialPoint});
        open("giftPoints", map_.GiftPoints);
        open("playerBirthPoints", map_.PlayerBirthPoints);
        open("aiBirthPoints", map_.AIBirthPoints);
    }

    void Fields() {
        std::vector<RefreshField*> fields;
        map_.gameObject().GetComponentsInChildren(fields, true);
        for (RefreshField* f : fields) {
            // Init comes before the sums are read, and the fields are done before the items are
            // asked for their HostField.
            f->Init();
            const std::string at = fmt::format("fields[{}]", f->gameObject().name());
            if (f->lowValueSum <= 0)
                Problem(at + ".items",
                        "the field is worth 0: it could never refill (its stolen share would never count)");
            if (f->withDensityLevel && f->highValueSum <= 0)
                Problem(at + ".highItems", "a high-density set worth 0 adds nothing");
        }
        std::vector<Stolenable*> items;
        // Starts from the scene's roots and not from the map object, so that an item placed
        // outside the map's own tree is looked at too.
        for (GameObject* root : map_.gameObject().scene().roots()) root->GetComponentsInChildren(items, true);
        const int asset = PhysicsLayers::NameToLayer("Asset");
        for (Stolenable* item : items) {
            const std::string at = fmt::format("stealable {} at {}", item->gameObject().name(),
                                               Where(item->transform().position()));
            if (!item->HostField) Problem(at, "is not under any refresh field, so it would never come back");
            if (item->gameObject().layer() != asset) Problem(at, "is not on the \"Asset\" layer");
        }
    }

    void Rooms() {
        std::vector<RoomField*> rooms;
        map_.gameObject().GetComponentsInChildren(rooms, true);
        for (RoomField* room : rooms) {
            const std::string at = fmt::format("rooms[{}]", room->gameObject().name());
            const auto* box = room->GetComponent<BoxCollider>();
            if (!box) {
                Problem(at, "has no volume");
                // Without a box there is no inside or outside to measure, and the pointer is
                // dereferenced below.
                continue;
            }
            if (room->EnterRoomPoints.empty()) Problem(at + ".enter", "a room needs a door point inside");
            if (room->ExitRoomPoints.empty()) Problem(at + ".exit", "a room needs a door point outside");
            // Enter points need a distance below 0 and exit points one above 0, so a point exactly
            // on the wall is refused in both lists. In a room reaching 3 from its centre, 2.5
            // gives -0.5 and passes as an entry.
            for (size_t i = 0; i < room->EnterRoomPoints.size(); ++i)
                if (OutsideBox(*box, room->EnterRoomPoints[i]) >= 0)
                    Problem(fmt::format("{}.enter[{}]", at, i),
                            fmt::format("{} lies outside the room", Where(room->EnterRoomPoints[i])));
            for (size_t i = 0; i < room->ExitRoomPoints.size(); ++i)
                if (OutsideBox(*box, room->ExitRoomPoints[i]) <= 0)
                    Problem(fmt::format("{}.exit[{}]", at, i),
                            fmt::format("{} lies inside the room", Where(room->ExitRoomPoints[i])));
        }
    }

private:
    MapInfo& map_;
    const std::string& file_;
    DataReport& report_;
    std::vector<const BoxCollider*> solids_;
};

}  // namespace

int CheckTown(MapInfo& map, const std::string& file, DataReport& report) {
    const size_t before = report.size();
    TownCheck check(map, file, report);
    check.Starts();
    check.Fields();
    check.Rooms();
    return static_cast<int>(report.size() - before);
}

}  // namespace mobtown
