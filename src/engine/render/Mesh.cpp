/*
 * Holds vertex arrays and index lists on the CPU, with a bounding box and a version number derived
 * from them. Methods that change geometry raise the version so that a device can tell its copy is
 * stale; those that replace positions also refresh the box.
 */
#include "engine/render/Mesh.h"

#include <limits>

namespace mobtown {

void Bounds::Encapsulate(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // Starts from a transformed corner, because a default box would pull the origin into the
    // result.
    Bounds out{m.MultiplyPoint(min), m.MultiplyPoint(min)};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max per axis: i = 5 takes max.x, min.y, max.z.
        Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.Encapsulate(m.MultiplyPoint(corner));
    }
    return out;
}

void Mesh::SetVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(0, count)));
    ++version_;
}

// A negative index changes nothing, not even the version. Growing the list leaves any skipped
// sub-meshes empty.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    ++version_;
}

void Mesh::AssignGeometry(std::span<const Vec3> v, std::span<const Vec2> uv, std::span<const Color> c,
                          std::span<const uint32_t> indices) {
    vertices_.assign(v.begin(), v.end());
    uv_.assign(uv.begin(), uv.end());
    colors_.assign(c.begin(), c.end());
    // The old normals belonged to the former positions.
    normals_.clear();
    subMeshes_.resize(1);
    subMeshes_[0].assign(indices.begin(), indices.end());
    RecalculateBounds();
    ++version_;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad index stays valid.
    static const std::vector<uint32_t> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::triangleCount(int subMesh) const {
    if (subMesh >= 0) return static_cast<int>(GetTriangles(subMesh).size() / 3);
    size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size() / 3;
    return static_cast<int>(n);
}

// The cross product is left unnormalised while summing: its length is twice the triangle's area,
// so larger faces weigh more in a shared vertex.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> n(vertices_.size());
    for (const auto& indices : subMeshes_)
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // Triangles that name a missing vertex are skipped before anything is read through
            // their indices.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    // Vertices in no triangle, or whose faces cancel out, have no direction to normalise and get
    // up instead.
    for (auto& v : n) v = v.SqrLength() > 0 ? v.Normalized() : Vec3::Up();
    SetNormals(std::move(n));
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Seeded with a real vertex so that the box need not contain the origin; without vertices it
    // is a zero box.
    bounds_ = {vertices_[0], vertices_[0]};
    for (const Vec3& v : vertices_) bounds_.Encapsulate(v);
}

}  // namespace mobtown
