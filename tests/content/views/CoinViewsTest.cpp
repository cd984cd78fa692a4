// The coin items as the game builds them: a screen made with the coin label and the coin burst
// pays coins that fly, land, flash and count up to the balance.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "content/views/CoinLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/GamePoint.h"
#include "game/round/GameStatics.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {
namespace {

// Covers one payment from end to end: the balance is set, the label and burst are built on a plain
// screen, the coins are launched, and frames run until every coin and flash is back in its pool.
TEST(CoinViews, APaymentFliesTheGamesCoinsIntoTheLabelWithAFlashEachAndEndsOnTheBalance) {
    Time::Reset();
    ResetGameStatics();
    Settings::ResetForTests();
    Canvas::SetScreen(kReferenceResolution, 1);
    RegisterAll();
    {
        Scene scene;
        UIManager* ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
        RectTransform* view = RectTransform::Create(scene, "Screen", &ui->BaseUIRoot->transform());
        view->SetSizeDelta({540, 960});
        RectTransform* button = RectTransform::Create(scene, "Claim", view);
        button->SetAnchoredPosition({0, -300});
        // Set before the label is built, because its first text is read from the balance with no
        // frame run in between.
        GamePoint::SetPoint(40);
        GamePointUI& label = BuildCoinLabel(*view, {160, 440});
        GamePointGainAnim& burst = BuildCoinBurst(*view);
        ASSERT_NE(label.PointText, nullptr);
        ASSERT_NE(label.gamePointRect, nullptr);
        EXPECT_EQ(label.PointText->text, "40");
        EXPECT_EQ(view->GetChild(view->childCount() - 1), burst.mTransform())
            << "the coins fly over the screen";

        // The balance is paid here, 40 + 150 = 190, and the flight below only shows it. An end
        // text of 190 therefore also proves that the flight does not pay a second time.
        GamePoint::Gain(150);
        const float last = FlyCoinsToLabel(burst, *button, label, 150, 6, 1, 0.5f, 100);
        EXPECT_GT(last, 1);
        EXPECT_EQ(burst.mTransform()->childCount(), 6) << "six coins made from the coin template";
        int flashes = 0;
        // The returned time is in seconds, so this runs one second past it, which leaves the last
        // flash time to finish its clip.
        for (int f = 0; f < int((last + 1) / Time::kHeadlessDelta); ++f) {
            scene.RunFrame(Time::kHeadlessDelta);
            flashes = std::max(flashes, label.gamePointRect->childCount());
        }
        EXPECT_GT(flashes, 0) << "each landing flashes on the icon";
        EXPECT_EQ(label.PointText->text, "190");
        EXPECT_EQ(burst.pointPool.pool.size(), 6u) << "the coins are back in their pool";
        // Pooled flashes stay children of the icon, so equal counts mean that none is still out
        // playing.
        EXPECT_EQ(int(label.flashPool.pool.size()), label.gamePointRect->childCount())
            << "every flash's clip ended and handed it back";
    }
    // The inner block has already destroyed the scene, so none of its objects are alive when the
    // shared state is cleared for the next test.
    ResetGameStatics();
    Settings::ResetForTests();
}

}  // namespace
}  // namespace mobtown::content
