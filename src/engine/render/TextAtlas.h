// Text drawn from a glyph atlas baked from a TrueType font (stb_truetype). The game's font is a
// free font from a Debian package, found on the machine at run time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace mobtown {

/// The Debian package that ships the game's font, named in the error when it is missing.
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

/// The folders searched for the game's font: the usual Debian ones and those under XDG_DATA_DIRS.
std::vector<std::string> DefaultFontFolders();
/// The path of the game's font (DejaVuSans.ttf) in the first of `folders` that holds it, or
/// nothing with a one-line error naming the package to install.
std::optional<std::string> FindGameFont(std::string* error,
                                        const std::vector<std::string>& folders = DefaultFontFolders());

class TextAtlas {
public:
    /// Bakes Latin-1 glyphs of `pixelHeight` from the font file. Null with a one-line error
    /// naming the file when it cannot be read or is not a font.
    static std::unique_ptr<TextAtlas> Load(const std::string& fontPath, float pixelHeight,
                                           std::string* error);
    /// Loads the game's font (FindGameFont) at `pixelHeight`.
    static std::unique_ptr<TextAtlas> LoadGameFont(float pixelHeight, std::string* error);

    /// White glyphs whose alpha is the coverage; show it with an alpha-blended, unlit material.
    Texture& texture() { return *texture_; }
    float pixelHeight() const { return pixelHeight_; }
    /// Distance between two baselines, in pixels at the baked size.
    float lineHeight() const { return lineHeight_; }

    /// The width in pixels of a UTF-8 line drawn at `size` pixels (0 for the baked size).
    float MeasureWidth(std::string_view utf8, float size = 0) const;
    /// Fills `out` with one quad per visible glyph of the UTF-8 line, its baseline starting at
    /// `origin` (pixels, y up), in `color`. Characters outside Latin-1 draw as '?'.
    /// Build once per change of the text, not every frame; a mesh that already has room for the
    /// line is rebuilt without allocating.
    void BuildMesh(std::string_view utf8, Vec2 origin, float size, Color color, Mesh& out) const;

private:
    TextAtlas() = default;
    struct Glyph {
        float x0, y0, x1, y1, u0, v0, u1, v1, advance;
    };
    static constexpr int kFirst = 32, kCount = 224;  // ' ' to 'ÿ'
    Glyph glyphs_[kCount]{};
    std::unique_ptr<Texture> texture_;
    float pixelHeight_ = 0, lineHeight_ = 0;
    const Glyph& GlyphFor(uint32_t codepoint) const;
};

}  // namespace mobtown
