/*
 * Bakes a font into one texture and a glyph table. Load reads the file, keeps the listed code
 * points that the font has, packs their bitmaps with stb_truetype into a growing coverage buffer,
 * then flips the result into texture, uv and box data with y up. A glyph's number is its position
 * in the sorted code point list, so later lookups are binary searches into arrays that Load filled
 * in step.
 */
#include "engine/render/GlyphAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mobtown {
namespace {

// The ranges in the table rise without overlapping, and that alone keeps codepoints_ sorted for
// the binary searches; a new range has to fit into that order.
struct Range {
    uint32_t first, last;  // inclusive
};

// What names and menus need: Latin-1, Latin Extended-A and -B, Greek, Cyrillic, dashes, quotes
// and the ellipsis, the euro sign, and the replacement character.
constexpr Range kRanges[] = {{0x20, 0x7E},     {0xA0, 0x24F},    {0x370, 0x3FF},  {0x400, 0x4FF},
                             {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0xFFFD, 0xFFFD}};

// An unopened file and an empty one both give an empty vector, which Load reports as unreadable.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool LooksLikeAFont(const std::vector<unsigned char>& data) {
    // The size test comes first so that memcmp never reads past the end of a very short file.
    auto tagIs = [&](const char* t) { return data.size() >= 12 && std::memcmp(data.data(), t, 4) == 0; };
    constexpr char kTrueType[4] = {0, 1, 0, 0};
    return tagIs(kTrueType) || tagIs("true") || tagIs("OTTO") || tagIs("ttcf");
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontPath, float pixelHeight,
                                             std::string* error) {
    const std::vector<unsigned char> data = ReadFile(fontPath);
    if (data.empty()) {
        if (error) *error = "cannot read font file " + fontPath;
        return nullptr;
    }
    // stb_truetype trusts its input; look at the signature before handing a file to it.
    stbtt_fontinfo info;
    // Index 0 picks the first font of a collection; -1 sends an unrecognised signature down the
    // same error path as a failed lookup.
    const int offset = LooksLikeAFont(data) ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        if (error) *error = "font file " + fontPath + " is not a TrueType font";
        return nullptr;
    }
    pixelHeight = std::clamp(pixelHeight, 1.0f, 256.0f);

    // '?' is kept even when the font lacks it, so the list is never empty and the replacement
    // lookup at the end has something to find.
    std::vector<int> wanted;
    for (const Range& r : kRanges)
        for (uint32_t cp = r.first; cp <= r.last; ++cp)
            if (stbtt_FindGlyphIndex(&info, int(cp)) != 0 || cp == '?') wanted.push_back(int(cp));
    std::vector<stbtt_packedchar> packed(wanted.size());

    // A texture of about the glyphs' area, doubled until they fit.
    const float cell = (pixelHeight + 2) * (pixelHeight * 0.7f + 2);
    // At height 32 a cell is 34 * 24.4 = 829.6 texels; 500 glyphs with the 10% margin need about
    // 456,000, so 64x64 grows to 1024x512.
    int width = 64, height = 64;
    while (float(width) * float(height) < cell * float(wanted.size()) * 1.1f)
        (width <= height ? width : height) *= 2;
    std::vector<unsigned char> coverage;
    for (;;) {
        // Each attempt starts from a cleared buffer of the new size, without remains of the
        // attempt that did not fit.
        coverage.assign(size_t(width) * size_t(height), 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs apart
        // when the texture is filtered.
        stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr);
        stbtt_pack_range range{};
        range.font_size = pixelHeight;
        range.array_of_unicode_codepoints = wanted.data();
        range.num_chars = int(wanted.size());
        range.chardata_for_range = packed.data();
        const bool fit = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        // Width doubles first and so is never below height; testing it bounds both sides.
        if (fit || width >= 8192) break;
        (width <= height ? width : height) *= 2;
    }

    // The constructor is private, which rules out make_unique.
    auto atlas = std::unique_ptr<GlyphAtlas>(new GlyphAtlas());
    atlas->pixelHeight_ = pixelHeight;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    atlas->ascent_ = float(ascent) * scale;
    // Descent is normally negative, so subtracting it adds the depth below the baseline: 1500,
    // -500 and gap 0 at height 32 give 32 pixels.
    atlas->lineHeight_ = float(ascent - descent + gap) * scale;

    // The packer writes rows top first; textures keep the bottom row first.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 255);
    // The fill has already made every texel white, so only alpha is written; with height 64,
    // packed row 0 lands in row 63.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4 + 3] =
                coverage[size_t(y) * size_t(width) + size_t(x)];
    atlas->texture_ = std::make_unique<Texture>(width, height);
    atlas->texture_->name = "GlyphAtlas";
    atlas->texture_->SetPixels(rgba);

    const float iw = 1.0f / float(width), ih = 1.0f / float(height);
    atlas->codepoints_.reserve(wanted.size());
    atlas->glyphs_.reserve(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        atlas->codepoints_.push_back(uint32_t(wanted[i]));
        // Packer offsets grow downward, so the ends swap as they are negated: yoff -20 and yoff2 4
        // become y0 -4 and y1 20. The v pair swaps likewise.
        atlas->glyphs_.push_back({p.xoff, -p.yoff2, p.xoff2, -p.yoff, float(p.x0) * iw,
                                  1.0f - float(p.y1) * ih, float(p.x1) * iw, 1.0f - float(p.y0) * ih,
                                  p.xadvance});
    }
    const uint32_t fallback = atlas->Has(0xFFFD) ? 0xFFFD : '?';
    atlas->replacement_ =
        size_t(std::lower_bound(atlas->codepoints_.begin(), atlas->codepoints_.end(), fallback) -
               atlas->codepoints_.begin());
    return atlas;
}

bool GlyphAtlas::Has(uint32_t codepoint) const {
    return std::binary_search(codepoints_.begin(), codepoints_.end(), codepoint);
}

// lower_bound stops at the first code point not below the one asked for, so the equality test
// tells a hit from a gap.
size_t GlyphAtlas::IndexOf(uint32_t codepoint) const {
    auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), codepoint);
    if (it != codepoints_.end() && *it == codepoint) return size_t(it - codepoints_.begin());
    return replacement_;
}

}  // namespace mobtown
