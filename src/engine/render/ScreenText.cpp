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
    if (atlas_) material_.mainTexture = &atlas_->texture();
}

void ScreenText::LateUpdate() {
    if (!atlas_ || text.empty()) return;
    const float baselineY = static_cast<float>(Screen::height()) - position.y;
    if (text != built_ || baselineY != builtHeight_) {
        atlas_->BuildMesh(text, {position.x, baselineY}, 0, Color::White(), mesh_);
        built_ = text;
        builtHeight_ = baselineY;
    }
    material_.SetColor(color);
    Renderer::DrawOverlay(mesh_, material_, Mat4::Identity());
}

}  // namespace mobtown
