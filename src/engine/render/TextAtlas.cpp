/*
 * Finds a font file, bakes its glyphs into one texture and lays out UTF-8 text as textured quads.
 * Loading checks the file, grows the atlas until the glyphs fit, then stores for each glyph a box
 * relative to the pen, its texture coordinates and its advance. Measuring and mesh building later
 * walk a string through the same decoder and glyph lookup, so they agree on widths. Sizes other
 * than the baked one are reached by scaling the stored boxes, without baking again.
 */
#include "engine/render/TextAtlas.h"

#include <stb/stb_truetype.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace mobtown {

std::vector<std::string> DefaultFontFolders() {
    // Where Debian and its relatives put the package's font; XDG_DATA_DIRS covers other prefixes.
    std::vector<std::string> folders = {"/usr/share/fonts/truetype/dejavu",
                                        "/usr/local/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                        "/usr/share/fonts/TTF"};
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) {
        std::string all = dirs;
        // Splits on colons and skips empty entries: "/a::/b" adds a folder under /a and one under
        // /b. Running while start <= size is harmless for a trailing colon, since the empty piece
        // fails the end > start test.
        for (size_t start = 0; start <= all.size();) {
            size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) folders.push_back(all.substr(start, end - start) + "/fonts/truetype/dejavu");
            start = end + 1;
        }
    }
    return folders;
}

// Folders are tried in order and the first match wins. The error_code overload makes a folder that
// cannot be examined count as a miss instead of throwing.
std::optional<std::string> FindGameFont(std::string* error, const std::vector<std::string>& folders) {
    for (const auto& folder : folders) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::path(folder) / "DejaVuSans.ttf";
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    if (error)
        *error = std::string("font DejaVuSans.ttf not found in ") +
                 (folders.empty() ? std::string("any font folder") : folders.front()) +
                 ": install the Debian package " + kFontPackage;
    return std::nullopt;
}

std::unique_ptr<TextAtlas> TextAtlas::Load(const std::string& fontPath, float pixelHeight,
                                           std::string* error) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read font file " + fontPath;
        return nullptr;
    }
    // The font info set up below points into these bytes rather than copying them, so they must
    // stay alive and unchanged until the metrics have been read. The atlas keeps only the baked
    // results.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // stb_truetype trusts its input; look at the signature before handing a file to it.
    auto tagIs = [&](const char* t) { return data.size() >= 12 && std::memcmp(data.data(), t, 4) == 0; };
    constexpr char kTrueType[4] = {0, 1, 0, 0};  // the version tag of a plain TrueType file
    const bool signed_ = tagIs(kTrueType) || tagIs("true") || tagIs("OTTO") || tagIs("ttcf");
    stbtt_fontinfo info;
    int offset = signed_ ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        if (error) *error = "font file " + fontPath + " is not a TrueType font";
        return nullptr;
    }
    // A square atlas big enough for Latin-1 at this size (the baker reports when it is full).
    int side = 256;
    std::vector<unsigned char> coverage;
    std::vector<stbtt_bakedchar> baked(kCount);
    // The baker returns a positive row count only when every glyph fitted; otherwise the side
    // doubles (256, 512, 1024 and so on) and baking starts again on a cleared bitmap. 4096 is the
    // largest side tried.
    for (;; side *= 2) {
        coverage.assign(static_cast<size_t>(side) * side, 0);
        int rows = stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, coverage.data(), side, side, kFirst,
                                        kCount, baked.data());
        if (rows > 0 || side >= 4096) break;
    }
    auto atlas = std::unique_ptr<TextAtlas>(new TextAtlas());
    atlas->pixelHeight_ = pixelHeight;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Descent is negative in font units, so subtracting it adds to the height. With ascent 1900,
    // descent -500 and gap 100 the line is 2500 units; at 24 pixels the scale is 24 / 2400 = 0.01,
    // giving 25 pixels.
    atlas->lineHeight_ = (ascent - descent + gap) * stbtt_ScaleForPixelHeight(&info, pixelHeight);

    // The baker writes rows top first; textures keep the bottom row first.
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Row y lands in row side - 1 - y, so in a 256 atlas row 0 becomes row 255. The colour
            // is plain white with the coverage in alpha, which lets a tint set the text's colour.
            uint8_t* p = &rgba[(static_cast<size_t>(side - 1 - y) * side + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[static_cast<size_t>(y) * side + x];
        }
    atlas->texture_ = std::make_unique<Texture>(side, side);
    atlas->texture_->name = "TextAtlas";
    atlas->texture_->SetPixels(rgba);
    const float inv = 1.0f / side;
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        // Glyph boxes relative to the pen on the baseline, y up.
        atlas->glyphs_[i] = {b.xoff,
                             -(b.yoff + (b.y1 - b.y0)),
                             b.xoff + (b.x1 - b.x0),
                             -b.yoff,
                             b.x0 * inv,
                             1.0f - b.y1 * inv,
                             b.x1 * inv,
                             1.0f - b.y0 * inv,
                             b.xadvance};
    }
    return atlas;
}

