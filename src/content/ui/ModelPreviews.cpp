/*
 * Builds a stage for skins or for bags: a model component holding the whole catalogue as parallel
 * lists, and a camera filming it into a texture the stage owns. Each builder places the stage,
 * collects the types its catalogue uses, lets ReadTemplates pull mesh, material and clips out of
 * each template, then fills one list slot per item. Film comes last and supplies the camera and
 * texture returned to the caller. Which entry is shown is left to the caller, who switches the
 * model by id.
 */
#include "content/ui/ModelPreviews.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/data/SkinSetting.h"
#include "game/progression/Bag.h"
#include "game/progression/BagFactory.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/SkinMaterials.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UISkinModel.h"

namespace mobtown::content {

namespace {

// Keeps a stage's texture alive as long as the stage.
class PreviewTarget : public Component {
public:
    // The camera and the returned preview hold plain pointers to this texture, so they must not be
    // used once the stage is gone.
    std::unique_ptr<RenderTexture> texture;
    bool WantsFrameUpdates() const override { return false; }
};

// A camera a little above and in front of the stage, looking at `focus` into a new texture.
Camera* Film(GameObject& stage, Vec3 offset, Vec3 focus, int pixels) {
    // The stage must already stand in its final place: LookAt is given a world point worked out
    // from the stage's position now, and is not called again if the stage moves.
    auto* target = stage.AddComponent<PreviewTarget>();
    target->texture = std::make_unique<RenderTexture>(pixels, pixels);
    GameObject* eye = stage.scene().CreateGameObject("PreviewCamera", &stage.transform());
    eye->transform().SetLocalPosition(offset);
    eye->transform().LookAt(stage.transform().position() + focus);
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 30;
    camera->nearClipPlane = 0.1f;
    // Stages have to stand further apart than this reach, or one camera could film another's
    // model.
    camera->farClipPlane = 20;
    // A clear background leaves the texture transparent around the model, so whatever the UI puts
    // behind the picture shows through.
    camera->backgroundColor = Color::Clear();
    camera->depth = -10;  // before the screen's cameras
    camera->targetTexture = target->texture.get();
    return camera;
}

// What a preview takes from a model template: its mesh, its own material and its baked clips.
struct Source {
    // Shared pointers and a copied clip list, so a Source stays usable after the template it was
    // read from is destroyed.
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::vector<MeshAnimationPlayer::Clip> clips;
};

// Builds each template once under an inactive holder (so nothing of it wakes), reads it, and
// takes the holder down again.
template <typename Read>
std::map<int, Source> ReadTemplates(Scene& scene, const char* pathFormat, const std::vector<int>& types,
                                    Read read) {
    std::map<int, Source> sources;
    GameObject* holder = scene.CreateGameObject("PreviewSources");
    holder->SetActive(false);
    for (int type : types) {
        // Many items can share a type. Types 1, 1, 2 instantiate two templates, not three.
        if (sources.contains(type)) continue;
        GameObject* made =
            Templates::Instantiate(fmt::format(fmt::runtime(pathFormat), type), scene, &holder->transform());
        // A type whose template cannot be made gets no entry, and the builders then leave out the
        // items of that type.
        if (made) sources[type] = read(*made);
    }
    scene.Destroy(holder);
    return sources;
}

// Null for a missing renderer or an empty material list, so the readers can pass on whatever the
// template has.
std::shared_ptr<Material> FirstMaterial(const MeshRenderer* r) {
    return r && !r->sharedMaterials.empty() ? r->sharedMaterials[0] : nullptr;
}

}  // namespace

// Works without skin data too: the lists stay empty, but the stage, model, camera and texture are
// still made and returned.
SkinPreview BuildSkinPreview(Scene& scene, Vec3 stagePos, int pixels) {
    GameObject* stage = scene.CreateGameObject("SkinPreviewStage");
    stage->transform().SetPosition(stagePos);
    GameObject* body = scene.CreateGameObject("SkinModel", &stage->transform());
    body->transform().SetLocalRotation(Quat::Euler(0, 160, 0));
    auto* render = body->AddComponent<MeshRenderer>();
    auto* player = body->AddComponent<MeshAnimationPlayer>();
    // The player and the model component are wired to the one renderer on this body, so changing
    // the shown skin swaps what that renderer draws instead of switching objects.
    player->SetTarget(render);
    auto* model = body->AddComponent<UISkinModel>();
    model->anim = player;
    model->skinRender = render;

    const SkinSetting* skins = DataManager::SkinData();
    std::vector<int> types;
    if (skins)
        for (const SkinItem& item : skins->SkinItems) types.push_back(item.SkinType);
    const auto sources = ReadTemplates(scene, SkinAgentFactory::kTemplatePath, types, [](GameObject& made) {
        Source s;
        // A template without a Skin, or a Skin without a renderer or animator, gives a Source with
        // those parts empty. Its items are still listed.
        if (const Skin* skin = made.GetComponent<Skin>()) {
            if (skin->bodyRender) s.mesh = skin->bodyRender->mesh;
            s.material = FirstMaterial(skin->bodyRender);
            if (skin->meshAnimator) s.clips = skin->meshAnimator->clips;
        }
        return s;
    });
    if (skins)
        for (const SkinItem& item : skins->SkinItems) {
            auto it = sources.find(item.SkinType);
            // Skipping happens before any push, so the four lists stay the same length and index i
            // means the same skin in each of them.
            if (it == sources.end()) continue;
            // Items of one type share mesh and clips. One flagged typeWithDiffMat asks for its own
            // material by name and falls back to the template's when none is found.
            std::shared_ptr<Material> mat =
                item.typeWithDiffMat ? SkinMaterials::Find(item.showMat) : nullptr;
            model->skinIDs.push_back(item.SkinID);
            model->skinMeshs.push_back(it->second.mesh);
            model->skinMats.push_back(mat ? mat : it->second.material);
            model->skinBones.push_back({it->second.clips});
        }
    SkinPreview out;
    out.model = model;
    // The eye is 4.6 in front and 1.3 up, aimed at a point 0.95 up, so it looks slightly down at
    // the body.
    out.camera = Film(*stage, {0, 1.3f, 4.6f}, {0, 0.95f, 0}, pixels);
    out.texture = out.camera->targetTexture;
    return out;
}

// Same steps as the skin stage, without animation: a bag has no clips, but each entry carries a
// placement for the renderer.
BagPreview BuildBagPreview(Scene& scene, Vec3 stagePos, int pixels) {
    GameObject* stage = scene.CreateGameObject("BagPreviewStage");
    stage->transform().SetPosition(stagePos);
    GameObject* shown = scene.CreateGameObject("BagModel", &stage->transform());
    auto* render = shown->AddComponent<MeshRenderer>();
    auto* model = shown->AddComponent<UIBagModel>();
    model->bagRender = render;

    const BagSetting* bags = DataManager::BagData();
    std::vector<int> types;
    if (bags)
        for (const BagItem& item : bags->BagItems) types.push_back(item.BagType);
    const auto sources = ReadTemplates(scene, BagFactory::kTemplatePath, types, [](GameObject& made) {
        Source s;
        // The mesh comes from the bag's showRender. Without one the Source stays empty, yet the
        // type still counts as found.
        if (const Bag* bag = made.GetComponent<Bag>(); bag && bag->showRender) {
            s.mesh = bag->showRender->mesh;
            s.material = FirstMaterial(bag->showRender);
        }
        return s;
    });
    // Every bag turned three-quarters towards the camera, a little larger than worn.
    const UIBagModel::PositionInfo placed{{0, 0.45f, 0}, Quat::Euler(0, 150, 0), {1.4f, 1.4f, 1.4f}};
    if (bags)
        for (const BagItem& item : bags->BagItems) {
            // As with the skins, an item is skipped before any of the four pushes, which keeps the
            // lists parallel.
            auto it = sources.find(item.BagType);
            if (it == sources.end()) continue;
            std::shared_ptr<Material> mat =
                item.typeWithDiffMat ? SkinMaterials::Find(item.showMat) : nullptr;
            model->bagIDs.push_back(item.BagID);
            model->bagMeshs.push_back(it->second.mesh);
            model->bagMats.push_back(mat ? mat : it->second.material);
            model->bagRenderPos.push_back(placed);
        }
    BagPreview out;
    out.model = model;
    out.camera = Film(*stage, {0, 1.1f, 3.6f}, {0, 0.4f, 0}, pixels);
    out.texture = out.camera->targetTexture;
    return out;
}

}  // namespace mobtown::content
