/*
 * Builds a test scene of still objects around a crowd that walks in circles. The builder creates
 * the camera, sun, ground, landmark, boxes and trees as scene objects, drawing the boxes from a
 * seeded generator so that a seed repeats its layout. The walkers have no object of their own: one
 * component holds a circle and a matrix for each. Its Update moves the angles and rewrites the
 * matrices, and its LateUpdate hands those same matrices to the renderer, so it relies on running
 * second.
 */
#include "content/scenarios/RenderSandbox.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenText.h"

namespace mobtown::content {

namespace {
constexpr float kWalkerHeight = 1.4f;
// The inner radius must stay above zero because walking speed is divided by the radius. The trees
// stand 2 beyond the outer radius and the boxes start 4 beyond it, so raising it pushes both
// outwards; it must stay below 91, as the boxes' band ends at 95.
constexpr float kInnerRing = 5.0f, kOuterRing = 22.0f;

// The box loop picks a colour with a literal bound of 6, which has to change with the number of
// entries here.
const Color kPalette[] = {{0.95f, 0.35f, 0.35f}, {0.98f, 0.78f, 0.30f}, {0.45f, 0.80f, 0.95f},
                          {0.95f, 0.60f, 0.80f}, {0.70f, 0.55f, 0.95f}, {0.96f, 0.93f, 0.85f}};
}  // namespace

SandboxWalkers::SandboxWalkers(int count, uint64_t seed) {
    // A negative count would turn into a huge size in the reserve below.
    count = std::max(0, count);
    Random random(seed);
    walks_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float radius = random.Range(kInnerRing, kOuterRing);
        float speed = random.Range(1.0f, 2.5f) * (i % 2 == 0 ? 1.0f : -1.0f);  // metres per second, both ways
        // Dividing by the radius keeps the pace in metres per second whatever the circle: 2 m/s at
        // radius 10 is 0.2 radians per second. The sign carries the direction, which Update reads
        // back for the facing.
        walks_.push_back({radius, random.Range(0.0f, 2 * kPi), speed / radius});
    }
    matrices_.resize(walks_.size());
    // Welded: thousands of copies transform a third of the vertices; the material keeps them flat.
    mesh = meshes::Weld(*meshes::Capsule(0.3f, kWalkerHeight, 8, 2));
    mesh->name = "Walker";
    material = std::make_shared<Material>(Color{1.0f, 0.55f, 0.15f}, "Walker");
    for (size_t i = 0; i < walks_.size(); ++i)
        matrices_[i] = Mat4::TRS(Position(static_cast<int>(i)), {}, Vec3::One());
}

Vec3 SandboxWalkers::Position(int i) const {
    const Walk& w = walks_[static_cast<size_t>(i)];
    return {w.radius * std::cos(w.angle), 0.0f, w.radius * std::sin(w.angle)};
}

void SandboxWalkers::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < walks_.size(); ++i) {
        Walk& w = walks_[i];
        // Wrapping at a full turn keeps the angle small, so float steps stay fine in a long run.
        // fmod keeps the sign, so walkers going backwards settle between minus one turn and zero,
        // which sine and cosine take equally well.
        w.angle = std::fmod(w.angle + w.angularSpeed * dt, 2 * kPi);
        Vec3 feet = Position(static_cast<int>(i));
        // Face along the circle, the way the walker goes.
        Vec3 heading = Vec3{-std::sin(w.angle), 0, std::cos(w.angle)} * (w.angularSpeed >= 0 ? 1.0f : -1.0f);
        // Yaw is measured from +Z towards +X, hence x before z. At angle 0 with positive speed the
        // heading is (0, 0, 1) and the yaw 0; a quarter turn later it is (-1, 0, 0) and -90.
        Quat facing = Quat::Yaw(std::atan2(heading.x, heading.z) * kRad2Deg);
        matrices_[i] = Mat4::TRS(feet + Vec3{0, kWalkerHeight * 0.5f, 0}, facing, Vec3::One());
    }
}

void SandboxWalkers::LateUpdate() {
    const int n = static_cast<int>(matrices_.size());
    // With 5,000 walkers and a limit of 1023 this makes four full calls and one of 908. With none
    // the loop makes no call.
    for (int first = 0; first < n; first += Renderer::kMaxInstancesPerCall)
        Renderer::DrawMeshInstanced(*mesh, 0, *material, matrices_.data() + first,
                                    std::min(Renderer::kMaxInstancesPerCall, n - first));
}

