// The render sandbox: a ground, a few hundred static boxes, some trees, 5,000 capsules walking in
// circles drawn with instancing, and a text line, all through the engine's own drawing API.
// Shared by `mobtown --sandbox render`, the render tests and the sandbox benchmark.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {
class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class Scene;
class ScreenText;
}  // namespace mobtown

namespace mobtown::content {

struct RenderSandboxOptions {
    int walkers = 5000;
    int boxes = 300;
    int trees = 24;
    bool shadows = true;
    uint64_t seed = 7;
};

/// Capsules walking on circles around the sandbox's centre, drawn with DrawMeshInstanced in
/// batches of at most 1023 every frame.
class SandboxWalkers : public Component {
public:
    SandboxWalkers(int count, uint64_t seed);
    void Update() override;
    void LateUpdate() override;

    const std::vector<Mat4>& matrices() const { return matrices_; }
    /// Where walker i stands now (its feet).
    Vec3 Position(int i) const;
    /// The walkers' one material and mesh.
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;

private:
    struct Walk {
        float radius, angle, angularSpeed;
    };
    std::vector<Walk> walks_;
    std::vector<Mat4> matrices_;
};

/// What the builder made, for tests and benchmarks to look at.
struct RenderSandbox {
    Camera* camera = nullptr;
    Light* light = nullptr;
    MeshRenderer* ground = nullptr;
    /// A blue box at the centre of the walkers' circles.
    MeshRenderer* landmark = nullptr;
    std::vector<MeshRenderer*> boxes;
    SandboxWalkers* walkers = nullptr;
    ScreenText* label = nullptr;
};

/// Fills `scene` with the sandbox: camera (tagged "MainCamera"), light, ground, boxes, trees,
/// walkers and a text line.
RenderSandbox BuildRenderSandbox(Scene& scene, const RenderSandboxOptions& options = {});

}  // namespace mobtown::content
