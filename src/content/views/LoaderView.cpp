/*
 * Builds the loading screen on a canvas of its own: a backdrop, a logo group and a progress bar.
 * The widgets come first, then a LoadSceneView is added to the canvas object and given the bar,
 * the logo and the caller's load function. No load begins here; the function is only handed over.
 */
#include "content/views/LoaderView.h"

#include "content/ui/UISprites.h"
#include "content/ui/ViewKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/LoadSceneView.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content {

namespace P = UIPalette;
namespace K = ViewKit;

LoadSceneView& BuildLoader(Scene& scene, std::function<std::unique_ptr<SceneLoadOperation>()> startLoad) {
    Canvas* canvas = Canvas::Create(scene, "Loader", kLoaderSortOrder);
    RectTransform& root = canvas->rectTransform();
    // Made first, so the logo and the bar, added later under the same root, draw over it.
    K::Fill(root, "Backdrop").gameObject().AddComponent<Image>()->color = P::Backdrop;

    // The splash: a crown over the name, and a line under it.
    RectTransform& logo = K::Rect(root, "Logo", {0, 90}, {480, 360});
    Image& halo = K::Block(logo, "Halo", {0, 80}, {200, 200}, P::Hex(0x3B4E70));
    halo.sprite = UISprites::Get("UI/Circle");
    K::Icon(logo, "Icon/Crown", {0, 84}, 130);
    K::Label(logo, "MOBTOWN", {0, -60}, {480, 90}, 76, P::Paper);
    K::Label(logo, "Steal the town. Grow the crowd.", {0, -124}, {480, 36}, 24, P::Yellow);

    Slider& bar = K::Bar(root, "LoadBar", {0, -300}, {400, 30}, P::Hex(0x16202F), P::Gold);
    K::Label(root, "Loading", {0, -256}, {300, 36}, 24, P::Silver);

    auto* view = canvas->gameObject().AddComponent<LoadSceneView>();
    view->LoadProgress = &bar;
    // The view gets the whole group, so halo, crown and both lines are one object to it.
    view->logo = &logo.gameObject();
    view->StartLoad = std::move(startLoad);
    return *view;
}

}  // namespace mobtown::content
