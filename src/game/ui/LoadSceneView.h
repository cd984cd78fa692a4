// The loader's splash and progress bar. The bar moves at a pace of its own: it creeps towards a
// first mark drawn between 60 and 79 %, never more than 20 points ahead of the real load; once
// the load is almost done it lets the game scene come alive and heads for a second mark
// (85 to 94 %); when the load is over it fills to 100 % in half a second. Then the round
// controller starts the game and the loader goes.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/flow/Sequence.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GameObject;
class Slider;

/// What the loader waits for: a load of the game scene that may run over several frames and is
/// held back before it activates.
class SceneLoadOperation {
public:
    virtual ~SceneLoadOperation() = default;
    /// 0 to 1. Stops at 0.9 or more while the activation is held back.
    virtual float progress() const = 0;
    /// The scene is loaded and active.
    virtual bool isDone() const = 0;
    /// Lets the scene come alive once it is loaded.
    virtual void AllowSceneActivation() = 0;
};

/// A scene that is already built: at 0.9 until allowed, then done.
class BuiltSceneLoad : public SceneLoadOperation {
public:
    float progress() const override { return allowed_ ? 1.0f : 0.9f; }
    bool isDone() const override { return allowed_; }
    void AllowSceneActivation() override { allowed_ = true; }

private:
    bool allowed_ = false;
};

class LoadSceneView : public AdvanceComponent {
public:
    /// Seconds after the loader starts before the load begins.
    static constexpr float kStartDelay = 0.2f;
    /// Seconds from the full bar to the loader's removal.
    static constexpr float kRemoveDelay = 0.3f;

    /// The bar, 0 to 1.
    WeakRef<Slider> LoadProgress;
    /// The splash; destroyed with the loader.
    WeakRef<GameObject> logo;
    /// Starts the load of the game scene; none: a scene already built (BuiltSceneLoad).
    std::function<std::unique_ptr<SceneLoadOperation>()> StartLoad;

    bool isLoading = false, isFirstSection = false, isFakeEnding = false;
    /// Whole percent: where the bar heads now, and the section's mark it may not pass.
    int fakeTarget = 0, fakeTargetMax = 0;
    float loadSmoothVelocity = 0;
    float loadSmoothTime = 0.05f;
    float fakeEndingDuration = 0.5f;
    float fakeEndingTimer = 0;

    /// The bar's percent now (0 to 100).
    float percent() const { return percent_; }
    /// The load under way, or none before it began.
    SceneLoadOperation* async() const { return async_.get(); }

    void Start() override;
    void LateUpdate() override;

private:
    Sequence LoadAfterDelay();
    Sequence StartGameAndGo();
    void LoadScene();
    void SetBar(float percent);
    void Loading();
    void FakeEnding();

    std::unique_ptr<SceneLoadOperation> async_;
    float percent_ = 0;
};

}  // namespace mobtown
