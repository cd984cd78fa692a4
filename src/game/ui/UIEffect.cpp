/*
 * Runs the cut-to: CutTo sets the manager's IsCutTo and shows the cover, and the end of the
 * cover's clip undoes both. CutToThen also runs an action cutToCoverTime seconds after the start.
 */
#include "game/ui/UIEffect.h"

#include "engine/core/GameObject.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/SequenceScheduler.h"
#include "engine/ui/Animation.h"
#include "game/ui/UIManager.h"

namespace mobtown {

namespace {
void SetCutTo(bool on) {
    if (UIManager* manager = UIManager::Instance()) manager->IsCutTo = on;
}

// The callback is taken by value, so the coroutine's frame owns it through the wait.
Sequence WaitThen(double seconds, std::function<void()> then) {
    co_await Seconds{seconds};
    if (then) then();
}
}  // namespace

void UIEffect::Awake() {
    SingletonScene<UIEffect>::Awake();
    // An object already due for destruction must not hook its handler to the cover's clip.
    if (IsPendingDestroy()) return;
    GameObject* cover = CutToGO.Get();
    if (!cover) return;
    if (auto* anim = cover->GetComponent<Animation>())
        anim->SetEndEvent(anim->clip(), [this] { OnCutToEnd(); });
}

void UIEffect::CutTo() {
    SetCutTo(true);
    if (GameObject* cover = CutToGO.Get()) cover->SetActive(true);
}

void UIEffect::OnCutToEnd() {
    if (GameObject* cover = CutToGO.Get()) cover->SetActive(false);
    SetCutTo(false);
}

void UIEffect::CutToThen(std::function<void()> atCover) {
    CutTo();
    StartSequence(*this, WaitThen(cutToCoverTime, std::move(atCover)));
}

}  // namespace mobtown
