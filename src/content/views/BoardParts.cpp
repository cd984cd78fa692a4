#include "content/views/BoardParts.h"

#include "content/ui/ViewKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIPalette.h"

namespace mobtown::content::BoardParts {

namespace P = UIPalette;
namespace K = ViewKit;

void Backdrop(GameObject& root, Color color) {
    K::Fill(root.transform(), "Backdrop").gameObject().AddComponent<Image>()->color = color;
}

AnimationClip ScaleClip(std::string_view name, float from, float to, float seconds, Ease ease) {
    AnimationClip clip{std::string(name)};
    clip.SetEased("", AnimatedProperty::LocalScale, from, to, seconds, ease);
    return clip;
}

Animation& Clips(GameObject& go, std::initializer_list<AnimationClip> clips) {
    auto* anim = go.AddComponent<Animation>();
    for (const AnimationClip& clip : clips) anim->AddClip(clip);
    if (clips.size() > 0) anim->SetClip(clips.begin()->name());
    anim->playAutomatically = false;
    return *anim;
}

GamePointUI& CoinLabel(Transform& parent, Vec2 at) {
    Image& pill = K::Panel(parent, "CoinLabel", at, {150, 52}, P::Hex(0x16202F, 0.85f));
    pill.raycastTarget = false;
    Image& coin = K::Icon(pill.rectTransform(), "Icon/Coin", {-50, 0}, 40);
    K::Label(pill.rectTransform(), "", {18, 0}, {96, 40}, 26, P::Gold, TextAlignment::MiddleLeft);
    auto* label = pill.gameObject().AddComponent<GamePointUI>();
    label->gamePointRect = &coin.rectTransform();
    return *label;
}

GamePointGainAnim& CoinBurstLayer(GameObject& root) {
    return *K::Fill(root.transform(), "CoinBurst").gameObject().AddComponent<GamePointGainAnim>();
}

ToggleActive& TwoLooks(GameObject& go, std::initializer_list<GameObject*> on,
                       std::initializer_list<GameObject*> off) {
    auto* toggle = go.AddComponent<ToggleActive>();
    for (GameObject* o : on) toggle->actives.emplace_back(o);
    for (GameObject* o : off) toggle->deactives.emplace_back(o);
    return *toggle;
}

}  // namespace mobtown::content::BoardParts
