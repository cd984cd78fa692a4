// A rectangle of colour, or a sprite tinted by the colour: stretched whole, sliced in nine so its
// corners keep their size (rounded panels and buttons), or filled part way (bars, timers).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace mobtown {

class Texture;

/// A region of a texture.
struct Sprite {
    const Texture* texture = nullptr;  ///< null: plain colour
    Rect uv{0, 0, 1, 1};               ///< the region, in texture coordinates
    Vec2 size{1, 1};                   ///< the region in pixels; one pixel draws as one canvas unit
    /// Sliced: the edges that do not stretch, in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Filled: the part shown, from the left (horizontal) or the bottom (vertical), 0..1.
    float fillAmount = 1.0f;

    void Populate(UIDrawList& list) const override;

private:
    void PopulateSliced(UIDrawList& list, Rect r) const;
};

}  // namespace mobtown
