// The UI's part of the app's frame: the frame's UIInput made from the engine's input (the same
// headless, where tests and the autopilot queue the events), handed to the scene's event system,
// and the canvases drawn through the device in batches after the scene.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenQuads.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIInput.h"

namespace mobtown {

class RenderDevice;

class UiFrame {
public:
    /// The UI's input of this frame from Input (read already) on a screen of `screenPixels` at
    /// `pixelsPerPoint` drawable pixels per window point.
    UIInput ReadInput(Vec2 screenPixels, float pixelsPerPoint);

    /// Hands the frame's input to the current event system, if there is one.
    void Process(Vec2 screenPixels, float pixelsPerPoint);

    /// Builds the canvases' draw list and draws it over the frame on the screen of
    /// `width` × `height` pixels, one device call per batch.
    void Draw(RenderDevice& device, int width, int height);
    /// Hands an already built list to the device (Draw's second half).
    void Submit(const UIDrawList& list, RenderDevice& device, int width, int height);

    const UIDrawList& list() const { return list_; }

private:
    UIDrawList list_;
    std::vector<ScreenVertex> vertices_;  // kept for their capacity: a steady frame allocates nothing
    std::vector<ScreenBatch> batches_;
    bool touchDriven_ = false;
};

}  // namespace mobtown
