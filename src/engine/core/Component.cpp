#include "engine/core/Component.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace mobtown {

Component::~Component() {
    if (countedAsStayListener_) --stayListeners_;
    // Deleting a listed component would leave a walk to reach freed memory.
    MOBTOWN_CHECK(listed_ == 0, "a component of '{0}' is deleted while the walks still list it",
                  gameObject_ ? gameObject_->name() : std::string("?"));
}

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
    gameObject_->scene().Relist(*this);
}

}  // namespace mobtown
