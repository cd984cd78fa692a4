// The main menu's best-record label: "X" and the largest crowd the player ever led ("X37"),
// read when the label comes into view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace mobtown {

class Text;

class BestRecordUI : public Component {
public:
    WeakRef<Text> RecordText;

    void OnEnable() override;
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
