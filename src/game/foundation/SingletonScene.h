// Base of the scene-wide managers: the scene holds exactly one component of class T, reached
// through SingletonScene<T>::Instance().
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/ClassName.h"

namespace mobtown {

/// T is the concrete class: `class LooterManager : public SingletonScene<LooterManager>`.
///
/// The first T to awake becomes the instance. A second one logs "Two Instance" with the class
/// name and destroys itself (the component only; its object stays). A subclass that overrides
/// Awake calls SingletonScene<T>::Awake() first and returns at once when IsPendingDestroy() is
/// true; one that overrides OnDestroy calls SingletonScene<T>::OnDestroy().
template <typename T>
class SingletonScene : public AdvanceComponent {
public:
    /// The scene's one T, or none.
    static T* Instance() { return instance_; }

    void Awake() override {
        if (instance_ == nullptr) {
            instance_ = static_cast<T*>(this);
            return;
        }
        if (instance_ == this) return;
        Log::Warning("Two Instance {0}", ClassName<T>());
        gameObject().scene().Destroy(this);
    }

    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    // Set in Awake and cleared in OnDestroy; OnDestroy runs for every awoken component, so the
    // pointer never outlives its component.
    static inline T* instance_ = nullptr;
};

}  // namespace mobtown
