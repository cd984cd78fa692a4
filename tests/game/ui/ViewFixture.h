// A headless scene with a view manager and test views registered under "UI/Test/...": a probe
// view that records its calls and can hold its enter or exit, a panel view with 0.2 s show and
// hide clips, and a template that has no view component.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/round/GameStatics.h"
#include "game/ui/PanelAnimTrigger.h"
#include "game/ui/PanelAnimView.h"
#include "game/ui/UIManager.h"

namespace mobtown {

/// Every call a probe view hears, in order, for all probes of a test.
inline std::vector<std::string>& ViewCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class ProbeView : public BaseView {
public:
    /// Set before a call to keep its finish callback for the test to run later.
    bool holdEnter = false, holdExit = false;
    ViewFinish heldEnter, heldExit;

    void Awake() override { ViewCalls().push_back(gameObject().name() + " made"); }
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override {
        ViewCalls().push_back(gameObject().name() + " enter");
        if (holdEnter)
            heldEnter = enterFinish;
        else
            BaseView::OnEnter(parm, enterFinish);
    }
    void OnExit(const std::any& parm, const ViewFinish& exitFinish) override {
        ViewCalls().push_back(gameObject().name() + " exit");
        if (holdExit)
            heldExit = exitFinish;
        else
            BaseView::OnExit(parm, exitFinish);
    }
    void Back(const std::any& parm, ViewFinish closeFinish) override {
        ViewCalls().push_back(gameObject().name() + " back");
        BaseView::Back(parm, std::move(closeFinish));
    }
};

class OtherView : public BaseView {};

class ProbePanel : public PanelAnimView {
public:
    int quitStarts = 0, hideEnds = 0, showEnds = 0;
    void OnQuitStart() override { ++quitStarts; }
    void OnHideAnimEnd() override {
        ++hideEnds;
        PanelAnimView::OnHideAnimEnd();
    }
    void OnShowAnimEnd() override { ++showEnds; }
};

inline constexpr float kPanelClipSeconds = 0.2f;

/// A clip of `seconds` that scales the object from `from` to `to`.
inline AnimationClip ScaleClip(std::string_view name, float from, float to, float seconds) {
    AnimationClip clip{std::string(name)};
    clip.SetCurve("", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, from, seconds, to));
    return clip;
}

class ViewFixture : public ::testing::Test {
protected:
    using UIType = UIData::UIType;

    static inline const UIData Menu{"Test/Menu", UIType::TYPE_BASE};
    static inline const UIData Board{"Test/Board", UIType::TYPE_BASE};
    static inline const UIData Pop{"Test/Pop", UIType::TYPE_POP};
    static inline const UIData TopBar{"Test/TopBar", UIType::TYPE_TOP_BAR};
    static inline const UIData Dialog{"Test/Dialog", UIType::TYPE_DIALOG};
    static inline const UIData Tip{"Test/Tip", UIType::TYPE_TIPS};
    static inline const UIData Fresh{"Test/Fresh", UIType::TYPE_POP, false};
    static inline const UIData Panel{"Test/Panel", UIType::TYPE_POP};
    static inline const UIData Bare{"Test/Bare", UIType::TYPE_BASE};
    static inline const UIData Missing{"Test/Missing", UIType::TYPE_BASE};

    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetGameStatics();
        ViewCalls().clear();
        for (const UIData* probe : {&Menu, &Board, &Pop, &TopBar, &Dialog, &Tip, &Fresh})
            Templates::Register("UI/" + probe->path,
                                [](GameObject& root) { root.AddComponent<ProbeView>(); });
        Templates::Register("UI/" + Panel.path, [](GameObject& root) {
            RectTransform* body = RectTransform::Create(root.scene(), "Body", &root.transform());
            auto* anim = body->gameObject().AddComponent<Animation>();
            anim->AddClip(ScaleClip(PanelAnimView::ShowAnimName, 0.5f, 1, kPanelClipSeconds));
            anim->AddClip(ScaleClip(PanelAnimView::HideAnimName, 1, 0.5f, kPanelClipSeconds));
            anim->SetClip(std::string(PanelAnimView::ShowAnimName));
            body->gameObject().AddComponent<PanelAnimTrigger>();
            root.AddComponent<ProbePanel>();
        });
        Templates::Register("UI/" + Bare.path, [](GameObject& root) {
            RectTransform::Create(root.scene(), "JustAPicture", &root.transform());
        });
        scene = std::make_unique<Scene>();
        manager = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
    }

    void TearDown() override {
        scene.reset();
        for (const UIData* t : {&Menu, &Board, &Pop, &TopBar, &Dialog, &Tip, &Fresh, &Panel, &Bare})
            Templates::Unregister("UI/" + t->path);
        Input::Reset();
        ResetGameStatics();
    }

    /// Opens without entering and returns the view placed (none when none was).
    BaseView* Open(const UIData& data) {
        BaseView* placed = nullptr;
        manager->ShowUI(data, [&](BaseView* view, const std::any&) { placed = view; });
        return placed;
    }
    BaseView* Enter(const UIData& data) {
        BaseView* entered = nullptr;
        manager->ShowUIWithEnter(data, [&](BaseView* view, const std::any&) { entered = view; });
        return entered;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Input::ReadFrame();
            scene->RunFrame(Time::kHeadlessDelta);
        }
    }
    /// A frame in which the back key (Escape) is released.
    void PressBack() {
        Input::QueueKey(Key::Escape, true);
        RunFrames(1);
        Input::QueueKey(Key::Escape, false);
        RunFrames(1);
    }

    std::unique_ptr<Scene> scene;
    UIManager* manager = nullptr;
};

}  // namespace mobtown
