// The game's font for the UI: glyph atlases of the font file, one per pixel height asked for,
// baked on first use (a run that shows no text bakes none). Heights snap to a few steps (whole pixels up to
// 24, then steps of about 6 %) so that resizing the window does not bake a new atlas for every size it passes
// through.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/UIFont.h"

namespace mobtown {

/// One atlas as a UI font.
class AtlasFont final : public UIFont {
public:
    explicit AtlasFont(std::unique_ptr<GlyphAtlas> atlas);
    float pixelHeight() const override { return atlas_->pixelHeight(); }
    float ascent() const override { return atlas_->ascent(); }
    float lineHeight() const override { return atlas_->lineHeight(); }
    const Glyph& GlyphFor(uint32_t codepoint) const override;
    const Texture* texture() const override { return &atlas_->texture(); }

private:
    std::unique_ptr<GlyphAtlas> atlas_;
    std::vector<Glyph> glyphs_;  // the atlas's glyphs as the UI reads them, by the atlas's numbers
};

class GameFont final : public UIFont {
public:
    /// The font file at `path`; null with a one-line error when it is not there. A file that is
    /// there but is no font is found out, and logged once, when the first text is drawn.
    static std::unique_ptr<GameFont> Load(const std::string& path, std::string* error);
    /// The game's font (DejaVu Sans, found by FindGameFont).
    static std::unique_ptr<GameFont> LoadGameFont(std::string* error);

    /// The metrics of the reference size (32 pixels).
    float pixelHeight() const override { return Base().pixelHeight(); }
    float ascent() const override { return Base().ascent(); }
    float lineHeight() const override { return Base().lineHeight(); }
    const Glyph& GlyphFor(uint32_t codepoint) const override { return Base().GlyphFor(codepoint); }
    const Texture* texture() const override { return Base().texture(); }
    const UIFont& ForPixelHeight(float pixels) const override;

    /// The height an atlas is baked at for text of `pixels` (4 to 160).
    static int SnappedHeight(float pixels);
    int atlasCount() const { return int(sizes_.size()); }

private:
    GameFont() = default;
    const UIFont& Base() const;
    // The atlas of `height`, baked now if it is not yet; null when the font cannot be baked.
    const AtlasFont* Baked(int height) const;

    std::string path_;
    mutable std::map<int, std::unique_ptr<AtlasFont>> sizes_;
    mutable bool failed_ = false;
};

}  // namespace mobtown
