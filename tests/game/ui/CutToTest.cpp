// The cut-to cover: up while its clip covers, holds and uncovers, with the switch made behind it
// once the screen is fully covered.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "game/ui/UIEffect.h"

namespace mobtown {
namespace {

class CutTo : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        cover = RectTransform::Create(*scene, "CutTo", &manager->TipUIRoot->transform())
                    ->gameObject()
                    .AddComponent<Animation>();
        AnimationClip clip{"CutToCover"};
        // Covers in 0.3 s, holds 0.3 s, uncovers in 0.3 s.
        clip.SetCurve(AnimationCurve({{0, 0}, {0.3f, 1}, {0.6f, 1}, {0.9f, 0}}),
                      [this](float a) { alpha = a; });
        cover->AddClip(clip);
        cover->SetClip("CutToCover");
        cover->gameObject().SetActive(false);
        GameObject* holder = scene->CreateGameObject("UIEffect");
        holder->SetActive(false);
        effect = holder->AddComponent<UIEffect>();
        effect->CutToGO = &cover->gameObject();
        effect->cutToCoverTime = 0.3f;
        holder->SetActive(true);
    }
    Animation* cover = nullptr;
    UIEffect* effect = nullptr;
    float alpha = 0;
};

TEST_F(CutTo, TheSwitchHappensBehindTheFullCoverAndTheCoverGoesAtItsClipsEnd) {
    for (int round = 0; round < 2; ++round) {  // the cover can be used again
        Open(Menu);
        bool switched = false;
        effect->CutToThen([&] {
            switched = true;
            EXPECT_TRUE(manager->IsCutTo);
            EXPECT_NEAR(alpha, 1.0f, 1e-3f) << "fully covered";
            manager->CloseUI(Menu, [&] { Open(Board); });
        });
        EXPECT_TRUE(manager->IsCutTo);
        EXPECT_TRUE(cover->gameObject().activeSelf());
        RunFrames(8);  // 0.27 s
        EXPECT_FALSE(switched);
        EXPECT_NE(manager->GetOpenedView<ProbeView>(Menu), nullptr);
        RunFrames(2);
        EXPECT_TRUE(switched);
        EXPECT_NE(manager->GetOpenedView<ProbeView>(Board), nullptr);
        EXPECT_TRUE(manager->IsCutTo) << "still holding";
        RunFrames(18);  // past 0.9 s
        EXPECT_FALSE(manager->IsCutTo) << "round " << round;
        EXPECT_FALSE(cover->gameObject().activeSelf());
        manager->CloseUI(Board);
    }
}

}  // namespace
}  // namespace mobtown
