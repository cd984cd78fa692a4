// What the canvases draw this frame, as textured, coloured quads in screen pixels, gathered into
// batches of quads that share a texture, a material and a clip rectangle. A device draws each
// batch in one call; the headless path builds the list the same way and draws nothing.
//
// Within a canvas the list reorders what does not overlap: a graphic joins the batch of an
// earlier graphic of the same texture unless something of another texture drawn in between
// overlaps it, so sixty buttons with labels make two batches, not a hundred and twenty, and the
// picture is the same as drawing in order. Canvases never mix: a higher one draws over.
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

/// A graphic's own plane to screen pixels: an affine map.
struct UIToScreen {
    Vec2 origin, x{1, 0}, y{0, 1};  ///< where (0, 0) goes, and where the unit steps go
    Vec2 operator()(Vec2 p) const { return origin + x * p.x + y * p.y; }
};

class UIDrawList {
public:
    /// Empties the list and keeps its memory, so a steady frame allocates nothing.
    void Clear();
    /// A quad from four corners (lower-left, upper-left, upper-right, lower-right) and the texture
    /// rectangle they show, in one colour or a colour a corner (gradients).
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color,
                 const Material* material = nullptr);
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, const Color (&colors)[4],
                 const Material* material = nullptr);

    /// The enabled canvases' graphics, lowest canvas first; what lies under a mask is clipped to it.
    void BuildAll();

    /// The clip rectangle of the quads added from now on (BuildAll sets it from the masks).
    void SetClip(bool clipped, Rect clip);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UIBatch>& batches() const { return batches_; }
    int quadCount() const { return int(vertices_.size() / 4); }

private:
    struct Key {
        const Texture* texture;
        const Material* material;
        bool clipped;
        Rect clip;
        bool operator==(const Key&) const = default;
    };
    // The quads of one graphic that share a key, and where they lie on screen.
    struct Chunk {
        uint32_t key, firstQuad, quadCount;
        int depth;
        Rect bounds;
    };

    void BuildBelow(const Transform& transform);
    uint32_t KeyIndex(const Key& key);
    void Emit(const Key& key, const UIVertex* quad);  // one quad's four vertices, in order
    void ResolveCanvas();                             // the staged chunks, reordered, into the list

    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIBatch> batches_;
    std::vector<Canvas*> canvases_;  // scratch
    bool clipped_ = false;
    Rect clip_;
    // While building: the canvas's quads as drawn, in chunks, before they are reordered.
    bool building_ = false;
    bool newChunk_ = true;
    std::vector<UIVertex> staged_;
    std::vector<Chunk> chunks_;
    std::vector<Key> keys_;
    std::vector<uint64_t> order_;  // depth, key and chunk packed, sorted
    // The chunks by the screen cells their bounds touch, so a chunk is tested only against its
    // neighbours. Rows of cells, each kept for its capacity.
    std::vector<std::vector<uint32_t>> cells_;
    int cellColumns_ = 0, cellRows_ = 0;
};

}  // namespace mobtown
