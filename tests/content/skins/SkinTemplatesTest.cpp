// The shipped skin and bag model templates with the shipped catalogues: every look the catalogues
// name can be built, bodies carry baked idle and run frames, bags sit behind the back, and every
// scheme comes out in its colour.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/skins/SkinTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/data/SkinSetting.h"
#include "game/progression/Bag.h"
#include "game/progression/BagFactory.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/SkinMaterials.h"
#include "game/round/GameStatics.h"

namespace mobtown {
namespace {

// Runs the shipped catalogues against the registered model templates and the two factories, so a
// catalogue entry that names a missing look fails here. The set-up registers the templates and
// loads the catalogues; tests then build bodies and bags straight from templates by type number,
// or through the factories by catalogue id. Materials are found by scheme name in a shared
// registry, which is cleared after each test. The last test uses small catalogues of its own to
// pin how a scheme gets its colour.
constexpr int kBodyTemplates = 9;
constexpr int kBagTemplates = 6;

class SkinTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot({});
        ResetGameStatics();
        // The templates are registered after the statics are reset and before a test makes a
        // factory, since factories and Instantiate look them up by path.
        content::RegisterSkinTemplates();
        skins = DataManager::SkinData();
        bags = DataManager::BagData();
        // A failed ASSERT in the set-up keeps the test body from running, so tests may use both
        // catalogue pointers without checking them.
        ASSERT_NE(skins, nullptr);
        ASSERT_NE(bags, nullptr);
    }
    // The scene (a member) is still alive here, so the next test's set-up resets the statics.
    void TearDown() override { SkinMaterials::Clear(); }  // the content's source goes with the test

    // Compares the geometry and not the pointers, so two separate frames baked with the same pose
    // count as equal and are caught.
    static bool SameVertices(const Mesh& a, const Mesh& b) { return a.vertices() == b.vertices(); }

    Scene scene;
    const SkinSetting* skins = nullptr;
    const BagSetting* bags = nullptr;
};

TEST_F(SkinTemplatesTest, EveryBodyAndBagTypeTheCataloguesNameHasATemplateWithoutGaps) {
    for (const SkinItem& item : skins->SkinItems)
        EXPECT_TRUE(Templates::Contains(fmt::format(SkinAgentFactory::kTemplatePath, item.SkinType)))
            << item.SkinID;
    for (const BagItem& item : bags->BagItems)
        EXPECT_TRUE(Templates::Contains(fmt::format(BagFactory::kTemplatePath, item.BagType))) << item.BagID;
    auto* bagFactory = scene.CreateGameObject("Bags")->AddComponent<BagFactory>();
    auto* skinFactory = scene.CreateGameObject("Skins")->AddComponent<SkinAgentFactory>();
    // The factories' counts are held against the constants, which also set how far the template
    // loops below run. A new body or bag type needs its constant raised, or this check fails.
    EXPECT_EQ(skinFactory->TypeCount(), kBodyTemplates);
    EXPECT_EQ(bagFactory->TypeCount(), kBagTemplates);
}

TEST_F(SkinTemplatesTest, EveryBodyIsOnePersonSizedMeshWithDistinctIdleAndRunFramesAndABagPointOnItsBack) {
    for (int type = 0; type < kBodyTemplates; ++type) {
        SCOPED_TRACE(fmt::format("Skin_{0}", type));
        GameObject* go = Templates::Instantiate(fmt::format(SkinAgentFactory::kTemplatePath, type), scene);
        ASSERT_NE(go, nullptr);
        Skin* skin = go->GetComponent<Skin>();
        ASSERT_NE(skin, nullptr);
        ASSERT_NE(skin->bodyRender, nullptr);
        ASSERT_NE(skin->meshAnimator, nullptr);
        ASSERT_NE(skin->BagTrans, nullptr);
        const auto& clips = skin->meshAnimator->clips;
        ASSERT_EQ(clips.size(), 2u);
        for (const auto& clip : clips) {
            // Four frames are also the least for which the indices used below differ: size / 4 is
            // 1 and size / 2 is 2.
            ASSERT_GE(clip.frames.size(), 4u) << clip.name;
            for (const auto& frame : clip.frames) {
                ASSERT_NE(frame, nullptr);
                // Followers are drawn from sub-mesh 0 only: the whole body is in it.
                EXPECT_EQ(frame->subMeshCount(), 1);
                EXPECT_GT(frame->triangleCount(), 0);
                EXPECT_GT(frame->bounds().size().y, 1.2f);
                EXPECT_LT(frame->bounds().size().y, 2.1f);
                EXPECT_GT(frame->bounds().min.y, -0.05f);  // stands on the ground
            }
        }
        const auto& run = clips[1].frames;
        // Frame 0 and the frame half a cycle later are compared, because neighbouring frames could
        // be nearly alike in a slow part of the run.
        EXPECT_FALSE(SameVertices(*run[0], *run[run.size() / 2])) << "the run moves";
        EXPECT_FALSE(SameVertices(*clips[0].frames[0], *run[run.size() / 4])) << "idle and run differ";
        // Before anything has been played, the body's mesh is the first idle frame, so a skin
        // shows a standing figure at once.
        EXPECT_EQ(skin->BodyMesh(), clips[0].frames[0]);

        const Vec3 bagPoint = skin->BagTrans->localPosition();
        const Bounds body = clips[0].frames[0]->bounds();
        // The back is towards negative z. The height has to fall between 30 and 80 percent of the
        // body: for a body 1.7 tall standing at 0, that is between 0.51 and 1.36.
        EXPECT_LT(bagPoint.z, 0.0f);
        EXPECT_GT(bagPoint.y, body.min.y + body.size().y * 0.3f);
        EXPECT_LT(bagPoint.y, body.min.y + body.size().y * 0.8f);
    }
}

