// An object that a pool made and takes back: it knows its pool, so that any code can hand it
// back with one call.
#pragma once

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/Notification.h"

namespace mobtown {

class PoolBase;

class PoolInstance : public AdvanceComponent {
public:
    /// Raised just before the item goes back to its pool.
    Notification OnDestroyPoolInstance;
    /// The item is idle in its pool.
    bool IsDestroyInPool = false;

    /// Hands the item back (see DestroyPoolInstance).
    virtual void Destroy() { DestroyPoolInstance(); }
    /// Without a pool (none set, or the pool is gone) destroys the item's object; otherwise
    /// raises OnDestroyPoolInstance and hands the item to its pool. Nothing happens for an item
    /// that is idle in its pool already.
    void DestroyPoolInstance();

    void SetPool(PoolBase* pool);
    PoolBase* mPool() const { return mPool_.Get(); }

    /// Back to the state of a fresh item: local position zero, rotation none, scale one. Items
    /// override it to clear their own state too (and call this one).
    virtual void Reset();

private:
    WeakRef<PoolBase> mPool_;
};

}  // namespace mobtown
