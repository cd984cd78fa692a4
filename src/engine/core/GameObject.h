// A named node of the scene: an active flag, a tag, a layer, a transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace mobtown {

class Scene;
class Transform;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0..31 (names are kept by the physics layers table).
    int layer() const { return layer_; }
    /// A layer outside 0..31 (a name the layers table does not know gives -1) fails a check and
    /// keeps the layer the object had.
    void SetLayer(int layer);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes the own flag; components of this object and its descendants get Awake/OnEnable or
    /// OnDisable as their effective state changes.
    void SetActive(bool active);
    /// Grows every time the object stops being active in the hierarchy (or is destroyed);
    /// timed sequences remember it to stop when their owner goes inactive.
    uint32_t deactivationCount() const { return deactivations_; }

    /// Adds a component; it is awoken and enabled at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object, then its ancestors; inactive ones only with `includeInactive`.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// This object, then its descendants depth first; inactive ones only with `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The contact hooks (ContactHooks bits) that some component added to this object overrides;
    /// it never shrinks, so it may name a hook of a component that is gone.
    uint8_t contactHooks() const { return contactHooks_; }
    /// The components added to it whose class overrides some contact hook, in the order they were
    /// added, until each is deleted: the physics reports walk these rather than every component.
    const std::vector<Component*>& contactReceivers() const { return contactReceivers_; }
    /// Grows whenever some object's contactHooks() or layer() changes: the physics keeps both per
    /// collider and looks at the objects again only when this moved.
    static uint32_t contactHooksVersion() { return contactHooksVersion_; }
    static uint32_t layerVersion() { return layerVersion_; }
    /// The parent's object, or null for a root; and the children's objects in order.
    GameObject* parentObject() const;
    int childCount() const;
    GameObject& childObject(int index) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    /// Adds `c`, whose class overrides `hooks` (WalkHooksOf).
    Component* Attach(std::unique_ptr<Component> c, uint8_t hooks);
    void RefreshHierarchyActive();  // recomputes activeInHierarchy_ here and below

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint32_t deactivations_ = 0;
    uint8_t contactHooks_ = 0;
    static inline uint32_t contactHooksVersion_ = 0;
    static inline uint32_t layerVersion_ = 0;
    Transform* transform_ = nullptr;  // also components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> contactReceivers_;
    size_t sceneIndex_ = 0;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    made->contactHooks_ = ContactHooksOf<T>();
    return static_cast<T*>(Attach(std::move(made), WalkHooksOf<T>()));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int i = 0, n = childCount(); i < n; ++i)
        if (T* found = childObject(i).GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0, n = childCount(); i < n; ++i)
        childObject(i).GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace mobtown

// Transform completes the picture for everyone who includes this header.
#include "engine/core/Transform.h"
