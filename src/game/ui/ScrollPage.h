// Turns a horizontal scroll list into pages that snap: when a drag ends the list settles on the
// page it started from, or on the next one when the drag went far enough (one page at most per
// drag). Optional left and right buttons turn the pages and hide at the ends. It sits on the
// scroll list's object and hears the same drags; the list itself scrolls freely.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Button;
class ScrollRect;

class ScrollPage : public AdvanceComponent, public DragHandler {
public:
    /// The scroll list on this object, found when it is made.
    WeakRef<ScrollRect> scrollRect;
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

    /// The list's normalised horizontal position, 0 to 1.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override { needScrollPage = false; }
    void LateUpdate() override;
};

}  // namespace mobtown
