// The copies of one pass of the renderers marked `instanced`, grouped by mesh, sub-mesh, material
// and shadow flag and drawn group by group in device calls of at most 1023 copies. Groups keep the
// order in which the pass met them, and copies the order of the renderers, so a frame draws the
// same way every time. Engine-side: the renderer fills it; the storage is kept between passes, so
// a steady frame allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {

class Material;
class Mesh;
class RenderDevice;

class InstancedRenderers {
public:
    /// Forgets the last pass's copies.
    void Begin();
    /// One copy of a sub-mesh placed by `model`. `material` is null in the shadow pass, where
    /// only the mesh counts.
    void Add(const Mesh& mesh, int subMesh, const Material* material, bool receiveShadows, const Mat4& model);
    /// Draws every group of a colour pass.
    void Draw(RenderDevice& device);
    /// Draws every group as shadow casters.
    void DrawShadowCasters(RenderDevice& device);

    int groupCount() const { return static_cast<int>(groups_.size()); }

private:
    struct Group {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        bool receiveShadows;
        int count;
        size_t first;  ///< of its copies in `sorted_`, once sorted
    };
    struct Copy {
        int group;
        Mat4 model;
    };
    int FindOrAddGroup(const Mesh& mesh, int subMesh, const Material* material, bool receiveShadows);
    /// Puts the copies in `sorted_` group after group, each in the order it was added.
    void SortByGroup();

    std::vector<Group> groups_;
    std::vector<Copy> copies_;
    std::vector<Mat4> sorted_;
    /// An open-addressing table from a group's key to its index (-1 free); its size a power of two
    /// at least twice the groups.
    std::vector<int> slots_;
};

}  // namespace mobtown
