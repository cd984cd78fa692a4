// Base of every view: the one component on a view template's root. The view manager creates it,
// tells it when it enters and exits, and hands it the back key while it is the top-most view.
#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "game/foundation/AdvanceComponent.h"
#include "game/ui/UIData.h"

namespace mobtown {

class Animation;

/// Called with the view once it is placed (null when it could not be made) and the caller's param.
using OnOpenUIDelegate = std::function<void(class BaseView* view, const std::any& param)>;
/// Called when a step of a view (its enter, exit, pause, resume or close) has finished.
using ViewFinish = std::function<void()>;

class BaseView : public AdvanceComponent {
public:
    /// The descriptor the manager made this instance under; set once, right after it was made.
    UIData CurUIData;

    /// False: the back key passes this view by and it does not count as the top view.
    virtual bool IsEnable() const { return isEnable; }
    virtual void SetIsEnable(bool on) { isEnable = on; }

    /// The view is placed and active. Base: calls `enterFinish` at once.
    virtual void OnEnter(const std::any& parm, const ViewFinish& enterFinish);
    /// The view is about to be recycled; it may call `exitFinish` later. Base: at once.
    virtual void OnExit(const std::any& parm, const ViewFinish& exitFinish);
    virtual void OnPause(const std::any& parm, const ViewFinish& pauseFinish);
    virtual void OnResume(const std::any& parm, const ViewFinish& resumeFinish);
    virtual void DestroySelf() {}
    /// Closes this view; `closeFinish` runs once it is recycled.
    virtual void CloseUI(ViewFinish closeFinish);
    /// Closes the view described by `pathData`.
    virtual void CloseUI(const UIData& pathData, ViewFinish closeFinish);
    /// The back key reached this view. Base: closes it with `closeFinish`; `parm` is not used.
    virtual void Back(const std::any& parm, ViewFinish closeFinish);

    /// Opens another view through the manager (see UIManager::ShowUI and ShowUIWithEnter).
    void ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen = {}, const std::any& parm = {});
    void ShowUIWithEnter(const UIData& pathData, OnOpenUIDelegate delOpen = {}, const std::any& parm = {});

    /// Plays the default clip of `anim`, or the named clip; nothing for a missing player.
    static void PlayAnim(Animation* anim);
    static void PlayAnim(Animation* anim, std::string_view animName);

protected:
    bool isEnable = true;
};

}  // namespace mobtown
