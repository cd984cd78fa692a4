/*
 * Turns a kind's name, a box and a variant into a renderer on a game object. One table ties each
 * name to its shape function and its rules, and every lookup goes through it. TownPropMesh checks
 * and normalises the request, then builds the mesh or takes it from a cache; TownPropMaterial
 * keeps one material per kind in the same way. AddTownPropLook joins the two, and adds its
 * component only once a mesh exists.
 */
#include "content/town/look/TownPropLook.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "content/town/look/TownShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace mobtown::content {

namespace {

/// The way a kind is long: it is built along that axis and turned when its box is long the other way.
enum class Lies { Any, AlongX, AlongZ };

struct Kind {
    // Points at a literal, so it lives as long as the program; the caches below rely on that for
    // their keys.
    std::string_view name;
    void (*shape)(PropBuilder&, Vec3, int);
    // Must be long the way `lies` says, or a prop of its typical size would come out turned.
    Vec3 typical;  ///< a size of the town's scale
    // At least 1, as WrapVariant divides by it.
    int variants;
    Lies lies = Lies::Any;
    /// A slab on the ground: may be given no height, casts no shadow.
    bool flat = false;
};

// The order of the rows is the order TownPropKinds reports.
const Kind kKinds[] = {
    {"ground", shapes::Ground, {40, 0.1f, 40}, 3, Lies::Any, true},
    {"road", shapes::Road, {8, 0.02f, 40}, 1, Lies::AlongZ, true},
    {"sidewalk", shapes::Sidewalk, {3, 0.15f, 40}, 1, Lies::AlongZ, true},
    {"house", shapes::House, {10, 7, 9}, 5},
    {"building", shapes::Building, {16, 24, 14}, 4},
    {"wall", shapes::Wall, {6, 3, 0.2f}, 5, Lies::AlongX},
    {"door", shapes::Door, {1, 2.1f, 0.1f}, 4, Lies::AlongX},
    {"roof", shapes::Roof, {10, 3, 9}, 3},
    {"car", shapes::Car, {2, 1.5f, 4.4f}, 6, Lies::AlongZ},
    {"tree", shapes::Tree, {3, 6, 3}, 3},
    {"bush", shapes::Bush, {1.5f, 1, 1.5f}, 2},
    {"bench", shapes::Bench, {2, 0.9f, 0.7f}, 1, Lies::AlongX},
    {"lamp_post", shapes::LampPost, {0.5f, 4.5f, 0.5f}, 1},
    {"hydrant", shapes::Hydrant, {0.5f, 0.8f, 0.5f}, 1},
    {"trashcan", shapes::Trashcan, {0.6f, 1, 0.6f}, 2},
    {"sofa", shapes::Sofa, {2.2f, 0.9f, 0.9f}, 4, Lies::AlongX},
    {"table", shapes::Table, {1.6f, 0.75f, 0.9f}, 3},
    {"chair", shapes::Chair, {0.5f, 0.9f, 0.5f}, 3},
    {"bed", shapes::Bed, {1.6f, 1, 2.1f}, 3, Lies::AlongZ},
    {"fridge", shapes::Fridge, {0.8f, 1.9f, 0.7f}, 1},
    {"tv", shapes::Tv, {1.2f, 0.8f, 0.3f}, 1, Lies::AlongX},
    {"washer", shapes::Washer, {0.6f, 0.85f, 0.6f}, 1},
    {"shelf", shapes::Shelf, {1.2f, 1.8f, 0.4f}, 3, Lies::AlongX},
    {"plant", shapes::Plant, {0.5f, 1, 0.5f}, 2},
    {"box_small", shapes::SmallBox, {0.4f, 0.3f, 0.4f}, 1},
    {"box_large", shapes::LargeBox, {0.8f, 0.7f, 0.8f}, 1},
    {"crate", shapes::Crate, {1, 1, 1}, 1},
    {"barrel", shapes::Barrel, {0.7f, 1, 0.7f}, 3},
};

constexpr float kFlatHeight = 0.02f;

const Kind* Find(std::string_view name) {
    for (const Kind& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

const Kind* FindOrComplain(std::string_view name) {
    const Kind* kind = Find(name);
    if (!kind)
        Log::Error("town prop: unknown kind '{0}' (known: {1})", name, fmt::join(TownPropKinds(), ", "));
    return kind;
}

int WrapVariant(const Kind& kind, int variant) {
    return ((variant % kind.variants) + kind.variants) % kind.variants;
}

std::shared_ptr<Mesh> Build(const Kind& kind, Vec3 size, int variant) {
    PropBuilder builder;
    // A square box is not turned. A car given 4.4 × 1.5 × 2 m is built as 2 × 1.5 × 4.4 m and its
    // pieces are turned back into the given box.
    const bool turned =
        (kind.lies == Lies::AlongZ && size.x > size.z) || (kind.lies == Lies::AlongX && size.z > size.x);
    if (turned) {
        // Built along its own axis in the swapped box, then turned a quarter into the given one.
        builder.TurnAll(90.0f);
        std::swap(size.x, size.z);
    }
    // The turn has to be set before this call, since it applies only to pieces added later.
    kind.shape(builder, size, variant);
    return builder.Bake(std::string(kind.name));
}

}  // namespace

const std::vector<std::string_view>& TownPropKinds() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Kind& k : kKinds) v.push_back(k.name);
        return v;
    }();
    return names;
}

