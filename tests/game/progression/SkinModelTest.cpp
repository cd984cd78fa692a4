// A skin model as crowd bodies use it: reset, bag changes, scheme changes and the appear animation.
#include <cmath>

#include "SkinTestFixture.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace mobtown {
namespace {

// Every test starts with skin 10 taken from a real factory, together with a bag factory for it to
// draw on, so bag changes and returns go through the actual stores.
class SkinModelTest : public SkinTestFixture {
protected:
    void SetUp() override {
        // The base must run first: it sets up the catalogues and schemes that the factories and
        // the first skin rely on.
        SkinTestFixture::SetUp();
        MakeFactories();
        skin = skins_->CreateSkinShow(10);
        ASSERT_NE(skin, nullptr);
    }
    Skin* skin = nullptr;
};

TEST_F(SkinModelTest, ResetPutsTheModelBackInPlaceInTheFirstPoseOfItsFirstAnimation) {
    skin->transform().SetLocalPosition({1, 2, 3});
    skin->transform().SetLocalRotation(Quat::Yaw(90));
    skin->transform().SetLocalScale({2, 2, 2});
    skin->meshAnimator->Play(1);
    RunFrames(4);
    // This makes sure that the model has really left its first pose, or the checks after Reset
    // would prove nothing.
    ASSERT_EQ(skin->BodyMesh(), frames_[3]);

    skin->Reset();
    EXPECT_EQ(skin->transform().localPosition(), Vec3::Zero());
    EXPECT_EQ(skin->transform().localRotation(), Quat::Identity());
    EXPECT_EQ(skin->transform().localScale(), Vec3::One());
    EXPECT_EQ(skin->meshAnimator->currentClip(), 0);
    EXPECT_EQ(skin->meshAnimator->currentFrame(), 0);
    EXPECT_FALSE(skin->meshAnimator->isPlaying());
    EXPECT_EQ(skin->BodyMesh(), frames_[0]);
    // The player's current mesh and the one on the renderer are checked separately, because Reset
    // has to bring both back.
    EXPECT_EQ(skin->bodyRender->mesh, frames_[0]);
}

TEST_F(SkinModelTest, ChangingToTheBagItCarriesKeepsTheSameBag) {
    skin->ChangeBag(22);
    Bag* carried = skin->bag();
    ASSERT_NE(carried, nullptr);
    // Template 1 has already been built once, so the count is compared with its value here instead
    // of with zero.
    const int built = bagsBuilt_[1];
    skin->ChangeBag(22);
    EXPECT_EQ(skin->bag(), carried);
    EXPECT_FALSE(carried->IsDestroyInPool);
    EXPECT_EQ(bagsBuilt_[1], built);
}

TEST_F(SkinModelTest, AnotherBagSendsTheOldOneBackAndMountsTheNewOneUnderTheBagPoint) {
    skin->ChangeBag(22);
    Bag* old = skin->bag();
    ASSERT_NE(old, nullptr);
    old->transform().SetLocalPosition({0, 3, 0});  // knocked about in play

    skin->ChangeBag(21);
    Bag* carried = skin->bag();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->BagID, 21);
    EXPECT_EQ(carried->transform().parent(), skin->BagTrans);
    EXPECT_EQ(carried->transform().localPosition(), Vec3::Zero());
    EXPECT_TRUE(old->IsDestroyInPool);
    EXPECT_FALSE(old->gameObject().activeSelf());
    // The old bag goes back to the stack of its own template, 1 for bag 22, and not to that of the
    // new bag, which uses template 0.
    EXPECT_EQ(bags_->store[old->Type].back().Get(), old);
    EXPECT_EQ(skin->BagRender(), carried->showRender);
    EXPECT_EQ(skin->BagShowMesh(), bagMesh_);
}

