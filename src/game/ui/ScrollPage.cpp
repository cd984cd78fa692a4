#include "game/ui/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace mobtown {

namespace {

// Moves `current` towards `target` as a critically damped spring that would take about
// `smoothTime` seconds, keeping its velocity between calls; never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = deltaTime > 0 ? (next - target) / deltaTime : 0;
    }
    return next;
}

}  // namespace

void ScrollPage::Awake() {
    pageSize = PageCount > 1 ? 1.0f / float(PageCount - 1) : 1.0f;
    if (!hasTurnButton) return;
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

float ScrollPage::ScrollWidth() const {
    const RectTransform* strip = content.Get();
    const RectTransform* viewport = RectTransform::Of(gameObject());
    if (!strip || !viewport) return 0;
    return std::max(0.0f, strip->rect().width - viewport->rect().width);
}

float ScrollPage::horizontalNormalizedPosition() const {
    const float width = ScrollWidth();
    return width > 0 ? -content->anchoredPosition().x / width : 0.0f;
}

void ScrollPage::SetHorizontalNormalizedPosition(float value) {
    RectTransform* strip = content.Get();
    if (!strip) return;
    strip->SetAnchoredPosition({-value * ScrollWidth(), strip->anchoredPosition().y});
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
    scrollPageSpeed = 0;
    pageActualPos = pageSize * float(page);
}

void ScrollPage::TurnPage(int direction) {
    const int page = std::clamp(direction < 0 ? curPage - 1 : curPage + 1, 0, std::max(0, PageCount - 1));
    if (page != curPage) ChangePage(page, true);
}

void ScrollPage::LateUpdate() {
    if (!needScrollPage) return;
    const float at = horizontalNormalizedPosition();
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

// The pointer moves in screen pixels; the strip in canvas units.
void ScrollPage::OnDrag(const PointerEventData& e) {
    RectTransform* strip = content.Get();
    if (!strip) return;
    const float scale = mRectTransform()->lossyScale().x;
    const float width = ScrollWidth();
    const float x = strip->anchoredPosition().x + (scale > 0 ? e.delta.x / scale : 0);
    strip->SetAnchoredPosition({std::clamp(x, -width, 0.0f), strip->anchoredPosition().y});
}

void ScrollPage::OnEndDrag(const PointerEventData&) {
    int page = curPage;
    const float d = horizontalNormalizedPosition() - pageSize * float(curPage);
    if (std::fabs(d) >= pageSize * MoveThreshold) page += d > 0 ? 1 : -1;
    ChangePage(page, true);
}

}  // namespace mobtown
