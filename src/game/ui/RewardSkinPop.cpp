/*
 * Keeps the reward's type and id from SetInfo until the button is clicked, then passes them to
 * Wear and closes. SetInfo has to run before that click, or the defaults, skin 0, would be worn.
 * Wear stores the choice first, then dresses the player's crowd and adjusts the opponents from the
 * stored values.
 */
#include "game/ui/RewardSkinPop.h"

#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/foundation/ToggleActive.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/progression/UserLocalData.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UISkinModel.h"
#include "game/ui/ViewFocus.h"

namespace mobtown {

void RewardSkinPop::SetInfo(const AchievementRecord& achievement) {
    rewardType = achievement.rewardType;
    rewardID = achievement.rewardID;
    const bool skin = rewardType == AchievementRewardType::Skin;
    if (ToggleActive* toggle = rewardToggle.Get()) toggle->SetIsOn(skin);
    if (Text* text = achievementText.Get()) text->text = achievement.Content;
    if (skin) {
        if (UISkinModel* model = skinModel.Get()) model->PlayAnim(rewardID);
    } else if (UIBagModel* model = bagModel.Get()) {
        model->ShowBag(rewardID);
    }
}

void RewardSkinPop::Wear(AchievementRewardType rewardType, int32_t rewardID) {
    // Read before a setter overwrites them, because KeepPlayerLookUnique needs the looks given up
    // as well as the new ones.
    const int32_t oldSkin = UserLocalData::SkinID(), oldBag = UserLocalData::BagID();
    if (rewardType == AchievementRewardType::Bag)
        UserLocalData::SetBagID(rewardID);
    else
        UserLocalData::SetSkinID(rewardID);
    // Just one of the two was set above, but the calls below take the full pair, so a bag reward
    // goes along with the skin already worn.
    const int32_t skin = UserLocalData::SkinID(), bag = UserLocalData::BagID();
    // The player's crowd first, so that the look it gave up counts as worn by nobody when it
    // goes back to the pools.
    if (const LooterManager* crowds = LooterManager::Instance())
        if (!crowds->BellWethers.empty() && crowds->BellWethers[0])
            crowds->BellWethers[0]->SetPlayerInfo(0, skin, bag, true);
    if (FakePlayerGenerator* generator = FakePlayerGenerator::Instance())
        generator->KeepPlayerLookUnique(oldSkin, oldBag, skin, bag);
}

void RewardSkinPop::OnUseButtonClick() {
    if (!canInteraction) return;
    Wear(rewardType, rewardID);
    Quit();
}

void RewardSkinPop::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    PanelAnimView::OnEnter(parm, enterFinish);
    ViewFocus::Focus(UseButton.Get());
}

void RewardSkinPop::OnHideAnimEnd() {
    PanelAnimView::OnHideAnimEnd();
    // Moved out and cleared before the call, so that a nextAction set by the callback itself is
    // not wiped afterwards.
    std::function<void()> next = std::move(nextAction);
    nextAction = nullptr;
    if (next) next();
}

}  // namespace mobtown
