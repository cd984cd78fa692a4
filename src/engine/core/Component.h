// Base of every behaviour attached to a game object, with the engine's lifecycle hooks.
//
// Lifecycle, enforced by GameObject and Scene (see docs/architecture.md):
//   Awake      once, when the object is first active in the hierarchy;
//   OnEnable   every time the component becomes enabled and its object active in the hierarchy;
//   Start      once, from the first walk that reaches the component (see docs/architecture.md);
//   FixedUpdate, Update, LateUpdate every frame while enabled and active, in creation order;
//   OnDisable  every time it stops being enabled and active (also just before destruction);
//   OnDestroy  once, at the end of the frame in which Destroy was asked for (only if awoken).
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace mobtown {

/// The hooks the scene delivers by walking its components, one bit each.
enum class WalkHook : uint8_t {
    FixedUpdate = 1 << 0,
    Update = 1 << 1,
    LateUpdate = 1 << 2,
    ApplicationFocus = 1 << 3,
    ApplicationQuit = 1 << 4,
};
inline constexpr uint8_t kEveryWalkHook = 0x1f;
/// With the walk hooks: Start, delivered by the first walk that reaches the component.
inline constexpr uint8_t kStartHook = 1 << 5;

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
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }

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

    /// The contact hooks (ContactHooks bits) its class overrides (all of them when not known).
    uint8_t contactHooks() const { return contactHooks_; }

    /// False for components that take no part in the per-frame walk (transforms, colliders).
    virtual bool WantsFrameUpdates() const { return true; }

    /// How many components alive in any scene override a stay hook (collision or trigger stay):
    /// while none does, the physics need not look for someone who hears stays.
    static int StayListeners() { return stayListeners_; }

private:
    friend class GameObject;
    friend class Scene;
    void RefreshActiveState();  // calls OnEnable/OnDisable when the effective state changed

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;             // its object's, kept here: read for every member every frame
    uint8_t contactHooks_ = ContactHooks::kAll;  // what AddComponent found the class to override
    bool countedAsStayListener_ = false;
    static inline int stayListeners_ = 0;
    uint64_t order_ = 0;  // creation order within the scene
    uint8_t hooks_ = 0;   // Start and walk hooks its class overrides (all when not known)
    uint8_t listed_ = 0;  // the walks that visit it now
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // last state delivered: OnEnable called without a matching OnDisable
};

// True unless T is known to inherit `hook` from Component unchanged: an inherited hook names
// Component's own member, an overridden one T's or a base's between. A hook that T declares out of
// reach (private) counts as overridden.
#define MOBTOWN_COMPONENT_OVERRIDES(T, hook)                                        \
    [] {                                                                            \
        if constexpr (requires { &T::hook; })                                       \
            return !std::is_same_v<decltype(&T::hook), decltype(&Component::hook)>; \
        else                                                                        \
            return true;                                                            \
    }()

/// The Start and walk hooks (WalkHook bits, kStartHook) that T overrides, found at compile time.
template <typename T>
constexpr uint8_t WalkHooksOf() {
    uint8_t hooks = 0;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, FixedUpdate)) hooks |= static_cast<uint8_t>(WalkHook::FixedUpdate);
    if (MOBTOWN_COMPONENT_OVERRIDES(T, Update)) hooks |= static_cast<uint8_t>(WalkHook::Update);
    if (MOBTOWN_COMPONENT_OVERRIDES(T, LateUpdate)) hooks |= static_cast<uint8_t>(WalkHook::LateUpdate);
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnApplicationFocus))
        hooks |= static_cast<uint8_t>(WalkHook::ApplicationFocus);
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnApplicationQuit))
        hooks |= static_cast<uint8_t>(WalkHook::ApplicationQuit);
    if (MOBTOWN_COMPONENT_OVERRIDES(T, Start)) hooks |= kStartHook;
    return hooks;
}

/// The contact hooks (ContactHooks bits) that T overrides, found at compile time.
template <typename T>
constexpr uint8_t ContactHooksOf() {
    uint8_t hooks = 0;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnCollisionEnter)) hooks |= ContactHooks::kCollisionEnter;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnCollisionStay)) hooks |= ContactHooks::kCollisionStay;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnCollisionExit)) hooks |= ContactHooks::kCollisionExit;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnTriggerEnter)) hooks |= ContactHooks::kTriggerEnter;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnTriggerStay)) hooks |= ContactHooks::kTriggerStay;
    if (MOBTOWN_COMPONENT_OVERRIDES(T, OnTriggerExit)) hooks |= ContactHooks::kTriggerExit;
    return hooks;
}
#undef MOBTOWN_COMPONENT_OVERRIDES

}  // namespace mobtown

// GameObject completes the template members above.
#include "engine/core/GameObject.h"
