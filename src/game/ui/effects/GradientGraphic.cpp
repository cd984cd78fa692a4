#include "game/ui/effects/GradientGraphic.h"

#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"

namespace mobtown {

void AddColumnQuad(std::vector<UIQuad>& quads, float x0, float x1, float bottom, float top, Color left,
                   Color right) {
    quads.push_back({{{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}}, {left, left, right, right}});
}

const std::vector<UIQuad>& GradientGraphic::BuildMesh() const {
    quads_.clear();
    if (sampleCount >= 2) OnPopulateMesh(rectTransform().rect().size(), quads_);
    return quads_;
}

// Each corner keeps its own colour, times the graphic's colour: the device blends between them.
void GradientGraphic::Populate(UIDrawList& list) const {
    const RectTransform& rt = rectTransform();
    const Color tintColor = drawnColor();
    for (const UIQuad& q : BuildMesh()) {
        Vec2 corners[4];
        Color colors[4];
        for (int i = 0; i < 4; ++i) {
            const Vec3 p = rt.TransformPoint({q.position[i].x, q.position[i].y, 0});
            corners[i] = {p.x, p.y};
            const Color c = q.color[i];
            colors[i] = {c.r * tintColor.r, c.g * tintColor.g, c.b * tintColor.b, c.a * tintColor.a};
        }
        list.AddQuad(nullptr, corners, {0, 0, 1, 1}, colors, material);
    }
}

void GradientStripSingle::OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const {
    const int n = sampleCount;
    const float step = size.x / float(n - 1);
    for (int i = 1; i < n; ++i) {
        const float t0 = float(i - 1) / float(n - 1), t1 = float(i) / float(n - 1);
        AddColumnQuad(quads, -size.x / 2 + step * float(i - 1), -size.x / 2 + step * float(i), -size.y / 2,
                      size.y / 2, Color::Lerp(LeftColor, RightColor, Sample(t0)),
                      Color::Lerp(LeftColor, RightColor, Sample(t1)));
    }
}

void GradientStrip::OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const {
    const int n = sampleCount;
    const float step = (size.x / 2) / float(n - 1);
    auto colour = [&](float t) { return Color::Lerp(EdgeColor, CenterColor, Sample(t)); };
    for (int i = 1; i < n; ++i) {  // the left half, edge to centre
        const float t0 = float(i - 1) / float(n - 1), t1 = float(i) / float(n - 1);
        AddColumnQuad(quads, -size.x / 2 + step * float(i - 1), -size.x / 2 + step * float(i), -size.y / 2,
                      size.y / 2, colour(t0), colour(t1));
    }
    for (int i = 1; i < n; ++i) {  // the right half, centre to edge
        const float t0 = float(i - 1) / float(n - 1), t1 = float(i) / float(n - 1);
        AddColumnQuad(quads, step * float(i - 1), step * float(i), -size.y / 2, size.y / 2, colour(1 - t0),
                      colour(1 - t1));
    }
}

void GradientStripTilt::OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const {
    const size_t first = quads.size();
    GradientStrip::OnPopulateMesh(size, quads);
    const float shear = std::tan(angle * std::numbers::pi_v<float> / 180);
    for (size_t q = first; q < quads.size(); ++q)
        for (Vec2& p : quads[q].position) p.y += shear * p.x;
}

}  // namespace mobtown
