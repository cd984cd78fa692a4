/*
 * Dresses and animates one pooled body model. Materials go through ChangeShow and ResetShow, which
 * both rely on a copy of the template's materials taken before the first change. The bag is held
 * by a weak reference and looked up again on each use, so the bag getters give null once it is
 * gone. AppearAnim only sets the starting state; Update then moves the scale on each frame until
 * it is full.
 */
#include "game/progression/Skin.h"

#include "engine/core/Check.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/Bag.h"
#include "game/progression/BagFactory.h"

namespace mobtown {

void Skin::Awake() { KeepTemplateMaterials(); }

// The template's materials are kept before anything changes them, on whichever comes first.
void Skin::KeepTemplateMaterials() {
    // Without a renderer the flag stays false, so a later call can still take the copy; once
    // taken, it is never overwritten by a scheme put on since.
    if (templateMaterialsKept_ || !bodyRender) return;
    templateMaterialsKept_ = true;
    templateMaterials_ = bodyRender->sharedMaterials;
}

std::shared_ptr<Mesh> Skin::BodyMesh() {
    if (meshAnimator && meshAnimator->CurrentMesh()) return meshAnimator->CurrentMesh();
    // The flag, not the pointer, marks the lookup as done, so a renderer without a mesh is asked
    // only once.
    if (!bodyMeshLookedUp_ && bodyRender) {
        bodyMeshLookedUp_ = true;
        bodyMesh = bodyRender->mesh;
    }
    return bodyMesh;
}

MeshRenderer* Skin::BagRender() const {
    Bag* carried = bag_.Get();
    return carried ? carried->showRender : nullptr;
}

std::shared_ptr<Mesh> Skin::BagShowMesh() const {
    Bag* carried = bag_.Get();
    return carried ? carried->meshFilter() : nullptr;
}

void Skin::Reset() {
    PoolInstanceWithType::Reset();
    // Stopped here so that Update does not overwrite the scale the pool reset has just restored.
    appearTween.playing = false;
    if (meshAnimator) meshAnimator->Sample(0, 0);
}

void Skin::ChangeBag(int32_t bagID) {
    Bag* carried = bag_.Get();
    if (carried && carried->BagID == bagID && !carried->IsDestroyInPool) return;
    if (carried) carried->Destroy();
    // Cleared before the factory is asked, so both early returns below leave the model without a
    // bag.
    bag_.Reset();
    // The factories come in pairs: a skin model without a bag factory is a scene we built wrong.
    BagFactory* factory = BagFactory::Instance();
    if (!MOBTOWN_CHECK(factory != nullptr, "bag {0} asked for in a scene without a bag factory", bagID))
        return;
    Bag* fresh = factory->CreateBag(bagID);
    if (!fresh) return;
    fresh->transform().SetParent(BagTrans ? BagTrans : mTransform(), false);
    fresh->Reset();
    bag_.Reset(fresh);
}

void Skin::ChangeShow(std::shared_ptr<Material> mat) {
    KeepTemplateMaterials();
    if (bodyRender) bodyRender->SetSharedMaterial(std::move(mat));
}

void Skin::ResetShow() {
    KeepTemplateMaterials();
    if (bodyRender) bodyRender->sharedMaterials = templateMaterials_;
}

void Skin::AppearAnim() {
    appearTween.playing = true;
    appearTween.elapsed = 0.0f;
    mTransform()->SetLocalScale(Vec3::Zero());
}

void Skin::Update() {
    if (!appearTween.playing) return;
    appearTween.elapsed += Time::deltaTime();
    // After 0.15 of the 0.3 seconds the scale is 0.5; the clamp makes a long last frame end at
    // exactly 1.
    const float t = Clamp01(appearTween.elapsed / kAppearDuration);
    mTransform()->SetLocalScale(Vec3::One() * t);
    if (t >= 1.0f) appearTween.playing = false;
}

}  // namespace mobtown
