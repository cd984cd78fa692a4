// A value that runs from one number to another over a time by an ease, told to a callback each
// frame: a fade, a finger that loops along its path, a bar that fills. Made with tweeny; runs on
// game time or real time, and only while its object is active.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Ease.h"

namespace mobtown {

class Tween : public Component {
public:
    Tween();
    ~Tween() override;

    float from = 0, to = 1;
    float duration = 1;  ///< seconds
    Ease ease = Ease::Linear;
    /// Times the tween plays; 0 plays it again forever (from the start each time).
    int loops = 1;
    /// Real time, unaffected by the time scale (a paused menu's fade).
    bool unscaledTime = false;
    /// Told the value each frame the tween runs, and once at its start.
    std::function<void(float)> onUpdate;
    /// Told once when the last loop ends.
    std::function<void()> onComplete;

    /// Starts from `from` (again).
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float value() const { return value_; }

    void Update() override;

private:
    struct Running;
    std::unique_ptr<Running> running_;  // tweeny's tween
    float value_ = 0;
    int loopsDone_ = 0;
    bool playing_ = false;
};

}  // namespace mobtown
