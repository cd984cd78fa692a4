/*
 * Hangs a child object with a mesh renderer on a thing: a box stretched to the thing's size, in
 * the flat colour of its kind. The box mesh is made on the first call and a material on the first
 * use of its kind; later calls on the same TownLooks share them.
 */
#include "content/town/TownLook.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"

namespace mobtown::content {
namespace {

struct KindColor {
    std::string_view kind;
    Color color;
};

// Bright, flat colours readable from the high camera.
constexpr KindColor kColors[] = {
    {"ground", {0.56f, 0.78f, 0.45f}},    {"road", {0.36f, 0.37f, 0.42f}},
    {"sidewalk", {0.80f, 0.78f, 0.72f}},  {"house", {0.95f, 0.85f, 0.65f}},
    {"building", {0.70f, 0.76f, 0.86f}},  {"wall", {0.96f, 0.90f, 0.78f}},
    {"door", {0.62f, 0.42f, 0.26f}},      {"roof", {0.84f, 0.36f, 0.30f}},
    {"car", {0.92f, 0.30f, 0.28f}},       {"tree", {0.30f, 0.66f, 0.32f}},
    {"bush", {0.36f, 0.72f, 0.36f}},      {"bench", {0.64f, 0.46f, 0.30f}},
    {"lamp_post", {0.30f, 0.32f, 0.36f}}, {"hydrant", {0.90f, 0.22f, 0.20f}},
    {"trashcan", {0.40f, 0.50f, 0.44f}},  {"sofa", {0.40f, 0.52f, 0.86f}},
    {"table", {0.72f, 0.54f, 0.36f}},     {"chair", {0.78f, 0.60f, 0.40f}},
    {"bed", {0.92f, 0.92f, 0.98f}},       {"fridge", {0.94f, 0.96f, 0.98f}},
    {"tv", {0.16f, 0.16f, 0.20f}},        {"washer", {0.86f, 0.90f, 0.94f}},
    {"shelf", {0.66f, 0.48f, 0.32f}},     {"plant", {0.34f, 0.70f, 0.40f}},
    {"box_small", {0.86f, 0.68f, 0.42f}}, {"box_large", {0.80f, 0.62f, 0.38f}},
    {"crate", {0.70f, 0.52f, 0.30f}},     {"barrel", {0.42f, 0.56f, 0.78f}},
};

Color ColorOf(std::string_view kind) {
    for (const KindColor& k : kColors)
        if (k.kind == kind) return k.color;
    return {1, 0, 1};  // the loader refuses unknown kinds; magenta shows one that slipped through
}

}  // namespace

void TownLooks::Add(GameObject& go, std::string_view kind, Vec3 size) {
    if (!box_) box_ = meshes::Box(Vec3::One());
    // Looking up by string_view needs no temporary string, as the map compares with std::less<>; a
    // string is built only for a kind not seen before.
    auto found = materials_.find(kind);
    if (found == materials_.end())
        found = materials_
                    .emplace(std::string(kind), std::make_shared<Material>(ColorOf(kind), std::string(kind)))
                    .first;
    GameObject* look = go.scene().CreateGameObject("Look", &go.transform());
    // Raised by half its height, a box centred on its origin stands on the thing's origin: 3
    // metres tall, it is centred at 1.5. Size and lift go on the child, leaving the thing's own
    // transform alone.
    look->transform().SetLocalPlacement({0, size.y * 0.5f, 0}, Quat::Identity(), size);
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->mesh = box_;
    // Shared by every thing of this kind added here, so a change to the material shows on them
    // all.
    renderer->SetSharedMaterial(found->second);
    renderer->castShadows = false;
}

}  // namespace mobtown::content
