// Flat, coloured, textured triangles in screen pixels drawn over the frame (the UI), handed to a
// device in batches: each batch is one draw call with one texture, one material and one clip.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace mobtown {

class Material;
class Texture;

struct ScreenVertex {
    Vec2 position;  ///< screen pixels, origin bottom-left
    Vec2 uv;
    Color color;
};

struct ScreenBatch {
    const Texture* texture = nullptr;    ///< null: plain white, the vertex colour alone
    const Material* material = nullptr;  ///< null: the plain screen look; else its colour tints
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};  ///< clipped: x, y, width, height in screen pixels, bottom-left origin
};

/// Views of the caller's arrays, valid for the call.
struct ScreenQuadList {
    const ScreenVertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint32_t* indices = nullptr;
    size_t indexCount = 0;
    const ScreenBatch* batches = nullptr;
    size_t batchCount = 0;
};

}  // namespace mobtown