namespace {

MeshRenderer* AddRenderer(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> m, Vec3 position) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(m));
    return r;
}

}  // namespace

RenderSandbox BuildRenderSandbox(Scene& scene, const RenderSandboxOptions& options) {
    RenderSandbox made;
    Random random(options.seed);

    GameObject* camObject = scene.CreateGameObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 70, -52});
    camObject->transform().LookAt({0, 0, 6});
    made.camera = camObject->AddComponent<Camera>();
    made.camera->fieldOfView = 50;
    made.camera->farClipPlane = 400;

    GameObject* lightObject = scene.CreateGameObject("Sun");
    lightObject->transform().SetRotation(Quat::Euler(55, -30, 0));
    made.light = lightObject->AddComponent<Light>();
    made.light->shadows = options.shadows ? LightShadows::Hard : LightShadows::None;
    made.light->shadowDistance = 60;

    made.ground = AddRenderer(scene, "Ground", meshes::Plane(240, 240, 1, 1),
                              std::make_shared<Material>(Color{0.56f, 0.78f, 0.45f}, "Ground"), {});
    made.ground->castShadows = false;

    made.landmark =
        AddRenderer(scene, "Landmark", meshes::Box({3, 3, 3}),
                    std::make_shared<Material>(Color{0.20f, 0.35f, 0.95f}, "Landmark"), {0, 1.5f, 0});

    // The boxes stand in a band around the walkers, one material per palette colour.
    std::vector<std::shared_ptr<Material>> palette;
    for (const Color& c : kPalette) palette.push_back(std::make_shared<Material>(c, "Box"));
    auto unitBox = meshes::Box(Vec3::One());
    for (int i = 0; i < options.boxes; ++i) {
        float angle = random.Range(0.0f, 2 * kPi), radius = random.Range(kOuterRing + 4, 95.0f);
        // Braces evaluate left to right, so the draws come as width, height, depth; parentheses
        // would leave the order open and the layout could differ between compilers.
        Vec3 size{random.Range(2.0f, 5.0f), random.Range(2.0f, 8.0f), random.Range(2.0f, 5.0f)};
        // Raised by half its height, so the box rests on the ground: a height of 6 puts the centre
        // at 3.
        Vec3 at{radius * std::cos(angle), size.y * 0.5f, radius * std::sin(angle)};
        auto* r = AddRenderer(scene, "Box", unitBox, palette[static_cast<size_t>(random.Range(0, 6))], at);
        r->transform().SetLocalScale(size);
        r->transform().SetRotation(Quat::Yaw(random.Range(0.0f, 90.0f)));
        made.boxes.push_back(r);
    }

    // Trees: a trunk and a crown merged into one mesh, coloured by vertex.
    auto trunk = meshes::Cylinder(0.3f, 1.6f, 8), crown = meshes::Cone(1.4f, 3.0f, 8);
    auto tree =
        meshes::Merge({{trunk.get(), Mat4::TRS({0, 0.8f, 0}, {}, Vec3::One()), {0.55f, 0.38f, 0.22f}},
                       {crown.get(), Mat4::TRS({0, 1.4f, 0}, {}, Vec3::One()), {0.25f, 0.62f, 0.30f}}});
    tree->name = "Tree";
    auto treeMaterial = std::make_shared<Material>(Color::White(), "Tree");
    for (int i = 0; i < options.trees; ++i) {
        float angle = 2 * kPi * i / std::max(1, options.trees), radius = kOuterRing + 2;
        AddRenderer(scene, "Tree", tree, treeMaterial,
                    {radius * std::cos(angle), 0, radius * std::sin(angle)});
    }

    GameObject* crowd = scene.CreateGameObject("Walkers");
    // A seed of its own keeps the walkers' circles unchanged when the number of boxes, and so of
    // draws above, changes.
    made.walkers = crowd->AddComponent<SandboxWalkers>(options.walkers, options.seed + 1);

    GameObject* label = scene.CreateGameObject("Label");
    made.label = label->AddComponent<ScreenText>();
    made.label->text = "Mobtown render sandbox: " + std::to_string(options.walkers) + " walkers";
    made.label->position = {16, 44};
    return made;
}

}  // namespace mobtown::content
