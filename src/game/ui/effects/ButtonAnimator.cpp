#include "game/ui/effects/ButtonAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/ui/effects/StateListener.h"

namespace mobtown {

void ButtonAnimator::Start() {
    animator = GetComponent<Animator>();
    button = GetComponent<Button>();
    if (Button* b = button.Get()) {
        last_ = b->state();
        WeakRef<ButtonAnimator> self(this);
        AddStateListener(*b, [self](SelectionState state) {
            if (self) self->OnState(state);
        });
    }
}

// The button tells its state, not the pointer's moves: going from pressed to highlighted is the
// pointer going up over the button, which sets "Normal" like any release. (The button's own
// animator slot stays empty, so each change sets one trigger.)
void ButtonAnimator::OnState(SelectionState state) {
    const SelectionState was = last_;
    last_ = state;
    Animator* anim = animator.Get();
    if (!anim) return;
    switch (state) {
        case SelectionState::Pressed:
            anim->SetTrigger(kPressed);
            break;
        case SelectionState::Highlighted:
            anim->SetTrigger(was == SelectionState::Pressed ? kNormal : kHighlighted);
            break;
        case SelectionState::Normal:
            anim->SetTrigger(kNormal);
            break;
        case SelectionState::Disabled:
            break;
    }
}

}  // namespace mobtown
