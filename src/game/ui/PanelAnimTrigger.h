// Sits beside a panel's clip player and tells listeners when the show or hide clip has ended.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace mobtown {

class PanelAnimTrigger : public Component {
public:
    std::vector<std::function<void()>> ShowAnimEndEvent;
    std::vector<std::function<void()>> HideAnimEndEvent;

    /// The ends of the clips "PanelShow" and "PanelHide"; each fires its list in order.
    void OnShowAnimEnd();
    void OnHideAnimEnd();

    /// Hooks the two clips' end events of the clip player on this object, when there is one.
    void Awake() override;
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
