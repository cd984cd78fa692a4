#include "game/crowd/LooterBehaviorBase.h"

#include "engine/core/Time.h"
#include "game/crowd/Looter.h"

namespace mobtown {

void LooterBehaviorBase::Awake() {
    if (!Host) Host = GetComponent<Looter>();
}

void LooterBehaviorBase::Reset() { convertOverTime = Time::time(); }

void LooterBehaviorBase::ChangeShowModel(int skinID, int bagID, bool withAppearAnim) {
    UnloadingSkin();
    LoadingSkin(skinID, bagID, withAppearAnim);
}

// Skin models come from the skin factory, which does not exist yet: nothing is loaded, so
// there is nothing to unload and no bag to change.
void LooterBehaviorBase::UnloadingSkin() {
    if (!showModel) return;
    showModel = nullptr;
    if (Host) Host->BagHookTrans = nullptr;
}

void LooterBehaviorBase::LoadingSkin(int, int, bool) {}

void LooterBehaviorBase::ChangeBag(int) {}

}  // namespace mobtown
