#include "game/ui/PointUIFlashing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "game/ui/GamePointUI.h"

namespace mobtown {

void PointUIFlashing::OnAnimEnd() { Recycle(); }

// Each flash plays its clip from the start, also one taken back mid-clip.
void PointUIFlashing::OnEnable() {
    isRecycled = false;
    Animation* anim = GetComponent<Animation>();
    if (anim && !anim->clip().empty()) {
        anim->Stop();
        anim->Play();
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
