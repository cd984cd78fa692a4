// Shapes as signed distance functions in pixels (negative inside), and their rasterisation into
// RGBA textures with edges smoothed over one pixel. The UI's panels, buttons, icons and badges are
// drawn this way, in code.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {
class Texture;
}

namespace mobtown::content::sdf {

/// Distance from a point to the shape's edge: negative inside, positive outside.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius);
/// A box of half-size `half` around `centre` with corners rounded by `radius`.
Shape RoundedBox(Vec2 centre, Vec2 half, float radius);
/// A stroke of width 2 × `radius` from a to b, round at both ends.
Shape Segment(Vec2 a, Vec2 b, float radius);
/// A filled polygon (any simple outline, either winding).
Shape Polygon(std::vector<Vec2> points);
/// The outline of `shape`, `width` wide, centred on its edge.
Shape Ring(Shape shape, float width);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
/// `shape` turned by `degrees` about `centre`.
Shape Rotate(Shape shape, Vec2 centre, float degrees);

/// Layers painted in order, each over the ones before.
class Painter {
public:
    Painter(int width, int height) : width_(width), height_(height) {}
    void Fill(Shape shape, Color color) { layers_.push_back({std::move(shape), color}); }
    /// The picture; pixel centres sit at (x + 0.5, y + 0.5), y up from the bottom row.
    std::unique_ptr<Texture> Rasterise() const;

private:
    struct Layer {
        Shape shape;
        Color color;
    };
    int width_, height_;
    std::vector<Layer> layers_;
};

}  // namespace mobtown::content::sdf
