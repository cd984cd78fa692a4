#include "content/skins/SkinTemplates.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "content/skins/BagShapes.h"
#include "content/skins/BodyShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "game/data/DataManager.h"
#include "game/progression/Bag.h"
#include "game/progression/BagFactory.h"
#include "game/progression/BagSetting.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/SkinMaterials.h"
#include "game/progression/SkinSetting.h"

namespace mobtown::content {

namespace {

// The look of a model before a scheme is put on it; shared by all models.
std::shared_ptr<Material> PlainMaterial() {
    static const std::shared_ptr<Material> plain = std::make_shared<Material>(Color::White(), "SkinMat/Plain");
    return plain;
}

void BuildSkin(GameObject& root, BodyShape shape) {
    const BodyFrames& frames = FramesOf(shape);
    auto* skin = root.AddComponent<Skin>();

    GameObject* body = root.scene().CreateGameObject("Body", &root.transform());
    auto* renderer = body->AddComponent<MeshRenderer>();
    renderer->mesh = frames.idle.front();
    renderer->SetSharedMaterial(PlainMaterial());

    auto* player = root.AddComponent<MeshAnimationPlayer>();
    player->clips = {{"Idle", frames.idle, kIdleFrameRate, true}, {"Run", frames.run, kRunFrameRate, true}};
    player->SetTarget(renderer);
    player->Sample(0, 0);

    GameObject* bagPoint = root.scene().CreateGameObject("BagPoint", &root.transform());
    bagPoint->transform().SetLocalPosition(frames.bagPoint);

    skin->bodyRender = renderer;
    skin->meshAnimator = player;
    skin->BagTrans = &bagPoint->transform();
}

void BuildBag(GameObject& root, BagShape shape) {
    auto* bag = root.AddComponent<Bag>();
    auto* renderer = root.AddComponent<MeshRenderer>();
    renderer->mesh = MeshOf(shape);
    renderer->SetSharedMaterial(PlainMaterial());
    bag->showRender = renderer;
}

// "SkinMat/Tomato" -> "Tomato".
std::string SchemeOf(const std::string& materialName) {
    const auto slash = materialName.find('/');
    return slash == std::string::npos ? materialName : materialName.substr(slash + 1);
}

}  // namespace

void RegisterSkinTemplates() {
    for (int i = 0; i < kBodyShapeCount; ++i)
        Templates::Register(fmt::format(SkinAgentFactory::kTemplatePath, i),
                            [i](GameObject& root) { BuildSkin(root, static_cast<BodyShape>(i)); });
    for (int i = 0; i < kBagShapeCount; ++i)
        Templates::Register(fmt::format(BagFactory::kTemplatePath, i),
                            [i](GameObject& root) { BuildBag(root, static_cast<BagShape>(i)); });
}

void RegisterSkinMaterials(const SkinSetting& skins, const BagSetting& bags) {
    std::map<std::string, Color> schemeColors;
    for (const SkinItem& item : skins.SkinItems) {
        if (item.showMat.empty()) continue;
        schemeColors.try_emplace(SchemeOf(item.showMat), item.RepresentColor);
        if (!SkinMaterials::Contains(item.showMat))
            SkinMaterials::Register(item.showMat, std::make_shared<Material>(item.RepresentColor, item.showMat));
    }
    for (const BagItem& item : bags.BagItems) {
        if (item.showMat.empty() || SkinMaterials::Contains(item.showMat)) continue;
        auto scheme = schemeColors.find(SchemeOf(item.showMat));
        const Color color = scheme == schemeColors.end() ? Color::White() : scheme->second;
        SkinMaterials::Register(item.showMat, std::make_shared<Material>(color, item.showMat));
    }
}

void RegisterSkinContent() {
    RegisterSkinTemplates();
    const SkinSetting* skins = DataManager::SkinData();
    const BagSetting* bags = DataManager::BagData();
    if (skins && bags) RegisterSkinMaterials(*skins, *bags);
}

}  // namespace mobtown::content
