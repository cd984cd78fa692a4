#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {
namespace {

// The enabled canvases in the order they were enabled.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

float CanvasScaler::ScaleFactor(Vec2 screenPixels, float pixelsPerPoint) const {
    if (mode == ScaleMode::ConstantPixelSize) return scale * pixelsPerPoint;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float byWidth = screenPixels.x / referenceResolution.x;
    float byHeight = screenPixels.y / referenceResolution.y;
    if (match == ScreenMatch::Expand) return std::min(byWidth, byHeight);
    // In log space, so that half way between a screen twice as wide and one half as tall is 1.
    float t = Clamp01(matchWidthOrHeight);
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

Canvas* Canvas::Create(Scene& scene, std::string name, int sortOrder) {
    RectTransform* root = RectTransform::CreateRoot(scene, std::move(name), {1, 1});
    auto* canvas = root->gameObject().AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->LayOutToScreen();
    return canvas;
}

RectTransform& Canvas::rectTransform() const { return *RectTransform::Of(gameObject()); }

Vec2 Canvas::size() const { return rectTransform().sizeDelta(); }

void Canvas::LayOut(Vec2 screenPixels, float pixelsPerPoint) {
    RectTransform& root = rectTransform();
    scaleFactor_ = scaler.ScaleFactor(screenPixels, pixelsPerPoint);
    if (!(scaleFactor_ > 0)) scaleFactor_ = 1.0f;
    root.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    root.SetSizeDelta(screenPixels * (1.0f / scaleFactor_));
    laidOutScreen_ = screenPixels;
    laidOutPixelsPerPoint_ = pixelsPerPoint;
}

void Canvas::LayOutToScreen() {
    if (screen_.x == laidOutScreen_.x && screen_.y == laidOutScreen_.y &&
        pixelsPerPoint_ == laidOutPixelsPerPoint_)
        return;
    LayOut(screen_, pixelsPerPoint_);
}

void Canvas::SetScreen(Vec2 pixels, float pixelsPerPoint) {
    screen_ = {pixels.x < 1 ? 1.0f : pixels.x, pixels.y < 1 ? 1.0f : pixels.y};
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
}

void Canvas::TopMostFirst(std::vector<Canvas*>& out) {
    out.assign(Enabled().rbegin(), Enabled().rend());
    // An insertion sort: canvases are few, and unlike a stable sort it needs no buffer, so a
    // frame's hit tests and drawing allocate nothing.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortOrder > out[j - 1]->sortOrder; --j)
            std::swap(out[j], out[j - 1]);
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
    LayOutToScreen();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

}  // namespace mobtown