bool IsTownPropKind(std::string_view kind) { return Find(kind) != nullptr; }

int TownPropVariants(std::string_view kind) {
    const Kind* k = Find(kind);
    return k ? k->variants : 1;
}

Vec3 TownPropTypicalSize(std::string_view kind) {
    const Kind* k = Find(kind);
    return k ? k->typical : Vec3::One();
}

std::shared_ptr<Mesh> TownPropMesh(std::string_view kindName, Vec3 size, int variant) {
    const Kind* kind = FindOrComplain(kindName);
    if (!kind) return nullptr;
    // Only an exact 0 is replaced; a negative height still fails the check below.
    if (kind->flat && size.y == 0.0f) size.y = kFlatHeight;
    // Needed besides the comparisons below, because NaN compares false with everything and would
    // pass them.
    const bool finite = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
    if (!finite || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        Log::Error("town prop '{0}': size ({1}, {2}, {3}) m has a side that is not above 0", kindName, size.x,
                   size.y, size.z);
        return nullptr;
    }
    // Wrapped before the key is made, so that variants 1 and 7 of a car share one mesh.
    variant = WrapVariant(*kind, variant);
    // Made once per kind, size to the millimetre and variant; the look is the same in every scene.
    using Key = std::tuple<std::string_view, long, long, long, int>;
    static std::map<Key, std::shared_ptr<Mesh>> cache;
    // Uses the table's name and not `kindName`, whose characters may be gone after the call. Sizes
    // that round to the same millimetre share the mesh of whichever was asked for first.
    const Key key{kind->name, std::lround(size.x * 1000), std::lround(size.y * 1000),
                  std::lround(size.z * 1000), variant};
    std::shared_ptr<Mesh>& mesh = cache[key];
    if (!mesh) mesh = Build(*kind, size, variant);
    return mesh;
}

std::shared_ptr<Material> TownPropMaterial(std::string_view kindName) {
    const Kind* kind = FindOrComplain(kindName);
    if (!kind) return nullptr;
    static std::map<std::string_view, std::shared_ptr<Material>> materials;
    // One object per kind: a change made through it, such as to its alpha, shows on all props of
    // that kind that use it.
    std::shared_ptr<Material>& material = materials[kind->name];
    if (!material) {
        material = std::make_shared<Material>(Color::White(), "Town " + std::string(kind->name));
        material->flatShading = true;
        material->enableInstancing = true;
        material->SetFloat(Material::kAlphaID, 1.0f);
    }
    return material;
}

MeshRenderer* AddTownPropLook(GameObject& object, std::string_view kind, Vec3 size, int variant) {
    std::shared_ptr<Mesh> mesh = TownPropMesh(kind, size, variant);
    // TownPropMesh has already logged the reason.
    if (!mesh) return nullptr;
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(TownPropMaterial(kind));
    // Find cannot give null here, since a mesh was made for this kind.
    renderer->castShadows = !Find(kind)->flat;
    renderer->instanced = true;
    return renderer;
}

}  // namespace mobtown::content
