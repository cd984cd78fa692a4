/*
 * Settles the list on a page by gliding its normalised position to a target. ChangePage records
 * the page, tells the listeners and sets the target, and LateUpdate then moves the list a step per
 * frame until it arrives. A drag that begins cancels the glide, and its end picks a page and
 * starts a new one.
 */
#include "game/ui/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace mobtown {

void ScrollPage::Awake() {
    scrollRect = GetComponent<ScrollRect>();
    // Positions 0 to 1 span PageCount - 1 steps, so three pages lie 0.5 apart; a single page takes
    // 1 to avoid dividing by zero.
    pageSize = PageCount > 1 ? 1.0f / float(PageCount - 1) : 1.0f;
    if (!hasTurnButton) return;
    // The handlers hold a weak reference, so a click after this component is gone does nothing.
    WeakRef<ScrollPage> self(this);
    if (Button* left = LeftButton.Get())
        left->onClick = [self] {
            if (self) self->TurnPage(-1);
        };
    if (Button* right = RightButton.Get())
        right->onClick = [self] {
            if (self) self->TurnPage(1);
        };
}

float ScrollPage::horizontalNormalizedPosition() const {
    const ScrollRect* list = scrollRect.Get();
    return list ? list->normalizedPosition().x : 0.0f;
}

void ScrollPage::SetHorizontalNormalizedPosition(float value) {
    if (ScrollRect* list = scrollRect.Get())
        list->SetNormalizedPosition({value, list->normalizedPosition().y});
}

void ScrollPage::ChangePage(int page, bool withAnim) {
    page = std::clamp(page, 0, std::max(0, PageCount - 1));
    curPage = page;
    for (size_t i = 0; i < OnPageChange.size(); ++i)
        if (OnPageChange[i]) OnPageChange[i](page);
    if (hasTurnButton) {
        if (Button* left = LeftButton.Get()) left->gameObject().SetActive(page != 0);
        if (Button* right = RightButton.Get()) right->gameObject().SetActive(page != PageCount - 1);
    }
    if (!withAnim) {
        SetHorizontalNormalizedPosition(pageSize * float(page));
        return;
    }
    needScrollPage = true;
    // SmoothDamp carries its velocity here between frames; zero makes a new glide start from rest.
    scrollPageSpeed = 0;
    if (ScrollRect* list = scrollRect.Get()) list->StopMovement();
    pageActualPos = pageSize * float(page);
}

void ScrollPage::TurnPage(int direction) {
    // Clamped before the comparison, so a turn past either end neither tells the listeners nor
    // starts a glide.
    const int page = std::clamp(direction < 0 ? curPage - 1 : curPage + 1, 0, std::max(0, PageCount - 1));
    if (page != curPage) ChangePage(page, true);
}

void ScrollPage::LateUpdate() {
    if (!needScrollPage) return;
    // The glide to the page replaces the list's own glide after a release.
    if (ScrollRect* list = scrollRect.Get()) list->StopMovement();
    const float at = horizontalNormalizedPosition();
    // SmoothDamp slows as it nears the target, so the last 0.001 is closed by a snap that also
    // ends the glide.
    if (std::fabs(at - pageActualPos) >= 0.001f) {
        SetHorizontalNormalizedPosition(
            SmoothDamp(at, pageActualPos, scrollPageSpeed, pageAnimTime, Time::deltaTime()));
    } else {
        SetHorizontalNormalizedPosition(pageActualPos);
        needScrollPage = false;
    }
}

void ScrollPage::OnBeginDrag(const PointerEventData&) {
    needScrollPage = false;
    pageActualPos = 0;
}

void ScrollPage::OnEndDrag(const PointerEventData&) {
    int page = curPage;
    const float d = horizontalNormalizedPosition() - pageSize * float(curPage);
    // With three pages and a threshold of 0.3 the drag must cover 0.15: from page 1 at 0.5, ending
    // at 0.66 turns to page 2, while 0.6 glides back.
    if (std::fabs(d) >= pageSize * MoveThreshold) page += d > 0 ? 1 : -1;
    ChangePage(page, true);
}

}  // namespace mobtown
