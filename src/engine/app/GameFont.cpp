/*
 * Serves text sizes from a cache of glyph atlases. ForPixelHeight snaps the size and Baked finds
 * or bakes the atlas for it; when that fails, Base offers the reference atlas or a font without
 * glyphs, so callers get a usable reference either way. The cache and the failure flag are filled
 * from const methods, on first use.
 */
#include "engine/app/GameFont.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/TextAtlas.h"

namespace mobtown {
namespace {

constexpr float kReferenceHeight = 32;

}  // namespace

AtlasFont::AtlasFont(std::unique_ptr<GlyphAtlas> atlas) : atlas_(std::move(atlas)) {
    glyphs_.reserve(atlas_->glyphCount());
    // Keeps the atlas's order, because GlyphFor uses the atlas's own index on this vector. Corner
    // pairs become a position and a size.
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "cannot read font file " + path;
        return nullptr;
    }
    auto font = std::unique_ptr<GameFont>(new GameFont());
    font->path_ = path;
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
    // For 51 pixels the step is 17, which gives 50. For 160 the step is 44, which would give 161,
    // hence the upper bound.
    return std::min(160, int(std::lround(24.0f * std::exp2(step / 16.0f))));
}

namespace {

// A font with no glyphs at all: what text shows when the font file cannot be baked.
class NoGlyphs final : public UIFont {
public:
    float pixelHeight() const override { return kReferenceHeight; }
    float ascent() const override { return kReferenceHeight * 0.75f; }
    float lineHeight() const override { return kReferenceHeight; }
    const Glyph& GlyphFor(uint32_t) const override { return none_; }
    const Texture* texture() const override { return nullptr; }

private:
    Glyph none_{{0, 0, 0, 0}, {0, 0, 0, 0}, 0};
};

}  // namespace

const AtlasFont* GameFont::Baked(int height) const {
    // Looked up before the failure check, so sizes baked earlier stay in use after a failed bake.
    if (auto it = sizes_.find(height); it != sizes_.end()) return it->second.get();
    if (failed_) return nullptr;
    std::string error;
    auto atlas = GlyphAtlas::Load(path_, float(height), &error);
    if (!atlas) {
        Log::Error("the UI's font cannot be used, its texts stay blank: {0}", error);
        failed_ = true;  // said once
        return nullptr;
    }
    // The map owns the atlas through a pointer, so references handed out stay good while more
    // sizes are added.
    return (sizes_[height] = std::make_unique<AtlasFont>(std::move(atlas))).get();
}

const UIFont& GameFont::Base() const {
    // Static, because the reference returned must outlive the call.
    static const NoGlyphs none;
    const AtlasFont* base = Baked(int(kReferenceHeight));
    return base ? static_cast<const UIFont&>(*base) : none;
}

const UIFont& GameFont::ForPixelHeight(float pixels) const {
    const AtlasFont* atlas = Baked(SnappedHeight(pixels));
    return atlas ? static_cast<const UIFont&>(*atlas) : Base();
}

}  // namespace mobtown
