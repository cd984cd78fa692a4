// A horizontal list of pages that snap: a drag moves the pages with the pointer, and when it ends
// the list settles on the page it started from, or on the next one when the drag went far
// enough (one page at most per drag). Optional left and right buttons turn the pages and hide at
// the ends.
//
// The list is this object's rectangle (the viewport) and `content`, the strip of pages laid side
// by side under it, anchored and pivoted at its left edge. Positions are normalised as a scroll
// list's: 0 shows the strip's left end, 1 its right end.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Button;

class ScrollPage : public AdvanceComponent, public DragHandler {
public:
    /// The strip of pages; set in the template.
    WeakRef<RectTransform> content;
    /// The share of a page a drag must pass to turn it.
    float MoveThreshold = 0.3f;
    int PageCount = 3;
    int curPage = 0;
    /// One page in normalised position: 1 / (PageCount - 1).
    float pageSize = 0.5f;
    /// Told the new page on every change.
    std::vector<std::function<void(int)>> OnPageChange;
    /// True while the list glides to `pageActualPos`.
    bool needScrollPage = false;
    float scrollPageSpeed = 0;
    float pageActualPos = 0;
    /// Seconds of the glide's smoothing.
    float pageAnimTime = 0.15f;
    bool hasTurnButton = true;
    WeakRef<Button> LeftButton, RightButton;

    /// Goes to `page` (clamped), at once or gliding.
    void ChangePage(int page, bool withAnim);
    /// One page left for a negative direction, else one page right.
    void TurnPage(int direction);

    /// The list's normalised position, 0 to 1.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override { needScrollPage = false; }
    void LateUpdate() override;

private:
    float ScrollWidth() const;  // canvas units the strip can move
};

}  // namespace mobtown
