#include "engine/render/ScreenText.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextAtlas.h"

namespace mobtown {

namespace {
/// One atlas per glyph size for the run; a font that is missing is reported once.
std::shared_ptr<TextAtlas> SharedAtlas(float size) {
    static std::map<int, std::shared_ptr<TextAtlas>> atlases;
    static bool reported = false;
    int key = static_cast<int>(std::lround(size));
    if (auto it = atlases.find(key); it != atlases.end()) return it->second;
    std::string error;
    std::shared_ptr<TextAtlas> atlas = TextAtlas::LoadGameFont(static_cast<float>(key), &error);
    if (!atlas) {
        if (!reported) Log::Error("screen text has no font: {0}", error);
        reported = true;
        return nullptr;
    }
    atlases[key] = atlas;
    return atlas;
}
}  // namespace

void ScreenText::Awake() {
    atlas_ = SharedAtlas(size);
    material_.name = "ScreenText";
    material_.lit = false;
    material_.alphaBlend = true;
    if (!atlas_) return;
    material_.mainTexture = &atlas_->texture();
    material_.SetColor(color);
    // A line of kRoomGlyphs glyphs laid out now gives the mesh room for any shorter text, so
    // that a text that changes during play (a pooled word) allocates nothing; it is never drawn.
    atlas_->BuildMesh(std::string(kRoomGlyphs, '0'), {0, 0}, 0, Color::White(), mesh_);
}

void ScreenText::LateUpdate() {
    if (!atlas_ || text.empty()) return;
    if (!builtOnce_ || text != built_) {
        atlas_->BuildMesh(text, {0, 0}, 0, Color::White(), mesh_);
        built_ = text;  // keeps its room: a text of the same length or shorter allocates nothing
        builtOnce_ = true;
    }
    material_.SetColor(color);
    const float baselineY = static_cast<float>(Screen::height()) - position.y;
    Renderer::DrawOverlay(mesh_, material_,
                          Mat4::TRS({position.x, baselineY, 0}, Quat::Identity(), {scale, scale, 1}));
}

}  // namespace mobtown
