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
    std::string_view name;
    void (*shape)(PropBuilder&, Vec3, int);
    int variants;
    Lies lies = Lies::Any;
    /// A slab on the ground: may be given no height, casts no shadow.
    bool flat = false;
};

const Kind kKinds[] = {
    {"ground", shapes::Ground, 3, Lies::Any, true},
    {"road", shapes::Road, 1, Lies::AlongZ, true},
    {"sidewalk", shapes::Sidewalk, 1, Lies::AlongZ, true},
    {"house", shapes::House, 5},
    {"building", shapes::Building, 4},
    {"wall", shapes::Wall, 5, Lies::AlongX},
    {"door", shapes::Door, 4, Lies::AlongX},
    {"roof", shapes::Roof, 3},
    {"car", shapes::Car, 6, Lies::AlongZ},
    {"tree", shapes::Tree, 3},
    {"bush", shapes::Bush, 2},
    {"bench", shapes::Bench, 1, Lies::AlongX},
    {"lamp_post", shapes::LampPost, 1},
    {"hydrant", shapes::Hydrant, 1},
    {"trashcan", shapes::Trashcan, 2},
    {"sofa", shapes::Sofa, 4, Lies::AlongX},
    {"table", shapes::Table, 3},
    {"chair", shapes::Chair, 3},
    {"bed", shapes::Bed, 3, Lies::AlongZ},
    {"fridge", shapes::Fridge, 1},
    {"tv", shapes::Tv, 1, Lies::AlongX},
    {"washer", shapes::Washer, 1},
    {"shelf", shapes::Shelf, 3, Lies::AlongX},
    {"plant", shapes::Plant, 2},
    {"box_small", shapes::SmallBox, 1},
    {"box_large", shapes::LargeBox, 1},
    {"crate", shapes::Crate, 1},
    {"barrel", shapes::Barrel, 3},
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
    const bool turned =
        (kind.lies == Lies::AlongZ && size.x > size.z) || (kind.lies == Lies::AlongX && size.z > size.x);
    if (turned) {
        // Built along its own axis in the swapped box, then turned a quarter into the given one.
        builder.TurnAll(90.0f);
        std::swap(size.x, size.z);
    }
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

std::shared_ptr<Mesh> TownPropMesh(std::string_view kindName, Vec3 size, int variant) {
    const Kind* kind = FindOrComplain(kindName);
    if (!kind) return nullptr;
    if (kind->flat && size.y == 0.0f) size.y = kFlatHeight;
    const bool finite = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
    if (!finite || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        Log::Error("town prop '{0}': size ({1}, {2}, {3}) m has a side that is not above 0", kindName, size.x,
                   size.y, size.z);
        return nullptr;
    }
    variant = WrapVariant(*kind, variant);
    // Made once per kind, size to the millimetre and variant; the look is the same in every scene.
    using Key = std::tuple<std::string_view, long, long, long, int>;
    static std::map<Key, std::shared_ptr<Mesh>> cache;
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
    if (!mesh) return nullptr;
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(TownPropMaterial(kind));
    renderer->castShadows = !Find(kind)->flat;
    return renderer;
}

}  // namespace mobtown::content
