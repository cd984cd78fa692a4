// A line of text on the screen overlay, in the game's font: a label for sandboxes, read-outs and
// tools. It rebuilds its glyph quads only when the text changes; where it stands and its scale
// are applied when it is drawn.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace mobtown {

class TextAtlas;

class ScreenText : public Component {
public:
    std::string text;
    /// Start of the baseline in pixels from the screen's top-left corner, y downwards.
    Vec2 position{16, 40};
    Color color = Color::White();
    /// Glyph height in pixels; read when the component wakes.
    float size = 28.0f;
    /// Uniform scale of the drawn line about the start of its baseline; any value, every frame
    /// (the glyphs are laid out once per text at `size` and scaled when drawn).
    float scale = 1.0f;

    /// Texts up to this many glyphs change without allocating.
    static constexpr int kRoomGlyphs = 16;

    void Awake() override;
    void LateUpdate() override;

    /// False when the game's font could not be loaded (the reason was logged, once).
    bool hasFont() const { return atlas_ != nullptr; }
    const Mesh& mesh() const { return mesh_; }

private:
    std::shared_ptr<TextAtlas> atlas_;
    Mesh mesh_{"ScreenText"};
    Material material_;
    std::string built_;
    bool builtOnce_ = false;
};

}  // namespace mobtown
