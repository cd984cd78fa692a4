// UI graphics that build their own mesh instead of showing an image: a row of quads across
// their rectangle, coloured per vertex. The gradient strips and the wave are made this way.
#pragma once

#include <vector>

#include "engine/flow/AnimationCurve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace mobtown {

/// One quad of a mesh, in the graphic's own space: corners lower-left, upper-left, upper-right,
/// lower-right, each with its colour.
struct UIQuad {
    Vec2 position[4];
    Color color[4];
};

class GradientGraphic : public Graphic {
public:
    /// Columns of vertices across the rectangle; nothing is drawn below 2. Set in the template.
    int sampleCount = 2;
    /// Maps the position across (0 to 1) to the share of the second colour.
    AnimationCurve sampleCurve = AnimationCurve::Linear(0, 0, 1, 1);

    /// The mesh as it is built now: cleared and refilled from the rectangle's size (the scratch
    /// keeps its memory, so a steady frame allocates nothing).
    const std::vector<UIQuad>& BuildMesh() const;

    void Populate(UIDrawList& list) const override;

protected:
    /// Adds the quads for a rectangle of `size`.
    virtual void OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const = 0;
    /// The curve's share at t, for lerp between the two colours.
    float Sample(float t) const { return sampleCurve.Evaluate(t); }

private:
    mutable std::vector<UIQuad> quads_;
};

/// One gradient from `LeftColor` at the left to `RightColor` at the right.
class GradientStripSingle : public GradientGraphic {
public:
    Color LeftColor = Color::White(), RightColor = Color::White();

protected:
    void OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const override;
};

/// Symmetric: `EdgeColor` at both sides, `CenterColor` in the middle.
class GradientStrip : public GradientGraphic {
public:
    Color EdgeColor = Color::White(), CenterColor = Color::White();

protected:
    void OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const override;
};

/// As GradientStrip, sheared: every vertex moves up by tan(angle) times its x.
class GradientStripTilt : public GradientStrip {
public:
    /// Degrees.
    float angle = 0;

protected:
    void OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const override;
};

/// Adds one quad from x0 to x1 between `bottom` and `top`, its left and right edges coloured.
void AddColumnQuad(std::vector<UIQuad>& quads, float x0, float x1, float bottom, float top, Color left,
                   Color right);

}  // namespace mobtown
