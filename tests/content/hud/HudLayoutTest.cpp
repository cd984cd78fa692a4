// The HUD's template read at a glance: every text fits its place with the longest values it
// shows, and every read-out and panel stays on the screen, portrait and landscape.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/app/GameFont.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFont.h"
#include "game/crowd/LooterManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/KillEventBoard.h"

namespace mobtown::content {
namespace {

class HudLayout : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        std::string error;
        font = GameFont::LoadGameFont(&error);
        ASSERT_TRUE(font) << error;
        UIFont::SetDefault(font.get());
    }
    void TearDown() override {
        UIFont::SetDefault(nullptr);
        Canvas::SetScreen(kReferenceResolution, 1);
        HudFixture::TearDown();
    }

    /// The longest opponent name the name list holds.
    static std::string LongestName() {
        std::string longest;
        for (const std::string& name : *DataManager::AINames())
            if (name.size() > longest.size()) longest = name;
        return longest;
    }

    /// Every panel and look on show at once, with the longest texts each part gets.
    void ShowEverything(GameMenu& menu) {
        for (LooterBellWether* leader : crowd->leaders()) leader->SetPlayerName(LongestName());
        Frame();
        menu.ShowWarningCountdown(0, false);
        menu.killCountText->text = "kills: <i>9</i>";
        menu.killBoard->KilledNameText->text = LongestName();
        for (auto* part : {&menu.Intermission, &menu.timeRunOut, &menu.pausedPanel}) (*part)->SetActive(true);
        for (auto* look : {&menu.countDownToggle, &menu.canGainTimeToggle}) {
            for (const auto& g : (*look)->actives) g->SetActive(true);
            for (const auto& g : (*look)->deactives) g->SetActive(true);
        }
    }

    std::unique_ptr<GameFont> font;
};

TEST_F(HudLayout, EveryTextFitsItsPlaceWithTheLongestValues) {
    Crowds({3, 60, 40, 20, 10, 5});  // the player 6th: its row shows
    GameMenu& menu = OpenHud();
    ShowEverything(menu);
    std::vector<Text*> texts;
    menu.gameObject().GetComponentsInChildren(texts);
    ASSERT_GT(texts.size(), 20u);
    for (const Text* t : texts) {
        if (t->wrap || t->text.empty()) continue;
        EXPECT_LE(t->PreferredWidth(), t->rectTransform().rect().width + 0.5f)
            << "'" << t->text << "' is cut off in " << t->gameObject().name() << " under "
            << t->transform().parent()->gameObject().name();
    }
}

TEST_F(HudLayout, ReadOutsAndPanelsStayOnScreenPortraitAndLandscape) {
    Crowds({3, 60, 40, 20, 10, 5});
    GameMenu& menu = OpenHud();
    ShowEverything(menu);
    for (Vec2 screen : {kReferenceResolution, Vec2{1280, 720}}) {
        Canvas::SetScreen(screen, 1);
        Frame();
        std::vector<Graphic*> shown;
        menu.gameObject().GetComponentsInChildren(shown);
        int checked = 0;
        for (const Graphic* g : shown) {
            // The boards and the key wait beside the screen until they slide in.
            const Transform* t = &g->transform();
            bool slides = false;
            for (; t; t = t->parent())
                slides = slides || t->gameObject().name() == "KillBoard" ||
                         t->gameObject().name() == "AchievementBoard" ||
                         t->gameObject().name() == "GameMenuRewardKey";
            if (slides) continue;
            ++checked;
            for (const Vec3& corner : g->rectTransform().GetWorldCorners()) {
                EXPECT_GE(corner.x, -0.5f) << g->gameObject().name() << " at " << screen.x;
                EXPECT_LE(corner.x, screen.x + 0.5f) << g->gameObject().name() << " at " << screen.x;
                EXPECT_GE(corner.y, -0.5f) << g->gameObject().name() << " at " << screen.x;
                EXPECT_LE(corner.y, screen.y + 0.5f) << g->gameObject().name() << " at " << screen.x;
            }
        }
        EXPECT_GT(checked, 30);
    }
}

}  // namespace
}  // namespace mobtown::content
