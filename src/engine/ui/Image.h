// A rectangle of colour, or a sprite (a region of a texture) tinted by the colour.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace mobtown {

class Texture;

class Image : public Graphic {
public:
    /// Null: a plain rectangle of `color`.
    const Texture* sprite = nullptr;
    /// The sprite's region of the texture, in texture coordinates (0..1).
    Rect uv{0, 0, 1, 1};
};

}  // namespace mobtown
