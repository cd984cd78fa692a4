/*
 * Connects the baked shapes to the game's templates and catalogues. RegisterSkinTemplates stores a
 * build function under each skin and bag path, and a source that makes scheme materials by name.
 * The build functions later fill the root object they are given with components, a mesh from the
 * shape caches and one plain material shared by all models.
 */
#include "content/skins/SkinTemplates.h"

#include <fmt/format.h>

#include <string>

#include "content/skins/BagShapes.h"
#include "content/skins/BodyShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/data/SkinSetting.h"
#include "game/progression/Bag.h"
#include "game/progression/BagFactory.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/SkinMaterials.h"

namespace mobtown::content {

namespace {

// The look of a model before a scheme is put on it; shared by all models.
std::shared_ptr<Material> PlainMaterial() {
    static const std::shared_ptr<Material> plain =
        std::make_shared<Material>(Color::White(), "SkinMat/Plain");
    return plain;
}

void BuildSkin(GameObject& root, BodyShape shape) {
    const BodyFrames& frames = FramesOf(shape);
    auto* skin = root.AddComponent<Skin>();

    // The body is a child of its own, while Skin and the animation player sit on the root and
    // reach its renderer by pointer.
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

    // Filled in last, once the renderer, the player and the bag point exist.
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
std::string_view SchemeOf(std::string_view materialName) {
    // Cuts at the first slash and returns a name without one whole. The result views the caller's
    // characters, so it must not outlive them.
    const auto slash = materialName.find('/');
    return slash == std::string_view::npos ? materialName : materialName.substr(slash + 1);
}

}  // namespace

void RegisterSkinTemplates() {
    // The functions run after the loop has moved on, so each captures its own copy of the number.
    for (int i = 0; i < kBodyShapeCount; ++i)
        Templates::Register(fmt::format(SkinAgentFactory::kTemplatePath, i),
                            [i](GameObject& root) { BuildSkin(root, static_cast<BodyShape>(i)); });
    for (int i = 0; i < kBagShapeCount; ++i)
        Templates::Register(fmt::format(BagFactory::kTemplatePath, i),
                            [i](GameObject& root) { BuildBag(root, static_cast<BagShape>(i)); });
    SkinMaterials::SetSource([](std::string_view name) -> std::shared_ptr<Material> {
        // Fetched at each call and not captured, so registering can come before the data is
        // loaded; until both sets are there the answer is null.
        const SkinSetting* skins = DataManager::SkinData();
        const BagSetting* bags = DataManager::BagData();
        if (!skins || !bags) return nullptr;
        return SchemeMaterial(name, *skins, *bags);
    });
}

// Skins are searched before bags, and each successful call makes a new Material; nothing is cached
// here.
std::shared_ptr<Material> SchemeMaterial(std::string_view name, const SkinSetting& skins,
                                         const BagSetting& bags) {
    for (const SkinItem& item : skins.SkinItems)
        if (item.showMat == name) return std::make_shared<Material>(item.RepresentColor, std::string(name));
    for (const BagItem& item : bags.BagItems) {
        if (item.showMat != name) continue;
        // "BagMat/Tomato" takes the colour of "SkinMat/Tomato". Skins with an empty showMat are
        // passed over, since their empty scheme would match a bag name that ends in a slash.
        for (const SkinItem& skin : skins.SkinItems)
            if (!skin.showMat.empty() && SchemeOf(skin.showMat) == SchemeOf(name))
                return std::make_shared<Material>(skin.RepresentColor, std::string(name));
        return std::make_shared<Material>(Color::White(), std::string(name));
    }
    return nullptr;
}

}  // namespace mobtown::content
