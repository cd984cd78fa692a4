// A selectable that is on or off: a click or Enter flips it, and its check graphic shows while it
// is on (sound and music switches, options).
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace mobtown {

class Toggle : public Selectable {
public:
    /// Shown (enabled) while on; null shows nothing.
    Graphic* graphic = nullptr;
    /// Told each change of isOn, whoever made it (unless SetIsOn was asked not to).
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; `notify` false changes it quietly (loading a saved setting).
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(const PointerEventData&) override { Flip(); }
    void OnSubmit() override { Flip(); }
    void OnEnable() override;

private:
    void Flip();
    void Show();
    bool isOn_ = true;
};

}  // namespace mobtown
