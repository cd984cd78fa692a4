#include "game/ui/PointUIFlashing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "game/ui/GamePointUI.h"

namespace mobtown {

void PointUIFlashing::OnAnimEnd() { Recycle(); }

// Each flash plays its clip from the start, also one taken back mid-clip, and shows its first
// pose at once (which also finds the clip's targets now, not in a later frame's update).
void PointUIFlashing::OnEnable() {
    isRecycled = false;
    Animation* anim = GetComponent<Animation>();
    if (anim && !anim->clip().empty()) {
        anim->Stop();
        anim->Play();
        anim->Sample();
    }
}

// A flash switched off with its screen mid-clip goes back all the same.
void PointUIFlashing::OnDisable() {
    if (!isRecycled) Recycle();
}

void PointUIFlashing::Recycle() {
    if (GamePointUI* label = host.Get())
        label->RecycleAnim(this);
    else
        isRecycled = true;
}

}  // namespace mobtown
