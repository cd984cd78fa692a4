/*
 * Small builders that view templates call to give an object a backdrop, a clip player or a
 * two-look switch. A typical use makes clips with ScaleClip and passes them to Clips, whose
 * returned player the view keeps and starts.
 */
#include "content/views/BoardParts.h"

#include "content/ui/ViewKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "game/foundation/ToggleActive.h"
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
    // An empty list has no first clip to read, so the player is then left without a default.
    if (clips.size() > 0) anim->SetClip(clips.begin()->name());
    anim->playAutomatically = false;
    return *anim;
}

ToggleActive& TwoLooks(GameObject& go, std::initializer_list<GameObject*> on,
                       std::initializer_list<GameObject*> off) {
    auto* toggle = go.AddComponent<ToggleActive>();
    // Only the lists are filled here; the switch's starting state is left to the caller.
    for (GameObject* o : on) toggle->actives.emplace_back(o);
    for (GameObject* o : off) toggle->deactives.emplace_back(o);
    return *toggle;
}

}  // namespace mobtown::content::BoardParts