std::unique_ptr<TextAtlas> TextAtlas::LoadGameFont(float pixelHeight, std::string* error) {
    auto path = FindGameFont(error);
    if (!path) return nullptr;
    return Load(*path, pixelHeight, error);
}

namespace {
/// Decodes one UTF-8 code point at `i` and moves past it; broken bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. For C3 A9 that leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A byte that doesn't continue the sequence is left unread, so the next call starts on it
        // and a cut-off character doesn't swallow its neighbour.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

const TextAtlas::Glyph& TextAtlas::GlyphFor(uint32_t cp) const {
    // Code points outside the baked range, and the control codes 0x7F to 0x9F, fall back to '?'.
    // This check keeps the index below within the table, so '?' itself must stay in the baked
    // range.
    if (cp < kFirst || cp >= static_cast<uint32_t>(kFirst + kCount) || (cp >= 0x7F && cp < 0xA0)) cp = '?';
    return glyphs_[cp - kFirst];
}

float TextAtlas::MeasureWidth(std::string_view utf8, float size) const {
    // A size of zero or less means the baked size. An atlas baked at 28 and asked for 14 scales by
    // 0.5.
    float scale = size > 0 ? size / pixelHeight_ : 1.0f, width = 0;
    for (size_t i = 0; i < utf8.size();) width += GlyphFor(NextCodepoint(utf8, i)).advance;
    return width * scale;
}

void TextAtlas::BuildMesh(std::string_view utf8, Vec2 origin, float size, Color color, Mesh& out) const {
    float scale = size > 0 ? size / pixelHeight_ : 1.0f;
    // The quads are laid out in buffers kept for the run and copied into the mesh's own, so that
    // a text that changes during play (a word over a steal) allocates nothing once warm.
    thread_local std::vector<Vec3> verts;
    thread_local std::vector<Vec2> uvs;
    thread_local std::vector<Color> colors;
    thread_local std::vector<uint32_t> indices;
    // The buffers still hold the previous call's text; clear empties them but keeps their
    // capacity.
    verts.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    float pen = origin.x;
    for (size_t i = 0; i < utf8.size();) {
        const Glyph& g = GlyphFor(NextCodepoint(utf8, i));
        // A glyph with an empty box, such as a space, adds no quad but still moves the pen.
        if (g.x1 > g.x0 && g.y1 > g.y0) {
            uint32_t base = static_cast<uint32_t>(verts.size());
            float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
            float y0 = origin.y + g.y0 * scale, y1 = origin.y + g.y1 * scale;
            verts.insert(verts.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
            uvs.insert(uvs.end(), {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}});
            colors.insert(colors.end(), {color, color, color, color});
            // Two triangles share the quad's first and third corners. The second quad starts at
            // base 4 and adds 4, 5, 6 and 4, 6, 7.
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        pen += g.advance * scale;
    }
    out.AssignGeometry(verts, uvs, colors, indices);
}

}  // namespace mobtown
