/*
 * Sets the strip's height once, at Start, by turning a density-based pixel height into view units;
 * the width stays as it was.
 */
#include "game/platform/BannerBGAdapt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/Platform.h"

namespace mobtown {

void BannerBGAdapt::Start() {
    const float density = Platform::GetScreenDensity();
    RectTransform* strip = RectTransform::Of(gameObject());
    if (density <= 0 || !strip) return;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float viewHeight = viewRect ? viewRect->rect().height : canvas ? canvas->size().y : 0;
    const float screenHeight = Canvas::screenPixels().y;
    // Guards the division below. With density 2, a 960-unit view and a 1920-pixel screen, the
    // height is 52 * 2 * 0.5 = 52.
    if (viewHeight <= 0 || screenHeight <= 0) return;
    // Screen pixels of the banner, turned into the views' units.
    strip->SetSizeDelta({strip->sizeDelta().x, kBannerHeight * density * (viewHeight / screenHeight)});
}

}  // namespace mobtown
