// Writes the town (assets/Maps/town.json): a grid of streets and blocks of enterable houses,
// solid buildings and parks, with parked cars and trees along the roads, the houses' contents,
// the start points and the key areas. The same seed always writes the same bytes, and the test
// suite checks that the committed file is what this program writes.
//
//   town-gen FILE            writes the town to FILE
//   town-gen --check FILE    exit 0 when FILE holds exactly what would be written, else 1
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A small generator of our own: the standard library's distributions differ between library
// versions, and the file must not.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33);
    }
    /// Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() / 2147483647.0); }
    /// Uniform integer in [lo, hi).
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo)); }
    bool Chance(double p) { return Range(0, 1) < p; }

private:
    uint64_t state_;
};

struct V3 {
    double x = 0, y = 0, z = 0;
};

// Centimetres are plenty, and round numbers keep the file readable.
std::string Num(double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    return fmt::format("{}", r);
}
std::string Pt(V3 p) { return fmt::format("[{}, {}, {}]", Num(p.x), Num(p.y), Num(p.z)); }

struct Thing {
    std::string kind;
    V3 pos, size;
    double yaw = 0;
    int variant = -1;  // -1: the loader counts through the kind's colourings
};

struct Item : Thing {
    int type = 0;  // 0 none, 1 car, 2 tree
    double value = 1;
    bool rotateSlight = false;
    bool hasRotate = true;
};

struct Room {
    std::string name;
    V3 pos, size;
    std::vector<V3> enter, exit;
};

struct Field {
    std::string name;
    int type = 0;  // 0 house, 1 road
    V3 center;
    std::vector<Item> items, highItems;
    std::vector<Thing> highScenery;
};

struct Town {
    std::vector<Thing> ground, solids, props;
    std::vector<Room> rooms;
    std::vector<Field> fields;
    V3 special;
    std::vector<V3> players, gifts, computers;
    std::vector<std::pair<V3, double>> keys;
};

// The street grid: roads along x and z through these lines, 10 m wide, sidewalks inside the
// blocks, a fence round the whole town.
constexpr std::array<double, 5> kLines = {-96, -48, 0, 48, 96};
constexpr double kRoadHalf = 5, kSidewalk = 2.5, kEdge = 101, kFence = 103;
// The values below are each thing's worth against the others; this sets the whole town's worth
// against the cost of a new member (30 of stolen value for the player), so that the leading
// crowds of a two-minute round pass a hundred members.
constexpr double kValueScale = 4;

// What a house holds, with each thing's size (x, height, z) and value.
struct Content {
    const char* kind;
    V3 size;
    double value;
};
constexpr Content kFurniture[] = {
    {"sofa", {2.2, 0.9, 0.9}, 35},   {"table", {1.6, 0.8, 1.0}, 15},  {"chair", {0.5, 0.9, 0.5}, 8},
    {"bed", {2.0, 0.6, 1.6}, 40},    {"fridge", {0.8, 1.8, 0.7}, 30}, {"tv", {1.2, 0.8, 0.3}, 20},
    {"washer", {0.7, 0.9, 0.7}, 25}, {"shelf", {1.2, 1.8, 0.4}, 18},  {"plant", {0.5, 1.0, 0.5}, 6},
};
constexpr Content kBoxes[] = {
    {"box_small", {0.6, 0.6, 0.6}, 8},
    {"box_large", {1.0, 1.0, 1.0}, 15},
    {"crate", {0.9, 0.9, 0.9}, 12},
    {"barrel", {0.7, 1.0, 0.7}, 10},
};

Item MakeItem(const Content& c, V3 at, double yaw, bool slight) {
    Item it;
    it.kind = c.kind;
    it.pos = at;
    it.size = c.size;
    it.yaw = yaw;
    it.value = c.value;
    // Big, heavy things only tip over a little as they fly.
    it.rotateSlight = slight;
    return it;
}

Item Car(V3 at, double yaw) {
    Item it;
    it.kind = "car";
    it.type = 1;
    it.pos = at;
    it.size = {2.0, 1.5, 4.2};
    it.yaw = yaw;
    it.value = 50;
    it.rotateSlight = true;
    return it;
}

Item Tree(V3 at, double height) {
    Item it;
    it.kind = "tree";
    it.type = 2;
    it.pos = at;
    it.size = {1.8, height, 1.8};
    it.value = 15;
    it.hasRotate = false;  // a tree tips over into the bag
    return it;
}

Item Small(const char* kind, V3 at, V3 size, double value) {
    Item it;
    it.kind = kind;
    it.pos = at;
    it.size = size;
    it.value = value;
    return it;
}

