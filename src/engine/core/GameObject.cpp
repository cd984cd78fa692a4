#include "engine/core/GameObject.h"

#include "engine/core/Check.h"
#include "engine/core/Scene.h"

namespace mobtown {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    if (raw != transform_) {
        if ((contactHooks_ | raw->contactHooks_) != contactHooks_) ++contactHooksVersion_;
        contactHooks_ |= raw->contactHooks_;
        if (raw->contactHooks_) contactReceivers_.push_back(raw);
        if (raw->contactHooks_ & (ContactHooks::kCollisionStay | ContactHooks::kTriggerStay)) {
            raw->countedAsStayListener_ = true;
            ++Component::stayListeners_;
        }
    }
    components_.push_back(std::move(c));
    raw->order_ = scene_->nextOrder_++;
    raw->hooks_ = raw->WantsFrameUpdates() ? hooks : 0;
    raw->started_ = !(raw->hooks_ & kStartHook);  // an inherited Start does nothing: nothing to wait for
    raw->RefreshActiveState();
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (!MOBTOWN_CHECK(layer >= 0 && layer < 32, "object '{0}' given layer {1}, outside 0..31", name_, layer))
        return;
    if (layer != layer_) ++layerVersion_;
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && !pendingDestroy_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!now) ++deactivations_;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActiveState();
    // A child's hook may move that child elsewhere (back to a pool): then the next sibling has
    // slid into its slot and is visited next. Visiting a child twice changes nothing.
    auto& children = transform_->children_;
    for (size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->gameObject().RefreshHierarchyActive();
        if (i < children.size() && children[i] == child) ++i;
    }
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

int GameObject::childCount() const { return transform_->childCount(); }

GameObject& GameObject::childObject(int index) const { return transform_->GetChild(index)->gameObject(); }

}  // namespace mobtown
