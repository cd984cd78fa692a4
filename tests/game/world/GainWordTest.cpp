// The word over the player's steals: its text and colour, its drawn scale by the camera's zoom, one
// word every two frames however much is stolen, and the word back in its pool when its clip ends.
#include <vector>

#include "WorldFixture.h"
#include "engine/render/ScreenText.h"
#include "game/core/GameView.h"
#include "game/ui/effects/GainWordPromptFactory.h"

namespace mobtown {
namespace {

class GainWord : public WorldFixture {
protected:
    // The words on show now.
    std::vector<GainWordPrompt*> Shown() {
        std::vector<GainWordPrompt*> all, shown;
        for (GameObject* root : scene->roots()) root->GetComponentsInChildren(all);
        for (GainWordPrompt* p : all)
            if (!p->IsDestroyInPool) shown.push_back(p);
        return shown;
    }
};

TEST_F(GainWord, TheWordIsAPlusAndTheValueRoundedDownInTheThiefsColour) {
    struct Case {
        float score;
        const char* text;
    };
    const Color red{0.9f, 0.1f, 0.1f};
    for (const Case c : {Case{12.9f, "+12"}, Case{0.4f, "+0"}, Case{100, "+100"}, Case{7, "+7"}}) {
        Frames(30);  // the last word has gone
        GainWordPromptFactory::CreateWordPrompt({1, 0, 2}, c.score, red);
        ASSERT_EQ(Shown().size(), 1u);
        GainWordPrompt* word = Shown()[0];
        EXPECT_EQ(word->wordText->text, c.text) << c.score;
        EXPECT_EQ(word->wordText->color, red);
        EXPECT_EQ(word->transform().position(), (Vec3{1, 0, 2}));
    }
}

TEST_F(GainWord, TenStealsInOneFrameShowOneWordAndAtMostOneWordShowsEveryTwoFrames) {
    RefreshField& field = Field({0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    LooterBellWether& player = Group(0, {30, 0, 0}, 2);
    Frames(2);
    for (Stolenable* item : field.lowDensityItems) item->Stolen(*player.Host);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->wordText->text, "+1") << "the first steal's word";
    for (int frame = 0; frame < 6; ++frame) {
        for (int i = 0; i < 10; ++i) GainWordPromptFactory::CreateWordPrompt({}, 5, Color::White());
        Frames(1);
    }
    // The count clears on every second frame: the word of the steals holds the next two frames
    // back, then one word shows in each pair of frames.
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(GainWord, TheWordGrowsAsTheCameraZoomsOutAndGoesBackToItsPoolWhenItsClipEnds) {
    struct Case {
        float ratio;
        float scale;
    };
    static float ratio = 0;
    GameView::SetSources(nullptr, [] { return ratio; });
    for (const Case c : {Case{0, 1}, Case{0.5f, 1.25f}, Case{1, 1.5f}}) {
        ratio = c.ratio;
        Frames(30);  // the clip lasts 0.9 s
        EXPECT_TRUE(Shown().empty()) << "the last word has gone back to the pool";
        GainWordPromptFactory::CreateWordPrompt({}, 5, Color::White());
        ASSERT_EQ(Shown().size(), 1u);
        GainWordPrompt& word = *Shown()[0];
        EXPECT_FLOAT_EQ(word.scale, c.scale) << c.ratio;
        Frames(1);
        EXPECT_FLOAT_EQ(word.wordText->scale, c.scale) << "the word on screen is drawn at the scale";
        EXPECT_FLOAT_EQ(word.shadowText->scale, c.scale);
    }
    Frames(30);
    EXPECT_TRUE(Shown().empty()) << "every word has gone back to the pool";
    GameView::SetSources(nullptr, nullptr);
}

}  // namespace
}  // namespace mobtown
