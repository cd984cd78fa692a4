#include "engine/app/GameFont.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextAtlas.h"

namespace mobtown {
namespace {

constexpr float kReferenceHeight = 32;

}  // namespace

AtlasFont::AtlasFont(std::unique_ptr<GlyphAtlas> atlas) : atlas_(std::move(atlas)) {
    glyphs_.reserve(atlas_->glyphCount());
    for (size_t i = 0; i < atlas_->glyphCount(); ++i) {
        const GlyphAtlas::Glyph& g = atlas_->GlyphAt(i);
        glyphs_.push_back(
            {{g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, g.advance});
    }
}

const UIFont::Glyph& AtlasFont::GlyphFor(uint32_t codepoint) const {
    return glyphs_[atlas_->IndexOf(codepoint)];
}

std::unique_ptr<GameFont> GameFont::Load(const std::string& path, std::string* error) {
    auto atlas = GlyphAtlas::Load(path, kReferenceHeight, error);
    if (!atlas) return nullptr;
    auto font = std::unique_ptr<GameFont>(new GameFont());
    font->path_ = path;
    auto base = std::make_unique<AtlasFont>(std::move(atlas));
    font->base_ = base.get();
    font->sizes_[int(kReferenceHeight)] = std::move(base);
    return font;
}

std::unique_ptr<GameFont> GameFont::LoadGameFont(std::string* error) {
    auto path = FindGameFont(error);
    return path ? Load(*path, error) : nullptr;
}

int GameFont::SnappedHeight(float pixels) {
    const float p = std::clamp(pixels, 4.0f, 160.0f);
    if (p <= 24) return int(std::lround(p));
    // Steps of a sixteenth of an octave above 24 pixels: a glyph drawn at most 3 % off its size.
    const float step = std::round(std::log2(p / 24.0f) * 16.0f);
    return std::min(160, int(std::lround(24.0f * std::exp2(step / 16.0f))));
}

const UIFont& GameFont::ForPixelHeight(float pixels) const {
    const int height = SnappedHeight(pixels);
    if (auto it = sizes_.find(height); it != sizes_.end()) return it->second ? *it->second : *base_;
    std::string error;
    auto atlas = GlyphAtlas::Load(path_, float(height), &error);
    if (!atlas) {
        Log::Error("UI font at {0} pixels: {1}; the text is drawn from another size", height, error);
        sizes_[height] = nullptr;  // said once
        return *base_;
    }
    return *(sizes_[height] = std::make_unique<AtlasFont>(std::move(atlas)));
}

}  // namespace mobtown
