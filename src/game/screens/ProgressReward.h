// The progress reward, a bar that fills a step after each round and gives a skin or bag when
// full. The bar is not built yet: on entry the view goes straight back to the main menu, counting
// no visit and unlocking nothing.
#pragma once

#include "engine/flow/SequenceScheduler.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class ProgressReward : public BaseView {
public:
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    void Back(const std::any&, ViewFinish) override {}
    /// Back to the main menu.
    void ToMainMenu();

    bool WantsFrameUpdates() const override { return false; }

private:
    Sequence LeaveNextFrame();
    bool leaving = false;
};

}  // namespace mobtown
