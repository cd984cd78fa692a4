/*
 * Sets up the objects a scene's views depend on: an event system, the view manager and an effect
 * object that owns the link to a full-screen cover. The cover is built inactive with its fade clip
 * already chosen, then handed to the effect. The effect's object stays off until its fields are
 * filled, and the manager is returned for the caller to use.
 */
#include "content/ui/ViewShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ExtensionRectangle.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content {
namespace {

// A full-screen cover on its own canvas above every layer: up in 0.3 s, held 0.2 s, down in 0.3 s.
GameObject& BuildCutToCover(Scene& scene) {
    Canvas* canvas = Canvas::Create(scene, "CutToCanvas", 100);
    RectTransform& cover =
        ExtensionRectangle::AnchorToParent(*RectTransform::Create(scene, "CutTo", &canvas->transform()));
    auto* image = cover.gameObject().AddComponent<Image>();
    image->color = UIPalette::Backdrop;
    auto* anim = cover.gameObject().AddComponent<Animation>();
    AnimationClip clip{"CutToCover"};
    // The curve's callback keeps only a weak reference, so a tick after the image is gone writes
    // nothing.
    WeakRef<Image> shown(image);
    clip.SetCurve(AnimationCurve({{0, 0}, {0.3f, 1}, {0.5f, 1}, {0.8f, 0}}), [shown](float a) {
        if (shown) shown->color.a = a;
    });
    anim->AddClip(clip);
    anim->SetClip("CutToCover");
    cover.gameObject().SetActive(false);
    return cover.gameObject();
}

}  // namespace

UIManager& BuildViewShell(Scene& scene) {
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto* manager = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
    GameObject* effects = scene.CreateGameObject("UIEffect");
    effects->SetActive(false);
    auto* effect = effects->AddComponent<UIEffect>();
    effect->CutToGO = &BuildCutToCover(scene);
    // This is the time of the curve's second key, where the cover's alpha reaches 1; change the
    // two together.
    effect->cutToCoverTime = 0.3f;
    effects->SetActive(true);
    return *manager;
}

}  // namespace mobtown::content
