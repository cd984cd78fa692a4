/*
 * Builds the two halves of the coin display: the label that shows the balance, and the layer the
 * burst plays in. Each returns its component so that the view can wire it.
 */
#include "content/views/CoinLabel.h"

#include "content/ui/ViewKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content {

namespace P = UIPalette;
namespace K = ViewKit;

GamePointUI& BuildCoinLabel(Transform& parent, Vec2 at) {
    Image& pill = K::Panel(parent, "GamePoint", at, {180, 56}, P::Hex(0x1E2A40, 0.85f));
    pill.raycastTarget = false;
    RectTransform& body = pill.rectTransform();
    Image& icon = K::Icon(body, "Icon/Coin", {-62, 0}, 44);
    Text& text = K::Label(body, "0", {22, 0}, {112, 44}, 30, P::Gold, TextAlignment::MiddleLeft);
    text.richText = false;
    // Set before the label first comes on, when it shows the balance.
    const bool wasActive = body.gameObject().activeSelf();
    // The component is added and wired while the object is off. The object's own earlier flag is
    // put back afterwards, so a label that was built hidden stays hidden.
    body.gameObject().SetActive(false);
    auto* label = body.gameObject().AddComponent<GamePointUI>();
    label->gamePointRect = &icon.rectTransform();
    label->PointText = &text;
    body.gameObject().SetActive(wasActive);
    return *label;
}

GamePointGainAnim& BuildCoinBurst(Transform& view) {
    // The burst gets a layer of its own, so its component is separate from the view's other parts.
    RectTransform& layer = K::Fill(view, "CoinBurst");
    return *layer.gameObject().AddComponent<GamePointGainAnim>();
}

}  // namespace mobtown::content
