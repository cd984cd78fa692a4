/*
 * Builds meshes from flat faces and reworks existing ones. The shape functions work out corner
 * positions and hand them to a FlatBuilder, which finds each face's normal, turns the winding away
 * from a given inside point and collects the arrays until Build moves them into a Mesh. Merge
 * bakes placed and tinted parts into one mesh, and Weld goes the other way from flat shading by
 * joining equal vertices and recalculating the normals.
 */
#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace mobtown::meshes {

namespace {

/// Collects flat faces; each face gets its own vertices so that it shades with one normal.
class FlatBuilder {
public:
    /// A triangle whose front faces away from `inside` (a point inside the closed shape).
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 inside) {
        // The cross product is twice the triangle's area long, so its squared length also serves
        // as the test for a collapsed face.
        Vec3 n = Vec3::Cross(b - a, c - a);
        if (n.SqrLength() < 1e-12f) return;  // collapsed at a pole
        // The vector from the inside point to the face centre should agree with the normal. If
        // not, swapping two corners reverses the winding, and their uvs move with them.
        if (Vec3::Dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        Add(a, b, c, ua, ub, uc, n.Normalized());
    }
    /// A four-cornered face (corners in order around it), split in two with one normal.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
        // The diagonals' cross product weighs all four corners; for a unit square in order around
        // it is 2 long, twice the area, and points the way the winding does.
        Vec3 n = Vec3::Cross(c - a, d - b);
        if (n.SqrLength() < 1e-12f) {
            Triangle(a, b, c, {0, 0}, {1, 0}, {1, 1}, inside);
            return;
        }
        if (Vec3::Dot(n, (a + b + c + d) * 0.25f - inside) < 0) {
            // Swapping opposite corners b and d reverses the direction around the face yet keeps
            // the corners in perimeter order, which the split below relies on.
            std::swap(b, d);
            n = -n;
        }
        n = n.Normalized();
        uint32_t base = static_cast<uint32_t>(v.size());
        for (Vec3 p : {a, b, c, d}) {
            v.push_back(p);
            normals.push_back(n);
        }
        for (Vec2 t : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) uv.push_back(t);
        // Both halves keep the quad's winding: (a, b, c) and (a, c, d).
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Sized before v is moved away below. Build empties the builder's arrays, so it is called
        // once, after the last face.
        std::vector<Color> colors(v.size(), Color::White());
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(normals));
        mesh->SetColors(std::move(colors));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(indices), 0);
        return mesh;
    }

private:
    // Appends three new vertices even where positions repeat, because a shared vertex could hold
    // only one normal.
    void Add(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 n) {
        uint32_t base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, c});
        uv.insert(uv.end(), {ua, ub, uc});
        normals.insert(normals.end(), {n, n, n});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    std::vector<Vec3> v, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;
};

// Angle 0 lies on +x and a quarter turn on +z.
Vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

std::shared_ptr<Mesh> Box(Vec3 size) {
    FlatBuilder b;
    Vec3 h = size * 0.5f;
    // The bits of i pick the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // is +x, -y, +z.
    auto corner = [&](int i) {
        return Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    };
    // Faces in the order -x, +x, -y, +y, -z, +z. Neighbouring corners in a row differ in one bit,
    // so each row walks the perimeter as Quad needs; the direction may be either, since Quad turns
    // it outwards.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) b.Quad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), Vec3::Zero());
    return b.Build("Box");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    FlatBuilder b;
    float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        // Each segment makes one side quad and a triangle in each cap. With 12 segments, segment 3
        // spans 90 to 120 degrees and the whole mesh has 48 triangles.
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 b0 = OnCircle(radius, a0, -h), b1 = OnCircle(radius, a1, -h);
        Vec3 t0 = OnCircle(radius, a0, h), t1 = OnCircle(radius, a1, h);
        b.Quad(b0, b1, t1, t0, Vec3::Zero());
        b.Triangle({0, h, 0}, t0, t1, {0.5f, 0.5f}, {0, 0}, {1, 0}, Vec3::Zero());
        b.Triangle({0, -h, 0}, b0, b1, {0.5f, 0.5f}, {0, 0}, {1, 0}, Vec3::Zero());
    }
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    FlatBuilder b;
    // The inside point must lie off the base: the origin is in the base plane, where the outward
    // test would give zero and could not tell the two sides apart.
    Vec3 tip{0, height, 0}, inside{0, height * 0.25f, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 b0 = OnCircle(radius, a0, 0), b1 = OnCircle(radius, a1, 0);
        b.Triangle(tip, b0, b1, {0.5f, 1}, {0, 0}, {1, 0}, inside);
        b.Triangle({0, 0, 0}, b0, b1, {0.5f, 0.5f}, {0, 0}, {1, 0}, inside);
    }
    return b.Build("Cone");
}

