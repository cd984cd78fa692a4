// Pieces of one town prop in its own box (origin at the bottom centre, front towards +z), baked
// into one flat-shaded mesh: the model primitives plus rounded boxes and gables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/skins/ModelParts.h"
#include "engine/core/Math.h"

namespace mobtown::content {

class PropBuilder {
public:
    /// Turns every later piece by `yawDegrees` about the upright axis through the origin.
    void TurnAll(float yawDegrees) { parts_.SetRoot(Mat4::TRS({}, Quat::Yaw(yawDegrees), Vec3::One())); }

    /// A box between the corners `lo` and `hi`.
    void Block(Vec3 lo, Vec3 hi, Color color);
    /// A box between `lo` and `hi` whose twelve edges are cut at 45° by `bevel` metres (at most
    /// 45 % of its smallest side): the game's rounded look at twenty-six faces.
    void RoundBlock(Vec3 lo, Vec3 hi, float bevel, Color color);
    /// A cylinder of diameters `size.x`/`size.z` and length `size.y` along its axis (upright before
    /// `rotation`), centred at `center`.
    void Cylinder(Vec3 center, Vec3 size, Color color, Quat rotation = Quat::Identity());
    /// A ball stretched to the diameters `size`, centred.
    void Ball(Vec3 center, Vec3 size, Color color);
    /// An upright cone with its base of diameters `size.x`/`size.z` centred at `base`.
    void Cone(Vec3 base, Vec3 size, Color color);
    /// A gable roof: a base of `size.x` by `size.z` centred at `base`, the ridge `size.y` above it,
    /// running along z (or along x with `ridgeAlongX`).
    void Gable(Vec3 base, Vec3 size, Color color, bool ridgeAlongX = false);

    std::shared_ptr<Mesh> Bake(std::string name) const { return parts_.Bake(std::move(name)); }

private:
    const Mesh& Keep(std::shared_ptr<Mesh> mesh);
    static std::shared_ptr<Mesh> GableAlongZ(Vec3 size);

    ModelParts parts_;
    std::vector<std::shared_ptr<Mesh>> owned_;
};

}  // namespace mobtown::content
