// Base of the scene-wide managers: the scene holds exactly one component of class T, reached
// through SingletonScene<T>::Instance().
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/ClassName.h"
#include "game/foundation/SceneInstances.h"

namespace mobtown {

/// T is the concrete class: `class LooterManager : public SingletonScene<LooterManager>`.
///
/// What the instance really is: one pointer per class T for the whole program, not a member of
/// any scene. It is "the scene's one T" only because the game runs one game scene at a time: a
/// second scene alive at once shares the pointer (its T is the second instance and removes
/// itself). The pointer goes with its component, so a scene that is deleted leaves none behind;
/// ResetGameStatics does not touch it but checks that none is left when a fresh game starts.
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
            SceneInstances::Set();
            return;
        }
        if (instance_ == this) return;
        Log::Warning("Two Instance {0}", ClassName<T>());
        gameObject().scene().Destroy(this);
    }

    void OnDestroy() override {
        if (instance_ != this) return;
        instance_ = nullptr;
        SceneInstances::Cleared();
    }

private:
    // Set in Awake and cleared in OnDestroy; OnDestroy runs for every awoken component, so the
    // pointer never outlives its component.
    static inline T* instance_ = nullptr;
};

}  // namespace mobtown