void Solid(Town& t, const char* kind, V3 pos, V3 size, int variant = -1) {
    t.solids.push_back({kind, pos, size, 0, variant});
}

// A house of `w` x `d` metres centred at (cx, cz) with its front door facing +z (front = +1) or
// -z (front = -1), and a back door on some. Walls are 0.4 m thick and 3 m high.
void House(Town& t, Rng& rng, int number, double cx, double cz, double w, double d, int front, bool backDoor,
           bool dense) {
    const std::string name = fmt::format("house_{}", number);
    constexpr double kWall = 0.4, kHeight = 3, kDoor = 3;
    const double hw = w / 2, hd = d / 2;
    // One colouring for all the walls of a house; a tiled floor.
    t.ground.push_back({"sidewalk", {cx, 0, cz}, {w - 0.2, 0.14, d - 0.2}, 0});
    // Side walls (along z) whole.
    Solid(t, "wall", {cx - hw + kWall / 2, 0, cz}, {kWall, kHeight, d}, number);
    Solid(t, "wall", {cx + hw - kWall / 2, 0, cz}, {kWall, kHeight, d}, number);
    // Front and back walls (along x), split round a door in the middle.
    auto wallWithDoor = [&](double z, bool door) {
        if (!door) {
            Solid(t, "wall", {cx, 0, z}, {w - 2 * kWall, kHeight, kWall}, number);
            return;
        }
        const double piece = (w - 2 * kWall - kDoor) / 2;
        Solid(t, "wall", {cx - kDoor / 2 - piece / 2, 0, z}, {piece, kHeight, kWall}, number);
        Solid(t, "wall", {cx + kDoor / 2 + piece / 2, 0, z}, {piece, kHeight, kWall}, number);
        t.props.push_back({"door", {cx, 0, z}, {kDoor, 0.05, 1.2}, 0});
    };
    const double frontZ = cz + front * (hd - kWall / 2), backZ = cz - front * (hd - kWall / 2);
    wallWithDoor(frontZ, true);
    wallWithDoor(backZ, backDoor);

    Room room;
    room.name = name;
    room.pos = {cx, 0, cz};
    room.size = {w - 2 * kWall, kHeight, d - 2 * kWall};
    room.enter.push_back({cx, 0, frontZ - front * 1.4});
    room.exit.push_back({cx, 0, frontZ + front * 1.6});
    if (backDoor) {
        room.enter.push_back({cx, 0, backZ + front * 1.4});
        room.exit.push_back({cx, 0, backZ - front * 1.6});
    }
    t.rooms.push_back(room);

    // Contents on a grid of cells, the lane from the door left free.
    Field f;
    f.name = name;
    f.type = 0;
    f.center = {cx, 0, cz};
    constexpr int kCols = 5, kRows = 3;
    const double cw = (w - 2 * kWall - 1) / kCols, cd = (d - 2 * kWall - 1) / kRows;
    std::vector<V3> free;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const double x = cx - hw + kWall + 0.5 + cw * (c + 0.5),
                         z = cz - hd + kWall + 0.5 + cd * (r + 0.5);
            if (std::abs(x - cx) < cw * 0.6) continue;  // the middle columns: the way in and through
            V3 at{x + rng.Range(-0.25, 0.25), 0, z + rng.Range(-0.25, 0.25)};
            const Content& c0 = kFurniture[rng.Int(0, std::size(kFurniture))];
            f.items.push_back(MakeItem(c0, at, rng.Int(0, 4) * 90.0, c0.size.y > 1.5 || c0.value >= 35));
            free.push_back({x, 0, z});
        }
    // A few boxes along the walls in every house.
    for (int i = 0; i < 3; ++i) {
        const Content& b = kBoxes[rng.Int(0, std::size(kBoxes))];
        const double side = i % 2 == 0 ? -1 : 1;
        f.items.push_back(MakeItem(b,
                                   {cx + side * (hw - kWall - 0.8), 0, cz + rng.Range(-hd + 1.5, hd - 1.5)},
                                   rng.Range(0, 90), false));
    }
    if (dense) {
        // Moving day: a pile of boxes in the middle, and crates stacked outside the door.
        for (int i = 0; i < 5; ++i) {
            const Content& b = kBoxes[rng.Int(0, std::size(kBoxes))];
            f.highItems.push_back(MakeItem(b, {cx + rng.Range(-1.2, 1.2), 0, cz + rng.Range(-1.5, 1.5)},
                                           rng.Range(0, 90), false));
        }
        for (int i = 0; i < 3; ++i)
            f.highScenery.push_back(
                {"crate", {cx + hw - 1.5 - i * 1.1, 0, frontZ + front * 2.2}, {0.9, 0.9, 0.9}, 0});
    }
    t.fields.push_back(std::move(f));
}

