// The skin and bag previews: one model each that covers every skin and bag of the catalogues,
// taken from the model templates, filmed into a texture of its own.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/Content.h"
#include "content/ui/ModelIcons.h"
#include "content/ui/ModelPreviews.h"
#include "content/ui/UISprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/data/SkinSetting.h"
#include "game/round/GameStatics.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UISkinModel.h"

namespace mobtown::content {
namespace {

// The scene is held by pointer so that TearDown can destroy it before the statics are reset; as a
// plain member it would outlive that reset. Each test gets a fresh fixture, and the scene is
// already made when SetUp runs.
struct Previews : ::testing::Test {
    void SetUp() override {
        ResetGameStatics();
        // Comes after the reset, which would otherwise come between the registration and the test
        // that needs it.
        RegisterAll();
    }
    void TearDown() override {
        scene.reset();
        ResetGameStatics();
    }
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(Previews, TheSkinModelShowsEverySkinOfTheCatalogueByItsId) {
    const SkinSetting* skins = DataManager::SkinData();
    ASSERT_NE(skins, nullptr);
    const SkinPreview preview = BuildSkinPreview(*scene, {1000, 0, 0}, 128);
    ASSERT_NE(preview.model, nullptr);
    ASSERT_NE(preview.texture, nullptr);
    EXPECT_EQ(preview.texture->width(), 128);
    EXPECT_TRUE(preview.texture->isRenderTarget());
    UISkinModel& model = *preview.model;
    // One id for each catalogue entry; the loop below then shows that each id can be played.
    EXPECT_EQ(model.skinIDs.size(), skins->SkinItems.size());
    std::set<const Material*> looks;
    for (const SkinItem& item : skins->SkinItems) {
        model.PlayAnim(item.SkinID);
        // Read after PlayAnim, because the one model is changed to each skin in turn instead of
        // there being a model per skin.
        const MeshRenderer* render = model.skinRender.Get();
        ASSERT_NE(render->sharedMaterial(), nullptr) << item.SkinID;
        EXPECT_NE(render->mesh, nullptr) << item.SkinID;
        EXPECT_TRUE(model.anim->isPlaying()) << item.SkinID << " plays its idle clip";
        EXPECT_EQ(model.anim->currentClip(), 0) << item.SkinID;
        // Only skins with this flag are held to the material name the catalogue gives; for the
        // others it is enough that a material is set.
        if (item.typeWithDiffMat) {
            EXPECT_EQ(render->sharedMaterial()->name, item.showMat) << item.SkinID;
        }
        looks.insert(render->sharedMaterial());
    }
    // Materials are told apart by address, so skins may share one, but at least four different
    // ones must turn up.
    EXPECT_GT(looks.size(), 3u) << "the skins look different";
    EXPECT_EQ(scene->Find("PreviewSources"), nullptr) << "the templates read are taken down";
}

TEST_F(Previews, TheBagModelShowsEveryBagOfTheCatalogueByItsId) {
    const BagSetting* bags = DataManager::BagData();
    ASSERT_NE(bags, nullptr);
    const BagPreview preview = BuildBagPreview(*scene, {2000, 0, 0}, 128);
    ASSERT_NE(preview.model, nullptr);
    UIBagModel& model = *preview.model;
    EXPECT_EQ(model.bagIDs.size(), bags->BagItems.size());
    std::set<const Mesh*> shapes;
    for (const BagItem& item : bags->BagItems) {
        // As with the skins, one model is changed to each bag, so mesh, material and scale are
        // checked again after every change.
        model.ShowBag(item.BagID);
        const MeshRenderer* render = model.bagRender.Get();
        ASSERT_NE(render->mesh, nullptr) << item.BagID;
        ASSERT_NE(render->sharedMaterial(), nullptr) << item.BagID;
        shapes.insert(render->mesh.get());
        // Checked for each bag, so a change of bag must not lose the enlarged scale.
        EXPECT_FLOAT_EQ(render->transform().localScale().x, 1.4f);
    }
    EXPECT_GT(shapes.size(), 1u) << "several bag shapes";
}

TEST_F(Previews, EverySkinAndBagIconIsFilmedOnceAFrameAndTheCamerasStopAfterwards) {
    const size_t skins = DataManager::SkinData()->SkinItems.size(),
                 bags = DataManager::BagData()->BagItems.size();
    ModelIconBaker& baker = BuildModelIconBaker(*scene, {3000, 0, 0});
    EXPECT_EQ(baker.remaining(), int(skins + bags));
    // Has is asked first because Get answers an unknown name with a stand-by sprite, which would
    // hide a missing icon from the check below.
    const Sprite* icon = UISprites::Has("Icon/Skin_21") ? &UISprites::Get("Icon/Skin_21") : nullptr;
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->texture->isRenderTarget());
    EXPECT_EQ(ModelIcon("Icon/Skin_21"), icon) << "one texture per icon";
    // Neither name stands for a model: one has no number for an id, the other is neither a skin
    // nor a bag. Both give null.
    EXPECT_EQ(ModelIcon("Icon/Skin_x"), nullptr);
    EXPECT_EQ(ModelIcon("Icon/Coin"), nullptr);
    // Skins and bags have a camera each and are filmed side by side, so the longer list sets the
    // time: 20 skins and 12 bags take 20 frames, not 32.
    const int frames = int(std::max(skins, bags));
    for (int i = 0; i < frames; ++i) scene->RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(baker.remaining(), 0);
    for (const SkinItem& item : DataManager::SkinData()->SkinItems)
        EXPECT_TRUE(ModelIconBaked(fmt::format("Icon/Skin_{0}", item.SkinID))) << item.SkinID;
    for (const BagItem& item : DataManager::BagData()->BagItems)
        EXPECT_TRUE(ModelIconBaked(fmt::format("Icon/Bag_{0}", item.BagID))) << item.BagID;
    // The cameras are looked at one frame after the last icon was filmed, when both must have been
    // switched off.
    scene->RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(baker.skinCamera->gameObject().activeSelf()) << "nothing left to film";
    EXPECT_FALSE(baker.bagCamera->gameObject().activeSelf());
}

}  // namespace
}  // namespace mobtown::content
