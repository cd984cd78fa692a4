/*
 * Lays out a small town on a square grid and flies a camera over it. Each piece goes through
 * Placer, which creates the object, gives it its look and collects the renderer that the caller
 * receives at the end. Lots and furnishings are worked out in a local frame and turned into place,
 * while one seeded generator is passed down through all the random choices, so their order decides
 * the town. The camera's position depends only on its frame number. The second entry point loads
 * the town file's town and reuses just the camera and sun.
 */
#include "content/scenarios/PropsSandbox.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/town/TownBuilder.h"
#include "content/town/look/TownPropLook.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/DataReport.h"
#include "game/crowd/MapInfo.h"

namespace mobtown::content {

namespace {

// Block centres lie 48 apart. The sidewalks are inside the 40 of a block, which leaves a square of
// 34 for its lots or the plaza.
constexpr float kBlock = 40, kRoad = 8, kPeriod = kBlock + kRoad, kSidewalk = 3;

/// Places the town's things of one sandbox, keeping their renderers.
class Placer {
public:
    Placer(Scene& scene, const PropsSandboxOptions& options) : scene_(scene), options_(options) {}

    /// A thing of `kind` standing at `at`, turned by `yaw` degrees (its front +z turned with it).
    void Put(std::string_view kind, Vec3 size, int variant, Vec3 at, float yaw = 0) {
        GameObject* go = scene_.CreateGameObject(std::string(kind));
        go->transform().SetPositionAndRotation(at, Quat::Yaw(yaw));
        MeshRenderer* r = AddTownPropLook(*go, kind, size, variant);
        // When no renderer comes back, the object stays in the scene but is not listed in made.
        if (!r) return;
        r->instanced = options_.instanced;
        made.push_back(r);
    }
    void Put(std::string_view kind, int variant, Vec3 at, float yaw = 0) {
        Put(kind, TownPropTypicalSize(kind), variant, at, yaw);
    }
    std::vector<MeshRenderer*> made;

private:
    Scene& scene_;
    const PropsSandboxOptions& options_;
};

/// A point of a lot given in the lot's own frame (front +z), turned by `yaw` about its centre.
Vec3 InLot(Vec3 centre, float yaw, Vec3 local) { return centre + Quat::Yaw(yaw) * local; }

/// Four walls with a door in the front one and a room's things inside, no roof: the kind of house
/// crowds walk into, seen from above.
void OpenHouse(Placer& put, Random& random, Vec3 c, float yaw) {
    // Drawn once, so all five wall pieces share a colouring.
    const int paint = random.Range(0, 5);
    auto at = [&](float x, float z) { return InLot(c, yaw, {x, 0, z}); };
    put.Put("wall", {10, 3, 0.2f}, paint, at(0, -4), yaw);
    // At 4.9 with a thickness of 0.2, the outer faces reach 5, flush with the ends of the back
    // wall, which is 10 wide.
    put.Put("wall", {0.2f, 3, 8}, paint, at(-4.9f, 0), yaw);
    put.Put("wall", {0.2f, 3, 8}, paint, at(4.9f, 0), yaw);
    // Each front piece runs from 0.6 to 5 on its side of the middle, leaving an opening 1.2 wide
    // for the door at 0.
    put.Put("wall", {4.4f, 3, 0.2f}, paint, at(-2.8f, 4), yaw);
    put.Put("wall", {4.4f, 3, 0.2f}, paint, at(2.8f, 4), yaw);
    put.Put("door", random.Range(0, 4), at(0, 4), yaw);
    // Positions are in the house's own frame, and turn is added to the house's yaw. The chairs at
    // z 0.4 and 2.0 face each other across the table at 1.2.
    const struct {
        std::string_view kind;
        float x, z, turn;
    } room[] = {
        {"bed", 3.8f, -2.6f, 0},     {"shelf", 0.5f, -3.55f, 0},    {"sofa", -3, -3.2f, 0},
        {"tv", -3, -0.9f, 180},      {"table", 1.5f, 1.2f, 0},      {"chair", 1.1f, 0.4f, 0},
        {"chair", 1.9f, 0.4f, 0},    {"chair", 1.1f, 2.0f, 180},    {"chair", 1.9f, 2.0f, 180},
        {"fridge", 4.3f, 3.3f, 180}, {"washer", 3.4f, 3.4f, 180},   {"plant", -4.4f, 3.4f, 0},
        {"plant", 4.4f, -0.9f, 0},   {"box_small", -1.5f, 3.3f, 0}, {"box_large", -2.5f, 3.2f, 0},
        {"crate", -3.8f, 3.1f, 0},   {"barrel", -4.3f, 1.5f, 0},
    };
    // Each entry takes a draw from the shared generator, so adding or removing one changes the
    // random choices made after it.
    for (const auto& thing : room)
        put.Put(thing.kind, random.Range(0, TownPropVariants(thing.kind)), at(thing.x, thing.z),
                yaw + thing.turn);
}

/// One of a block's four lots: a house with its garden, a taller building, or an open house.
void Lot(Placer& put, Random& random, Vec3 c, float yaw) {
    // One draw decides the lot: below 0.35 a house, from there to below 0.6 a building, otherwise
    // an open house. A pick of 0.5 gives a building.
    const float pick = random.Range(0.0f, 1.0f);
    if (pick < 0.35f) {
        put.Put("house", {10, random.Range(6.5f, 8.0f), 9}, random.Range(0, 5), c, yaw);
        put.Put("bush", random.Range(0, 2), InLot(c, yaw, {-6.5f, 0, 4.5f}), yaw);
        put.Put("bush", random.Range(0, 2), InLot(c, yaw, {6.5f, 0, 4.5f}), yaw);
        put.Put("tree", random.Range(0, 3), InLot(c, yaw, {5.5f, 0, -6}), 0);
    } else if (pick < 0.6f) {
        // A lot is a square of 17, so a footprint of 14 leaves 1.5 free on each side. The height
        // is rounded to a whole number.
        put.Put("building", {14, std::round(random.Range(14.0f, 30.0f)), 14}, random.Range(0, 4), c, yaw);
    } else {
        OpenHouse(put, random, c, yaw);
    }
}

/// Paved sidewalks round a block with trees, lamps, a bench, a bin and a hydrant, and a few cars
/// parked in the roads to its north and east.
void Streetside(Placer& put, Random& random, Vec3 c) {
    const float edge = kBlock / 2 - kSidewalk / 2;
    put.Put("sidewalk", {kBlock, 0.15f, kSidewalk}, 0, c + Vec3{0, 0, edge});
    put.Put("sidewalk", {kBlock, 0.15f, kSidewalk}, 0, c + Vec3{0, 0, -edge});
    // These two strips are shortened by both sidewalk widths, to 34, so that they meet the other
    // two at the corners without overlapping.
    put.Put("sidewalk", {kSidewalk, 0.15f, kBlock - 2 * kSidewalk}, 0, c + Vec3{edge, 0, 0});
    put.Put("sidewalk", {kSidewalk, 0.15f, kBlock - 2 * kSidewalk}, 0, c + Vec3{-edge, 0, 0});
    // kerb is the thickness of the sidewalk slab, so things stand on its top. out is 19.2 from the
    // centre, towards the road side of the strip.
    const float kerb = 0.15f, out = kBlock / 2 - 0.8f;
    // The same row is laid out once for the +z side and turned about the block's centre in steps
    // of 90 degrees. Lamps turn with it and face outwards; trees keep a yaw of 0.
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * side;
        for (float along : {-12.0f, 0.0f, 12.0f})
            put.Put("tree", random.Range(0, 3), c + Quat::Yaw(yaw) * Vec3{along, kerb, out}, 0);
        put.Put("lamp_post", 0, c + Quat::Yaw(yaw) * Vec3{-18, kerb, out}, yaw);
    }
    put.Put("bench", 0, c + Vec3{6, 0.15f, edge - 0.3f}, 180);
    put.Put("trashcan", random.Range(0, 2), c + Vec3{8, 0.15f, edge + 0.6f});
    put.Put("hydrant", 0, c + Vec3{edge + 0.6f, 0.15f, -6});
    // At 21.4 a car 2 wide covers 20.4 to 22.4, just inside the road that begins at 20. Since each
    // block fills only its north and east roads, no road between two blocks is filled twice.
    const float parked = kBlock / 2 + 1.4f;
    for (float x : {-12.0f, -4.0f, 10.0f})
        if (random.Range(0.0f, 1.0f) < 0.7f)
            put.Put("car", {4.4f, 1.5f, 2}, random.Range(0, 6), c + Vec3{x, 0.02f, parked});
    // Length and width are swapped in the size instead of turning the car, so these lie along z.
    // The colouring is drawn only for a car that is placed, so an empty spot uses one draw fewer.
    for (float z : {-10.0f, 6.0f})
        if (random.Range(0.0f, 1.0f) < 0.6f)
            put.Put("car", {2, 1.5f, 4.4f}, random.Range(0, 6), c + Vec3{parked, 0.02f, z});
}

/// The plaza: the kinds that stand in the streets and in the houses, each in all its colourings,
/// in rows that fit the width the game's camera sees, their fronts towards it.
void Plaza(Placer& put, Vec3 c) {
    put.Put("ground", {kBlock - 2 * kSidewalk, 0.04f, kBlock - 2 * kSidewalk}, 2, c);
    const std::string_view kinds[] = {"car",   "tree",   "bush",  "lamp_post", "hydrant",   "trashcan",
                                      "bench", "barrel", "crate", "box_large", "box_small", "sofa",
                                      "table", "chair",  "bed",   "fridge",    "tv",        "washer",
                                      "shelf", "plant",  "door",  "wall",      "roof"};
    // Rows are 20 wide and start at the far side; z falls from row to row, which brings them
    // towards the camera.
    const float left = c.x - 10, right = c.x + 10, gap = 0.5f;
    float x = left, z = c.z + 9, rowDepth = 0;
    for (std::string_view kind : kinds) {
        Vec3 size = TownPropTypicalSize(kind);
        if (kind == "roof") size = {4, 1.5f, 3};
        if (kind == "wall") size = {3, 2, 0.2f};
        const int variants = TownPropVariants(kind);
        const float width = variants * (size.x + gap);
        // A kind moves to the next row as a whole, so its colourings stay side by side. The x >
        // left test keeps a kind wider than a full row from skipping a row that is still empty.
        if (x > left && x + width > right) {
            x = left;
            z -= rowDepth + 1.0f;
            rowDepth = 0;
        }
        // The deepest thing in a row sets how far the next row moves, plus 1 of space, so rows of
        // mixed depth do not run into each other.
        rowDepth = std::max(rowDepth, size.z);
        for (int v = 0; v < variants; ++v) {
            put.Put(kind, size, v, {x + size.x / 2, 0.04f, z - size.z / 2}, 180);  // fronts to the camera
            x += size.x + gap;
        }
        x += 0.8f;
    }
}

/// The game's camera and sun; the camera starts over `start` and rises from there.
void AddCameraAndSun(Scene& scene, PropsSandbox& made, Vec3 start, bool shadows) {
    GameObject* camObject = scene.CreateGameObject("Main Camera");
    camObject->SetTag("MainCamera");
    made.camera = camObject->AddComponent<Camera>();
    made.camera->fieldOfView = 52;
    made.camera->farClipPlane = 600;
    auto* flight = camObject->AddComponent<PropsSandboxCamera>();
    flight->start = start;
    // Places the camera for frame 0 straight away, before the first LateUpdate. start has to be
    // set by then, because the position is computed from it.
    flight->Skip(0);

    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetRotation(Quat::Euler(55, -30, 0));
    made.light = sun->AddComponent<Light>();
    made.light->shadows = shadows ? LightShadows::Hard : LightShadows::None;
    made.light->shadowDistance = 60;
}

// Eases in and out, with 0.25 giving about 0.16 and 0.5 giving 0.5. The clamp lets Place pass in
// times before or after a move, which then read as not begun or finished.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

// With the defaults, out runs from frame 60 to 180 and over from 240 to 360. At frame 300 over is
// 0.5, so the target is halfway from start to the origin and the offset is (0, 104, -67.5). The
// camera looks along the reversed offset, which keeps the target in the middle of the view. A
// riseFrames of 0 counts as 1 to avoid dividing by zero.
void PropsSandboxCamera::Place(int frame) {
    const float hold = static_cast<float>(holdFrames), rise = static_cast<float>(std::max(1, riseFrames));
    const float f = static_cast<float>(frame);
    const float out = Smooth((f - hold) / rise), over = Smooth((f - 2 * hold - rise) / rise);
    const Vec3 target = Vec3::Lerp(start, Vec3::Zero(), over);
    const Vec3 offset = Vec3::Lerp(Vec3::Lerp(near, zoomedOut, out), far, over);
    transform().SetPositionAndRotation(target + offset, Quat::LookRotation((-offset).Normalized()));
}

// A block count below 1 is raised to 1. Five blocks put the centres at -96, -48, 0, 48 and 96 on
// each axis.
PropsSandbox BuildPropsSandbox(Scene& scene, const PropsSandboxOptions& options) {
    PropsSandbox made;
    Random random(options.seed);
    const int n = std::max(1, options.blocks);
    const float half = (n - 1) * 0.5f;
    auto blockCentre = [&](int i, int j) { return Vec3{(i - half) * kPeriod, 0, (j - half) * kPeriod}; };
    // With an odd count the plaza lies at the origin. With 4 blocks the origin is a crossing and
    // the plaza is centred at (24, 24), so the camera's last move also shifts sideways.
    const int plazaAt = n / 2;

    AddCameraAndSun(scene, made, blockCentre(plazaAt, plazaAt), options.shadows);

    Placer put(scene, options);
    // The ground's top is at 0, under the roads' and sidewalks' slabs.
    const float size = n * kPeriod + 80;
    // Slabs are placed by their underside, so a thickness of 0.1 at -0.1 brings the top to 0.
    put.Put("ground", {size, 0.1f, size}, 0, {0, -0.1f, 0});
    // There is one more road line than blocks, so the outer blocks have roads on all sides: for 5
    // blocks the lines run from -120 to 120. Crossings are separate squares, because the road
    // pieces are only as long as a block.
    for (int k = 0; k <= n; ++k) {
        const float line = (k - half - 0.5f) * kPeriod;
        for (int j = 0; j < n; ++j) {
            const float across = (j - half) * kPeriod;
            put.Put("road", {kRoad, 0.02f, kBlock}, 0, {line, 0, across});
            put.Put("road", {kBlock, 0.02f, kRoad}, 0, {across, 0, line});
        }
        for (int l = 0; l <= n; ++l)
            put.Put("road", {kRoad, 0.02f, kRoad}, 0, {line, 0, (l - half - 0.5f) * kPeriod});
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Vec3 c = blockCentre(i, j);
            // Runs before the plaza test, so the plaza gets sidewalks, trees and parked cars too.
            Streetside(put, random, c);
            if (i == plazaAt && j == plazaAt) {
                Plaza(put, c);
                continue;
            }
            put.Put("ground", {kBlock - 2 * kSidewalk, 0.04f, kBlock - 2 * kSidewalk}, 1, c);
            // The four lots sit 8.5 from the centre on each axis, on top of the ground slab of
            // 0.04. Those on the +z side face +z and the others face -z, so their fronts look out
            // to the streets.
            for (float qx : {-1.0f, 1.0f})
                for (float qz : {-1.0f, 1.0f})
                    Lot(put, random, c + Vec3{qx * 8.5f, 0.04f, qz * 8.5f}, qz > 0 ? 0.0f : 180.0f);
        }
    made.props = std::move(put.made);
    return made;
}

// A refused town returns before any camera or sun is added. If the town has no player start, the
// flight begins over the origin.
bool BuildTownLookSandbox(Scene& scene) {
    DataReport report;
    std::optional<Town> town = LoadTown(scene, report);
    if (!town) return false;
    PropsSandbox made;
    const std::vector<Vec3>& starts = town->map->PlayerBirthPoints;
    AddCameraAndSun(scene, made, starts.empty() ? Vec3::Zero() : starts.front(), true);
    return true;
}

}  // namespace mobtown::content