// The blocks: houses (H), solid buildings (B) or parks (P), row by row from -z.
constexpr std::array<const char*, 4> kBlocks = {"HBHH", "HHPB", "BPHH", "HHBH"};

void Blocks(Town& t, Rng& rng) {
    int houses = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const double x0 = kLines[i] + kRoadHalf + kSidewalk, x1 = kLines[i + 1] - kRoadHalf - kSidewalk;
            const double z0 = kLines[j] + kRoadHalf + kSidewalk, z1 = kLines[j + 1] - kRoadHalf - kSidewalk;
            const double cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
            const char kind = kBlocks[j][i];
            if (kind == 'H') {
                // Two houses, the front doors on the roads north and south of the block.
                for (int front : {1, -1}) {
                    const double w = rng.Range(13, 16), d = rng.Range(11, 12.5);
                    const double hz = front > 0 ? z1 - 1.5 - d / 2 : z0 + 1.5 + d / 2;
                    House(t, rng, houses, cx + rng.Range(-3, 3), hz, w, d, front, rng.Chance(0.5),
                          houses % 3 == 1);
                    ++houses;
                }
                // Bushes in the yard between them.
                Field yard;
                yard.name = fmt::format("yard_{}_{}", i, j);
                yard.type = 1;
                yard.center = {cx, 0, cz};
                for (int k = 0; k < 4; ++k)
                    yard.items.push_back(Small("bush",
                                               {cx - 12 + 8 * k + rng.Range(-1, 1), 0, cz + rng.Range(-1, 1)},
                                               {1.4, 1.0, 1.4}, 6));
                t.fields.push_back(std::move(yard));
            } else if (kind == 'B') {
                // Two buildings nobody enters, an alley between them; low enough for the high
                // camera to see a crowd behind one until occluders fade.
                const double gap = 5, depth = (z1 - z0 - gap) / 2;
                for (int k = 0; k < 2; ++k) {
                    const double bz = k == 0 ? z0 + depth / 2 : z1 - depth / 2;
                    Solid(t, "building", {cx, 0, bz}, {x1 - x0, std::round(rng.Range(7, 12)), depth});
                }
            } else {
                // A park: trees, bushes, benches and bins round a key area in the middle.
                Field park;
                park.name = fmt::format("park_{}_{}", i, j);
                park.type = 1;
                park.center = {cx, 0, cz};
                for (int k = 0; k < 10; ++k) {
                    const double a = k * 0.628, r = 10 + rng.Range(-1.5, 3);
                    park.items.push_back(
                        Tree({cx + r * std::cos(a), 0, cz + r * std::sin(a)}, rng.Range(3.5, 5)));
                }
                for (int k = 0; k < 4; ++k) {
                    const double a = 0.3 + k * 1.571;
                    park.items.push_back(
                        Small("bench", {cx + 6 * std::cos(a), 0, cz + 6 * std::sin(a)}, {1.8, 0.9, 0.6}, 12));
                    park.items.push_back(
                        Small("trashcan", {cx + 6.5 * std::cos(a + 0.4), 0, cz + 6.5 * std::sin(a + 0.4)},
                              {0.6, 1.0, 0.6}, 8));
                }
                t.fields.push_back(std::move(park));
                t.keys.push_back({{cx, 0, cz}, 4});
            }
        }
}

