// Flat, coloured, textured triangles in screen pixels drawn over the frame (the UI), handed to a
// device in batches: each batch is one draw call with one texture, one material and one clip.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace mobtown {

class Material;
class Texture;

/// The screen look of a batch whose material has this name: a highlight band sweeping across the
/// element again and again, over the element's own picture. It reads the material's properties:
///   mainTexture        the band's texture ("_FlowTex"; none: a soft band drawn by the shader),
///   "_FlowlightColor"  the band's colour, its alpha the band's strength,
///   "_MoveSpeed"       element widths a second the band travels (a pass, then a rest, every
///                      4 widths),
///   "_Width"           the band's width (1: an eighth of the element),
///   "_AmScale"         a faint glow around the band, as a share of its strength,
///   "_Tiling"          (x, y in r, g) repeats of the band's texture across the band,
///   "_ClipSoftX", "_ClipSoftY"  pixels over which the band fades out at the element's edges,
///   "_Rect"            (x, y, width, height in r, g, b, a) the element on the screen, pixels from
///                      the bottom-left; without it the sprite's part of its texture stands in:
///   "_XOffset", "_YOffset", "_WidthRate", "_HeightRate"  that part, as shares of the texture.
inline constexpr const char* kFlowLightShaderName = "Custom/FlowLight";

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
