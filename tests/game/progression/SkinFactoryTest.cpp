// The skin and bag factories: loading the numbered templates, the identifier maps, what is made
// in advance, handing out models in their schemes, and dropping idle skin models.
#include <string>

#include "SkinTestFixture.h"
#include "engine/core/Log.h"

namespace mobtown {
namespace {

using SkinFactoryTest = SkinTestFixture;

// Loading counts up from 0 and stops at the first number without a template. Skins 0 to 9 give ten
// types and 11 is never reached; bags 0 and 1 give two, and the gap at 2 hides 3.
TEST_F(SkinFactoryTest, TemplatesLoadUpToTheFirstMissingNumberWhateverFollows) {
    const std::vector<int> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};  // 11 is after the gap: never loaded
    RegisterSkinTemplates(numbers);
    RegisterBagTemplates({0, 1, 3});

    // Both factories log while they are being created, so the capture has to be in place first.
    LogCapture log;
    auto* bags = scene().CreateGameObject("Bags")->AddComponent<BagFactory>();
    auto* skins = scene().CreateGameObject("Skins")->AddComponent<SkinAgentFactory>();

    EXPECT_EQ(skins->TypeCount(), 10);
    EXPECT_EQ(bags->TypeCount(), 2);
    // The line break belongs to the searched text, so a number matches only as a whole.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(log.Contains(fmt::format("load agent Skin_{0}\n", i))) << i;
    EXPECT_FALSE(log.Contains("Skin_11"));
    EXPECT_TRUE(log.Contains("load bag Bag_0\n"));
    EXPECT_TRUE(log.Contains("load bag Bag_1\n"));
    EXPECT_FALSE(log.Contains("Bag_3"));
    // Indexing the map adds a zero for a missing key, so a template that was never built reads as
    // 0.
    EXPECT_EQ(skinsBuilt_[11], 0);
    EXPECT_EQ(bagsBuilt_[3], 0);
}

TEST_F(SkinFactoryTest, SkinsAreMadeOnDemandAndEveryBagTemplateHasOneWaiting) {
    MakeFactories();
    ASSERT_EQ(skins_->store.size(), 3u);
    for (const auto& stack : skins_->store) EXPECT_TRUE(stack.empty());
    // The map gains a key only when a template's builder runs, so an empty map proves that no skin
    // was built.
    EXPECT_TRUE(skinsBuilt_.empty());
    ASSERT_EQ(bags_->store.size(), 3u);
    for (int type = 0; type < 3; ++type) {
        EXPECT_EQ(bags_->store[type].size(), 1u) << type;
        EXPECT_EQ(bagsBuilt_[type], 1) << type;
    }
}

TEST_F(SkinFactoryTest, AnIdentifierListedTwiceKeepsItsFirstTemplate) {
    MakeFactories();
    // The catalogue lists 5 with template 1 in Rose and again with template 2 in Ink. The first
    // record must win for the template and the scheme together, or a model would wear a look meant
    // for another shape.
    EXPECT_EQ(skins_->idToIndexDic.at(5), 1);
    EXPECT_EQ(bags_->idToIndexDic.at(5), 1);
    Skin* skin = skins_->CreateSkinShow(5);
    Bag* bag = bags_->CreateBag(5);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(skin->Type, 1);
    EXPECT_EQ(bag->Type, 1);
    // The first record's scheme too.
    EXPECT_EQ(skin->bodyRender->sharedMaterial(), SkinMaterials::Find("SkinMat/Rose").get());
    EXPECT_EQ(bag->showRender->sharedMaterial(), SkinMaterials::Find("BagMat/Rose").get());
}

TEST_F(SkinFactoryTest, AnIdentifierWithoutALoadedTemplateGivesNoModelAndSaysWhichOne) {
    MakeFactories();
    struct Case {
        int id;
        const char* why;
    };
    // 404 is in no catalogue; 40 names template 99, which was not loaded.
    for (const Case c : {Case{404, "not in the catalogue"}, Case{40, "template not loaded"}}) {
        // A capture per case keeps one identifier's messages from satisfying the check for the
        // other.
        LogCapture log;
        EXPECT_EQ(skins_->CreateSkinShow(c.id), nullptr) << c.why;
        EXPECT_EQ(bags_->CreateBag(c.id), nullptr) << c.why;
        EXPECT_TRUE(log.Contains(fmt::format("skin {0}", c.id))) << log.Text();
        EXPECT_TRUE(log.Contains(fmt::format("bag {0}", c.id))) << log.Text();
    }
    // Only skins can be checked this way, since creating the bag factory has already built a bag
    // of each template.
    EXPECT_TRUE(skinsBuilt_.empty());
}

TEST_F(SkinFactoryTest, AModelComesOutInItsSkinsSchemeEvenWhenItLastWoreAnother) {
    MakeFactories();
    Skin* sun = skins_->CreateSkinShow(10);
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->gameObject().activeInHierarchy());
    EXPECT_EQ(&sun->transform().parent()->gameObject(), &skins_->gameObject());
    EXPECT_EQ(sun->bodyRender->sharedMaterial(), SkinMaterials::Find("SkinMat/Sun").get());

