// Base of the scene-wide pools: the one operation by which an item goes back, and the steps
// that both pool shapes share when they hand an item out or make a new one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/ClassName.h"
#include "game/foundation/SceneObjectExtension.h"

namespace mobtown {

class PoolInstance;

class PoolBase : public AdvanceComponent {
public:
    /// Takes `poolInstance` back: it becomes idle, or is destroyed when this pool cannot keep it.
    virtual void DestroyPoolInstance(PoolInstance* poolInstance) = 0;
    /// How many items this pool has made, those made in advance too: it grows only when play
    /// asks for more at once than ever before.
    int32_t madeCount() const { return madeCount_; }

protected:
    /// Pops idle items until one is still alive and not being destroyed; none when the stack runs out.
    template <typename Item>
    static Item* PopIdle(std::vector<WeakRef<Item>>& stack) {
        while (!stack.empty()) {
            Item* item = stack.back().Get();
            stack.pop_back();
            if (item && !item->gameObject().IsPendingDestroy()) return item;
        }
        return nullptr;
    }

    /// Puts an item into use: activated, marked in use, a child of the pool keeping its local placement.
    template <typename Item>
    Item* TakeIntoUse(Item* item) {
        SceneObjectExtension::SmartSetActive(item, true);
        item->IsDestroyInPool = false;
        item->transform().SetParent(mTransform(), false);
        return item;
    }

    /// Builds `source` under the pool and returns the Item on its root, owned by this pool. When
    /// that fails, logs `failure` as a warning (and an error naming a root without an Item) and
    /// returns none.
    template <typename Item>
    Item* BuildItem(const ObjectTemplate& source, const char* failure) {
        GameObject* made = source.Instantiate(gameObject().scene(), mTransform());
        Item* item = made ? made->GetComponent<Item>() : nullptr;
        if (!item) {
            if (made) {
                Log::Error("Template '{0}' has no {1} on its root", source.path, ClassName<Item>());
                made->scene().Destroy(made);
            }
            Log::Warning("{0}", failure);
            return nullptr;
        }
        item->SetPool(this);
        ++madeCount_;
        return item;
    }

private:
    int32_t madeCount_ = 0;
};

}  // namespace mobtown
