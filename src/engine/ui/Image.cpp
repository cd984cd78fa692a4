/*
 * Turns an image into quads for the draw list: one whole, one cropped by the fill amount, or up to
 * nine for a sliced sprite. Populate picks the case, and every quad goes through the base class's
 * AddLocalQuad.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace mobtown {

void Image::Populate(UIDrawList& list) const {
    Rect r = rectTransform().rect();
    if (type == ImageType::Sliced) return PopulateSliced(list, r);
    Rect uv = sprite.uv;
    if (type == ImageType::Filled) {
        float t = Clamp01(fillAmount);
        if (t <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // Rectangle and texture region shrink together, so the sprite is cropped, not
            // squeezed: 200 wide at 0.25 draws 50 units showing the region's first quarter.
            r.width *= t;
            uv.width *= t;
        } else {
            r.height *= t;
            uv.height *= t;
        }
    }
    AddLocalQuad(list, ToScreen(), sprite.texture, r, uv);
}

// Three columns by three rows: the corners keep the border's size, the edges stretch one way and
// the middle both. A rectangle narrower than its two borders shrinks them alike.
void Image::PopulateSliced(UIDrawList& list, Rect r) const {
    const float* b = sprite.border;
    // Borders of 20 and 20 in a width of 30 give 0.75, so each draws 15 wide. The test for a
    // positive sum prevents a division by zero.
    float fitX = b[0] + b[2] > r.width && b[0] + b[2] > 0 ? r.width / (b[0] + b[2]) : 1.0f;
    float fitY = b[1] + b[3] > r.height && b[1] + b[3] > 0 ? r.height / (b[1] + b[3]) : 1.0f;
    const float xs[4] = {r.x, r.x + b[0] * fitX, r.x + r.width - b[2] * fitX, r.x + r.width};
    const float ys[4] = {r.y, r.y + b[1] * fitY, r.y + r.height - b[3] * fitY, r.y + r.height};
    const Rect& uv = sprite.uv;
    const float su = sprite.size.x > 0 ? uv.width / sprite.size.x : 0;
    const float sv = sprite.size.y > 0 ? uv.height / sprite.size.y : 0;
    const UIToScreen toScreen = ToScreen();
    // The texture cuts use the full border, so a shrunken corner still shows its whole art.
    const float us[4] = {uv.x, uv.x + b[0] * su, uv.x + uv.width - b[2] * su, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + b[1] * sv, uv.y + uv.height - b[3] * sv, uv.y + uv.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A zero border leaves an empty row or column, which needs no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            AddLocalQuad(list, toScreen, sprite.texture, cell,
                         {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
}

}  // namespace mobtown
