/*
 * Keeps one sprite and render texture per icon name in a map shared by the whole program, and
 * fills the textures by filming posed models. ModelIcon makes an entry on first ask.
 * ModelIconBaker::LateUpdate finds or makes the same entry, so a sprite handed out early shows its
 * picture later without being fetched again. Each frame the baker poses the next skin and the next
 * bag, aims each stage's camera at that entry's texture and marks it baked. BuildModelIconBaker
 * sets up both stages and gives the baker weak references to them.
 */
#include "content/ui/ModelIcons.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "content/ui/ModelPreviews.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UISkinModel.h"

namespace mobtown::content {

namespace {

// The sprite points at the texture without owning it. The texture is on the heap, so that pointer
// stays good when the Icon is moved into the map.
struct Icon {
    std::unique_ptr<RenderTexture> texture;
    Sprite sprite;
    bool baked = false;
};

// Map nodes stay put as others are added and nothing here erases one, so handed-out pointers last.
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, Icon, std::less<>>& Icons() {
    static std::map<std::string, Icon, std::less<>> icons;
    return icons;
}

// At least one digit must follow the prefix: "Icon/Skin_21" passes, "Icon/Skin_" and
// "Icon/Skin_2b" do not.
bool IsModelIconName(std::string_view name) {
    for (std::string_view prefix : {"Icon/Skin_", "Icon/Bag_"})
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos)
            return true;
    return false;
}

Icon* Find(std::string_view name) {
    if (!IsModelIconName(name)) return nullptr;
    auto& icons = Icons();
    if (auto it = icons.find(name); it != icons.end()) return &it->second;
    Icon icon;
    icon.texture = std::make_unique<RenderTexture>(kModelIconSize, kModelIconSize);
    icon.texture->name = std::string(name);
    icon.sprite.texture = icon.texture.get();
    icon.sprite.size = {float(kModelIconSize), float(kModelIconSize)};
    return &icons.emplace(std::string(name), std::move(icon)).first->second;
}

}  // namespace

const Sprite* ModelIcon(std::string_view name) {
    Icon* icon = Find(name);
    return icon ? &icon->sprite : nullptr;
}

bool ModelIconBaked(std::string_view name) {
    const auto& icons = Icons();
    auto it = icons.find(name);
    return it != icons.end() && it->second.baked;
}

// The sizes are unsigned, so the clamps keep a shortened list from wrapping round. Five skins with
// 3 filmed and two bags with 1 filmed leave 2 + 1 = 3.
int ModelIconBaker::remaining() const {
    const size_t skinCount = skins ? skins->skinIDs.size() : 0, bagCount = bags ? bags->bagIDs.size() : 0;
    return int(skinCount - std::min(nextSkin_, skinCount) + bagCount - std::min(nextBag_, bagCount));
}

// The frame is drawn after the late updates: what is set here is what the cameras film now.
void ModelIconBaker::LateUpdate() {
    if (UISkinModel* model = skins.Get(); model && skinCamera) {
        if (nextSkin_ < model->skinIDs.size()) {
            const int id = model->skinIDs[nextSkin_++];
            model->PlayAnim(id);
            if (model->anim) model->anim->Sample(0, 0);  // the first idle pose, the same for all
            Icon* icon = Find(fmt::format("Icon/Skin_{0}", id));
            skinCamera->targetTexture = icon->texture.get();
            icon->baked = true;
        } else {
            // Reached one late update after the last icon was set up, so that icon's frame is
            // drawn before the camera goes off.
            skinCamera->gameObject().SetActive(false);
        }
    }
    if (UIBagModel* model = bags.Get(); model && bagCamera) {
        if (nextBag_ < model->bagIDs.size()) {
            const int id = model->bagIDs[nextBag_++];
            model->ShowBag(id);
            Icon* icon = Find(fmt::format("Icon/Bag_{0}", id));
            bagCamera->targetTexture = icon->texture.get();
            icon->baked = true;
        } else {
            bagCamera->gameObject().SetActive(false);
        }
    }
}

ModelIconBaker& BuildModelIconBaker(Scene& scene, Vec3 stage) {
    const SkinPreview skin = BuildSkinPreview(scene, stage, kModelIconSize);
    const BagPreview bag = BuildBagPreview(scene, stage + Vec3{100, 0, 0}, kModelIconSize);
    auto* baker = scene.CreateGameObject("ModelIconBaker")->AddComponent<ModelIconBaker>();
    baker->skins = skin.model;
    baker->bags = bag.model;
    baker->skinCamera = skin.camera;
    baker->bagCamera = bag.camera;
    return *baker;
}

}  // namespace mobtown::content
