// Triangle meshes: positions, normals, colours and uvs per vertex, and sub-meshes (one index list
// per material). Built on the CPU; a drawing device uploads a copy on first draw and again after
// a change.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DeviceResource.h"

namespace mobtown {

/// An axis-aligned box.
struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    void Encapsulate(Vec3 p);
    /// The box around this one after `m` (all eight corners transformed).
    Bounds Transformed(const Mat4& m) const;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    /// Empty, or one per vertex; a mesh without colours draws white vertices.
    const std::vector<Color>& colors() const { return colors_; }
    /// Empty, or one per vertex.
    const std::vector<Vec2>& uv() const { return uv_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    /// Sets the positions and recomputes the bounds. Normals, colours and uvs of another length
    /// than the positions are dropped when drawn.
    void SetVertices(std::vector<Vec3> v);
    void SetNormals(std::vector<Vec3> n);
    void SetColors(std::vector<Color> c);
    void SetUVs(std::vector<Vec2> uv);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    /// Indices of one sub-mesh, three per triangle (a, b, c) wound so that Cross(b - a, c - a)
    /// points out of the front face;
    /// the sub-mesh list grows to hold `subMesh`.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    /// Rewrites the mesh as one sub-mesh of `indices` over positions, uvs and colours copied into
    /// its own buffers (no normals): a mesh rebuilt during play, such as a line of text, keeps
    /// the room it has and allocates only when it outgrows it.
    void AssignGeometry(std::span<const Vec3> v, std::span<const Vec2> uv, std::span<const Color> c,
                        std::span<const uint32_t> indices);
    /// The sub-mesh's indices; empty for an index out of range.
    const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;
    /// Triangles of one sub-mesh, or of all when `subMesh` < 0.
    int triangleCount(int subMesh = -1) const;

    /// Face-averaged normals from the positions and triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    Bounds bounds() const { return bounds_; }

    /// Grows on every change: a device re-uploads its copy when it sees a newer version.
    uint32_t version() const { return version_; }
    const DeviceSlot& deviceSlot() const { return slot_; }

private:
    std::vector<Vec3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<Vec2> uv_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    uint32_t version_ = 1;
    DeviceSlot slot_;
};

}  // namespace mobtown
