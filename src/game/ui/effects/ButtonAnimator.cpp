#include "game/ui/effects/ButtonAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "game/ui/effects/StateListener.h"

namespace mobtown {

void ButtonAnimator::Start() {
    animator = GetComponent<Animation>();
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
// pointer going up over the button, which plays "Normal" like any release.
void ButtonAnimator::OnState(SelectionState state) {
    const SelectionState was = last_;
    last_ = state;
    Animation* anim = animator.Get();
    if (!anim) return;
    switch (state) {
        case SelectionState::Pressed:
            anim->Play(kPressed);
            break;
        case SelectionState::Highlighted:
            anim->Play(was == SelectionState::Pressed ? kNormal : kHighlighted);
            break;
        case SelectionState::Normal:
            anim->Play(kNormal);
            break;
        case SelectionState::Disabled:
            break;
    }
}

}  // namespace mobtown
