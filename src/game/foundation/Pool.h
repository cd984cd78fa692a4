// A scene-wide pool of one kind of item made from one template. Subclasses are the pools of
// the game's effects and items: `class ConvertFXFactory : public Pool<ConvertFX, ConvertFXFactory>`.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "game/foundation/ClassName.h"
#include "game/foundation/PoolBase.h"
#include "game/foundation/PoolInstance.h"
#include "game/foundation/SceneInstances.h"
#include "game/foundation/SceneObjectExtension.h"

namespace mobtown {

/// The pool fills itself when it awakes, so `itemTemplate` and `defaultSize` are set before
/// its object is first active: in the subclass's constructor, or by a template builder (whose
/// root stays inactive while it builds). A second pool of the same class destroys itself when
/// it awakes and the first stays the instance.
///
/// An item is either in use (active, IsDestroyInPool false, anywhere in the scene) or idle
/// (inactive, IsDestroyInPool true, a child of the pool, its placement reset).
template <typename InstanceType, typename T>
class Pool : public PoolBase {
    static_assert(std::is_base_of_v<PoolInstance, InstanceType>, "pooled items derive from PoolInstance");

public:
    /// The scene's one pool of class T, or none.
    static T* Instance() { return instance_; }

    /// What the items are made from.
    ObjectTemplate itemTemplate;
    /// Idle items, the next one handed out last.
    std::vector<WeakRef<InstanceType>> store;
    /// Items made in advance.
    int32_t defaultSize = 5;

    /// Takes an item back: deactivated, marked idle, a child of the pool keeping its world
    /// placement, Reset(), kept. An item of another pool or class is destroyed instead; an item
    /// that is idle already is left alone (keeping it twice would hand it out twice).
    void DestroyPoolInstance(PoolInstance* poolInstance) override {
        if (!MOBTOWN_CHECK(poolInstance != nullptr, "{0} was handed no item to take back", ClassName<T>()))
            return;
        if (poolInstance->IsPendingDestroy()) return;
        auto* item = dynamic_cast<InstanceType*>(poolInstance);
        if (!item || item->mPool() != this) {
            poolInstance->gameObject().scene().Destroy(&poolInstance->gameObject());
            return;
        }
        if (item->IsDestroyInPool || item->gameObject().IsPendingDestroy()) return;
        SceneObjectExtension::SmartSetActive(item, false);
        item->IsDestroyInPool = true;
        item->transform().SetParent(mTransform(), true);
        item->Reset();
        store.push_back(item);
    }

    void Awake() final {
        if (instance_ != nullptr && instance_ != this) {
            gameObject().scene().Destroy(this);
            return;
        }
        instance_ = static_cast<T*>(this);
        SceneInstances::Set();
        OnAwake();
        store.clear();
        for (int32_t i = 0; i < defaultSize; ++i)
            if (InstanceType* item = CreateInstance()) item->Destroy();
    }

    /// A subclass that overrides this calls it.
    void OnDestroy() override {
        if (instance_ != this) return;
        instance_ = nullptr;
        SceneInstances::Cleared();
    }

protected:
    /// An idle item, or a new one when none is idle; activated, marked in use, a child of the
    /// pool keeping its local placement. None when a new item cannot be made.
    InstanceType* CreatePoolInstance() {
        InstanceType* item = PopIdle(store);
        if (!item) item = CreateInstance();
        return item ? TakeIntoUse(item) : nullptr;
    }

    /// Makes a new item under the pool from `itemTemplate`; logs "create instance failure" and
    /// returns none when the template cannot be built or has no InstanceType on its root.
    virtual InstanceType* CreateInstance() {
        return BuildItem<InstanceType>(itemTemplate, "create instance failure");
    }

    /// Called once when the pool becomes the instance, before it fills itself.
    virtual void OnAwake() {}

private:
    // Set when the pool awakes and cleared in OnDestroy, so it never outlives its pool.
    static inline T* instance_ = nullptr;
};

}  // namespace mobtown
