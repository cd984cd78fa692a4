// A screen canvas: the root of a tree of UI objects drawn over the game, laid out in canvas units
// that a scaler maps onto the screen's pixels.
//
// The canvas's RectTransform is a root with its corner at the world origin and its local scale set
// to the scale factor, so world x-y coordinates under a canvas are screen pixels (origin
// bottom-left, y up, as Input reports the pointer). Canvases with a higher sort order draw over and
// take the pointer before those with a lower one; equal orders go by the order they were enabled.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {

class RectTransform;
class Scene;

/// The UI's reference resolution: a portrait phone screen, the size the game's views are made for.
inline constexpr Vec2 kReferenceResolution{540, 960};

enum class ScaleMode {
    /// Canvas units follow the screen's size against the reference resolution.
    ScaleWithScreenSize,
    /// One canvas unit is one window point: the HiDPI scale (pixels per point) and nothing else.
    ConstantPixelSize,
};

enum class ScreenMatch {
    /// The whole reference rectangle fits on the screen; the canvas grows along the longer side.
    Expand,
    /// Follows the width (0), the height (1) or a blend of the two in log space.
    MatchWidthOrHeight,
};

struct CanvasScaler {
    ScaleMode mode = ScaleMode::ScaleWithScreenSize;
    ScreenMatch match = ScreenMatch::Expand;
    Vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;  ///< MatchWidthOrHeight: 0 the width, 1 the height
    float scale = 1.0f;               ///< ConstantPixelSize: canvas units per window point

    /// Screen pixels per canvas unit for a screen of `screenPixels` at `pixelsPerPoint`.
    float ScaleFactor(Vec2 screenPixels, float pixelsPerPoint) const;
};

class Canvas : public Component {
public:
    int sortOrder = 0;
    /// False: the pointer passes through this canvas as if it were not there.
    bool blocksRaycasts = true;
    CanvasScaler scaler;

    /// A new root object with a canvas laid out to the screen.
    static Canvas* Create(Scene& scene, std::string name, int sortOrder = 0);

    RectTransform& rectTransform() const;
    /// Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    /// The canvas's size in canvas units: the screen's size over the scale factor.
    Vec2 size() const;

    /// Lays the canvas out on a screen of `screenPixels`; children follow by their anchors.
    void LayOut(Vec2 screenPixels, float pixelsPerPoint);
    /// Lays out to the screen of SetScreen when it changed since this canvas's last layout.
    void LayOutToScreen();

    /// The screen every canvas lays out to: drawable pixels, and drawable pixels per window point
    /// (2 on a HiDPI display). The event system sets it from each frame's input; until then it is
    /// the reference resolution at one pixel a point. Sizes below one pixel are raised to one.
    static void SetScreen(Vec2 pixels, float pixelsPerPoint);
    static Vec2 screenPixels() { return screen_; }
    static float pixelsPerPoint() { return pixelsPerPoint_; }

    /// The enabled canvases, top-most first (higher sort order; later enabled on equal orders).
    static void TopMostFirst(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { LayOutToScreen(); }

private:
    float scaleFactor_ = 1.0f;
    Vec2 laidOutScreen_{-1, -1};
    float laidOutPixelsPerPoint_ = -1;
    static inline Vec2 screen_ = kReferenceResolution;
    static inline float pixelsPerPoint_ = 1.0f;
};

}  // namespace mobtown