namespace {
/// Rings of a sphere (or of the two halves of a capsule split at y = 0 and moved apart by `gap`).
void RoundShell(FlatBuilder& b, float radius, int segments, int rings, float gap) {
    for (int r = 0; r < rings; ++r) {
        // With 8 rings, row 2 runs from 45 to 67.5 degrees below the top pole. The cosine gives
        // the height of a ring and the sine its radius.
        float p0 = kPi * r / rings, p1 = kPi * (r + 1) / rings;  // from the top pole down
        float y0 = radius * std::cos(p0), y1 = radius * std::cos(p1);
        float r0 = radius * std::sin(p0), r1 = radius * std::sin(p1);
        // A row of faces belongs to the upper or the lower half, the equator row to both.
        float off0 = (y0 + y1) > 0 ? gap : -gap, off1 = off0;
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            Vec3 q0 = OnCircle(r0, a0, y0 + off0), q1 = OnCircle(r0, a1, y0 + off0);
            Vec3 q2 = OnCircle(r1, a1, y1 + off1), q3 = OnCircle(r1, a0, y1 + off1);
            // The centre of the half-sphere this row belongs to, moved by the same offset as its
            // vertices, so the outward test holds for both halves.
            Vec3 inside{0, off0, 0};
            // At a pole one ring shrinks to a point and two corners of the quad coincide, so the
            // first and last rows are single triangles.
            if (r == 0)
                b.Triangle(q0, q2, q3, {0.5f, 1}, {1, 0}, {0, 0}, inside);
            else if (r == rings - 1)
                b.Triangle(q0, q1, q2, {0, 1}, {1, 1}, {0.5f, 0}, inside);
            else
                b.Quad(q0, q1, q2, q3, inside);
        }
    }
}
}  // namespace

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    FlatBuilder b;
    // One ring would run from pole to pole with no radius at either end and leave no surface,
    // hence at least 2. A gap of zero lets the halves meet.
    RoundShell(b, radius, std::max(3, segments), std::max(2, rings), 0.0f);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // With radius 0.5 and height 2 this is 0.5: each cap centre sits 0.5 from the middle and its
    // pole at 1. A height below twice the radius gives 0, which leaves a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);  // half the straight part
    FlatBuilder b;
    // Doubling makes the ring count even, so a ring lies exactly on the equator and no row of
    // faces straddles the split.
    RoundShell(b, radius, segments, capRings * 2, half);
    if (half > 0)
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            b.Quad(OnCircle(radius, a0, -half), OnCircle(radius, a1, -half), OnCircle(radius, a1, half),
                   OnCircle(radius, a0, half), Vec3::Zero());
        }
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    FlatBuilder b;
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // Edges are computed from the cell index rather than summed up, so neighbours get the
            // same value. Width 10 in 4 cells puts cell 1 between -2.5 and 0.
            float x0 = -width * 0.5f + width * x / cellsX, x1 = -width * 0.5f + width * (x + 1) / cellsX;
            float z0 = -depth * 0.5f + depth * z / cellsZ, z1 = -depth * 0.5f + depth * (z + 1) / cellsZ;
            // The plane encloses nothing, so a point below it stands in as the inside and makes
            // the faces front upwards.
            b.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, -1, 0});
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts) {
    std::vector<Vec3> v, n;
    std::vector<Color> c;
    std::vector<Vec2> uv;
    std::vector<std::vector<uint32_t>> sub;
    for (const MeshPart& part : parts) {
        if (!part.mesh || part.subMesh < 0) continue;
        const Mesh& m = *part.mesh;
        // The part's indices count from 0; adding the number of vertices already merged points
        // them at its own vertices.
        const uint32_t base = static_cast<uint32_t>(v.size());
        // Normals go through the inverse transpose so that non-uniform scales keep them upright.
        Mat4 normalMatrix = part.transform.Inverse();
        for (int i = 0, count = m.vertexCount(); i < count; ++i) {
            v.push_back(part.transform.MultiplyPoint(m.vertices()[i]));
            Vec3 ln = static_cast<size_t>(i) < m.normals().size() ? m.normals()[i] : Vec3::Up();
            // Reading the inverse with row and column swapped applies its transpose. Under scale
            // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
            Vec3 wn{
                normalMatrix.At(0, 0) * ln.x + normalMatrix.At(1, 0) * ln.y + normalMatrix.At(2, 0) * ln.z,
                normalMatrix.At(0, 1) * ln.x + normalMatrix.At(1, 1) * ln.y + normalMatrix.At(2, 1) * ln.z,
                normalMatrix.At(0, 2) * ln.x + normalMatrix.At(1, 2) * ln.y + normalMatrix.At(2, 2) * ln.z};
            n.push_back(wn.Normalized());
            Color vc = static_cast<size_t>(i) < m.colors().size() ? m.colors()[i] : Color::White();
            c.push_back({vc.r * part.color.r, vc.g * part.color.g, vc.b * part.color.b, vc.a * part.color.a});
            uv.push_back(static_cast<size_t>(i) < m.uv().size() ? m.uv()[i] : Vec2{});
        }
        // Lower sub-meshes that no part fills stay as empty lists, so material numbers keep their
        // meaning.
        if (sub.size() <= static_cast<size_t>(part.subMesh))
            sub.resize(static_cast<size_t>(part.subMesh) + 1);
        auto& target = sub[static_cast<size_t>(part.subMesh)];
        // A mirroring transform turns faces inside out; swap two corners to keep fronts outwards.
        Vec3 c0{part.transform.At(0, 0), part.transform.At(1, 0), part.transform.At(2, 0)};
        Vec3 c1{part.transform.At(0, 1), part.transform.At(1, 1), part.transform.At(2, 1)};
        Vec3 c2{part.transform.At(0, 2), part.transform.At(1, 2), part.transform.At(2, 2)};
        // This triple product of the matrix columns is the determinant of its 3×3 part: scale (-1,
        // 1, 1) gives -1, while mirroring two axes gives +1 and needs no swap.
        bool mirrored = Vec3::Dot(Vec3::Cross(c0, c1), c2) < 0;
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& idx = m.GetTriangles(s);
            // An incomplete triple at the end of an index list is dropped.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                target.push_back(base + idx[i]);
                target.push_back(base + idx[mirrored ? i + 2 : i + 1]);
                target.push_back(base + idx[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>("Merged");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetColors(std::move(c));
    mesh->SetUVs(std::move(uv));
    // Even a merge without any usable part yields one, empty, sub-mesh.
    if (sub.empty()) sub.resize(1);
    for (size_t s = 0; s < sub.size(); ++s) mesh->SetTriangles(std::move(sub[s]), static_cast<int>(s));
    return mesh;
}

// Replaces the whole colour array, so it also works on a mesh that had no colours.
void Paint(Mesh& mesh, Color color) { mesh.SetColors(std::vector<Color>(mesh.vertices().size(), color)); }

std::shared_ptr<Mesh> Weld(const Mesh& mesh) {
    // Positions are compared on a 0.1 mm grid so that corners computed twice still meet.
    struct Key {
        int64_t x, y, z;
        uint32_t rgba;
        bool operator<(const Key& o) const {
            return std::tie(x, y, z, rgba) < std::tie(o.x, o.y, o.z, o.rgba);
        }
    };
    // Coordinates 1.00004 and 1.00001 both become 10000 and match, while 1.00006 becomes 10001.
    auto q = [](float v) { return static_cast<int64_t>(std::llround(v * 1e4)); };
    auto pack = [](Color c) {
        auto b = [](float v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        // One byte per channel, so colours that differ by less than the rounding step count as
        // equal. Colour is part of the key to keep a sharp edge between differently coloured
        // faces.
        return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
    };
    const size_t n = mesh.vertices().size();
    // Colours and uvs are used only when there is one for each vertex; otherwise white and a
    // default uv stand in.
    const bool hasColor = mesh.colors().size() == n, hasUV = mesh.uv().size() == n;
    std::map<Key, uint32_t> seen;
    std::vector<uint32_t> remap(n);
    std::vector<Vec3> v;
    std::vector<Color> c;
    std::vector<Vec2> uv;
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = mesh.vertices()[i];
        Color col = hasColor ? mesh.colors()[i] : Color::White();
        // The offered index is the next free slot in v. For a known key the map keeps its old
        // entry, so remap leads to the first vertex with that key.
        auto [it, added] =
            seen.try_emplace(Key{q(p.x), q(p.y), q(p.z), pack(col)}, static_cast<uint32_t>(v.size()));
        if (added) {
            v.push_back(p);
            c.push_back(col);
            uv.push_back(hasUV ? mesh.uv()[i] : Vec2{});
        }
        remap[i] = it->second;
    }
    auto welded = std::make_shared<Mesh>(mesh.name);
    welded->SetVertices(std::move(v));
    welded->SetColors(std::move(c));
    welded->SetUVs(std::move(uv));
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        std::vector<uint32_t> idx = mesh.GetTriangles(s);
        // An index past the source's vertices would read outside remap, so it becomes 0.
        for (uint32_t& i : idx) i = i < n ? remap[i] : 0;
        welded->SetTriangles(std::move(idx), s);
    }
    // Must follow both the vertices and all the triangles, since the normals come from the joined
    // faces.
    welded->RecalculateNormals();
    return welded;
}

}  // namespace mobtown::meshes
