/*
 * Turns the active graphics of the canvases into vertices, indices and batches, reordering within
 * a canvas so that fewer batches come out. BuildAll walks the canvases from the lowest up:
 * BuildBelow lets each graphic add its quads, AddQuad stages them in chunks, and ResolveCanvas
 * sorts the chunks and hands their quads to Emit, which fills the final arrays. Outside BuildAll,
 * AddQuad goes straight to Emit and keeps the call order. The staging arrays hold one canvas at a
 * time, so each is resolved before the next is walked.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace mobtown {
namespace {

constexpr float kCellPixels = 64;

// The comparisons are strict: rectangles that only share an edge, such as x 0 to 100 and 100 to
// 200, do not overlap and may be reordered.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Bounds(const UIVertex* quad) {
    Vec2 lo = quad[0].position, hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, quad[i].position.x), std::min(lo.y, quad[i].position.y)};
        hi = {std::max(hi.x, quad[i].position.x), std::max(hi.y, quad[i].position.y)};
    }
    return {lo, hi - lo};
}

Rect Union(const Rect& a, const Rect& b) {
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 hi{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)};
    return {lo, hi - lo};
}

}  // namespace

void UIDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    staged_.clear();
    chunks_.clear();
    keys_.clear();
    clipped_ = false;
    newChunk_ = true;
}

void UIDrawList::SetClip(bool clipped, Rect clip) {
    clipped_ = clipped;
    // The rectangle is part of a quad's key, so it is zeroed when unclipped; otherwise unclipped
    // quads with different leftovers would not share a batch.
    clip_ = clipped ? clip : Rect{};
}

uint32_t UIDrawList::KeyIndex(const Key& key) {
    for (size_t i = keys_.size(); i-- > 0;)  // the latest first: runs of one key are the rule
        if (keys_[i] == key) return uint32_t(i);
    keys_.push_back(key);
    return uint32_t(keys_.size() - 1);
}

void UIDrawList::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color,
                         const Material* material) {
    const Color colors[4] = {color, color, color, color};
    AddQuad(texture, corners, uv, colors, material);
}

void UIDrawList::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, const Color (&colors)[4],
                         const Material* material) {
    const Vec2 uvs[4] = {uv.min(), {uv.x, uv.y + uv.height}, uv.max(), {uv.x + uv.width, uv.y}};
    UIVertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {corners[i], uvs[i], colors[i]};
    const Key key{texture, material, clipped_, clip_};
    if (!building_) return Emit(key, quad);

    const uint32_t k = KeyIndex(key);
    const Rect bounds = Bounds(quad);
    // A quad extends the last chunk only within the same graphic and key, which keeps a chunk's
    // quads contiguous in staged_ and its bounds no wider than that graphic's quads.
    if (newChunk_ || chunks_.empty() || chunks_.back().key != k) {
        chunks_.push_back({k, uint32_t(staged_.size() / 4), 0, 0, bounds});
        newChunk_ = false;
    } else {
        chunks_.back().bounds = Union(chunks_.back().bounds, bounds);
    }
    ++chunks_.back().quadCount;
    staged_.insert(staged_.end(), quad, quad + 4);
}

void UIDrawList::Emit(const Key& key, const UIVertex* quad) {
    if (batches_.empty() || batches_.back().texture != key.texture ||
        batches_.back().material != key.material || batches_.back().clipped != key.clipped ||
        !(batches_.back().clip == key.clip))
        batches_.push_back({key.texture, key.material, uint32_t(indices_.size()), 0, key.clipped, key.clip});
    const auto base = uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

// Each chunk sits one step above every earlier chunk of another key that it overlaps, and level
// with the earlier ones of its own key; drawn by step, then by key, the picture stays the same
// and each key of a step is one batch.
void UIDrawList::ResolveCanvas() {
    const Vec2 screen = Canvas::screenPixels();
    // A 540 by 960 screen gives 9 columns and 16 rows. Past 64 cells the last one takes the rest,
    // since the lookups below clamp to the grid; clamping keeps order, so overlapping chunks still
    // meet in some cell, even off screen.
    cellColumns_ = std::clamp(int(screen.x / kCellPixels) + 1, 1, 64);
    cellRows_ = std::clamp(int(screen.y / kCellPixels) + 1, 1, 64);
    const size_t cellCount = size_t(cellColumns_) * size_t(cellRows_);
    if (cells_.size() < cellCount) cells_.resize(cellCount);
    for (size_t i = 0; i < cellCount; ++i) cells_[i].clear();
    for (size_t i = 0; i < chunks_.size(); ++i) {
        Chunk& c = chunks_[i];
        const int x0 = std::clamp(int(c.bounds.x / kCellPixels), 0, cellColumns_ - 1);
        const int x1 = std::clamp(int(c.bounds.max().x / kCellPixels), 0, cellColumns_ - 1);
        const int y0 = std::clamp(int(c.bounds.y / kCellPixels), 0, cellRows_ - 1);
        const int y1 = std::clamp(int(c.bounds.max().y / kCellPixels), 0, cellRows_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<uint32_t>& cell = cells_[size_t(y) * size_t(cellColumns_) + size_t(x)];
                // The cells hold only earlier chunks, as this one is entered after the test. An
                // image at depth 0 lifts an overlapping label of another key to 1, and an image
                // over that label goes to 2.
                for (uint32_t j : cell) {
                    const Chunk& below = chunks_[j];
                    const int needed = below.depth + (below.key == c.key ? 0 : 1);
                    if (needed > c.depth && Overlap(c.bounds, below.bounds)) c.depth = needed;
                }
            }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells_[size_t(y) * size_t(cellColumns_) + size_t(x)].push_back(uint32_t(i));
    }
    order_.clear();
    for (size_t i = 0; i < chunks_.size(); ++i)
        order_.push_back(uint64_t(chunks_[i].depth) << 42 | uint64_t(chunks_[i].key) << 21 | uint64_t(i));
    std::sort(order_.begin(), order_.end());
    for (uint64_t packed : order_) {
        const Chunk& c = chunks_[packed & ((uint64_t(1) << 21) - 1)];
        for (uint32_t q = 0; q < c.quadCount; ++q) Emit(keys_[c.key], &staged_[size_t(c.firstQuad + q) * 4]);
    }
    staged_.clear();
    chunks_.clear();
    keys_.clear();
}

// Parents draw before (under) their children, earlier siblings before later ones. A mask's own
// graphic is clipped by the masks above it; its children by it as well.
void UIDrawList::BuildBelow(const Transform& transform) {
    if (!transform.gameObject().activeInHierarchy()) return;
    const Mask* mask = transform.GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    if (const Graphic* graphic = transform.GetComponent<Graphic>();
        graphic && graphic->enabled() && (!mask || mask->showMaskGraphic)) {
        newChunk_ = true;
        graphic->Populate(*this);
    }
    // Saved here and restored after the children, so a mask clips its own subtree and not the
    // siblings that follow. Nested masks intersect: x 0 to 100 inside 50 to 200 leaves 50 to 100.
    const bool wasClipped = clipped_;
    const Rect wasClip = clip_;
    if (mask) SetClip(true, wasClipped ? Intersect(wasClip, mask->ScreenRect()) : mask->ScreenRect());
    for (const Transform* child : transform.children()) BuildBelow(*child);
    SetClip(wasClipped, wasClip);
}

void UIDrawList::BuildAll() {
    Clear();
    building_ = true;
    Canvas::TopMostFirst(canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        BuildBelow((*it)->transform());
        ResolveCanvas();
    }
    building_ = false;
}

}  // namespace mobtown
