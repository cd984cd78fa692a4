/*
 * Decides whether the marker shows by trying its reasons in turn, an affordable item first. The
 * result is applied only when CheckShouldShowSkinTip is called, so a change in coins or unlocks
 * needs another call to become visible.
 */
#include "game/ui/SkinTip.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "game/data/BagSetting.h"
#include "game/data/SkinSetting.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/SkinManager.h"

namespace mobtown {

namespace {
// The lowest price among the locked items sold for coins; none when nothing is for sale.
std::optional<int32_t> LowestPrice(const SkinManager& skins) {
    // Empty until an item qualifies, which keeps a price of 0 distinct from nothing for sale.
    std::optional<int32_t> lowest;
    auto consider = [&](const UnlockMethod& unlock, bool owned) {
        if (owned || unlock.GainType != SkinGainType::Money) return;
        // The minimum alone settles the question: with locked items at 500 and 300 and 350 coins
        // held, 300 is within reach and the marker shows.
        if (!lowest || unlock.argInt < *lowest) lowest = unlock.argInt;
    };
    if (skins.skinData)
        for (const SkinItem& item : skins.skinData->SkinItems)
            consider(item.unlockMethod, skins.IsSkinUnlock(item.SkinID));
    if (skins.bagData)
        for (const BagItem& item : skins.bagData->BagItems)
            consider(item.unlockMethod, skins.IsBagUnlock(item.BagID));
    return lowest;
}
}  // namespace

bool SkinTip::ShouldShow() {
    if (const SkinManager* skins = SkinManager::Instance())
        if (const std::optional<int32_t> price = LowestPrice(*skins); price && *price <= GamePoint::Point())
            return true;
    return AchievementManager::ShouldTipSkinOnMainMenu() || GameStatistics::HasNewSkinUnlock();
}

void SkinTip::CheckShouldShowSkinTip() {
    if (GameObject* marker = root.Get()) marker->SetActive(ShouldShow());
}

}  // namespace mobtown
