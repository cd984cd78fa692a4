#include "content/town/look/PropBuilder.h"

#include <algorithm>
#include <cstdint>

namespace mobtown::content {

namespace {

/// A mesh of convex faces, each with its own corners so that it shades flat; every face is wound
/// to look away from `inside`.
std::shared_ptr<Mesh> FlatFaces(const std::vector<std::vector<Vec3>>& faces, Vec3 inside) {
    std::vector<Vec3> vertices, normals;
    std::vector<uint32_t> indices;
    for (std::vector<Vec3> face : faces) {
        Vec3 n{}, middle{};
        // Newell's normal: right for any flat polygon, whatever its first corners.
        for (size_t i = 0; i < face.size(); ++i) {
            const Vec3 a = face[i], b = face[(i + 1) % face.size()];
            n = n + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
            middle = middle + a;
        }
        if (n.SqrLength() < 1e-12f) continue;
        middle = middle / static_cast<float>(face.size());
        if (Vec3::Dot(n, middle - inside) < 0) {
            std::reverse(face.begin(), face.end());
            n = -n;
        }
        n = n.Normalized();
        const auto base = static_cast<uint32_t>(vertices.size());
        for (Vec3 p : face) {
            vertices.push_back(p);
            normals.push_back(n);
        }
        for (uint32_t i = 1; i + 1 < face.size(); ++i)
            indices.insert(indices.end(), {base, base + i, base + i + 1});
    }
    auto mesh = std::make_shared<Mesh>("Faces");
    const size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::vector<Color>(count, Color::White()));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

Vec3 Middle(Vec3 lo, Vec3 hi) { return (lo + hi) * 0.5f; }

}  // namespace

const Mesh& PropBuilder::Keep(std::shared_ptr<Mesh> mesh) {
    owned_.push_back(std::move(mesh));
    return *owned_.back();
}

void PropBuilder::Block(Vec3 lo, Vec3 hi, Color color) {
    static const std::shared_ptr<Mesh> unit = meshes::Box(Vec3::One());
    parts_.Piece(*unit, Mat4::TRS(Middle(lo, hi), Quat::Identity(), hi - lo), color);
}

void PropBuilder::RoundBlock(Vec3 lo, Vec3 hi, float bevel, Color color) {
    const Vec3 h = (hi - lo) * 0.5f;
    bevel = std::clamp(bevel, 0.0f, 0.45f * 2.0f * std::min({h.x, h.y, h.z}));
    if (bevel <= 0.0f) return Block(lo, hi, color);
    const Vec3 in = h - Vec3{bevel, bevel, bevel};
    // Each corner is cut into three points, one on each of the faces that meet there.
    auto onX = [&](int sx, int sy, int sz) { return Vec3{sx * h.x, sy * in.y, sz * in.z}; };
    auto onY = [&](int sx, int sy, int sz) { return Vec3{sx * in.x, sy * h.y, sz * in.z}; };
    auto onZ = [&](int sx, int sy, int sz) { return Vec3{sx * in.x, sy * in.y, sz * h.z}; };
    std::vector<std::vector<Vec3>> faces;
    for (int s : {-1, 1}) {
        faces.push_back({onX(s, -1, -1), onX(s, 1, -1), onX(s, 1, 1), onX(s, -1, 1)});
        faces.push_back({onY(-1, s, -1), onY(1, s, -1), onY(1, s, 1), onY(-1, s, 1)});
        faces.push_back({onZ(-1, -1, s), onZ(1, -1, s), onZ(1, 1, s), onZ(-1, 1, s)});
        for (int t : {-1, 1}) {
            faces.push_back({onY(-1, s, t), onY(1, s, t), onZ(1, s, t), onZ(-1, s, t)});  // edges along x
            faces.push_back({onX(s, -1, t), onX(s, 1, t), onZ(s, 1, t), onZ(s, -1, t)});  // along y
            faces.push_back({onX(s, t, -1), onX(s, t, 1), onY(s, t, 1), onY(s, t, -1)});  // along z
            for (int u : {-1, 1}) faces.push_back({onX(s, t, u), onY(s, t, u), onZ(s, t, u)});
        }
    }
    const Mesh& mesh = Keep(FlatFaces(faces, Vec3::Zero()));
    parts_.Piece(mesh, Mat4::TRS(Middle(lo, hi), Quat::Identity(), Vec3::One()), color);
}

void PropBuilder::Cylinder(Vec3 center, Vec3 size, Color color, Quat rotation) {
    parts_.Cylinder(center, size, color, rotation);
}

void PropBuilder::Ball(Vec3 center, Vec3 size, Color color) {
    // Eight sides and four rings (32 faces) read as round from the game's height, at 40 % of the
    // faces of the models' six-ring ball: the town's trees and bushes are many.
    static const std::shared_ptr<Mesh> unit = meshes::Sphere(0.5f, 8, 4);
    parts_.Piece(*unit, Mat4::TRS(center, Quat::Identity(), size), color);
}

void PropBuilder::Cone(Vec3 base, Vec3 size, Color color) {
    // Eight sides, so that the cone reaches its box on x and z alike.
    static const std::shared_ptr<Mesh> unit = meshes::Cone(0.5f, 1.0f, 8);
    parts_.Piece(*unit, Mat4::TRS(base, Quat::Identity(), size), color);
}

void PropBuilder::Gable(Vec3 base, Vec3 size, Color color, bool ridgeAlongX) {
    if (ridgeAlongX) {
        // The same gable built along z on the swapped base, turned a quarter.
        const Mesh& mesh = Keep(GableAlongZ({size.z, size.y, size.x}));
        parts_.Piece(mesh, Mat4::TRS(base, Quat::Yaw(90.0f), Vec3::One()), color);
        return;
    }
    parts_.Piece(Keep(GableAlongZ(size)), Mat4::TRS(base, Quat::Identity(), Vec3::One()), color);
}

std::shared_ptr<Mesh> PropBuilder::GableAlongZ(Vec3 size) {
    const float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
    const Vec3 a{-x, 0, -z}, b{x, 0, -z}, c{x, 0, z}, d{-x, 0, z}, ridgeBack{0, y, -z}, ridgeFront{0, y, z};
    return FlatFaces({{a, b, c, d},
                      {a, d, ridgeFront, ridgeBack},
                      {b, ridgeBack, ridgeFront, c},
                      {a, ridgeBack, b},
                      {d, c, ridgeFront}},
                     {0, y * 0.3f, 0});
}

}  // namespace mobtown::content
