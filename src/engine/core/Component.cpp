#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace mobtown {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    RefreshActiveState();
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::RefreshActiveState() {
    if (pendingDestroy_) return;
    if (gameObject_->activeInHierarchy() && !awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have changed the object's state; decide afterwards.
    bool want = awoken_ && enabled_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
    if (want && !live_) {
        live_ = true;
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        OnDisable();
    }
}

}  // namespace mobtown
