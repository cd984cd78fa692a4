#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Time.h"

namespace mobtown {

Scene::Scene() {
    live_.push_back(this);
    active_ = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) Destroy(r);
    FlushDestroyed();
    while (!extensions_.empty()) extensions_.pop_back();
    // Scenes may end in any order: the active one is then the newest still alive.
    std::erase(live_, this);
    if (active_ == this) active_ = live_.empty() ? nullptr : live_.back();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObject(std::move(name), parent, std::unique_ptr<Transform>(new Transform()));
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent,
                                    std::unique_ptr<Transform> transform) {
    if (!MOBTOWN_CHECK(transform && !transform->gameObject_,
                       "object '{0}' was given a transform that is null or "
                       "belongs to another object",
                       name)) {
        (void)transform.release();  // its owner deletes it, not us
        transform.reset(new Transform());
    }
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* go = objects_.back().get();
    go->sceneIndex_ = objects_.size() - 1;
    go->transform_ = transform.get();
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(go);
    }
    go->Attach(std::move(transform), 0);  // transforms take no part in the walks
    return go;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    MarkDestroyed(object);
    pendingObjects_.push_back(object);
}

void Scene::AdoptOrphan(GameObject* go) {
    // Destroy(parent) took the whole subtree as it then stood: a child moved out of it before
    // the frame ended still goes, now on its own.
    if (std::find(pendingObjects_.begin(), pendingObjects_.end(), go) == pendingObjects_.end())
        pendingObjects_.push_back(go);
}

void Scene::MarkDestroyed(GameObject* go) {
    go->pendingDestroy_ = true;
    for (auto& c : go->components_) Relist(*c);  // it takes no further part in the walks
    for (int i = 0; i < go->childCount(); ++i) MarkDestroyed(&go->childObject(i));
}

void Scene::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    if (component->gameObject_->pendingDestroy_) return;  // it goes with its object
    if (component == component->gameObject_->transform_) {
        Destroy(component->gameObject_);  // a transform goes with its object
        return;
    }
    // Disable now so that it takes no further part in the frame; delete at the end of it.
    if (component->live_) {
        component->live_ = false;
        component->OnDisable();
    }
    component->pendingDestroy_ = true;
    Relist(*component);
    pendingComponents_.push_back(component);
}

void Scene::Relist(Component& c) {
    // A component waiting for its Start is on every walk: the first one to reach it starts it.
    uint8_t want = 0;
    if (c.live_ && !c.pendingDestroy_ && !c.gameObject_->pendingDestroy_ && c.hooks_ != 0)
        want = c.started_ ? (c.hooks_ & kEveryWalkHook) : kEveryWalkHook;
    const uint8_t change = want ^ c.listed_;
    if (change == 0) return;
    for (size_t i = 0; i < kWalks; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if (!(change & bit)) continue;
        if (want & bit)
            walks_[i].Add(&c, c.order_);
        else
            walks_[i].Remove(&c, c.order_);
    }
    c.listed_ = want;
}

template <typename F>
void Scene::Walk(WalkHook hook, F&& call) {
    // Walks nest (a focus broadcast from inside an update); deletion waits for the outermost.
    ++walkDepth_;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{walkDepth_};
    const uint8_t bit = static_cast<uint8_t>(hook);
    // Components created during the walk join from the next walk on.
    walks_[WalkIndex(hook)].ForEach(nextOrder_, [&](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            Relist(*c);  // off the walks it has no hook for; Start may also have disabled it
            if (!(c->listed_ & bit)) return;
        }
        call(c);
    });
}

bool Scene::PhaseMayStart(const char* phase) const {
    return MOBTOWN_CHECK(walkDepth_ == 0, "{0} started from inside a hook of another walk", phase);
}

void Scene::RunFixedUpdate() {
    if (PhaseMayStart("FixedUpdate")) Walk(WalkHook::FixedUpdate, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdate() {
    if (PhaseMayStart("Update")) Walk(WalkHook::Update, [](Component* c) { c->Update(); });
}
void Scene::RunLateUpdate() {
    if (PhaseMayStart("LateUpdate")) Walk(WalkHook::LateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Scene::RunFrame(float unscaledSeconds) {
    if (!PhaseMayStart("A frame")) return;
    Time::Advance(unscaledSeconds);
    // Index loops: a hook may register another hook (a service made on first use).
    for (size_t i = 0; i < preUpdate_.size(); ++i) preUpdate_[i]();
    RunFixedUpdate();
    RunUpdate();
    for (size_t i = 0; i < afterUpdate_.size(); ++i) afterUpdate_[i]();
    RunLateUpdate();
    FlushDestroyed();
}

void Scene::BroadcastFocus(bool focused) {
    Walk(WalkHook::ApplicationFocus, [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::BroadcastQuit() {
    Walk(WalkHook::ApplicationQuit, [](Component* c) { c->OnApplicationQuit(); });
}

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

namespace {
// Disables, then tells every awoken component of the subtree that it is going away.
void TearDown(GameObject& go) {
    if (go.activeInHierarchy()) {
        // Stop timed sequences and mark the subtree inactive for anyone still looking.
        go.SetActive(false);
    }
    for (int i = 0; i < go.childCount(); ++i) TearDown(go.childObject(i));
}
}  // namespace

void Scene::FlushDestroyed() {
    // Deleting inside a walk would pull components out from under it.
    if (!MOBTOWN_CHECK(walkDepth_ == 0, "FlushDestroyed called from inside a hook of a walk")) return;
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // An object whose ancestor is destroyed too goes with that ancestor.
        std::vector<GameObject*> objects;
        for (GameObject* go : pendingObjects_) {
            GameObject* p = go->parentObject();
            if (!p || !p->pendingDestroy_) objects.push_back(go);
        }
        pendingObjects_.clear();
        std::vector<Component*> components;
        components.swap(pendingComponents_);

        for (Component* c : components) {
            if (c->awoken_) c->OnDestroy();
        }
        std::vector<GameObject*> doomed;
        for (GameObject* go : objects) {
            TearDown(*go);
            MarkDestroyed(go);
            std::vector<GameObject*> stack{go};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                doomed.push_back(g);
                for (auto& c : g->components_) {
                    if (c->awoken_ && !c->pendingDestroy_) c->OnDestroy();
                    c->pendingDestroy_ = true;
                    Relist(*c);
                }
                for (int i = 0; i < g->childCount(); ++i) stack.push_back(&g->childObject(i));
            }
            if (Transform* p = go->transform_->parent_) {
                auto& siblings = p->children_;
                auto it = std::find(siblings.begin(), siblings.end(), go->transform_);
                if (it != siblings.end()) siblings.erase(it);
                go->transform_->parent_ = nullptr;
            } else {
                RemoveRoot(go);
            }
        }
        for (Component* c : components) {
            GameObject& owner = *c->gameObject_;
            std::erase(owner.contactReceivers_, c);  // before the erase below deletes it
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        for (GameObject* g : doomed) DeleteObject(g);
    }
}

void Scene::DeleteObject(GameObject* go) {
    size_t index = go->sceneIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
}

}  // namespace mobtown
