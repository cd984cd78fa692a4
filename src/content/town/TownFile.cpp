/*
 * Turns the JSON description of a town into a TownMap, or into nothing plus the problems found.
 * LoadTownMap and ReadTownMap differ in where the JSON comes from; both hand it to ReadJson, which
 * fills the record and then judges it. The Read functions mirror the nesting of the data, from the
 * map down to single things. They note a problem and carry on instead of stopping, so one pass can
 * report several mistakes and the verdict falls at the end.
 */
#include "content/town/TownFile.h"

#include <filesystem>

#include "content/town/look/TownPropLook.h"
#include "game/data/DataBounds.h"

namespace mobtown {

bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return r.Fail(path, "expected a point [x, y, z]");
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<float> f = DataReader::ToFloat(v[i]);
        // The index joins the path: with a path of "pos", a bad y is reported as "pos[1]".
        if (!f) return r.Fail(fmt::format("{}[{}]", path, i), "expected a number");
        // The town is a few hundred metres across; a point far beyond is a typo.
        if (std::abs(*f) > 5000)
            return r.Fail(fmt::format("{}[{}]", path, i),
                          fmt::format("must be from -5000 to 5000, found {}", *f));
        c[i] = *f;
    }
    // Assigned only after all three numbers have passed, so a refused point leaves `out` as it
    // was.
    out = {c[0], c[1], c[2]};
    return true;
}

}  // namespace mobtown

namespace mobtown::content {
namespace {

constexpr DataBounds kSize{0.01, 500};  // metres, each side
constexpr DataBounds kYaw{-360, 360};   // degrees
constexpr DataBounds kVariant{-1, 99};
constexpr DataBounds kValue{0.01, 10000};  // a stealable worth nothing would stall its field
constexpr DataBounds kKeyRadius{0.5, 100};

// The bounds are checked side by side, each with its own problem: a size of [2, 0, 600] is
// reported at size[1] and at size[2].
void ReadSize(DataReader& r, Vec3& size) {
    if (!r.Required("size", size)) return;
    for (int i = 0; i < 3; ++i) {
        const float s = i == 0 ? size.x : i == 1 ? size.y : size.z;
        if (!WithinDataBounds(s, kSize))
            r.Problem(fmt::format("size[{}]", i),
                      fmt::format("must be from {} to {} metres, found {}", kSize.min, kSize.max, s));
    }
}

// Emptiness is tested only on a name that was read, so a missing one is not also called empty.
void ReadName(DataReader& r, std::string& name) {
    if (r.Required("name", name) && name.empty()) r.Problem("name", "must not be empty");
}

}  // namespace

bool IsBuildingKind(std::string_view kind) {
    return kind == "house" || kind == "building" || kind == "wall" || kind == "roof";
}

void Read(DataReader& r, TownThing& out) {
    if (r.Required("kind", out.kind) && !IsTownPropKind(out.kind))
        r.Problem("kind", fmt::format("'{}' is not a kind of thing the town can show", out.kind));
    // Reading goes on after an unknown kind, so mistakes in the other fields show up in the same
    // run.
    r.Required("pos", out.pos);
    ReadSize(r, out.size);
    r.Optional("yaw", out.yaw, kYaw);
    r.Optional("variant", out.variant, kVariant);
}

void Read(DataReader& r, TownStealable& out) {
    // The cast picks the TownThing overload for the shared fields; without it this function would
    // call itself without end.
    Read(r, static_cast<TownThing&>(out));
    r.Optional("type", out.type);
    r.Required("value", out.value, kValue);
    r.Optional("canBeStolen", out.canBeStolen);
    r.Optional("hasRotate", out.hasRotate);
    r.Optional("rotateSlight", out.rotateSlight);
}

void Read(DataReader& r, TownRoom& out) {
    ReadName(r, out.name);
    r.Required("pos", out.pos);
    ReadSize(r, out.size);
    r.Required("enter", out.enter);
    r.Required("exit", out.exit);
}

void Read(DataReader& r, TownField& out) {
    ReadName(r, out.name);
    r.Required("type", out.type);
    r.Required("center", out.center);
    r.Required("items", out.items);
    r.Optional("highItems", out.highItems);
    r.Optional("highScenery", out.highScenery);
    // The rule runs one way: high items without scenery are fine, scenery without high items is
    // not.
    if (out.highItems.empty() && !out.highScenery.empty())
        r.Problem("highScenery", "goes with a high-density set, and the field has none");
}

void Read(DataReader& r, TownKeyArea& out) {
    r.Required("center", out.center);
    r.Required("radius", out.radius, kKeyRadius);
}

void Read(DataReader& r, TownMap& out) {
    ReadName(r, out.name);
    r.Required("specialPoint", out.specialPoint);
    r.Required("playerBirthPoints", out.playerBirthPoints);
    r.Required("giftPoints", out.giftPoints);
    r.Required("aiBirthPoints", out.aiBirthPoints);
    r.Optional("keyBirthPoints", out.keyBirthPoints);
    r.Optional("ground", out.ground);
    r.Optional("solids", out.solids);
    r.Optional("props", out.props);
    r.Optional("rooms", out.rooms);
    r.Required("fields", out.fields);
}

namespace {

std::unique_ptr<TownMap> ReadJson(const nlohmann::json& json, const std::string& file, DataReport& report) {
    // The report may already hold problems from elsewhere, so the count is compared with its value
    // on entry, not with zero.
    const size_t before = report.size();
    std::unique_ptr<TownMap> town = ReadDataRecord<TownMap>(json, file, report);
    // Half a town would play as a broken one: any problem refuses the whole file.
    if (report.size() != before) return nullptr;
    return town;
}

}  // namespace

std::unique_ptr<TownMap> LoadTownMap(std::string_view path, DataReport& report) {
    const std::string file = Resources::DisplayName(Resources::FileFor(path, ".json"));
    // Tested before loading so that a missing file gets its own plain message.
    if (!std::filesystem::exists(Resources::FileFor(path, ".json"))) {
        report.Add(file, "", "missing town file");
        return nullptr;
    }
    std::optional<nlohmann::json> json = Resources::LoadJson(path, &report);
    return json ? ReadJson(*json, file, report) : nullptr;
}

std::unique_ptr<TownMap> ReadTownMap(std::string_view text, const std::string& file, DataReport& report) {
    std::optional<nlohmann::json> json = Resources::ParseJson(text, file, report);
    return json ? ReadJson(*json, file, report) : nullptr;
}

}  // namespace mobtown::content
