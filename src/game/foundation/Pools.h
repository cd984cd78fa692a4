// A scene-wide pool of several kinds of item, one template and one stack per kind; an item's
// kind is its template's index. Subclasses: the pools of skin models and bags.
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
#include "game/foundation/PoolInstanceWithType.h"
#include "game/foundation/SceneInstances.h"
#include "game/foundation/SceneObjectExtension.h"

namespace mobtown {

/// Filled when it awakes, like Pool: `templates` and `defaultSize` are set before its object is
/// first active. A second pool of the same class destroys itself and the first stays the instance.
template <typename InstanceType, typename T>
class Pools : public PoolBase {
    static_assert(std::is_base_of_v<PoolInstanceWithType, InstanceType>,
                  "items of a pool of several kinds derive from PoolInstanceWithType");

public:
    /// The scene's one pool of class T, or none.
    static T* Instance() { return instance_; }

    /// One template per kind.
    std::vector<ObjectTemplate> templates;
    /// Idle items per kind, the next one handed out last.
    std::vector<std::vector<WeakRef<InstanceType>>> store;
    /// Items made in advance per kind.
    int32_t defaultSize = 5;

    int TypeCount() const { return static_cast<int>(templates.size()); }

    /// Takes an item back: marked idle, a child of the pool keeping its world placement,
    /// Reset(), deactivated, kept on the stack of its Type. An item that is not of this pool's
    /// item class, belongs to another pool or has no valid Type is destroyed outright; an item
    /// that is idle already is left alone.
    void DestroyPoolInstance(PoolInstance* poolInstance) override {
        if (!MOBTOWN_CHECK(poolInstance != nullptr, "{0} was handed no item to take back", ClassName<T>()))
            return;
        if (poolInstance->IsPendingDestroy()) return;
        auto* item = dynamic_cast<InstanceType*>(poolInstance);
        if (!item || item->mPool() != this || item->Type < 0 ||
            item->Type >= static_cast<int>(store.size())) {
            poolInstance->gameObject().scene().Destroy(&poolInstance->gameObject());
            return;
        }
        if (item->IsDestroyInPool || item->gameObject().IsPendingDestroy()) return;
        item->IsDestroyInPool = true;
        item->transform().SetParent(mTransform(), true);
        item->Reset();
        SceneObjectExtension::SmartSetActive(item, false);
        store[item->Type].push_back(item);
    }

    void Awake() final {
        if (instance_ != nullptr && instance_ != this) {
            gameObject().scene().Destroy(this);
            return;
        }
        instance_ = static_cast<T*>(this);
        SceneInstances::Set();
        OnAwake();
        store.assign(templates.size(), {});
        for (int type = 0; type < TypeCount(); ++type)
            for (int32_t i = 0; i < defaultSize; ++i)
                if (InstanceType* item = CreateInstance(type)) item->Destroy();
    }

    /// A subclass that overrides this calls it.
    void OnDestroy() override {
        if (instance_ != this) return;
        instance_ = nullptr;
        SceneInstances::Cleared();
    }

protected:
    /// An idle item of kind `index`, or a new one when none is idle; activated, marked in use, a
    /// child of the pool keeping its local placement. None when `index` is not a kind
    /// (negative or >= TypeCount) or a new item cannot be made.
    InstanceType* CreatePoolInstanceType(int index) {
        if (index < 0 || index >= TypeCount()) return nullptr;
        if (store.size() < templates.size()) store.resize(templates.size());
        InstanceType* item = PopIdle(store[index]);
        if (!item) item = CreateInstance(index);
        return item ? TakeIntoUse(item) : nullptr;
    }

    /// Destroys every idle item of kind `index` (nothing when it is not a kind).
    void ForceClearTypePool(int index) {
        if (index < 0 || index >= TypeCount() || index >= static_cast<int>(store.size())) return;
        auto& stack = store[index];
        while (!stack.empty()) {
            if (InstanceType* item = stack.back().Get())
                item->gameObject().scene().Destroy(&item->gameObject());
            stack.pop_back();
        }
    }

    /// Makes a new item of kind `type` under the pool; logs "Create instance failure" and returns
    /// none when its template cannot be built or has no InstanceType on its root.
    virtual InstanceType* CreateInstance(int type) {
        InstanceType* item = BuildItem<InstanceType>(templates[type], "Create instance failure");
        if (item) item->Type = type;
        return item;
    }

    /// Called once when the pool becomes the instance, before it fills itself.
    virtual void OnAwake() {}

private:
    static inline T* instance_ = nullptr;
};

}  // namespace mobtown
