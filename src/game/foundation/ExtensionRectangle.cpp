#include "game/foundation/ExtensionRectangle.h"

namespace mobtown::ExtensionRectangle {

RectTransform& AnchorToParent(RectTransform& trans) {
    trans.SetAnchorMin({0, 0});
    trans.SetAnchorMax({1, 1});
    // Both offsets zero is a zero size delta with the pivot on its anchor point; set that way the
    // offsets read back as exact zeros.
    trans.SetSizeDelta({0, 0});
    trans.SetAnchoredPosition({0, 0});
    return trans;
}

}  // namespace mobtown::ExtensionRectangle
