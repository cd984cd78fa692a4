// A plain last-in-first-out pool that its owner fills itself: the caller tests IsEmpty and
// makes a new object when it is, and hands objects back with AddInstance.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/foundation/ClassName.h"
#include "game/foundation/SceneObjectExtension.h"

namespace mobtown {

/// `T` is a GameObject or a component. Idle items are held by checked references: an item
/// destroyed while idle (its parent went, the scene closed) is dropped, never handed out.
template <typename T>
class EasyPool {
    static_assert(std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>,
                  "pooled items are game objects or components");

public:
    bool IsEmpty() {
        DropDeadFromTop();
        return pool.empty();
    }

    /// The most recently added item, its object activated when inactive; none when empty.
    T* GetInstance() {
        DropDeadFromTop();
        if (pool.empty()) return nullptr;
        T* instance = pool.back().Get();
        pool.pop_back();
        SceneObjectExtension::SmartSetActive(&ObjectOf(instance), true);
        return instance;
    }

    /// Deactivates the item's object when active and keeps the item.
    void AddInstance(T* instance) {
        if (!MOBTOWN_CHECK(instance != nullptr, "a pool of {0} was handed no item", ClassName<T>())) return;
        if (ObjectOf(instance).IsPendingDestroy()) return;
        SceneObjectExtension::SmartSetActive(&ObjectOf(instance), false);
        pool.push_back(instance);
    }
    /// Makes the item a child of `root` (keeping its world placement) first.
    void AddInstance(T* instance, Transform* root) {
        if (!MOBTOWN_CHECK(instance != nullptr, "a pool of {0} was handed no item", ClassName<T>())) return;
        ObjectOf(instance).transform().SetParent(root, true);
        AddInstance(instance);
    }

    /// Destroys every idle item's object.
    void Clear() {
        while (!pool.empty()) {
            if (T* instance = pool.back().Get()) {
                GameObject& object = ObjectOf(instance);
                object.scene().Destroy(&object);
            }
            pool.pop_back();
        }
    }

    /// Idle items, the next one handed out last.
    std::vector<WeakRef<T>> pool;

private:
    static GameObject& ObjectOf(T* instance) {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return *instance;
        else
            return instance->gameObject();
    }
    static bool IsAlive(const WeakRef<T>& ref) {
        T* instance = ref.Get();
        return instance && !instance->IsPendingDestroy() && !ObjectOf(instance).IsPendingDestroy();
    }
    void DropDeadFromTop() {
        while (!pool.empty() && !IsAlive(pool.back())) pool.pop_back();
    }
};

}  // namespace mobtown
