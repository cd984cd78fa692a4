// The crowd tests' scene with what the world tests add: hand-made refresh fields with their
// stealables, and a camera that looks straight down at a chosen spot.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "../crowd/CrowdFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/data/QualityManager.h"
#include "game/round/GameStatics.h"
#include "game/world/RefreshField.h"
#include "game/world/Stolenable.h"
#include "support/TopDownCamera.h"

namespace mobtown {

class WorldFixture : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        tuning = GlobelRef::Instance();
    }

    /// A field at `center` whose low set holds stealables of `values`, side by side along x, and
    /// whose high set (with its scenery) holds those of `high`. Initialised, as the map does.
    RefreshField& Field(Vec3 center, std::initializer_list<float> values,
                        std::initializer_list<float> high = {}, FieldType type = FieldType::House) {
        GameObject* go = scene->CreateGameObject("Field");
        go->transform().SetPosition(center);
        auto* field = go->AddComponent<RefreshField>();
        field->fieldType = type;
        field->FieldCenter = center;
        GameObject* low = scene->CreateGameObject("Low", &go->transform());
        field->lowDensityRoot = &low->transform();
        float x = 0;
        for (float v : values) Item(*low, center + Vec3{x += 2, 0, 0}, v);
        if (high.size() > 0) {
            GameObject* hi = scene->CreateGameObject("High", &go->transform());
            field->highDensityRoot = &hi->transform();
            field->withDensityLevel = true;
            for (float v : high) Item(*hi, center + Vec3{x += 2, 0, 0}, v);
            field->MarkDestoryRoot = &scene->CreateGameObject("Scenery", &go->transform())->transform();
        }
        field->Init();
        return *field;
    }
    Stolenable& Item(GameObject& parent, Vec3 at, float value) {
        GameObject* go = scene->CreateGameObject("Item", &parent.transform());
        go->SetLayer(PhysicsLayers::NameToLayer("Asset"));
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({0, 0.5f, 0});
        auto* item = go->AddComponent<Stolenable>();
        item->Value = value;
        return *item;
    }
    /// A camera 20 m above `spot`, looking straight down; it sees about 11 m around the spot.
    Camera* CameraAbove(Vec3 spot) { return testing::CameraAbove(*scene, spot); }
    std::vector<LooterAgent*>& Members(const LooterBellWether& g) { return members(g); }
    void Frames(int n) { crowd->RunFrames(n); }

    GlobelRef* tuning = nullptr;
};

}  // namespace mobtown