TEST_F(SkinModelTest, ABagTheFactoryCannotMakeLeavesTheModelWithoutBag) {
    skin->ChangeBag(22);
    Bag* old = skin->bag();
    // Identifier 404 is in no catalogue, so the factory returns null. The old bag must still go
    // back to its store, and the render and mesh getters must cope with having no bag.
    skin->ChangeBag(404);
    EXPECT_EQ(skin->bag(), nullptr);
    EXPECT_EQ(skin->BagRender(), nullptr);
    EXPECT_EQ(skin->BagShowMesh(), nullptr);
    EXPECT_TRUE(old->IsDestroyInPool);
}

TEST_F(SkinModelTest, ChangeShowPutsTheMaterialOnTheBodyAndResetShowBringsBackTheTemplatesLook) {
    auto gold = std::make_shared<Material>(Color{1, 0.8f, 0}, "gold");
    skin->ChangeShow(gold);
    EXPECT_EQ(skin->bodyRender->sharedMaterial(), gold.get());
    skin->ResetShow();
    EXPECT_EQ(skin->bodyRender->sharedMaterial(), templateMaterial_.get());

    skin->ChangeBag(22);
    skin->bag()->ChangeShow(gold);
    EXPECT_EQ(skin->BagRender()->sharedMaterial(), gold.get());
}

TEST_F(SkinModelTest, TheAppearAnimationGrowsFromNothingToFullSizeInAThirdOfASecondFromTheStartEachTime) {
    skin->AppearAnim();
    EXPECT_TRUE(skin->IsAppearing());
    EXPECT_EQ(skin->transform().localScale(), Vec3::Zero());
    RunFrames(3);  // 0.1 s
    // Three frames are 0.1 s of a 0.3 s growth, so a steady rate gives a third of full size.
    EXPECT_NEAR(skin->transform().localScale().x, 1.0f / 3.0f, 1e-3f);
    EXPECT_EQ(skin->transform().localScale().x, skin->transform().localScale().y);

    skin->AppearAnim();  // again, half-way: back to the start
    EXPECT_EQ(skin->transform().localScale(), Vec3::Zero());
    // Had the second call not restarted the clock, 3 + 8 frames would be about 0.37 s and the
    // model would already be at full size.
    RunFrames(8);
    EXPECT_LT(skin->transform().localScale().x, 1.0f);
    RunFrames(1);  // 0.3 s in all
    EXPECT_FLOAT_EQ(skin->transform().localScale().x, 1.0f);
    EXPECT_FALSE(skin->IsAppearing());
    // Frames after the end must neither overshoot nor start the growth again.
    RunFrames(5);
    EXPECT_EQ(skin->transform().localScale(), Vec3::One());
}

TEST_F(SkinModelTest, AModelSentBackWhileItAppearsComesOutAtFullSize) {
    skin->AppearAnim();
    RunFrames(2);
    // The model goes back to the store part-grown, so its animation has to stop and its scale be
    // restored; otherwise the next user would get a small model that is still growing.
    skin->Destroy();
    Skin* again = skins_->CreateSkinShow(10);
    ASSERT_EQ(again, skin);
    RunFrames(3);
    EXPECT_EQ(again->transform().localScale(), Vec3::One());
    EXPECT_FALSE(again->IsAppearing());
}

// The factories come in pairs, so a bag asked for without a bag factory is a bug of ours: it
// stops a checked build, and elsewhere the skin carries no bag.
TEST_F(SkinModelTest, ABagAskedForWithoutABagFactoryIsABugOfOurs) {
    scene().Destroy(&bags_->gameObject());
    // A frame passes so that the destruction takes effect and Instance no longer returns the
    // factory.
    RunFrames(1);
    ASSERT_EQ(BagFactory::Instance(), nullptr);
    if constexpr (kChecksAreFatal) {
        // The death test runs the statement in a child process, so the failed check ends that
        // process and not the test run.
        EXPECT_DEATH(skin->ChangeBag(22), "bag 22 asked for in a scene without a bag factory");
    } else {
        LogCapture log;
        skin->ChangeBag(22);
        EXPECT_TRUE(log.Contains("bag 22 asked for in a scene without a bag factory")) << log.Text();
        EXPECT_EQ(skin->bag(), nullptr);
    }
}

}  // namespace
}  // namespace mobtown
