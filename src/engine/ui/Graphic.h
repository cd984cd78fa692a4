// Something drawn on a canvas, and what the pointer hits: the base of images and text.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIDrawList.h"

namespace mobtown {

class Material;
class RectTransform;
class Texture;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Multiplied into the colour when drawn: the state tint of the selectable that owns it.
    Color tint = Color::White();
    /// True: the pointer hits this graphic and nothing below it (on this canvas or a lower one).
    /// False: the pointer passes through to what lies behind.
    bool raycastTarget = true;
    /// Null: the plain UI look. Else its colour tints the graphic (and its texture stands in for
    /// a missing sprite); quads of one material batch together. Not owned.
    const Material* material = nullptr;

    /// The colour drawn: the colour times the tint.
    Color drawnColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    RectTransform& rectTransform() const;
    /// Whether `screenPoint` (pixels, origin bottom-left) falls inside the rectangle, whatever the
    /// rotation and scale above it.
    bool Contains(Vec2 screenPoint) const;

    /// Adds this graphic's quads, in screen pixels, to the frame's list.
    virtual void Populate(UIDrawList& list) const = 0;

    bool WantsFrameUpdates() const override { return false; }

    /// This object's plane to screen pixels, as of now (read it once per Populate).
    UIToScreen ToScreen() const;

protected:
    /// Adds the quad of `local` (a rectangle in this object's space) showing `uv` of `texture`.
    void AddLocalQuad(UIDrawList& list, const UIToScreen& toScreen, const Texture* texture, Rect local,
                      Rect uv) const;
    /// The same from four corners in this object's space (lower-left, upper-left, upper-right,
    /// lower-right), moved by `screenShift` pixels once on screen.
    void AddLocalQuad(UIDrawList& list, const UIToScreen& toScreen, const Texture* texture,
                      const Vec2 (&local)[4], Rect uv, Vec2 screenShift = {}) const;
    void AddLocalQuad(UIDrawList& list, const Texture* texture, Rect local, Rect uv) const {
        AddLocalQuad(list, ToScreen(), texture, local, uv);
    }
};

}  // namespace mobtown
