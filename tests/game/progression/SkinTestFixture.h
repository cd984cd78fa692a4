// A small skin and bag catalogue in a throw-away resource root, an empty settings store, and
// test model templates "Player/Skin/Agent/Skin_{0}" and "Player/Skin/Bag/Bag_{0}" that count
// how many models were built. Everything is put back when the test ends.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/store/Settings.h"
#include "game/data/DataManager.h"
#include "game/data/LookIDs.h"
#include "game/progression/Bag.h"
#include "game/progression/BagFactory.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/SkinMaterials.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"

namespace mobtown {

struct CatalogueItem {
    int id;
    int type;                  ///< SkinType or BagType
    int gain = 1;              ///< SkinGainType: 0 free, 1 money, 2 achievement
    std::string showMat = {};  ///< empty: the template's own look
};

class SkinTestFixture : public ::testing::Test {
protected:
    static constexpr int kMaxTemplates = 16;

    // The catalogue of most tests: a free skin and bag 10, the eleven reward identifiers sold for
    // coins, an achievement item 7, identifier 5 listed twice (templates 1, then 2), identifier 9
    // without a scheme, and identifier 40 naming a template that does not exist.
    static std::vector<CatalogueItem> DefaultCatalogue() {
        std::vector<CatalogueItem> items = {{10, 0, 0, "Sun"}, {7, 1, 2, "Moss"}, {5, 1, 1, "Rose"},
                                            {9, 2, 1},         {5, 2, 1, "Ink"},  {40, 99, 1, "Sun"}};
        for (int id : kProgressRewardIDs) items.push_back({id, id % 3, 1, "Sun"});
        return items;
    }

    void SetUp() override {
        root_ = scratch_.Path();
        std::filesystem::create_directories(root_ / "Data");
        Resources::SetRoot(root_);
        ResetGameStatics();
        Settings::ResetForTests();
        // The fixture's own schemes, and no content source.
        SkinMaterials::Clear();
        for (const char* scheme : {"Sun", "Moss", "Rose", "Ink"}) {
            SkinMaterials::Register(fmt::format("SkinMat/{0}", scheme),
                                    std::make_shared<Material>(Color{1, 0, 0}, scheme));
            SkinMaterials::Register(fmt::format("BagMat/{0}", scheme),
                                    std::make_shared<Material>(Color{0, 0, 1}, scheme));
        }
        WriteCatalogues(DefaultCatalogue(), DefaultCatalogue());
    }

    void TearDown() override {
        for (int i = 0; i < kMaxTemplates; ++i) {
            Templates::Unregister(fmt::format(SkinAgentFactory::kTemplatePath, i));
            Templates::Unregister(fmt::format(BagFactory::kTemplatePath, i));
        }
        scene_.reset();
        Resources::SetRoot({});
        ResetGameStatics();
        Settings::ResetForTests();
        SkinMaterials::Clear();
    }

    void WriteCatalogues(const std::vector<CatalogueItem>& skins, const std::vector<CatalogueItem>& bags) {
        std::string skinItems, bagItems;
        for (const CatalogueItem& s : skins)
            skinItems += fmt::format(
                R"({}{{"SkinID": {}, "SkinType": {}, "skinKind": 0, "unlockMethod": {{"GainType": {}, "argInt": 100}},
                "SkinName": "S{}", "RepresentColor": "#ff0000", "typeWithDiffMat": {}, "showMat": "SkinMat/{}"}})",
                skinItems.empty() ? "" : ",", s.id, s.type, s.gain, s.id,
                s.showMat.empty() ? "false" : "true", s.showMat);
        for (const CatalogueItem& b : bags)
            bagItems += fmt::format(
                R"({}{{"BagID": {}, "BagType": {}, "unlockMethod": {{"GainType": {}, "argInt": 60}},
                "BagName": "B{}", "typeWithDiffMat": {}, "showMat": "BagMat/{}"}})",
                bagItems.empty() ? "" : ",", b.id, b.type, b.gain, b.id, b.showMat.empty() ? "false" : "true",
                b.showMat);
        std::ofstream(root_ / "Data/Skin.json") << R"({"SkinItems": [)" << skinItems << "]}";
        std::ofstream(root_ / "Data/Bag.json") << R"({"BagItems": [)" << bagItems << "]}";
        DataManager::Unload();
    }

    /// Test models: a skin has a body renderer with a two-clip baked player (two frames each)
    /// and a bag point behind; a bag has a renderer. Each counts the copies built of it.
    void RegisterSkinTemplates(const std::vector<int>& numbers) {
        for (int n : numbers)
            Templates::Register(fmt::format(SkinAgentFactory::kTemplatePath, n), [this, n](GameObject& root) {
                ++skinsBuilt_[n];
                auto* skin = root.AddComponent<Skin>();
                GameObject* body = root.scene().CreateGameObject("Body", &root.transform());
                auto* renderer = body->AddComponent<MeshRenderer>();
                renderer->SetSharedMaterial(templateMaterial_);
                auto* player = root.AddComponent<MeshAnimationPlayer>();
                player->clips = {{"Idle", {frames_[0], frames_[1]}, 10.0f, true},
                                 {"Run", {frames_[2], frames_[3]}, 10.0f, true}};
                player->SetTarget(renderer);
                player->Sample(0, 0);
                GameObject* bagPoint = root.scene().CreateGameObject("BagPoint", &root.transform());
                bagPoint->transform().SetLocalPosition({0, 1, -0.2f});
                skin->bodyRender = renderer;
                skin->meshAnimator = player;
                skin->BagTrans = &bagPoint->transform();
            });
    }
    void RegisterBagTemplates(const std::vector<int>& numbers) {
        for (int n : numbers)
            Templates::Register(fmt::format(BagFactory::kTemplatePath, n), [this, n](GameObject& root) {
                ++bagsBuilt_[n];
                auto* bag = root.AddComponent<Bag>();
                auto* renderer = root.AddComponent<MeshRenderer>();
                renderer->mesh = bagMesh_;
                renderer->SetSharedMaterial(templateMaterial_);
                bag->showRender = renderer;
            });
    }

    /// Three skin and two bag templates, then both factories (bags first, as skins carry bags).
    void MakeFactories() {
        RegisterSkinTemplates({0, 1, 2});
        RegisterBagTemplates({0, 1, 2});
        bags_ = scene().CreateGameObject("Bags")->AddComponent<BagFactory>();
        skins_ = scene().CreateGameObject("Skins")->AddComponent<SkinAgentFactory>();
    }

    Scene& scene() {
        if (!scene_) scene_ = std::make_unique<Scene>();
        return *scene_;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) scene().RunFrame(Time::kHeadlessDelta);
    }

    testing::ScratchFolder scratch_{"skins"};
    std::filesystem::path root_;
    std::unique_ptr<Scene> scene_;
    BagFactory* bags_ = nullptr;
    SkinAgentFactory* skins_ = nullptr;
    std::map<int, int> skinsBuilt_, bagsBuilt_;
    std::shared_ptr<Material> templateMaterial_ = std::make_shared<Material>(Color::White(), "Plain");
    std::vector<std::shared_ptr<Mesh>> frames_ = {meshes::Box(), meshes::Sphere(), meshes::Cone(),
                                                  meshes::Cylinder()};
    std::shared_ptr<Mesh> bagMesh_ = meshes::Box({0.4f, 0.5f, 0.2f});
};

}  // namespace mobtown
