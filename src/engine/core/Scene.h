// The scene owns every game object and runs the frame's component phases.
//
// A frame (see docs/architecture.md): time advances; the pre-update hooks run (input, host
// callbacks); FixedUpdate; Update in creation order; the after-update hooks run (timed sequences);
// LateUpdate; then objects and components destroyed during the frame are deleted.
// Each walk visits only the components that take part in it now (see WalkList), so inactive
// objects cost nothing. Destruction is always deferred, so no walk reaches a deleted component.
#pragma once

#include <bit>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WalkList.h"

namespace mobtown {

/// Per-scene engine services (the physics world, the sequence scheduler, the render registry)
/// derive from this and are made on first use by Scene::Extension<T>(); they are deleted after
/// every object of the scene, in reverse order of creation.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

class Scene {
public:
    using Hook = std::function<void()>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene whose frame runs now (the last one constructed that is still alive).
    static Scene* Active() { return active_; }

    /// Creates an active object under `parent` (a root when null), at the parent's origin.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// The same with a transform of the caller's making (a UI object's RectTransform); it must be
    /// new and not attached to any object.
    GameObject* CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    /// Asks for the object (with its descendants) to be deleted at the end of the frame.
    void Destroy(GameObject* object);
    /// Asks for one component to be deleted at the end of the frame; its object stays.
    void Destroy(Component* component);

    /// Runs one frame of `unscaledSeconds` (headless: exactly 1/30 s). A frame or one of its
    /// phases asked for from inside a hook of a walk fails a check and does not run.
    void RunFrame(float unscaledSeconds);
    // The phases of RunFrame, for tests and hosts that interleave their own work.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Deletes what was destroyed during the frame; may be called at any time outside the walks
    /// (inside one it fails a check and deletes nothing).
    void FlushDestroyed();

    /// Hooks run every frame before FixedUpdate (input, host callbacks) and right after Update
    /// (timed sequences). Registered once at start-up; they are run in registration order.
    void AddPreUpdateHook(Hook hook) { preUpdate_.push_back(std::move(hook)); }
    void AddAfterUpdateHook(Hook hook) { afterUpdate_.push_back(std::move(hook)); }

    /// Delivers the window's focus change and the quit request to every live component, in
    /// creation order. Also allowed from inside a hook of a walk, which then goes on where it was.
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    /// The scene's one T, made on first use as T(Scene&).
    template <typename T>
    T& Extension();
    /// The scene's T if it was made, else null.
    template <typename T>
    T* FindExtension() const;

    /// Components the walk of `hook` visits now: enabled ones of active objects whose class
    /// overrides the hook, and those still waiting for their Start.
    size_t WalkLength(WalkHook hook) const { return walks_[WalkIndex(hook)].size(); }

    /// The first active root-or-descendant object with this name, or null.
    GameObject* Find(std::string_view name) const;
    /// The objects the scene holds now, those destroyed during this frame included until it ends.
    size_t objectCount() const { return objects_.size(); }
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    /// Puts `c` on the walks it takes part in now and takes it off the others.
    void Relist(Component& c);
    /// The list of a hook: its bit's position, so bit i of a component's `listed_` is walks_[i].
    static size_t WalkIndex(WalkHook hook) { return std::countr_zero(static_cast<unsigned>(hook)); }
    void AddRoot(GameObject* go) { roots_.push_back(go); }
    void RemoveRoot(GameObject* go);
    void MarkDestroyed(GameObject* go);
    /// Queues an object that left a destroyed subtree before the end of the frame.
    void AdoptOrphan(GameObject* go);
    template <typename F>
    void Walk(WalkHook hook, F&& call);
    /// False, failing a check, when a frame phase is asked for from inside a walk.
    bool PhaseMayStart(const char* phase) const;
    void DeleteObject(GameObject* go);

    template <typename T>
    static const void* ExtensionKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, std::unique_ptr<SceneExtension>>> extensions_;

    static inline Scene* active_ = nullptr;
    static inline std::vector<Scene*> live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    static constexpr size_t kWalks = 5;  // one list per WalkHook
    WalkList walks_[kWalks];
    uint64_t nextOrder_ = 0;  // creation order of the next component
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::deque<Hook> preUpdate_, afterUpdate_;  // a deque: adding never moves a running hook
    int walkDepth_ = 0;                         // walks running now: broadcasts may nest inside a phase
    bool tearingDown_ = false;
};

template <typename T>
T& Scene::Extension() {
    if (T* found = FindExtension<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T* raw = made.get();
    extensions_.emplace_back(ExtensionKey<T>(), std::move(made));
    return *raw;
}

template <typename T>
T* Scene::FindExtension() const {
    for (const auto& [key, ext] : extensions_)
        if (key == ExtensionKey<T>()) return static_cast<T*>(ext.get());
    return nullptr;
}

}  // namespace mobtown