    // A model of template 2 first wears skin 23's scheme, then goes back and comes out as skin 9.
    Skin* first = skins_->CreateSkinShow(23);
    ASSERT_EQ(first->Type, 2);
    EXPECT_EQ(first->bodyRender->sharedMaterial(), SkinMaterials::Find("SkinMat/Sun").get());
    // Destroy hands the model back to its factory's store rather than freeing it, so the next
    // request for template 2 gets the same object.
    first->Destroy();
    Skin* plain = skins_->CreateSkinShow(9);
    EXPECT_EQ(plain, first);
    // Skin 9 has no scheme of its own, so the template's material must be put back explicitly;
    // otherwise the model would still wear Sun from its time as skin 23.
    EXPECT_EQ(plain->bodyRender->sharedMaterial(), templateMaterial_.get());
    EXPECT_EQ(skinsBuilt_[2], 1);
}

TEST_F(SkinFactoryTest, ABagComesOutWithItsIdentifierAndScheme) {
    MakeFactories();
    Bag* bag = bags_->CreateBag(22);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->BagID, 22);
    // Reward identifiers take template id % 3 in the test catalogue, so 22 gives template 1.
    EXPECT_EQ(bag->Type, 1);
    EXPECT_FALSE(bag->IsDestroyInPool);
    EXPECT_EQ(bag->showRender->sharedMaterial(), SkinMaterials::Find("BagMat/Sun").get());
    EXPECT_EQ(bag->meshFilter(), bagMesh_);
    EXPECT_TRUE(bags_->store[1].empty());  // the one made in advance
    EXPECT_EQ(bagsBuilt_[1], 1);

    Bag* plain = bags_->CreateBag(9);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->BagID, 9);
    EXPECT_EQ(plain->showRender->sharedMaterial(), templateMaterial_.get());
}

TEST_F(SkinFactoryTest, AMissingSchemeMaterialLeavesTheTemplatesLookAndIsLogged) {
    // The schemes registered in SetUp are dropped while the catalogue goes on naming them, so the
    // lookup for skin 10 fails.
    SkinMaterials::Clear();
    MakeFactories();
    LogCapture log;
    Skin* skin = skins_->CreateSkinShow(10);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->bodyRender->sharedMaterial(), templateMaterial_.get());
    EXPECT_TRUE(log.Contains("SkinMat/Sun")) << log.Text();
}

TEST_F(SkinFactoryTest, ClearingUnusedSkinsKeepsModelsInUseAndTheNextRequestBuildsAFreshCopy) {
    MakeFactories();
    Skin* inUse = skins_->CreateSkinShow(10);
    // The first model of template 0 is still out, so the store has nothing to offer and a second
    // copy is built.
    Skin* idle = skins_->CreateSkinShow(10);
    Skin* otherIdle = skins_->CreateSkinShow(7);
    inUse->ChangeBag(22);
    idle->Destroy();
    otherIdle->Destroy();
    // Weak references are needed because the raw pointers to the idle models must not be used once
    // those models are destroyed.
    WeakRef<Skin> idleRef(idle), otherRef(otherIdle), inUseRef(inUse);
    ASSERT_EQ(skinsBuilt_[0], 2);

    skins_->ForceClearUnusedSkin();
    // A frame runs before the references are checked, so that the scene can finish the
    // destruction.
    RunFrames(1);

    EXPECT_EQ(idleRef.Get(), nullptr);
    EXPECT_EQ(otherRef.Get(), nullptr);
    for (const auto& stack : skins_->store) EXPECT_TRUE(stack.empty());
    // The model in use still works.
    ASSERT_NE(inUseRef.Get(), nullptr);
    EXPECT_TRUE(inUse->gameObject().activeInHierarchy());
    ASSERT_NE(inUse->bag(), nullptr);
    EXPECT_EQ(inUse->bag()->BagID, 22);
    inUse->ChangeBag(23);
    ASSERT_NE(inUse->bag(), nullptr);
    EXPECT_EQ(inUse->bag()->BagID, 23);
    inUse->meshAnimator->Play(1);
    // Four frames of a thirtieth of a second pass the 0.1 s mark where clip 1 moves from
    // frames_[2] to frames_[3].
    RunFrames(4);  // 0.13 s of a 10-frames-a-second run: its second frame
    EXPECT_EQ(inUse->BodyMesh(), frames_[3]);

    Skin* fresh = skins_->CreateSkinShow(10);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, inUse);
    // Two copies of template 0 were built above; the idle one is gone and the other is in use, so
    // this request must build a third.
    EXPECT_EQ(skinsBuilt_[0], 3);
    // Bags are not skins: their idle models stay.
    EXPECT_EQ(bags_->store[0].size(), 1u);
}

}  // namespace
}  // namespace mobtown