// One road field per stretch between two crossings: cars parked at both curbs, trees, a lamp
// and a hydrant or a bin on the sidewalks.
void Roads(Town& t, Rng& rng) {
    int n = 0;
    for (int axis = 0; axis < 2; ++axis)
        for (double line : kLines)
            for (int s = 0; s + 1 < static_cast<int>(kLines.size()); ++s, ++n) {
                const double a = kLines[s] + kRoadHalf, b = kLines[s + 1] - kRoadHalf, mid = (a + b) / 2;
                // Along the road: u; across it: v. Axis 0 runs along x, axis 1 along z.
                auto at = [&](double u, double v) {
                    return axis == 0 ? V3{u, 0, line + v} : V3{line + v, 0, u};
                };
                const double carYaw = axis == 0 ? 90 : 0;
                Field f;
                f.name = fmt::format("road_{}", n);
                f.type = 1;
                f.center = at(mid, 0);
                for (int side : {-1, 1}) {
                    const int cars = rng.Int(1, 3);
                    for (int c = 0; c < cars; ++c)
                        f.items.push_back(Car(at(a + 6 + c * 12 + rng.Range(0, 4), side * 3.6),
                                              carYaw + (side > 0 ? 180 : 0)));
                    // Past the outer roads there is only the fence: no sidewalk to plant.
                    if (std::abs(line + side * kRoadHalf) > kEdge - 1) continue;
                    const double walk = side * (kRoadHalf + kSidewalk * 0.5);
                    for (int k = 0; k < 3; ++k)
                        f.items.push_back(
                            Tree(at(a + 5 + k * 13 + rng.Range(-1, 1), walk), rng.Range(3.2, 4.6)));
                    if (rng.Chance(0.5))
                        f.items.push_back(Small("hydrant", at(mid + 3, walk), {0.4, 0.8, 0.4}, 6));
                    else
                        f.items.push_back(Small("trashcan", at(mid + 3, walk), {0.6, 1.0, 0.6}, 8));
                    Solid(t, "lamp_post", at(mid - 3, walk), {0.3, 4.5, 0.3});
                }
                if (n % 4 == 2) {
                    // Rush hour: cars waiting in the lanes, cones of boxes where they stop.
                    f.highItems.push_back(Car(at(mid - 5, -1.6), carYaw));
                    f.highItems.push_back(Car(at(mid + 5, 1.6), carYaw + 180));
                    f.highScenery.push_back({"box_small", at(mid, 0), {0.6, 0.6, 0.6}, 0});
                }
                t.fields.push_back(std::move(f));
            }
}

void Ground(Town& t) {
    t.ground.push_back({"ground", {0, -0.1, 0}, {2 * kFence + 20, 0.1, 2 * kFence + 20}, 0});
    // Plain squares where roads cross, marked stretches between them.
    for (double z : kLines)
        for (double x : kLines)
            t.ground.push_back({"road", {x, 0, z}, {2 * kRoadHalf, 0.02, 2 * kRoadHalf}, 0});
    for (double line : kLines)
        for (size_t s = 0; s + 1 < kLines.size(); ++s) {
            const double mid = (kLines[s] + kLines[s + 1]) / 2,
                         length = kLines[s + 1] - kLines[s] - 2 * kRoadHalf;
            t.ground.push_back({"road", {mid, 0, line}, {length, 0.02, 2 * kRoadHalf}, 0});
            t.ground.push_back({"road", {line, 0, mid}, {2 * kRoadHalf, 0.02, length}, 0});
        }
    // Sidewalks round every block.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const double x0 = kLines[i] + kRoadHalf, x1 = kLines[i + 1] - kRoadHalf;
            const double z0 = kLines[j] + kRoadHalf, z1 = kLines[j + 1] - kRoadHalf;
            const double w = x1 - x0, d = z1 - z0, cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
            t.ground.push_back({"sidewalk", {cx, 0, z0 + kSidewalk / 2}, {w, 0.12, kSidewalk}, 0});
            t.ground.push_back({"sidewalk", {cx, 0, z1 - kSidewalk / 2}, {w, 0.12, kSidewalk}, 0});
            t.ground.push_back(
                {"sidewalk", {x0 + kSidewalk / 2, 0, cz}, {kSidewalk, 0.12, d - 2 * kSidewalk}, 0});
            t.ground.push_back(
                {"sidewalk", {x1 - kSidewalk / 2, 0, cz}, {kSidewalk, 0.12, d - 2 * kSidewalk}, 0});
        }
    // The fence round the town.
    for (int side : {-1, 1}) {
        Solid(t, "wall", {0, 0, side * kFence}, {2 * kFence + 1, 2, 1});
        Solid(t, "wall", {side * kFence, 0, 0}, {1, 2, 2 * kFence - 1});
    }
}

// Every start is on a crossing, open on four sides. The player's are round the middle; the
// computers take every other crossing, 48 m or more from any of the player's.
void Starts(Town& t) {
    t.special = {0, 0, 0};
    t.gifts = {{48, 0, 0}, {-48, 0, 0}};
    t.players = {{0, 0, 48}, {0, 0, -48}, {48, 0, 48}, {-48, 0, -48}};
    auto isPlayers = [&](V3 p) {
        if (p.x == 0 && p.z == 0) return true;
        for (const auto& list : {t.gifts, t.players})
            for (V3 q : list)
                if (q.x == p.x && q.z == p.z) return true;
        return false;
    };
    for (double z : kLines)
        for (double x : kLines)
            if (!isPlayers({x, 0, z})) t.computers.push_back({x, 0, z});
}