TEST_F(SkinTemplatesTest, EveryBagIsOneMeshReachingBackFromTheSideThatRestsOnTheBack) {
    std::set<const Mesh*> meshes;
    for (int type = 0; type < kBagTemplates; ++type) {
        SCOPED_TRACE(fmt::format("Bag_{0}", type));
        GameObject* go = Templates::Instantiate(fmt::format(BagFactory::kTemplatePath, type), scene);
        ASSERT_NE(go, nullptr);
        Bag* bag = go->GetComponent<Bag>();
        ASSERT_NE(bag, nullptr);
        ASSERT_NE(bag->meshFilter(), nullptr);
        const Mesh& mesh = *bag->meshFilter();
        EXPECT_EQ(mesh.subMeshCount(), 1);
        // The bag's origin is the side that touches the back. It may reach at most 0.05 forward,
        // into the body, and has to extend more than 0.1 behind.
        EXPECT_LE(mesh.bounds().max.z, 0.05f);
        EXPECT_LT(mesh.bounds().min.z, -0.1f);
        meshes.insert(&mesh);
    }
    // A set of pointers drops duplicates, so a full count means no two bag types share a mesh. The
    // objects stay in the scene, so an address cannot be reused during the loop.
    EXPECT_EQ(meshes.size(), static_cast<size_t>(kBagTemplates));
}

TEST_F(SkinTemplatesTest, EverySkinAndBagOfTheCataloguesComesOutOfTheFactoriesInItsSchemesColour) {
    // The bag factory is only put into the scene; the test reaches it through ChangeBag on each
    // skin and never calls it directly.
    scene.CreateGameObject("Bags")->AddComponent<BagFactory>();
    auto* factory = scene.CreateGameObject("Skins")->AddComponent<SkinAgentFactory>();
    int schemed = 0;
    for (const SkinItem& item : skins->SkinItems) {
        SCOPED_TRACE(item.SkinID);
        Skin* skin = factory->CreateSkinShow(item.SkinID);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->Type, skins->GetSkinItem(item.SkinID)->SkinType);
        skin->Reset();
        // Skins and bags share their ids, so a skin's own id also selects the bag that goes with
        // it.
        skin->ChangeBag(item.SkinID);
        ASSERT_NE(skin->bag(), nullptr);
        EXPECT_EQ(skin->bag()->BagID, item.SkinID);
        const Material* body = skin->bodyRender->sharedMaterial();
        const Material* bag = skin->BagRender()->sharedMaterial();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(bag, nullptr);
        // Only skins with a scheme promise a material name and a colour. The others just need some
        // material, which the asserts above have checked.
        if (item.typeWithDiffMat) {
            ++schemed;
            EXPECT_EQ(body->name, item.showMat);
            EXPECT_EQ(body->color(), item.RepresentColor);
        }
        const BagItem* bagItem = bags->GetBagItem(item.SkinID);
        // The lookup may find no bag entry for this id, so the pointer is tested before the
        // scheme's name is compared.
        if (bagItem && bagItem->typeWithDiffMat) {
            EXPECT_EQ(bag->name, bagItem->showMat);
        }
        skin->Destroy();
    }
    // Without at least one schemed skin the name and colour checks above would never have run, and
    // the test would pass without proving anything.
    EXPECT_GT(schemed, 0);
}

TEST_F(SkinTemplatesTest, ABagSchemeTakesTheColourOfTheSkinOfTheSameSchemeAndUnknownNamesHaveNone) {
    SkinSetting skinSet;
    // Two skins name the same scheme with different colours, so the result shows which of them
    // wins.
    skinSet.SkinItems = {{"", 1, 0, SkinKind::Common, {}, "A", Color{0.2f, 0.4f, 0.6f}, true, "SkinMat/Sea"},
                         {"", 2, 0, SkinKind::Common, {}, "B", Color{0.9f, 0.1f, 0.1f}, true, "SkinMat/Sea"}};
    BagSetting bagSet;
    bagSet.BagItems = {{"", 1, 0, {}, "Sea bag", true, "BagMat/Sea"},
                       {"", 2, 0, {}, "Odd bag", true, "BagMat/Odd"}};

    auto skin = content::SchemeMaterial("SkinMat/Sea", skinSet, bagSet);
    auto bag = content::SchemeMaterial("BagMat/Sea", skinSet, bagSet);
    auto odd = content::SchemeMaterial("BagMat/Odd", skinSet, bagSet);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(skin->color(), (Color{0.2f, 0.4f, 0.6f}));  // the first skin naming it
    // BagMat/Sea has no colour of its own. It is matched to SkinMat/Sea by the part after the
    // slash and takes that skin's colour.
    EXPECT_EQ(bag->color(), (Color{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(bag->name, "BagMat/Sea");
    // No skin has the scheme Odd, but a bag names it, so a material is still made and stays white.
    // A name in neither catalogue gives null instead, as the next check shows.
    EXPECT_EQ(odd->color(), Color::White());
    EXPECT_EQ(content::SchemeMaterial("SkinMat/Nowhere", skinSet, bagSet), nullptr);
    // Through the registry, made once and then kept.
    const auto first = SkinMaterials::Find(skins->SkinItems.front().showMat);
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so everything wearing a scheme shares one material, and a
    // change to it would show on all of them.
    EXPECT_EQ(SkinMaterials::Find(skins->SkinItems.front().showMat), first);
    EXPECT_EQ(SkinMaterials::Find("SkinMat/Nowhere"), nullptr);
}

}  // namespace
}  // namespace mobtown
