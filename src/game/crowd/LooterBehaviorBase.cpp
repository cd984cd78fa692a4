/*
 * Finds the host looter and swaps the model shown for a body. ChangeShowModel gives the old model
 * back before it takes a new one, and both halves keep the host's animator and bag hook in step
 * with the loaded model.
 */
#include "game/crowd/LooterBehaviorBase.h"

#include "engine/core/Time.h"
#include "game/crowd/Looter.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"

namespace mobtown {

void LooterBehaviorBase::Awake() {
    if (!Host) Host = GetComponent<Looter>();
}

void LooterBehaviorBase::Reset() { convertOverTime = Time::time(); }

void LooterBehaviorBase::ChangeShowModel(int skinID, int bagID, bool withAppearAnim) {
    UnloadingSkin();
    LoadingSkin(skinID, bagID, withAppearAnim);
}

void LooterBehaviorBase::UnloadingSkin() {
    if (!showModel) return;
    showModel->Destroy();  // back to the skin factory's pool
    showModel = nullptr;
    // These pointers lead into the model just given back, so the host must not go on using them.
    if (Host) {
        Host->RemoveAnimator();
        Host->BagHookTrans = nullptr;
    }
}

void LooterBehaviorBase::LoadingSkin(int skinID, int bagID, bool withAppearAnim) {
    SkinAgentFactory* factory = SkinAgentFactory::Instance();
    if (!factory) return;  // a scene without models (headless tests, the crowd benchmark)
    Skin* skin = factory->CreateSkinShow(skinID);
    // After ChangeShowModel a failed creation leaves the body with no model, since the old one is
    // already gone.
    if (!skin) return;
    skin->transform().SetParent(ShowModelRoot ? ShowModelRoot : &transform(), false);
    skin->Reset();
    skin->ChangeBag(bagID);
    if (withAppearAnim) skin->AppearAnim();
    showModel = skin;
    if (Host) {
        Host->BagHookTrans = skin->BagTrans;
        // A model without an animator leaves the host's current one in place.
        if (skin->meshAnimator) Host->SetAnimator(skin->meshAnimator);
    }
}

void LooterBehaviorBase::ChangeBag(int bagID) {
    if (showModel) showModel->ChangeBag(bagID);
}

}  // namespace mobtown
