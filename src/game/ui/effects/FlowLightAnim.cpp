#include "game/ui/effects/FlowLightAnim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"

namespace mobtown {

void FlowLightAnim::Start() {
    Animation* anim = GetComponent<Animation>();
    RectTransform* rt = mRectTransform();
    if (!anim || !rt) return;
    const float reach = rt->rect().width / 2 * lengthRate;
    AnimationClip clip(kClipName, WrapMode::Loop);
    clip.SetCurve(kLightName, AnimatedProperty::AnchoredPositionX,
                  AnimationCurve::Linear(0, reach, duration, -reach));
    anim->AddClip(std::move(clip));
    anim->SetClip(kClipName);
    anim->Play();
}

}  // namespace mobtown
