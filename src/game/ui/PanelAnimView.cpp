/*
 * Ties a view's closing to its hide clip: Quit starts the clip, and its end, heard through the
 * PanelAnimTrigger beside the clip player, calls CloseUI. canInteraction, set on each entry and
 * cleared by Quit, lets one quit through per entry.
 */
#include "game/ui/PanelAnimView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "game/ui/PanelAnimTrigger.h"

namespace mobtown {

void PanelAnimView::Awake() {
    // A clip player set beforehand wins over the search.
    if (!PanelAnimation) PanelAnimation = GetComponentInChildren<Animation>(true);
    Animation* anim = PanelAnimation.Get();
    if (!anim) return;
    auto* trigger = anim->gameObject().GetComponent<PanelAnimTrigger>();
    if (!trigger) return;
    // Through the virtual slots, so that a subclass's overrides hear the ends.
    WeakRef<PanelAnimView> self(this);
    trigger->HideAnimEndEvent.push_back([self] {
        if (self) self->OnHideAnimEnd();
    });
    trigger->ShowAnimEndEvent.push_back([self] {
        if (self) self->OnShowAnimEnd();
    });
}

void PanelAnimView::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    canInteraction = true;
}

void PanelAnimView::Back(const std::any&, ViewFinish) { Quit(); }

void PanelAnimView::Quit() {
    if (!canInteraction) return;
    // The subclass hook runs before the clip starts, while canInteraction is still true.
    OnQuitStart();
    PlayAnim(PanelAnimation.Get(), HideAnimName);
    canInteraction = false;
}

void PanelAnimView::OnHideAnimEnd() { CloseUI(ViewFinish{}); }

}  // namespace mobtown
