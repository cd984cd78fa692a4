/*
 * Collects scaled copies of four unit shapes and merges them into one mesh. The shape methods turn
 * position, rotation and size into a matrix and pass it to Add, which applies the current root;
 * Bake merges the list.
 */
#include "content/skins/ModelParts.h"

namespace mobtown::content {

namespace {
// Unit pieces shared by every model; few segments for the low-poly look.
const Mesh& UnitBox() {
    static const std::shared_ptr<Mesh> mesh = meshes::Box(Vec3::One());
    return *mesh;
}
const Mesh& UnitBall() {
    static const std::shared_ptr<Mesh> mesh = meshes::Sphere(0.5f, 8, 6);
    return *mesh;
}
const Mesh& UnitCylinder() {
    static const std::shared_ptr<Mesh> mesh = meshes::Cylinder(0.5f, 1.0f, 8);
    return *mesh;
}
const Mesh& UnitCone() {
    static const std::shared_ptr<Mesh> mesh = meshes::Cone(0.5f, 1.0f, 6);
    return *mesh;
}
}  // namespace

void ModelParts::Add(const Mesh* mesh, const Mat4& local, Color color) {
    // The root is multiplied in now, so a later SetRoot leaves earlier pieces where they are. The
    // mesh is kept as a bare pointer; the unit shapes are static and outlast the list.
    parts_.push_back({mesh, root_ * local, color, 0});
}

void ModelParts::Box(Vec3 center, Vec3 size, Color color, Quat rotation) {
    Add(&UnitBox(), Mat4::TRS(center, rotation, size), color);
}

void ModelParts::Ball(Vec3 center, Vec3 size, Color color, Quat rotation) {
    Add(&UnitBall(), Mat4::TRS(center, rotation, size), color);
}

void ModelParts::Cylinder(Vec3 center, Vec3 size, Color color, Quat rotation) {
    Add(&UnitCylinder(), Mat4::TRS(center, rotation, size), color);
}

void ModelParts::Cone(Vec3 base, Vec3 size, Color color, Quat rotation) {
    Add(&UnitCone(), Mat4::TRS(base, rotation, size), color);
}

Mat4 ModelParts::Limb(Vec3 pivot, Quat rotation, Vec3 size, Color color) {
    // Unit scale keeps the limb's size out of the frame; otherwise boxes attached to it would be
    // stretched too.
    const Mat4 frame = Mat4::TRS(pivot, rotation, Vec3::One());
    Attach(frame, {0.0f, -size.y * 0.5f, 0.0f}, size, color);
    return frame;
}

void ModelParts::Attach(const Mat4& frame, Vec3 offset, Vec3 size, Color color) {
    Add(&UnitBox(), frame * Mat4::TRS(offset, Quat::Identity(), size), color);
}

std::shared_ptr<Mesh> ModelParts::Bake(std::string name) const {
    std::shared_ptr<Mesh> mesh = meshes::Merge(parts_);
    mesh->name = std::move(name);
    return mesh;
}

}  // namespace mobtown::content
