// The strip under the banner takes the banner's height from the host's screen density.
#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/BannerBGAdapt.h"

namespace mobtown {
namespace {

using BannerStrip = PlatformFixture;

// Each case builds its own canvas and strip in the one scene the fixture provides, so the cases
// must undo what they leave behind.
TEST_F(BannerStrip, TheStripIs52DensityPixelsInTheViewsUnitsAndKeepsItsHeightWithoutADensity) {
    struct Case {
        const char* what;
        std::optional<HostValue> density;  // none: no host
        float height;
    };
    // The strip is 52 times the density in screen pixels, divided by the screen's scale over the
    // views, which is 2 here. Density 3 gives 156 pixels and so 78 units. The other rows keep the
    // 100 set below.
    const Case cases[] = {
        {"density 2 on a screen twice the views' size", HostValue{2.0f}, 52},
        {"density 3", HostValue{3.0f}, 78},
        {"a display that does not say", HostValue{-1.0f}, 100},
        {"a density of 0", HostValue{0.0f}, 100},
        {"no host", std::nullopt, 100},
    };
    for (const Case& c : cases) {
        ResetGameStatics();
        if (c.density) {
            auto host = ScriptedHost::Install();
            // The local pointer ends with this block, before the strip exists, so the case relies
            // on the installed host staying alive without it.
            host->answers["getScreenDensity"] = *c.density;
        }
        Canvas::SetScreen({1080, 1920}, 1);
        Canvas* canvas = Canvas::Create(scene(), "Views");
        RectTransform* strip = RectTransform::Create(scene(), "BannerBG", &canvas->rectTransform());
        strip->SetSizeDelta({540, 100});  // the template's height
        strip->gameObject().AddComponent<BannerBGAdapt>();
        Frame();
        EXPECT_FLOAT_EQ(strip->sizeDelta().y, c.height) << c.what;
        EXPECT_FLOAT_EQ(strip->sizeDelta().x, 540) << c.what;
        scene().Destroy(&canvas->gameObject());
        Frame();
    }
    // The screen size is static and outlives the scene, so it is put back for the tests that
    // follow.
    Canvas::SetScreen(kReferenceResolution, 1);
}

}  // namespace
}  // namespace mobtown
