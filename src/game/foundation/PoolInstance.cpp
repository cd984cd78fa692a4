/*
 * Decides where a finished item goes: with no usable pool its object is destroyed, otherwise
 * listeners are told and the pool takes it.
 */
#include "game/foundation/PoolInstance.h"

#include "engine/core/Scene.h"
#include "game/foundation/PoolBase.h"
#include "game/foundation/TransformExtension.h"

namespace mobtown {

void PoolInstance::DestroyPoolInstance() {
    PoolBase* pool = mPool_.Get();
    if (!pool || pool->IsPendingDestroy()) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    if (IsDestroyInPool) return;  // idle already: handing it back again would keep it twice
    // Listeners run before the pool deactivates and resets the item.
    OnDestroyPoolInstance.Invoke();
    pool->DestroyPoolInstance(this);
}

void PoolInstance::SetPool(PoolBase* pool) { mPool_.Reset(pool); }

void PoolInstance::Reset() { TransformExtension::Reset(transform()); }

}  // namespace mobtown
