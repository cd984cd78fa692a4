// A view that plays a show clip when it appears and a hide clip before it closes. Back and the
// close button start the hide clip; the view closes when the clip ends. Presses during the hide
// clip do nothing.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class Animation;

class PanelAnimView : public BaseView {
public:
    static constexpr std::string_view ShowAnimName = "PanelShow";
    static constexpr std::string_view HideAnimName = "PanelHide";

    /// The panel's clip player; when the template sets none, the first found among the view's
    /// children when the view is made. The show clip is its default clip, played whenever the
    /// view becomes active.
    WeakRef<Animation> PanelAnimation;
    /// True from the end of entering until a quit starts.
    bool canInteraction = false;

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    void Back(const std::any& parm, ViewFinish closeFinish) override;
    /// The close button's handler.
    void OnCloseButtonClick() { Quit(); }

    /// The view is made: finds the clip player and listens for the ends of its two clips.
    void Awake() override;
    /// Starts the hide clip, once: only while `canInteraction`.
    virtual void Quit();
    virtual void OnQuitStart() {}
    /// The hide clip ended: the view closes.
    virtual void OnHideAnimEnd();
    virtual void OnShowAnimEnd() {}

    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
