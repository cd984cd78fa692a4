// The skin button's tip: the cheapest locked look sold for coins within the player's coins, or a
// waiting reward, or a skin newly unlocked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "game/data/BagSetting.h"
#include "game/data/SkinSetting.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/SkinManager.h"
#include "game/round/GameStatics.h"
#include "game/ui/SkinTip.h"

namespace mobtown {
namespace {

// Checks when the tip's marker is shown, by running one table of cases against small hand-made
// skin and bag lists. Each case starts from reset statics and settings, builds a new scene with a
// skin manager that reads those lists, sets coins, owned bag and flags, and then calls
// CheckShouldShowSkinTip once. The order matters: the bag is unlocked only after the manager has
// its data, and the check runs when all else is set.
SkinItem Skin(int id, SkinGainType gain, int arg) {
    SkinItem item;
    item.SkinID = id;
    item.unlockMethod = {gain, arg};
    return item;
}
BagItem Bag(int id, SkinGainType gain, int arg) {
    BagItem item;
    item.BagID = id;
    item.unlockMethod = {gain, arg};
    return item;
}

// One reason is enough to show the tip, so the cases vary the coins, the owned bag and the two
// flags one after the other.
TEST(SkinTipRule, TheCheapestLockedLookForCoinsWithinTheBalanceOrAWaitingRewardShowsTheTip) {
    struct Case {
        const char* what;
        int coins;
        bool ownCheapBag = false, tipAsked = false, newSkin = false;
        bool shown;
    };
    const Case cases[] = {
        {"the cheapest (a bag at 300) affordable", 300, false, false, false, true},
        {"one coin short", 299, false, false, false, false},
        {"the 300 bag owned: the cheapest left is the 500 skin", 499, true, false, false, false},
        {"the 500 skin affordable", 500, true, false, false, true},
        {"nothing affordable, a reward waits", 0, false, true, false, true},
        {"nothing affordable, a skin newly unlocked", 0, false, false, true, true},
        // Achievement looks carry an achievement id as argument, not a price.
        {"an achievement look is no purchase", 5, false, false, false, false},
    };
    SkinSetting skins;
    // The achievement skin's argument is 2. With 5 coins and the cheapest price at 300, reading
    // that 2 as a price would show the tip, and the last case would fail.
    skins.SkinItems = {Skin(10, SkinGainType::Free, 0), Skin(21, SkinGainType::Money, 500),
                       Skin(7, SkinGainType::Achievement, 2)};
    BagSetting bags;
    // Prices are compared across both lists: the bag at 300 comes before the skin at 500 until the
    // bag is owned.
    bags.BagItems = {Bag(10, SkinGainType::Free, 0), Bag(22, SkinGainType::Money, 300)};
    for (const Case& c : cases) {
        ResetGameStatics();
        Settings::ResetForTests();
        Scene scene;
        auto* manager = scene.CreateGameObject("Skins")->AddComponent<SkinManager>();
        manager->skinData = &skins;
        manager->bagData = &bags;
        // Bag 22 is the one at 300. Once it is owned, 499 coins are one short of the 500 left as
        // the cheapest.
        if (c.ownCheapBag) SkinManager::S_UnlockBag(22);
        GamePoint::SetPoint(c.coins);
        AchievementManager::SetShouldTipSkinOnMainMenu(c.tipAsked);
        GameStatistics::SetHasNewSkinUnlock(c.newSkin);
        GameObject* marker = scene.CreateGameObject("Tip");
        auto* tip = scene.CreateGameObject("Button")->AddComponent<SkinTip>();
        tip->root = marker;
        tip->CheckShouldShowSkinTip();
        EXPECT_EQ(marker->activeSelf(), c.shown) << c.what;
    }
    // The last case leaves coins, flags and an owned bag setting behind in process-wide state, so
    // it is cleared for the tests that follow.
    ResetGameStatics();
    Settings::ResetForTests();
}

}  // namespace
}  // namespace mobtown
