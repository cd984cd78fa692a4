#include "game/foundation/ExtensionRectangle.h"

namespace mobtown::ExtensionRectangle {

RectTransform& AnchorToParent(RectTransform& trans) {
    trans.SetAnchorMin({0, 0});
    trans.SetAnchorMax({1, 1});
    trans.SetOffsetMin({0, 0});
    trans.SetOffsetMax({0, 0});
    return trans;
}

}  // namespace mobtown::ExtensionRectangle
