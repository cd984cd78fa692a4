// What the canvases draw this frame, as textured, coloured quads in screen pixels, gathered into
// batches: one per run of quads that share a texture, a material and a clip rectangle. A device
// draws each batch in one call; the headless path builds the list the same way and draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace mobtown {

class Canvas;
class Material;
class Texture;
class Transform;

struct UIVertex {
    Vec2 position;  ///< screen pixels, origin bottom-left
    Vec2 uv;
    Color color;
};

struct UIBatch {
    const Texture* texture = nullptr;    ///< null: plain white, the colour alone
    const Material* material = nullptr;  ///< null: the plain UI look
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;  ///< drawn only inside `clip` (a mask above the quads)
    Rect clip;             ///< screen pixels
};

class UIDrawList {
public:
    /// Empties the list and keeps its memory, so a steady frame allocates nothing.
    void Clear();
    /// A quad from four corners (lower-left, upper-left, upper-right, lower-right) and the texture
    /// rectangle they show; it joins the last batch when texture, material and clip are the same.
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color,
                 const Material* material = nullptr);

    /// The enabled canvases' graphics, lowest canvas first and in draw order within each;
    /// what lies under a mask is clipped to it.
    void BuildAll();

    /// The clip rectangle of the quads added from now on (BuildAll sets it from the masks).
    void SetClip(bool clipped, Rect clip);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UIBatch>& batches() const { return batches_; }
    int quadCount() const { return int(vertices_.size() / 4); }

private:
    void BuildBelow(const Transform& transform);

    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIBatch> batches_;
    std::vector<Canvas*> canvases_;  // scratch
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace mobtown
