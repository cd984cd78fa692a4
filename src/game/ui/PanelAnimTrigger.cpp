#include "game/ui/PanelAnimTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "game/ui/PanelAnimView.h"

namespace mobtown {

namespace {
void Fire(const std::vector<std::function<void()>>& listeners) {
    // By index: a listener may subscribe another one.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]();
}
}  // namespace

void PanelAnimTrigger::OnShowAnimEnd() { Fire(ShowAnimEndEvent); }
void PanelAnimTrigger::OnHideAnimEnd() { Fire(HideAnimEndEvent); }

void PanelAnimTrigger::Awake() {
    Animation* anim = GetComponent<Animation>();
    if (!anim) return;
    // The clip player and this trigger live on one object, so the trigger outlives its callbacks.
    anim->SetEndEvent(PanelAnimView::ShowAnimName, [this] { OnShowAnimEnd(); });
    anim->SetEndEvent(PanelAnimView::HideAnimName, [this] { OnHideAnimEnd(); });
}

}  // namespace mobtown
