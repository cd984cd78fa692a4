// Base of every behaviour attached to a game object, with the engine's lifecycle hooks.
//
// Lifecycle, enforced by GameObject and Scene (see docs/architecture.md):
//   Awake      once, when the object is first active in the hierarchy;
//   OnEnable   every time the component becomes enabled and its object active in the hierarchy;
//   Start      once, before the first Update of the component;
//   FixedUpdate, Update, LateUpdate every frame while enabled and active, in creation order;
//   OnDisable  every time it stops being enabled and active (also just before destruction);
//   OnDestroy  once, at the end of the frame in which Destroy was asked for (only if awoken).
#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace mobtown {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// The contact and trigger hooks, as bits: what a component class overrides, so that the
/// physics builds and delivers only the reports someone hears.
namespace ContactHooks {
enum : uint8_t {
    kCollisionEnter = 1 << 0,
    kCollisionStay = 1 << 1,
    kCollisionExit = 1 << 2,
    kTriggerEnter = 1 << 3,
    kTriggerStay = 1 << 4,
    kTriggerExit = 1 << 5,
    kAll = 0x3f,
};
}  // namespace ContactHooks

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, and the object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Hooks. Public so that engine modules (physics, app) can deliver them; game code does not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object or one of its ancestors got a new parent.
    virtual void OnTransformParentChanged() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    /// False for components that take no part in the per-frame walk (transforms, colliders).
    virtual bool WantsFrameUpdates() const { return true; }

private:
    friend class GameObject;
    friend class Scene;
    void RefreshActiveState();  // calls OnEnable/OnDisable when the effective state changed

    GameObject* gameObject_ = nullptr;
    uint8_t contactHooks_ = ContactHooks::kAll;  // what AddComponent found the class to override
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // last state delivered: OnEnable called without a matching OnDisable
};

}  // namespace mobtown

// GameObject completes the template members above.
#include "engine/core/GameObject.h"
