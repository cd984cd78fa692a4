// Small builders for view templates: panels, labels, icons and buttons in the game's one look,
// placed by their centre in canvas units of the parent (540 x 960 on the reference screen).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace mobtown {
class AnimButton;
class AnimationClip;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Transform;
}  // namespace mobtown

namespace mobtown::content::ViewKit {

/// A UI object of `size` centred at `at` under `parent`.
RectTransform& Rect(Transform& parent, std::string name, Vec2 at, Vec2 size);
/// A rectangle filling `parent`.
RectTransform& Fill(Transform& parent, std::string name);
/// A rounded panel (sliced) in `color`.
Image& Panel(Transform& parent, std::string name, Vec2 at, Vec2 size, Color color);
/// A plain rectangle of colour.
Image& Block(Transform& parent, std::string name, Vec2 at, Vec2 size, Color color);
/// One of the drawn sprites (UISprites) at its own proportions, `size` across.
Image& Icon(Transform& parent, std::string_view sprite, Vec2 at, float size);
/// A text; the rectangle is `size`, the glyphs `fontSize` high.
Text& Label(Transform& parent, std::string text, Vec2 at, Vec2 size, float fontSize, Color color,
            TextAlignment alignment = TextAlignment::MiddleCenter);
/// A rounded button in `color` with a label, greying out when disabled and pressing in with the
/// clips "Normal", "Highlighted" and "Pressed".
AnimButton& Button(Transform& parent, std::string name, std::string label, Vec2 at, Vec2 size, Color color);
/// A round button showing an icon.
AnimButton& IconButton(Transform& parent, std::string name, std::string_view icon, Vec2 at, float size,
                       Color color);

/// A bar of `size` showing 0 to 1 (no handle, not draggable): `back` behind, `fill` from the left.
Slider& Bar(Transform& parent, std::string name, Vec2 at, Vec2 size, Color back, Color fill);

/// A clip of `seconds` that scales its object from `from` to `to`.
AnimationClip ScaleClip(std::string_view name, float from, float to, float seconds);
/// A pop-up's body on the view's root: a shade over what lies below and a rounded panel of `size`
/// that grows in (the clip "PanelShow") and shrinks out ("PanelHide", whose end closes the view).
RectTransform& PopBody(GameObject& root, Vec2 size);

}  // namespace mobtown::content::ViewKit
