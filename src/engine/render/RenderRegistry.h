// The scene's drawing registry (a scene extension): the enabled cameras, lights and mesh renderers,
// and what was submitted for the frame (instanced batches, overlay meshes). Engine-side: the game
// uses the components and Renderer instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/InstancedRenderers.h"

namespace mobtown {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;

class RenderRegistry : public SceneExtension {
public:
    /// Registers a hook that drops last frame's undrawn submissions when a frame starts, so a
    /// scene that is never drawn (headless) does not pile them up.
    explicit RenderRegistry(Scene& scene);

    struct Batch {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        size_t first;  ///< index of the first matrix in `matrices`
        int count;
    };
    struct OverlayItem {
        const Mesh* mesh;
        const Material* material;
        Mat4 model;
    };

    // In the order they were enabled.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> renderers;

    std::vector<Batch> batches;
    std::vector<Mat4> matrices;
    std::vector<OverlayItem> overlay;

    // Scratch lists of the renderer, kept so that drawing a frame does not allocate.
    std::vector<Camera*> cameraOrder;
    struct Blended {
        float distance;  ///< squared, from the camera
        size_t order;    ///< keeps equal distances in registration order
        const MeshRenderer* renderer;
    };
    std::vector<Blended> blended;
    /// The copies of the instanced renderers in the pass being drawn.
    InstancedRenderers instancedRenderers;

    template <typename T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    /// Forgets the frame's submissions, keeping the storage.
    void ClearFrame() {
        batches.clear();
        matrices.clear();
        overlay.clear();
    }
};

}  // namespace mobtown