Town Make() {
    Town t;
    Rng rng(20261224);
    Ground(t);
    Blocks(t, rng);
    Roads(t, rng);
    Starts(t);
    return t;
}

// --- writing -----------------------------------------------------------------------------

std::string ThingJson(const Thing& th) {
    std::string s = fmt::format(R"({{"kind": "{}", "pos": {}, "size": {})", th.kind, Pt(th.pos), Pt(th.size));
    if (th.yaw != 0) s += fmt::format(R"(, "yaw": {})", Num(th.yaw));
    if (th.variant >= 0) s += fmt::format(R"(, "variant": {})", th.variant);
    return s + "}";
}

std::string ItemJson(const Item& it) {
    std::string s = ThingJson(it);
    s.pop_back();
    if (it.type != 0) s += fmt::format(R"(, "type": {})", it.type);
    s += fmt::format(R"(, "value": {})", Num(it.value * kValueScale));
    if (!it.hasRotate) s += R"(, "hasRotate": false)";
    if (it.rotateSlight) s += R"(, "rotateSlight": true)";
    return s + "}";
}

template <typename T, typename F>
void List(std::ostringstream& out, const char* key, const std::vector<T>& items, F one, const char* indent,
          bool last = false) {
    out << indent << '"' << key << "\": [";
    for (size_t i = 0; i < items.size(); ++i) out << (i ? ",\n" : "\n") << indent << "  " << one(items[i]);
    out << (items.empty() ? "]" : fmt::format("\n{}]", indent)) << (last ? "\n" : ",\n");
}

std::string Write(const Town& t) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"#\": \"Written by tools/town-gen; change the generator, not this file. Metres, y up; every "
           "thing stands on its bottom centre. type: fields 0 house, 1 road; stealables 0 other, 1 car, 2 "
           "tree.\",\n";
    out << "  \"name\": \"Town\",\n";
    out << "  \"specialPoint\": " << Pt(t.special) << ",\n";
    List(out, "playerBirthPoints", t.players, Pt, "  ");
    List(out, "giftPoints", t.gifts, Pt, "  ");
    List(out, "aiBirthPoints", t.computers, Pt, "  ");
    List(
        out, "keyBirthPoints", t.keys,
        [](const auto& k) {
            return fmt::format(R"({{"center": {}, "radius": {}}})", Pt(k.first), Num(k.second));
        },
        "  ");
    List(out, "ground", t.ground, ThingJson, "  ");
    List(out, "solids", t.solids, ThingJson, "  ");
    List(out, "props", t.props, ThingJson, "  ");
    List(
        out, "rooms", t.rooms,
        [](const Room& r) {
            auto points = [](const std::vector<V3>& ps) {
                std::string s = "[";
                for (size_t i = 0; i < ps.size(); ++i) s += (i ? ", " : "") + Pt(ps[i]);
                return s + "]";
            };
            return fmt::format(R"({{"name": "{}", "pos": {}, "size": {}, "enter": {}, "exit": {}}})", r.name,
                               Pt(r.pos), Pt(r.size), points(r.enter), points(r.exit));
        },
        "  ");
    out << "  \"fields\": [";
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const Field& f = t.fields[i];
        out << (i ? ",\n" : "\n") << "    {\n";
        out << "      \"name\": \"" << f.name << "\",\n";
        out << "      \"type\": " << f.type << ",\n";
        out << "      \"center\": " << Pt(f.center) << ",\n";
        const bool high = !f.highItems.empty();
        List(out, "items", f.items, ItemJson, "      ", !high);
        if (high) {
            List(out, "highItems", f.highItems, ItemJson, "      ", f.highScenery.empty());
            if (!f.highScenery.empty()) List(out, "highScenery", f.highScenery, ThingJson, "      ", true);
        }
        out << "    }";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: town-gen FILE | town-gen --check FILE\n";
        return 2;
    }
    const std::string file = argv[argc - 1];
    const std::string text = Write(Make());
    if (check) {
        std::ifstream in(file, std::ios::binary);
        const std::string had((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (had == text) return 0;
        size_t line = 1, i = 0;
        for (; i < had.size() && i < text.size() && had[i] == text[i]; ++i) line += had[i] == '\n';
        std::cerr << file << ": line " << line << " differs from what tools/town-gen writes; run: town-gen "
                  << file << "\n";
        return 1;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << file << ": could not be written\n";
        return 1;
    }
    return 0;
}
